// The grouping and separation windows on real design windows: the count on
// the Type panel, the runs and their undo steps (none when nothing changed),
// picks on the design, the settings file, and the separation's run and restore.
#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/window/DesignWindowFixture.h"
#include "tools/grouping/GroupingForm.h"
#include "tools/grouping/SeparateForm.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace {

struct GroupingTest : designwindowtest::TFixture<> {
    // 20 x 10 pixels: column x holds index 2 + x / 2 (ten colours), entry i
    // the colour (20i, 255 - 20i, 7i).
    TMainImageForm* Design()
    {
        TMainImageForm* w = NewDesign(8, 20, 10);
        if (!w) return nullptr;
        for (int i = 2; i < 12; ++i) w->Palette->SetNormal(i, std::uint8_t(20 * i), std::uint8_t(255 - 20 * i), std::uint8_t(7 * i));
        w->Palette->SetUseColor(12);
        w->ApplyPalette();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) w->Bitmap()->SetPixel(x, y, 0x01000000u | std::uint32_t(2 + x / 2));
        return w;
    }
    std::set<int> Indices(TMainImageForm* w)
    {
        std::set<int> s;
        for (int y = 0; y < w->Bitmap()->Height; ++y)
            for (int x = 0; x < w->Bitmap()->Width; ++x) s.insert(int(w->Bitmap()->GetPixel(x, y) & 0xFF));
        return s;
    }
    TToolMouse Pick(int x, int y) { return {mbLeftButton, Qt::ShiftModifier, x, y}; }
};

TEST_F(GroupingTest, TypeRunGroupsIntoTheCountInOneStep)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    TGroupingForm form;
    form.InitForm();
    EXPECT_EQ(form.UsedColours, 10);
    EXPECT_EQ(form.TypeEdit->value(), 10);
    EXPECT_EQ(form.atLabel2->text(), QStringLiteral("( 1 -> 10 )"));
    // A count above the colours in use goes back to that count.
    form.TypeEdit->setValue(40);
    EXPECT_EQ(form.TypeEdit->value(), 10);
    form.TypeEdit->setValue(3);
    const int steps = w->Undo->Count();
    ASSERT_TRUE(form.RunType());
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    EXPECT_EQ(Indices(w), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(w->Palette->GetUseColor(), 4);
    // Undo brings the ten colours back.
    w->Undo->Undo(false);
    EXPECT_EQ(Indices(w).size(), 10u);
    EXPECT_EQ(w->Palette->GetColorData(5).GetRed(), 100);
}

TEST_F(GroupingTest, RunsThatChangeNothingLeaveNoStep)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    TGroupingForm form;
    form.InitForm();
    form.ShowPanel(2);
    form.rzrgFilterSizeClick(2);
    // Columns of two pixels: the full window "9" finds nothing to change.
    const int steps = w->Undo->Count();
    ASSERT_TRUE(form.RunFilter());
    EXPECT_EQ(w->Undo->Count(), steps);
    // A speck is smoothed away in one step.
    w->Bitmap()->SetPixel(5, 5, 0x01000009u);
    ASSERT_TRUE(form.RunFilter());
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    EXPECT_EQ(w->Bitmap()->GetPixel(5, 5) & 0xFF, 4u);
    // Every colour chosen maps to itself: no change, no step.
    form.ShowPanel(1);
    form.ColorSelectorUser->SetPalette(w->Palette.get());
    for (int i = 2; i < 12; ++i) form.ColorSelectorUser->AddColor(std::uint8_t(i));
    ASSERT_TRUE(form.RunUser());
    EXPECT_EQ(w->Undo->Count(), steps + 1);
}

TEST_F(GroupingTest, PicksCollectColoursAndIgnorePointsOutsideTheDesign)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    TGroupingForm form;
    form.InitForm();
    form.ShowPanel(1);
    // A plain click picks nothing; a rectangle of two Shift+clicks picks its columns.
    form.MouseDown({mbLeftButton, {}, 3, 3});
    form.MouseDown(Pick(7, 1));
    EXPECT_EQ(form.PickState, 11);
    form.MouseDown(Pick(2, 6));
    EXPECT_EQ(form.PickState, 0);
    EXPECT_EQ(form.ColorSelectorUser->GetCount(), 3);  // columns 2 to 6: indices 3, 4, 5
    // One colour at a time; a point outside the design is ignored.
    form.rzmtUserOne->setChecked(true);
    form.MouseDown(Pick(25, 3));
    form.MouseDown(Pick(-1, 3));
    EXPECT_EQ(form.ColorSelectorUser->GetCount(), 3);
    form.MouseDown(Pick(19, 0));
    EXPECT_EQ(form.ColorSelectorUser->GetCount(), 4);
    // The lists are kept in Grouping.Ini and read back with "bef".
    ASSERT_TRUE(form.ExitForm());
    EXPECT_TRUE(QFile::exists(TGroupingForm::SettingsFile()));
    TGroupingForm again;
    again.InitForm();
    again.ShowPanel(1);
    EXPECT_EQ(again.ColorSelectorUser->GetCount(), 0);
    again.rzmtUserBefore->click();
    EXPECT_EQ(again.ColorSelectorUser->GetCount(), 4);
}

TEST_F(GroupingTest, SeparationRunAndRestoreAlternate)
{
    TMainImageForm* w = Design();
    ASSERT_NE(w, nullptr);
    TSeparateForm form;
    form.InitForm();
    form.ChoiceColor(3, 0);
    form.spEditOverlap->setValue(1);
    const int steps = w->Undo->Count();
    int enter = 13;
    form.KeyDown(enter, {});
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    EXPECT_FALSE(form.rzbitbtnRun->isEnabled());
    EXPECT_TRUE(form.sbRestore->isEnabled());
    // Index 3 (columns 2, 3) widened by one pixel; everything else index 1.
    EXPECT_EQ(Indices(w), (std::set<int>{1, 3}));
    EXPECT_EQ(w->Bitmap()->GetPixel(1, 0) & 0xFF, 3u);
    EXPECT_EQ(w->Bitmap()->GetPixel(4, 9) & 0xFF, 3u);
    EXPECT_EQ(w->Bitmap()->GetPixel(5, 9) & 0xFF, 1u);
    // Enter while Run is disabled does nothing; Restore takes the run back.
    enter = 13;
    form.KeyDown(enter, {});
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    form.sbRestore->click();
    EXPECT_EQ(w->Undo->Count(), steps);
    EXPECT_EQ(Indices(w).size(), 10u);
    EXPECT_TRUE(form.rzbitbtnRun->isEnabled());

    // Print: the plate goes to the printer the dialog chose (here a PDF file),
    // with its copies; a cancelled dialog prints nothing.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("plate.pdf"));
    int asked = 0;
    TSeparateForm::PrinterChooser() = [&](QPrinter& printer, int& copies, int& method) {
        ++asked;
        if (asked == 1) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        copies = 1;
        method = 0;
        return true;
    };
    form.sbPrint->click();
    EXPECT_FALSE(QFile::exists(pdf));
    form.sbPrint->click();
    TSeparateForm::PrinterChooser() = nullptr;
    EXPECT_EQ(asked, 2);
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

} // namespace
