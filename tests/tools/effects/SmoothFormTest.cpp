// The smoothing tool window on a real 256-colour design window: the bound's
// limits, the three types by press and pop-up, one undo step a press, and
// the warning without a selection.
#include "tools/effects/SmoothForm.h"

#include "foundation/StatusProgress.h"
#include "image/UndoHistory.h"
#include "image/window/DesignWindowFixture.h"
#include "shell/core/ToolDescriptor.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

struct SmoothFormTest : designwindowtest::TFixture<> {
    // A 30 x 20 design of index 9 with a lone pixel of 5 at (10, 10) and one of 6 at (15, 10).
    TMainImageForm* Design() {
        TMainImageForm* w = NewDesign(8, 30, 20);
        if (!w) return nullptr;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) w->Bitmap()->SetPixel(x, y, 0x01000000 | 9);
        w->Bitmap()->SetPixel(10, 10, 0x01000000 | 5);
        w->Bitmap()->SetPixel(15, 10, 0x01000000 | 6);
        return w;
    }
    static int At(TMainImageForm* w, int x, int y) { return int(w->Bitmap()->GetPixel(x, y) & 0xFF); }
    static TToolMouse Left(int x, int y) { return {mbLeftButton, {}, x, y}; }
};


TEST_F(SmoothFormTest, BoundStaysWithinTwoAndNine) {
    TSmoothForm form;
    const int typed[][2] = {{12, 9}, {0, 2}, {1, 2}, {5, 5}, {9, 9}};
    for (const auto& [value, kept] : typed) {
        form.seBound->setValue(value);
        EXPECT_EQ(form.seBound->value(), kept) << value;
    }
    // A click into the box selects its text, ready to be typed over.
    QLineEdit* text = form.seBound->findChild<QLineEdit*>();
    ASSERT_TRUE(text);
    text->deselect();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(text, &release);
    QCoreApplication::processEvents();  // the selection follows the click's own caret placement
    EXPECT_EQ(text->selectedText(), QStringLiteral("9"));
}

TEST_F(SmoothFormTest, ChooseColourSmoothsOnlyTheClickedColourAsOneStep) {
    TMainImageForm* w = Design();
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(2, 2, 26, 16));
    TSmoothForm form;
    form.ResetType();
    const int steps = w->Undo->Count();
    form.MouseDown(Left(10, 10));
    EXPECT_EQ(form.ClickColor, 5);
    EXPECT_EQ(std::count(form.ChosenColors.begin(), form.ChosenColors.end(), 0), 255);
    EXPECT_EQ(form.ChosenColors[5], 1);
    EXPECT_EQ(At(w, 10, 10), 9);
    EXPECT_EQ(At(w, 15, 10), 6);          // another colour: left alone
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    w->UndoBtnExec();
    EXPECT_EQ(At(w, 10, 10), 5);

    // "whole" from the pop-up takes every selected pixel; the click fields stay.
    form.PopupMenu()->findChild<QAction*>("Whole1")->trigger();
    EXPECT_EQ(form.rzcbType->currentIndex(), 2);
    form.MouseDown(Left(0, 0));
    EXPECT_EQ(At(w, 10, 10), 9);
    EXPECT_EQ(At(w, 15, 10), 9);
    EXPECT_EQ(form.ClickColor, 5);
    EXPECT_TRUE(presenter.requests.empty());
}

// The selection smoothing reads the pixels as they were before its own step,
// from the undo store's before-rows: those of its own step, not of a step
// before it. A smoothing, then a block of 7 painted as a step of its own,
// then a smoothing again: the block (5 x 5, radius 1) keeps its middle,
// which a source from before the block would have lost.
TEST_F(SmoothFormTest, ASelectionSmoothingStartsFromThePixelsTheStepsBeforeItLeft) {
    TMainImageForm* w = Design();
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(0, 0, 30, 20));
    TSmoothForm form;
    form.seBound->setValue(2);
    form.PopupMenu()->findChild<QAction*>("Whole1")->trigger();
    form.MouseDown(Left(0, 0));
    ASSERT_EQ(At(w, 10, 10), 9);

    ASSERT_TRUE(w->UndoSave(UNDO_ALL, TBox{0, 0, 30, 20}));
    for (int y = 8; y < 13; ++y)
        for (int x = 8; x < 13; ++x)
            w->Bitmap()->SetPixel(x, y, 0x01000000 | 7);
    form.MouseDown(Left(0, 0));
    EXPECT_EQ(At(w, 10, 10), 7);
    EXPECT_EQ(At(w, 10, 8), 7);  // an edge's middle: six of nine
    EXPECT_EQ(At(w, 8, 8), 9);   // a corner: four of nine
    w->UndoBtnExec();
    EXPECT_EQ(At(w, 8, 8), 7);
}

