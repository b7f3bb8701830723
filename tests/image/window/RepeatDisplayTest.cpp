// The design window's repeat display and its Repeat View: an edit in a window
// showing its repeat reaches the copies in the edit's undo step (one undo
// takes both back), nothing happens while the repeat is not shown on the
// current layer, and the Repeat View tiles the unit in the repeat's kind.
#include "image/window/AutoRepViewForm.h"
#include "image/window/DesignWindowFixture.h"

#include "tools/repeat/core/RepeatSpread.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using platform::COLORREF;

struct RepeatDisplayTest : designwindowtest::TFixture<> {
    void TearDown() override {
        if (AutoRepViewForm) MainImageForm->CloseAutoRepView();
        TFixture::TearDown();
    }
    // A full-colour design showing a 20 x 16 unit at (30, 20) in the kind given.
    TMainImageForm* Repeating(int kind, int drop) {
        TMainImageForm* w = NewDesign(24, 100, 70);
        if (!w) return nullptr;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 100; ++x) w->Bitmap()->SetPixel(x, y, platform::RGB(x * 2, y * 3, 40));
        w->RepeatTile = {30, 20, 50, 36};
        w->RepeatWidth = 20;
        w->RepeatHeight = 16;
        w->RepeatKind = std::int8_t(kind);
        (kind == rkHalfDropVertical ? w->VertDivide : w->HorzDivide) = drop;
        EXPECT_TRUE(SpreadRepeatUnit(w->RepeatLayout(), *w->Bitmap()));
        w->AutoRepeatMode = true;
        return w;
    }
};

TEST_F(RepeatDisplayTest, AnEditReachesItsCopiesInItsOwnUndoStep) {
    TMainImageForm* w = Repeating(rkHalfDropHorizontal, 5);
    ASSERT_TRUE(w);
    const COLORREF before = w->Bitmap()->GetPixel(32, 22);
    ASSERT_TRUE(w->UndoSave(UNDO_LAYER));
    w->Bitmap()->SetPixel(52, 22, platform::RGB(1, 1, 1));  // beside the unit: its pixel (32, 22)
    w->EditDone(false);
    EXPECT_EQ(w->Bitmap()->GetPixel(32, 22), platform::RGB(1, 1, 1));
    w->UndoBtnExec();
    EXPECT_EQ(w->Bitmap()->GetPixel(32, 22), before);
    EXPECT_EQ(w->Bitmap()->GetPixel(52, 22), before);
}

TEST_F(RepeatDisplayTest, NothingIsCarriedWhileTheRepeatIsNotShownOnTheCurrentLayer) {
    TMainImageForm* w = Repeating(rkNormal, 0);
    ASSERT_TRUE(w);
    const COLORREF before = w->Bitmap()->GetPixel(32, 22);
    for (int layer : {2, 1}) {
        w->RepeatLayerNumber = layer;
        w->AutoRepeatMode = layer == 2;
        ASSERT_TRUE(w->UndoSave(UNDO_LAYER));
        w->Bitmap()->SetPixel(52, 22, platform::RGB(1, 1, 1));
        w->EditDone(false);
        EXPECT_EQ(w->Bitmap()->GetPixel(32, 22), before) << layer;
    }
}

TEST_F(RepeatDisplayTest, TheRepeatViewTilesTheUnitAndFollowsItsZoom) {
    TMainImageForm* w = Repeating(rkHalfDropVertical, 4);
    ASSERT_TRUE(w);
    w->sbAutoRepView->setChecked(true);
    w->sbAutoRepViewClick();
    ASSERT_TRUE(AutoRepViewForm);
    AutoRepViewForm->Image->resize(90, 70);
    AutoRepViewForm->ReDrawImage();
    const QImage& shown = AutoRepViewForm->Shown;
    ASSERT_EQ(shown.size(), QSize(90, 70));
    auto unit = [&](int x, int y) {
        const COLORREF c = w->Bitmap()->GetPixel(30 + x, 20 + y);
        return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    };
    EXPECT_EQ(shown.pixel(3, 5), unit(3, 5));
    // The second column drops by 4: its row 4 shows the unit's top row.
    EXPECT_EQ(shown.pixel(23, 4), unit(3, 0));
    EXPECT_EQ(shown.pixel(23, 3), unit(3, 15));
    // At 1/2 the unit is 10 x 8.
    AutoRepViewForm->sbZoomClick(0);
    EXPECT_EQ(AutoRepViewForm->stZoom->text(), QStringLiteral("1/2"));
    const QImage& half = AutoRepViewForm->Shown;
    EXPECT_EQ(half.pixel(10, 2), half.pixel(0, 0));
    EXPECT_EQ(half.pixel(0, 8), half.pixel(0, 0));
    EXPECT_NE(half.pixel(10, 1), half.pixel(0, 0));
    // Releasing the button closes it.
    w->sbAutoRepView->setChecked(false);
    w->sbAutoRepViewClick();
    EXPECT_FALSE(AutoRepViewForm);
}

} // namespace
