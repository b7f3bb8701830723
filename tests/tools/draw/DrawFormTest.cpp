/*
 * Drives the drawing form through its handlers, without showing it, and reads its state back from
 * public members. A test fills a box or ticks a control, calls the handler that belongs to it and
 * then checks the shape, the styles, the panels or the pen anchor. InitForm comes first, since it
 * loads the settings, and ExitForm last, since it writes them. The fixture gives the tests a
 * temporary settings folder.
 */
#include "tools/draw/DrawForm.h"

#include "foundation/NumEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The settings folder is a static shared by all forms, so it is set before each test and cleared
// after it, before the temporary folder is deleted. A new fixture object is made for each test, so
// each starts with an empty folder and therefore with the defaults.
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
        // Ticking a box from code does not emit clicked, so the handler that carries the tick into
        // the shape's style is called by hand.
        form.rzcbDot->setChecked(true);
        form.lDotTypeClick();
        EXPECT_EQ(form.Style(dtEllipse).DS, 1);
        EXPECT_TRUE(form.ExitForm());
    }
    // The first form is gone by now, so what this one shows can only have come through the
    // settings folder.
    TDrawForm again;
    again.InitForm();
    EXPECT_EQ(again.DrawType, dtEllipse);
    EXPECT_TRUE(again.sbEllip->isChecked());
    EXPECT_EQ(again.Style(dtEllipse).DS, 1);
    EXPECT_FALSE(again.rzcbFill->isChecked());
    again.rzcbFill->setChecked(true);
    // The dotted style loaded from the settings is still 1 here; turning the fill on has to clear
    // it.
    again.lFillTypeClick();
    EXPECT_EQ(again.Style(dtEllipse).DS, 0) << "a filled shape is never dotted";
    again.ExitForm();
}

// The form is never shown, so isVisible would be false for all panels. isVisibleTo asks instead
// whether a panel would appear if the form did.
TEST_F(DrawFormFixture, LayoutFollowsTheShape) {
    TDrawForm form;
    form.InitForm();
    form.PaletteMenuCommand(QString(), 7);
    EXPECT_EQ(form.DrawType, dtOutline);
    // The outline shows the shape buttons only, the window no taller than they.
    for (QWidget* panel : {form.rzpnlOption, form.rzpnlLength, form.rzpnlDot, form.rzpnlPressure, form.rzpnlButton})
        EXPECT_FALSE(panel->isVisibleTo(&form)) << qPrintable(panel->objectName());
    EXPECT_EQ(form.height(), form.sizeHint().height());
    // Kept so that the check below can prove that the window grows again once the rectangle's
    // panels return.
    const int outline = form.height();
    form.ExecuteHotKey(QStringLiteral("Rectangle"));
    EXPECT_EQ(form.DrawType, dtRectangle);
    for (QWidget* panel : {form.rzplMenu, form.rzpnlOption, form.rzpnlLength, form.rzpnlDot})
        EXPECT_TRUE(panel->isVisibleTo(&form)) << qPrintable(panel->objectName());
    EXPECT_FALSE(form.rzpnlButton->isVisibleTo(&form));
    EXPECT_EQ(form.height(), form.sizeHint().height());
    EXPECT_GT(form.height(), outline) << "the rectangle's panels take no room";
    form.ExecuteHotKey(QStringLiteral("Circle"));
    EXPECT_EQ(form.DrawType, dtCircle);
    EXPECT_TRUE(form.rzbtnLastCenter->isVisibleTo(&form));
    EXPECT_FALSE(form.rzbtnLastCenter->isEnabled()) << "no circle drawn yet";
    form.ExecuteHotKey(QStringLiteral("Curve"));
    EXPECT_EQ(form.DrawType, dtCurve);
    EXPECT_FALSE(form.rzpnlLength->isVisibleTo(&form));
    // An unknown command name is ignored and the shape stays as it was.
    form.ExecuteHotKey(QStringLiteral("Nothing"));
    EXPECT_EQ(form.DrawType, dtCurve);
    int key = '1';
    // The key is passed by reference: the form sets it to 0 to mark it as used, so that nothing
    // else acts on it.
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
    // Return is what hands a box's value to the form; SetValue alone just fills the box.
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
    // The edited marks are kept per box, and the refused Return in the length box above has not
    // set this one either.
    EXPECT_FALSE(form.LengthEdited);
    form.ExitForm();
}

