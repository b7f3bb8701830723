// The automatic repeat tool on a real design window: the view starts on the
// selection, edits reach the copies, the kind and drop change the spread,
// STOP writes the unit back, and the whole view is one undo step.
#include "tools/repeat/AutoRepeatForm.h"
#include "tools/repeat/core/UnitPoint.h"

#include "image/window/DesignWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using platform::COLORREF;

struct AutoRepeatFormTest : designwindowtest::TFixture<> {
    TMainImageForm* Design(int width, int height) {
        TMainImageForm* w = NewDesign(24, width, height);
        if (!w) return nullptr;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) w->Bitmap()->SetPixel(x, y, Value(x, y));
        return w;
    }
    static COLORREF Value(int x, int y) { return platform::RGB(x * 3, y * 5, 77); }
    // A pen dab as the tools make one: its step first, then the pixels, then the window told.
    static void Dab(TMainImageForm& w, int x0, int y0, int size, COLORREF c) {
        ASSERT_TRUE(w.UndoSave(UNDO_LAYER));
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) w.Bitmap()->SetPixel(x, y, c);
        w.EditDone(false);
    }
    static void ExpectRepeatShown(TMainImageForm& w) {
        const TRepeatLayout layout = w.RepeatLayout();
        const TTileRect a = layout.DisplayArea();
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x) {
                int ux = x, uy = y;
                UnitPointOf(layout, ux, uy);
                ASSERT_EQ(w.Bitmap()->GetPixel(x, y), w.Bitmap()->GetPixel(ux, uy)) << x << "," << y;
            }
    }
};

TEST_F(AutoRepeatFormTest, PaintingAcrossTheUnitsEdgeReachesTheOtherSideAndStopWritesTheUnitBack) {
    TMainImageForm* w = Design(120, 90);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(50, 30, 20, 16));
    const int recordsBefore = w->Undo->Count();
    TAutoRepeatForm form;
    form.InitForm();
    ASSERT_TRUE(w->AutoRepeatMode);
    EXPECT_EQ(w->RepeatTile, (TTileRect{50, 30, 70, 46}));
    EXPECT_FALSE(w->WorkArea->HasSelection());
    EXPECT_EQ(w->Bitmap()->Width, 120);
    // Normal spread: left of and above the unit its right and lower part.
    EXPECT_EQ(w->Bitmap()->GetPixel(45, 25), Value(65, 41));
    ExpectRepeatShown(*w);

    const COLORREF paint = platform::RGB(1, 2, 3);
    Dab(*w, 68, 34, 4, paint);  // two columns in the unit, two in its right copy
    EXPECT_EQ(w->Bitmap()->GetPixel(50, 35), paint);
    EXPECT_EQ(w->Bitmap()->GetPixel(51, 35), paint);
    ExpectRepeatShown(*w);

    form.rzbtAVer->click();
    EXPECT_EQ(w->RepeatKind, rkHalfDropVertical);
    EXPECT_EQ(w->VertDivide, 8);
    EXPECT_TRUE(form.ComboBoxWH1->isEnabled());
    EXPECT_EQ(form.ComboBoxWH1->currentText(), QStringLiteral("8"));
    ExpectRepeatShown(*w);

    form.rzbtStopClick();
    EXPECT_FALSE(w->AutoRepeatMode);
    EXPECT_EQ(w->SelectionRegion().boundingRect(), QRect(50, 30, 20, 16));
    EXPECT_EQ(w->Bitmap()->GetPixel(50, 35), paint);
    EXPECT_EQ(w->Bitmap()->GetPixel(69, 35), paint);
    // The copies went with the view; the dab's step went with it too.
    EXPECT_EQ(w->Bitmap()->GetPixel(45, 25), Value(45, 25));
    EXPECT_EQ(w->Bitmap()->GetPixel(71, 35), Value(71, 35));
    EXPECT_EQ(w->Undo->Count(), recordsBefore + 1);
    // One undo takes the whole view back.
    w->UndoBtnExec();
    EXPECT_EQ(w->Bitmap()->GetPixel(50, 35), Value(50, 35));
    EXPECT_EQ(w->Bitmap()->GetPixel(69, 35), Value(69, 35));
}

TEST_F(AutoRepeatFormTest, ASmallCanvasGrowsForTheViewAndComesBackAtStop) {
    TMainImageForm* w = Design(60, 40);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(10, 5, 40, 30));
    TAutoRepeatForm form;
    form.InitForm();
    ASSERT_TRUE(w->AutoRepeatMode);
    EXPECT_EQ(w->Bitmap()->Width, 80);
    EXPECT_EQ(w->Bitmap()->Height, 60);
    EXPECT_EQ(w->RepeatTile, (TTileRect{20, 15, 60, 45}));
    EXPECT_EQ(w->Bitmap()->GetPixel(20, 15), Value(10, 5));
    ExpectRepeatShown(*w);
    Dab(*w, 58, 20, 4, platform::RGB(9, 9, 9));
    form.rzbtStopClick();
    EXPECT_EQ(w->Bitmap()->Width, 60);
    EXPECT_EQ(w->Bitmap()->Height, 40);
    // The dab's column past the unit's right edge came back at its left edge.
    EXPECT_EQ(w->Bitmap()->GetPixel(48, 10), platform::RGB(9, 9, 9));
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 10), platform::RGB(9, 9, 9));
    EXPECT_EQ(w->Bitmap()->GetPixel(55, 10), Value(55, 10));
}

