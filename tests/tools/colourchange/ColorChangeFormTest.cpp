// The colour change window on real design windows: the work-area changes,
// their previews and undo steps, and the HLS/CMY pages of both depths.
#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "foundation/Gauge.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/window/DesignWindowFixture.h"
#include "tools/colourchange/ColorChangeForm.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

struct ColorChangeTest : designwindowtest::TFixture<> {
    // A design of 12 x 8 whose pixel (x, y) holds Value(x) (8 bits: the
    // index; 24 bits: blue, green, red = v, 2v, 3v).
    TMainImageForm* Design(int bits)
    {
        TMainImageForm* w = NewDesign(bits, 12, 8);
        if (!w) return nullptr;
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        for (int y = 0; y < 8; ++y) {
            std::uint8_t* row = b->GetScanLine(y);
            for (int x = 0; x < 12; ++x) {
                const int v = Value(x);
                if (bits == 8) row[x] = std::uint8_t(v);
                else row[3 * x] = std::uint8_t(v), row[3 * x + 1] = std::uint8_t(2 * v), row[3 * x + 2] = std::uint8_t(3 * v);
            }
            b->SetScanLine(y);
        }
        b->EndScanLine();
        return w;
    }
    static int Value(int x) { return 10 + x % 3; }
    static std::uint32_t Colour(int v) { return std::uint32_t(3 * v) | std::uint32_t(2 * v) << 8 | std::uint32_t(v) << 16; }
    std::vector<std::uint8_t> Pixels(TMainImageForm* w)
    {
        TUnionBitmap* b = w->Bitmap();
        std::vector<std::uint8_t> out;
        b->BeginScanLine();
        for (int y = 0; y < b->Height; ++y) {
            const std::uint8_t* row = b->GetScanLine(y);
            out.insert(out.end(), row, row + std::size_t(b->Width) * std::size_t(b->BitsPerPixel / 8));
        }
        b->EndScanLine();
        return out;
    }
    std::uint32_t At(TMainImageForm* w, int x, int y)
    {
        return w->Bitmap()->GetPixel(x, y) & (w->BitsPerPixel() == 8 ? 0xFF : 0xFFFFFF);
    }
};

TEST_F(ColorChangeTest, SwapInsideTheSelectionIsOneStepInBothDepths)
{
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TMainImageForm* w = Design(bits);
        ASSERT_NE(w, nullptr);
        const std::vector<std::uint8_t> before = Pixels(w);
        SetDesignSelectionRect(w, QRect(0, 2, 6, 3));
        TColorChangeForm form;
        form.InitForm();
        form.ExecuteHotKey(QStringLiteral("SwapByWorkArea"));
        EXPECT_EQ(form.rzcbobxWindowOption->currentIndex(), 0);
        // Source then target, as the palette or a pick gives them.
        form.WindowSource = bits == 8 ? 10 : Colour(10);
        form.rbSingleTarget->setChecked(true);
        form.WindowTarget = bits == 8 ? 11 : Colour(11);
        const int steps = w->Undo->Count();
        form.RunWindowSwap();
        EXPECT_EQ(w->Undo->Count(), steps + 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inside = x < 6 && y >= 2 && y < 5;
                const int v = Value(x), now = inside && v == 10 ? 11 : inside && v == 11 ? 10 : v;
                ASSERT_EQ(At(w, x, y), bits == 8 ? std::uint32_t(now) : Colour(now)) << x << "," << y;
            }
        // The same colours: nothing, and no step.
        form.WindowTarget = form.WindowSource;
        form.RunWindowSwap();
        EXPECT_EQ(w->Undo->Count(), steps + 1);
        ASSERT_TRUE(w->Undo->Undo(false));
        EXPECT_EQ(Pixels(w), before);
        form.ExitForm();
    }
}