TEST_F(DrawFormFixture, PenAnchorPictureChoosesWhereTheCursorHoldsThePen) {
    TDrawForm form;
    form.InitForm();
    ASSERT_EQ(form.MouseImage->size(), QSize(46, 19));
    // Quarters and halves in whole pixels: 46 / 4 = 11, 3 * 46 / 4 = 34, 19 / 4 = 4, 3 * 19 / 4 = 14.
    // The first rule that holds wins: the centre, then the corners in order; 0 stays 0.
    const struct {
        // The anchors are 1 top left, 2 top right, 3 bottom left, 4 bottom right and 5 the centre.
        // The centre excludes its lower limits and includes its upper ones: x = 11 is a corner and
        // 12 the centre, 34 still the centre and 35 a corner. At the half, x = 23 counts as left
        // and 24 as right.
        int x, y, anchor;
    } clicks[] = {{23, 9, 5}, {3, 3, 1},  {40, 15, 4}, {40, 2, 2},  {5, 16, 3},  {12, 5, 5},  {11, 5, 1},
                  {34, 14, 5}, {35, 9, 2}, {23, 4, 1},  {22, 15, 3}, {23, 16, 3}, {24, 16, 4}, {47, 5, 0}};
    for (const auto& c : clicks) {
        // Reset before each click, so that a click outside the picture, such as x = 47 with a
        // width of 46, is seen to choose nothing.
        form.PenAnchor = 0;
        form.MouseImage_MouseDown(c.x, c.y);
        EXPECT_EQ(form.PenAnchor, c.anchor) << c.x << "," << c.y;
    }
    // The picture: a 6 x 6 square outlined in black at the anchor, white elsewhere.
    const struct {
        int anchor, left, top;
    } squares[] = {{1, 2, 2}, {2, 38, 2}, {3, 2, 11}, {4, 38, 11}, {5, 20, 6}};
    for (const auto& q : squares) {
        form.DrawMousePoint(q.anchor);
        const QImage picture = form.MouseImage->pixmap().toImage();
        int black = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) black += qGray(picture.pixel(x, y)) < 128;
        // The outline of a 6 x 6 square has 4 * 6 - 4 = 20 pixels. Counting over the whole picture
        // also shows that the square of the anchor before was wiped.
        EXPECT_EQ(black, 20) << "anchor " << q.anchor << ": one outline of 6 x 6";
        EXPECT_LT(qGray(picture.pixel(q.left, q.top)), 128) << q.anchor;
        // The square runs from left to left + 5 inclusive, so this is its last corner and the
        // pixel at + 6 already lies outside.
        EXPECT_LT(qGray(picture.pixel(q.left + 5, q.top + 5)), 128) << q.anchor;
        EXPECT_GT(qGray(picture.pixel(q.left + 6, q.top + 6)), 128) << q.anchor;
        EXPECT_GT(qGray(picture.pixel(q.left + 2, q.top + 2)), 128) << "the inside stays white";
    }
    // Circles and ellipses are placed by their centre: the picture is not theirs.
    form.mnitmCircleClick(1);
    form.PenAnchor = 5;
    // For a line this same press chose anchor 1; here it must leave 5 alone.
    form.MouseImage_MouseDown(3, 3);
    EXPECT_EQ(form.PenAnchor, 5);
    form.ExitForm();
}

// Line and curve each remember their own line type, and the menu changes the one of the current
// shape. Commands 1, 2 and 3 choose line, curve and rectangle here.
TEST_F(DrawFormFixture, LineTypeMenuAndPressure) {
    TDrawForm form;
    form.InitForm();
    form.PaletteMenuCommand(QString(), 2);
    form.mnitmSeparateClick(form.mnitmSeparate);
    EXPECT_EQ(form.CurveMode, 0);
    form.PaletteMenuCommand(QString(), 1);
    form.mnitmSeparateClick(form.mnitmContinuous);
    EXPECT_EQ(form.LineMode, 1);
    EXPECT_EQ(form.CurveMode, 0) << "the line's menu leaves the curve alone";
    EXPECT_EQ(form.rzbtnLType->toolTip(), form.mnitmContinuous->text());
    // QIcon has no equality operator; equal cache keys show that the button carries the menu
    // item's icon.
    EXPECT_EQ(form.rzbtnLType->icon().cacheKey(), form.mnitmContinuous->icon().cacheKey());
    form.PaletteMenuCommand(QString(), 2);
    EXPECT_EQ(form.rzbtnLType->toolTip(), form.mnitmSeparate->text()) << "the curve's own line type shows";
    form.mnitmSeparateClick(form.mnitmContinuous);
    EXPECT_EQ(form.CurveMode, 1);
    int key = 0x10;  // Ctrl+Shift: separate lines again
    form.KeyDown(key, Qt::ControlModifier);
    EXPECT_EQ(form.CurveMode, 0);
    // The keys, like the menu, act on the current shape alone: the curve goes back to 0 and the
    // line keeps 1.
    EXPECT_EQ(form.LineMode, 1);
    form.PaletteMenuCommand(QString(), 3);
    form.mnitmSeparateClick(form.mnitmSeparate);
    EXPECT_EQ(form.LineMode, 1) << "a rectangle has no line type";

    // Pressure makes the line and the curve solid and turns the fill off.
    form.PaletteMenuCommand(QString(), 1);
    // Dots, fill and a half-entered figure are all set first, so that turning pressure on has
    // something to undo.
    form.Style(dtLine).DS = 1;
    form.Style(dtCurve).DS = 1;
    form.FillOn = 1;
    form.DrawState = 1;
    form.rzcbPressure->setChecked(true);
    form.TaperLabelClick();
    EXPECT_TRUE(form.TaperOn);
    EXPECT_EQ(form.Style(dtLine).DS, 0);
    EXPECT_EQ(form.Style(dtCurve).DS, 0);
    EXPECT_EQ(form.FillOn, 0);
    EXPECT_FALSE(form.rzcbDot->isEnabled());
    EXPECT_FALSE(form.rzcbFill->isEnabled());
    EXPECT_EQ(form.DrawState, 0) << "the figure being entered is abandoned";
    form.rzcbPressure->setChecked(false);
    form.TaperLabelClick();
    EXPECT_FALSE(form.TaperOn);
    // Turning pressure off gives the dot box back to the user.
    EXPECT_TRUE(form.rzcbDot->isEnabled());
    form.ExitForm();
}

} // namespace
