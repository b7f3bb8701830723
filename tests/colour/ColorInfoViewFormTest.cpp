#include "colour/ColorInfoViewForm.h"
#include "foundation/ShapeControls.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(ColorInfoViewForm, LinesAndValuesSizeTheDialog) {
    TColorInfoViewForm form;
    form.SetColorValues(255, 0, 128);
    EXPECT_EQ(form.lbRedValue->text(), "255");
    EXPECT_EQ(form.lbGreenValue->text(), "0");
    EXPECT_EQ(form.lbBlueValue->text(), "128");
    EXPECT_EQ(form.lbCyanValue->text(), "0");
    EXPECT_EQ(form.lbMagentaValue->text(), "255");
    EXPECT_EQ(form.lbYellowValue->text(), "127");

    const QFont font = form.font();
    const int textHeight = font.pointSize() * form.logicalDpiY() / 72;
    form.FormShow();
    EXPECT_EQ(form.ColorNamePanel->height(), textHeight + 20);   // no line yet
    form.AddLine("Colour Code", "11-0601");
    form.AddLine("Colour Name", "Iris");
    form.AddLine("Book Order", "1");
    form.FormShow();
    EXPECT_EQ(form.ColorNamePanel->height(), textHeight + 40 + 40);
    EXPECT_EQ(form.height(), textHeight + 80 + 70 + 43);
    EXPECT_EQ(form.width(), 300);
    // Line i sits 20 + 20 i down; values start at the dialog's middle.
    const auto labels = form.ColorNamePanel->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(labels[4]->text(), "Book Order");
    EXPECT_EQ(labels[4]->y(), 60);
    EXPECT_EQ(labels[4]->x(), 20);
    EXPECT_EQ(labels[5]->x(), 150);
}