TEST_F(ColorChangeTest, SingleToSinglePreviewKeepsOtherIndex254AndTakesBack)
{
    TMainImageForm* w = Design(8);
    ASSERT_NE(w, nullptr);
    w->Bitmap()->SetPixel(1, 1, 254);  // a design colour of its own
    const std::uint32_t entry254 = w->Palette->GetColor(254);
    const std::vector<std::uint8_t> before = Pixels(w);
    TColorChangeForm form;
    form.InitForm();
    form.SubByWindowClick(2);
    ASSERT_EQ(form.rzcbobxWindowOption->currentIndex(), 1);
    form.FGChange(10);  // source: marks the pixels of 10
    EXPECT_TRUE(form.WorkAreaPreview);
    EXPECT_TRUE(form.rbSingleTarget->isChecked());
    EXPECT_EQ(At(w, 0, 0), 254u);
    EXPECT_EQ(w->Palette->GetColor(254), entry254);  // only the layers show the preview colour
    // Another option takes the preview back.
    form.rzcbobxWindowOption->setCurrentIndex(2);
    form.rzcbobxWindowOptionChange();
    EXPECT_FALSE(form.WorkAreaPreview);
    EXPECT_EQ(Pixels(w), before);

    form.SubByWindowClick(2);
    form.FGChange(10);
    form.FGChange(12);  // target
    EXPECT_FALSE(form.WorkAreaPreview);
    EXPECT_EQ(At(w, 0, 0), 12u);
    EXPECT_EQ(At(w, 1, 1), 254u);
    EXPECT_EQ(At(w, 1, 0), 11u);
    ASSERT_TRUE(w->Undo->Undo(false));
    EXPECT_EQ(Pixels(w), before);
    form.ExitForm();
}