TEST_F(SmoothFormTest, WithoutASelectionTheSelectionTypesWarnAndLeaveNoStep) {
    TMainImageForm* w = Design();
    ASSERT_TRUE(w);
    TSmoothForm form;
    for (int type : {0, 2}) {
        form.ChooseColor1Click(type);
        const int steps = w->Undo->Count();
        presenter.requests.clear();
        form.MouseDown(Left(10, 10));
        ASSERT_EQ(presenter.requests.size(), 1u) << type;
        EXPECT_EQ(presenter.requests[0].type, platform::mtWarning);
        EXPECT_EQ(w->Undo->Count(), steps);
        EXPECT_EQ(At(w, 10, 10), 5);
    }
}

TEST_F(SmoothFormTest, ChooseAreaSmoothsTheOutlineAnywhereAndUndoesWhole) {
    TMainImageForm* w = NewDesign(8, 40, 40);
    ASSERT_TRUE(w);
    // A square of index 255 with a bump, on 9; another pixel of 255 far away.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            w->Bitmap()->SetPixel(x, y, 0x01000000 | ((x >= 10 && x < 30 && y >= 10 && y < 30) ? 255 : 9));
    w->Bitmap()->SetPixel(20, 9, 0x01000000 | 255);
    w->Bitmap()->SetPixel(35, 35, 0x01000000 | 255);
    TSmoothForm form;
    form.PaletteMenuCommand(QStringLiteral("subchoosearea1"), 1);
    form.MouseDown(Left(15, 15));
    EXPECT_EQ(At(w, 20, 9), 9);
    EXPECT_EQ(At(w, 10, 10), 9);
    EXPECT_EQ(At(w, 29, 29), 9);
    EXPECT_EQ(At(w, 11, 10), 255);
    EXPECT_EQ(At(w, 35, 35), 255);
    w->UndoBtnExec();
    EXPECT_EQ(At(w, 20, 9), 255);
    EXPECT_EQ(At(w, 10, 10), 255);
}

TEST_F(SmoothFormTest, DescriptorStartsWithChooseColourAndTheSmoothFlag) {
    const TToolDescriptor tool = SmoothTool();
    EXPECT_EQ(tool.number, toolSmooth);
    EXPECT_EQ(tool.shownFlag, sfSmooth);
    auto made = tool.maker();
    auto* form = dynamic_cast<TSmoothForm*>(made.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Type(), 0);
    EXPECT_EQ(form->Bound(), 2);
}

// The main window's progress bar runs through the smoothing and is cleared at its end.
TEST_F(SmoothFormTest, TheProgressBarRunsThroughTheSmoothingAndEnds) {
    TMainImageForm* w = Design();
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(2, 2, 26, 16));
    QStatusBar bar;
    bar.resize(600, 24);
    CreateStatusPanels(&bar, {100, 200, 0});
    bar.show();
    TStatusProgress progress(&bar, 1);
    progress.Resize();
    QCoreApplication::processEvents();  // the bar is on screen before the run paints on it
    // The blocks are painted at once while the run goes.
    struct TPaints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    progress.installEventFilter(&paints);
    StatusProgress = &progress;
    TSmoothForm form;
    form.ResetType();
    form.MouseDown(Left(10, 10));
    StatusProgress = nullptr;
    EXPECT_EQ(At(w, 10, 10), 9);
    EXPECT_EQ(progress.Total(), 3.0);
    EXPECT_GT(paints.count, 0);
    // Finished: no block is left on the bar.
    const QImage shot = bar.grab().toImage();
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(shot.pixel(progress.BlockRect(i).center()), QColor::fromRgb(TStatusProgress::kBlockColour).rgb()) << i;
}

} // namespace
