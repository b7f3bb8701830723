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

    form.show();
    form.FormShow();
    const int bare = form.height();
    form.AddLine("Color Code", "11-0601");
    form.AddLine("Color Name", "Iris");
    form.AddLine("Book Order", "1");
    form.FormShow();
    // Each line makes the dialog taller: nothing is cut off at its foot.
    EXPECT_GE(form.height(), bare + 3 * form.fontMetrics().height());
    // The lines lie top to bottom in their order, captions at the left, values from the middle on.
    const auto labels = form.ColorNamePanel->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(labels[4]->text(), "Book Order");
    EXPECT_LT(labels[0]->y(), labels[2]->y());
    EXPECT_LT(labels[2]->y(), labels[4]->y());
    EXPECT_EQ(labels[4]->x(), labels[0]->x());
    EXPECT_GE(labels[5]->x(), form.ColorNamePanel->width() / 2 - 20);
    for (QLabel* label : labels)
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
}