TEST_F(ColorChangeTest, PaletteEditsShowTheTargetThroughEntry254OfTheLayersOnly)
{
    TMainImageForm* w = Design(8);
    ASSERT_NE(w, nullptr);
    w->Palette->SetNormal(30, 1, 2, 3);
    w->Palette->SetNormal(10, 40, 50, 60);
    const std::uint32_t entry254 = w->Palette->GetColor(254);
    const auto shown254 = [w] {
        const platform::RGBQUAD q = w->iMainImage->ColorTable[254];
        return std::array<int, 3>{q.rgbRed, q.rgbGreen, q.rgbBlue};
    };
    TColorChangeForm form;
    form.InitForm();
    form.SubByWindowClick(2);
    form.FGChange(10);
    ASSERT_TRUE(form.rbSingleTarget->isChecked());
    EXPECT_EQ(shown254(), (std::array<int, 3>{40, 50, 60}));  // the marks show the source colour
    form.CCChange(30);
    EXPECT_EQ(shown254(), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(w->Palette->GetColor(254), entry254);
    EXPECT_EQ(At(w, 0, 0), 254u);
    form.CCChange(254);  // the preview entry itself stands for the source
    EXPECT_EQ(shown254(), (std::array<int, 3>{40, 50, 60}));
    // With the source radio, or on another page, palette edits change nothing.
    form.rbSingleSource->setChecked(true);
    form.CCChange(30);
    EXPECT_EQ(shown254(), (std::array<int, 3>{40, 50, 60}));
    form.ExitForm();
    EXPECT_EQ(At(w, 0, 0), 10u);  // ending the tool takes the preview back
}

TEST_F(ColorChangeTest, ManyToOneInFullColourUsesTheColourSet)
{
    TMainImageForm* w = Design(24);
    ASSERT_NE(w, nullptr);
    TColorChangeForm form;
    form.InitForm();
    form.SubByWindowClick(3);
    form.FullColorSet.Add(Colour(10));
    form.FullColorSet.Add(Colour(12));
    form.FullColorSetToColorSelector(form.csMulti);
    EXPECT_EQ(form.csMulti->GetCount(), 2);
    form.rbMultiTarget->setChecked(true);
    form.rbMultiTargetClick();
    form.WindowMultiTarget = 0x00FF00;
    form.RunWindowTarget();
    EXPECT_EQ(At(w, 0, 3), 0x00FF00u);
    EXPECT_EQ(At(w, 1, 3), Colour(11));
    EXPECT_EQ(At(w, 2, 3), 0x00FF00u);
    form.ExitForm();
}

TEST_F(ColorChangeTest, FullColourAdjustmentStartsEveryRunFromTheStepAndLeavingTakesItBack)
{
    TMainImageForm* w = Design(24);
    ASSERT_NE(w, nullptr);
    const std::vector<std::uint8_t> before = Pixels(w);
    TColorChangeForm form;
    form.InitForm();
    form.miCMYClick();  // the page opens with the CMY edits, which show the average exactly
    form.rzrbHLSCMY->setChecked(true);
    ASSERT_EQ(form.ChangeMode, 2);
    // The average of 10, 11, 12 (and 2v, 3v): red 33, green 22, blue 11.
    EXPECT_EQ(form.AverageColor, 0x21160Bu);
    EXPECT_EQ(form.rzspedCyanFull->value(), 255 - 33);
    // Cyan lowered by 100: red up by 100 everywhere.
    form.rzspedCyanFull->setValue(255 - 133);
    EXPECT_EQ(At(w, 0, 0), Colour(10) + 100);
    form.rzspedCyanFull->setValue(0);  // red up by 222: 30 to 252, 36 held at 255
    EXPECT_EQ(At(w, 0, 0) & 0xFF, 252u);
    EXPECT_EQ(At(w, 2, 0) & 0xFF, 255u);
    form.rzspedCyanFull->setValue(255 - 33);  // back: exactly the picture before
    EXPECT_EQ(Pixels(w), before);
    form.rzspedCyanFull->setValue(255 - 43);
    form.btRunClick();
    const std::vector<std::uint8_t> committed = Pixels(w);
    form.rzspedCyanFull->setValue(255 - 53);
    form.ExecuteHotKey(QStringLiteral("SwapByWorkArea"));  // leaving the page keeps the last Run
    EXPECT_EQ(Pixels(w), committed);
    EXPECT_EQ(At(w, 0, 0), Colour(10) + 10);
    form.ExitForm();
}

TEST_F(ColorChangeTest, PaletteAdjustmentNextBackAndRun)
{
    TMainImageForm* w = Design(8);
    ASSERT_NE(w, nullptr);
    w->Palette->SetNormal(10, 200, 0, 0);
    w->Palette->SetNormal(11, 0, 0, 200);
    w->Palette->SetUseColor(20);
    const TPalette palette = *w->Palette;
    const std::vector<std::uint8_t> before = Pixels(w);
    TColorChangeForm form;
    form.InitForm();
    form.CMYClick();
    ASSERT_EQ(form.HLSStep, 1);
    form.FGChange(10);
    form.FGChange(11);
    ASSERT_EQ(form.csHLS->GetCount(), 2);
    form.NextClick();
    ASSERT_EQ(form.HLSStep, 2);
    // The pixels point at the copies 21 and 22; other pixels keep theirs.
    EXPECT_EQ(At(w, 0, 0), 21u);
    EXPECT_EQ(At(w, 1, 0), 22u);
    EXPECT_EQ(At(w, 2, 0), 12u);
    const int yellow = form.rzspedYellow256->value();
    form.rzspedYellow256->setValue(yellow - 50);  // blue up by 50
    EXPECT_EQ(w->Palette->GetColorData(21).Blue, 50);
    EXPECT_EQ(w->Palette->GetColorData(22).Blue, 250);
    EXPECT_EQ(w->Palette->GetColorData(10).Blue, 0);  // the originals stay
    // Back before Run puts the palette and the pixels back exactly.
    form.BackClick();
    EXPECT_EQ(form.HLSStep, 1);
    EXPECT_EQ(Pixels(w), before);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(w->Palette->GetColor(i), palette.GetColor(i)) << i;
    // Run commits; Back then adopts the copies as used colours.
    form.NextClick();
    form.rzspedYellow256->setValue(form.rzspedYellow256->value() - 50);
    form.btRunClick();
    EXPECT_TRUE(form.RunColorsPending);
    form.BackClick();
    EXPECT_EQ(w->Palette->GetUseColor(), 22);
    EXPECT_EQ(form.csHLS->GetCode(0), 21);
    EXPECT_EQ(At(w, 0, 0), 21u);
    EXPECT_EQ(w->Palette->GetColorData(21).Blue, 50);
    form.ExitForm();
}

// The CMY bars show their edits, written by the window or typed; a press,
// a drag and a release on a bar set the edit to the level there (held to
// 0 .. 255 past the bar's ends), which runs the adjustment.
TEST_F(ColorChangeTest, CmyBarsFollowTheirEditsAndADragSetsThem)
{
    TMainImageForm* w = Design(8);
    ASSERT_NE(w, nullptr);
    w->Palette->SetNormal(10, 200, 0, 0);
    w->Palette->SetUseColor(20);
    TColorChangeForm form;
    form.InitForm();
    form.CMYClick();
    form.FGChange(10);
    form.NextClick();
    ASSERT_EQ(form.HLSStep, 2);
    // Red 200: cyan 55, magenta and yellow 255, as Next wrote them.
    EXPECT_EQ(form.Sv256GaugeCyan->Progress(), 55);
    EXPECT_EQ(form.Sv256GaugeMagenta->Progress(), 255);
    form.rzspedYellow256->setValue(300);  // accepted by the edit, the bar holds its top
    EXPECT_EQ(form.Sv256GaugeYellow->Progress(), 255);
    form.rzspedYellow256->setValue(255);

    TSvGauge* cyan = form.Sv256GaugeCyan;
    const int h = cyan->height();
    ASSERT_GT(h, 0);
    form.GaugeMouseMove(cyan, 0);  // no press: nothing
    EXPECT_EQ(form.rzspedCyan256->value(), 55);
    form.GaugeMouseDown(cyan, h);  // the bottom: 0, red up to 255
    EXPECT_TRUE(form.CyanDragging);
    EXPECT_EQ(form.rzspedCyan256->value(), 0);
    EXPECT_EQ(w->Palette->GetColorData(21).Red, 255);
    form.GaugeMouseMove(cyan, -40);  // above the top: 255
    EXPECT_EQ(form.rzspedCyan256->value(), 255);
    EXPECT_EQ(w->Palette->GetColorData(21).Red, 0);
    form.GaugeMouseUp(cyan, h / 2);
    EXPECT_FALSE(form.CyanDragging);
    EXPECT_EQ(form.rzspedCyan256->value(), ((h - h / 2) * 255) / h);
    EXPECT_EQ(cyan->Progress(), form.rzspedCyan256->value());
    form.GaugeMouseUp(cyan, 0);  // released already: nothing
    EXPECT_EQ(form.rzspedCyan256->value(), ((h - h / 2) * 255) / h);
    form.ExitForm();
}

TEST_F(ColorChangeTest, NextWithoutRoomStaysOnTheChoice)
{
    TMainImageForm* w = Design(8);
    ASSERT_NE(w, nullptr);
    w->Palette->SetUseColor(249);
    TColorChangeForm form;
    form.InitForm();
    form.HLSClick();
    form.FGChange(10);
    form.FGChange(11);
    const int steps = w->Undo->Count();
    form.NextClick();  // 249 + 2 + 1 > 251 without a selection
    EXPECT_EQ(form.HLSStep, 1);
    EXPECT_FALSE(form.rzbtnRun256->isEnabled());
    EXPECT_EQ(w->Undo->Count(), steps);
    EXPECT_EQ(presenter.requests.size(), 1u);
    form.ExitForm();
}

TEST_F(ColorChangeTest, KeysAndHotKeysChooseThePages)
{
    TMainImageForm* w = Design(8);
    ASSERT_NE(w, nullptr);
    TColorChangeForm form;
    form.InitForm();
    EXPECT_EQ(form.ChangeMode, 0);
    EXPECT_EQ(form.rzcbobxWindowOption->currentIndex(), 1);
    EXPECT_FALSE(form.WantsImageMouse());
    int key = '2';
    form.KeyDown(key, {});
    EXPECT_EQ(form.ChangeMode, 1);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(form.WantsImageMouse());
    form.rbSingleTarget->setChecked(true);
    EXPECT_TRUE(form.WantsImageMouse());
    form.ExecuteHotKey(QStringLiteral("FromMultiToSingleByPen"));
    EXPECT_EQ(form.rzcbobxPenOption->currentIndex(), 1);
    key = '3';
    form.KeyDown(key, {});
    EXPECT_EQ(form.ChangeMode, 2);
    key = 'Q';
    form.KeyDown(key, {});
    EXPECT_EQ(key, 'Q');
    form.ExitForm();
}

} // namespace