TEST_F(AutoRepeatFormTest, UndoingTheViewsStepEndsTheView) {
    TMainImageForm* w = Design(60, 40);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(10, 5, 40, 30));
    TAutoRepeatForm form;
    form.InitForm();
    ASSERT_TRUE(w->AutoRepeatMode);
    Dab(*w, 30, 20, 3, platform::RGB(9, 9, 9));
    w->UndoBtnExec();  // the dab
    w->UndoBtnExec();  // the view
    EXPECT_FALSE(w->AutoRepeatMode);
    EXPECT_EQ(w->Bitmap()->Width, 60);
    EXPECT_EQ(w->Bitmap()->GetPixel(20, 15), Value(20, 15));
}

TEST_F(AutoRepeatFormTest, KindsAndDropsFromKeysListAndTypedText) {
    TMainImageForm* w = Design(100, 80);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(40, 30, 10, 9));
    TAutoRepeatForm form;
    form.InitForm();
    ASSERT_TRUE(w->AutoRepeatMode);
    int key = 0x32;  // "2": the horizontal half-drop
    form.KeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w->RepeatKind, rkHalfDropHorizontal);
    EXPECT_EQ(w->HorzDivide, 5);
    EXPECT_TRUE(form.LabelMax1->text().endsWith(QStringLiteral(" : 9")));
    form.ComboBoxWH1->setCurrentIndex(1);  // "1/4"
    form.ComboBoxWH1_Change();
    EXPECT_EQ(w->HorzDivide, 2);
    ExpectRepeatShown(*w);
    // A typed drop past the unit is taken at its limit; a word leaves the drop.
    form.ComboBoxWH1->setEditText(QStringLiteral("150"));
    form.ComboBoxWH1_Change();
    EXPECT_EQ(w->HorzDivide, 9);
    EXPECT_EQ(form.ComboBoxWH1->currentText(), QStringLiteral("9"));
    form.ComboBoxWH1->setEditText(QStringLiteral("abc"));
    form.ComboBoxWH1_Change();
    EXPECT_EQ(form.ComboBoxWH1->currentText(), QStringLiteral("0"));
    EXPECT_EQ(w->HorzDivide, 9);
    // An empty box and Enter: a drop of 1.
    key = 0x33;  // "3": the vertical half-drop, its default drop half the unit
    form.KeyDown(key, {});
    EXPECT_EQ(w->VertDivide, 4);
    form.ComboBoxWH1->setEditText(QString());
    key = 0x0D;
    form.KeyDown(key, {});
    EXPECT_EQ(w->VertDivide, 1);
    ExpectRepeatShown(*w);
    form.ExecuteHotKey(QStringLiteral("Normal"));
    EXPECT_EQ(w->RepeatKind, rkNormal);
    // The palette pop-up's "Half Drop Horizontal" entry (Tag 3).
    form.PaletteMenuCommand(QStringLiteral("halfDHor1"), 3);
    EXPECT_EQ(w->RepeatKind, rkHalfDropHorizontal);
    EXPECT_TRUE(form.rzbtAHor->isChecked());
    form.ExecuteHotKey(QStringLiteral("Exit"));
    EXPECT_FALSE(w->AutoRepeatMode);
}

TEST_F(AutoRepeatFormTest, WithoutASelectionNoViewStarts) {
    TMainImageForm* w = Design(60, 40);
    ASSERT_TRUE(w);
    TAutoRepeatForm form;
    form.InitForm();
    EXPECT_FALSE(w->AutoRepeatMode);
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(w->Bitmap()->Width, 60);
}

// The palette hears when the view begins and when it ends, in that order.
struct TRepeatMenuPalette : designwindowtest::TNullToolPalette {
    std::vector<bool> calls;
    void UpdateAutoRepeatMenu(bool leave) override { calls.push_back(leave); }
};

TEST_F(AutoRepeatFormTest, ThePaletteIsToldWhenTheViewBeginsAndEnds) {
    TRepeatMenuPalette palette;
    ToolPalette() = &palette;
    TMainImageForm* w = Design(120, 90);
    ASSERT_TRUE(w);
    w->SetSelectionRegion(QRegion(50, 30, 20, 16));
    {
        TAutoRepeatForm form;
        form.InitForm();
        ASSERT_TRUE(w->AutoRepeatMode);
        EXPECT_EQ(palette.calls, std::vector<bool>{false});
        form.rzbtStopClick();
        EXPECT_FALSE(w->AutoRepeatMode);
    }
    EXPECT_EQ(palette.calls, (std::vector<bool>{false, true}));
    CloseWindows();
    ToolPalette() = nullptr;
}

} // namespace
