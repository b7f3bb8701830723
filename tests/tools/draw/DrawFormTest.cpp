#include "tools/draw/DrawForm.h"

#include "foundation/NumEdit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct DrawFormFixture : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { TDrawForm::SettingsFolder() = dir.path(); }
    void TearDown() override { TDrawForm::SettingsFolder().clear(); }
};
TEST_F(DrawFormFixture, StartsFromDrawIniAndWritesItBackAtTheEnd) {
    {
        TDrawForm form;
        form.InitForm();
        EXPECT_EQ(form.DrawType, dtLine) << "a fresh installation starts with the line";
        EXPECT_TRUE(form.sbLine->isChecked());
        form.mnitmCircleClick(0);
        EXPECT_EQ(form.DrawType, dtEllipse);
        form.rzcbDot->setChecked(true);
        form.lDotTypeClick();
        EXPECT_EQ(form.Style(dtEllipse).DS, 1);
        EXPECT_TRUE(form.ExitForm());
    }
    TDrawForm again;
    again.InitForm();
    EXPECT_EQ(again.DrawType, dtEllipse);
    EXPECT_TRUE(again.sbEllip->isChecked());
    EXPECT_EQ(again.Style(dtEllipse).DS, 1);
    EXPECT_FALSE(again.rzcbFill->isChecked());
    again.rzcbFill->setChecked(true);
    again.lFillTypeClick();
    EXPECT_EQ(again.Style(dtEllipse).DS, 0) << "a filled shape is never dotted";
    again.ExitForm();
}

TEST_F(DrawFormFixture, LayoutFollowsTheShape) {
    TDrawForm form;
    form.InitForm();
    form.PaletteMenuCommand(QString(), 7);
    EXPECT_EQ(form.DrawType, dtOutline);
    EXPECT_EQ(form.height(), 31) << "the outline shows the shape buttons only";
    form.ExecuteHotKey(QStringLiteral("Rectangle"));
    EXPECT_EQ(form.DrawType, dtRectangle);
    EXPECT_EQ(form.height(), 31 + 32 + 32 + 31);
    EXPECT_FALSE(form.rzpnlButton->isVisibleTo(&form));
    form.ExecuteHotKey(QStringLiteral("Circle"));
    EXPECT_EQ(form.DrawType, dtCircle);
    EXPECT_TRUE(form.rzbtnLastCenter->isVisibleTo(&form));
    EXPECT_FALSE(form.rzbtnLastCenter->isEnabled()) << "no circle drawn yet";
    form.ExecuteHotKey(QStringLiteral("Curve"));
    EXPECT_EQ(form.DrawType, dtCurve);
    EXPECT_FALSE(form.rzpnlLength->isVisibleTo(&form));
    form.ExecuteHotKey(QStringLiteral("Nothing"));
    EXPECT_EQ(form.DrawType, dtCurve);
    int key = '1';
    form.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(form.DrawType, dtLine);
    EXPECT_EQ(key, 0);
    form.ExitForm();
}

TEST_F(DrawFormFixture, EnterInTheBoxes) {
    TDrawForm form;
    form.InitForm();
    // A length of 0 is refused with the message and nothing else changes.
    form.eLength1->SetValue(0);
    form.EditKeyDown(form.eLength1, Qt::Key_Return);
    EXPECT_FALSE(form.NumericInput);
    EXPECT_FALSE(form.LastMessage.isEmpty());
    // A typed dot length and gap go to the current shape's style.
    form.eDotLength->SetValue(6);
    form.EditKeyDown(form.eDotLength, Qt::Key_Return);
    form.eDotSpace->SetValue(2);
    form.EditKeyDown(form.eDotSpace, Qt::Key_Return);
    EXPECT_EQ(form.Style(dtLine).Dot, 6);
    EXPECT_EQ(form.Style(dtLine).Gap, 2);
    EXPECT_EQ(form.DotInputReq, 0);
    // Any other key only marks the box as edited.
    form.EditKeyDown(form.eAngle, Qt::Key_5);
    EXPECT_TRUE(form.AngleEdited);
    EXPECT_FALSE(form.LengthEdited);
    form.ExitForm();
}

} // namespace