namespace {

// A 40 x 30 design showing its automatic repeat: a 10 x 10 unit at (10, 10)
// whose copies around it hold the same pixels, and a selection inside the unit.
struct ColorChangeRepeatTest : ColorChangeTest {
    static int Cell(int x, int y) { return 10 + (x % 10 + y % 10) % 3; }
    TMainImageForm* Repeating(int bits)
    {
        TMainImageForm* w = NewDesign(bits, 40, 30);
        if (!w) return nullptr;
        w->Palette->SetNormal(10, 200, 0, 0);
        w->Palette->SetNormal(11, 0, 0, 200);
        w->Palette->SetNormal(12, 0, 200, 0);
        w->Palette->SetUseColor(20);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                w->Bitmap()->SetPixel(x, y, bits == 8 ? 0x01000000u | std::uint32_t(Cell(x, y)) : Colour(Cell(x, y)));
        w->RepeatTile = {10, 10, 20, 20};
        w->RepeatWidth = w->RepeatHeight = 10;
        w->RepeatKind = rkNormal;
        w->AutoRepeatMode = true;
        w->RepeatLayerNumber = w->LayerNumber;
        SetDesignSelectionRect(w, QRect(12, 12, 6, 6));
        return w;
    }
    // The repeat display shows half a unit of copies around the unit: each
    // of their pixels is the unit's pixel at the same place in the unit.
    void ExpectCopiesMatchTheUnit(TMainImageForm* w)
    {
        for (int y = 5; y < 25; ++y)
            for (int x = 5; x < 25; ++x)
                ASSERT_EQ(At(w, x, y), At(w, 10 + x % 10, 10 + y % 10)) << x << "," << y;
    }
};

// Every change the tool makes inside the repeat view reaches the unit's copies.
TEST_F(ColorChangeRepeatTest, EveryChangeReachesTheRepeatsCopies)
{
    struct TCase {
        const char* name;
        int bits;
        std::function<void(TColorChangeForm&)> change;
    };
    const TCase cases[] = {
        {"swap", 8, [](TColorChangeForm& f) {
             f.ExecuteHotKey(QStringLiteral("SwapByWorkArea"));
             f.WindowSource = 10;
             f.rbSingleTarget->setChecked(true);
             f.WindowTarget = 11;
             f.RunWindowSwap();
         }},
        {"full-colour swap", 24, [](TColorChangeForm& f) {
             f.ExecuteHotKey(QStringLiteral("SwapByWorkArea"));
             f.WindowSource = Colour(10);
             f.rbSingleTarget->setChecked(true);
             f.WindowTarget = Colour(11);
             f.RunWindowSwap();
         }},
        {"single", 8, [](TColorChangeForm& f) {
             f.SubByWindowClick(2);
             f.FGChange(10);
             f.FGChange(12);
         }},
        {"palette Next and Run", 8, [](TColorChangeForm& f) {
             f.CMYClick();
             f.FGChange(10);
             f.FGChange(11);
             f.NextClick();
             f.rzspedYellow256->setValue(f.rzspedYellow256->value() - 50);
             f.btRunClick();
         }},
        {"full-colour adjustment", 24, [](TColorChangeForm& f) {
             f.miCMYClick();
             f.rzrbHLSCMY->setChecked(true);
             f.rzspedCyanFull->setValue(f.rzspedCyanFull->value() - 100);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMainImageForm* w = Repeating(c.bits);
        ASSERT_NE(w, nullptr);
        const std::uint32_t before = At(w, 14, 12);  // index 10 in the unit
        const std::uint32_t entry = c.bits == 8 ? w->Palette->GetColor(int(before)) : before;
        TColorChangeForm form;
        form.InitForm();
        c.change(form);
        const std::uint32_t after = At(w, 14, 12);
        EXPECT_TRUE(after != before || (c.bits == 8 && w->Palette->GetColor(int(after)) != entry))
            << "the unit did not change";
        ExpectCopiesMatchTheUnit(w);
        form.ExitForm();
        CloseWindows();
    }
}

} // namespace
