// The fill tool window on a real design window: the captures a full-colour
// design's selection gives and takes back, the pattern list, the hatched
// floating preview over the design, the resized pattern, and a library
// pattern whose colours join the design's palette once per pick.
#include "tools/fill/FillForm.h"

#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "shell/core/CaptureList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A library pick: a 4 x 2 pattern of indices 0 to 3 whose palette uses 3 colours.
class TPick : public IFillLibraryPattern {
public:
    TPick()
    {
        for (int i = 0; i < 256; ++i) colours.SetNormal(i, 0, std::uint8_t(i), 200);
        colours.SetUseColor(3);
        platform::RGBQUAD table[256];
        colours.GetRGBQuads(table, 256);
        image.Create(4, 2, 8, table);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) image.SetPixel(x, y, 0x01000000u | std::uint32_t(x));
    }
    TUnionBitmap* PickedPattern() override { return &image; }
    const TPalette* PickedPalette() override { return &colours; }
    TUnionBitmap image;
    TPalette colours;
};

struct FillFormTest : designwindowtest::TFixture<> {
    void TearDown() override
    {
        paletteWindow.reset();
        CaptureList().Clear();
        designwindowtest::TFixture<>::TearDown();
    }
    // Index 2 + (x + 3y) mod 200, or colour (x, y, 9).
    TMainImageForm* Design(int bits, int width = 40, int height = 30)
    {
        TMainImageForm* w = NewDesign(bits, width, height);
        EXPECT_TRUE(w);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                w->Bitmap()->SetPixel(x, y, bits == 8 ? 0x01000000u | std::uint32_t(2 + (x + 3 * y) % 200)
                                                      : 0x090000u | std::uint32_t(y) << 8 | std::uint32_t(x));
        return w;
    }
    // "M to M" with index 5 the one source colour.
    static void ChooseMultiToMulti(TFillForm& form)
    {
        form.SelectMultiToMulti();
        form.Selector->AddColor(5);
        form.rzcbSelectColor->setChecked(false);
        form.rzcbSelectColorClick();
        ASSERT_EQ(form.FillKind, TFillKind::SeveralColours);
    }
    std::unique_ptr<TPaletteForm> paletteWindow;
    static std::uint32_t At(TUnionBitmap& b, int x, int y)
    {
        const std::uint32_t v = b.GetPixel(x, y);
        return b.BitsPerPixel == 8 ? v & 0xFF : v & 0xFFFFFF;
    }
};

TEST_F(FillFormTest, FullColourSelectionIsTheWindowCaptureWhileTheToolRuns)
{
    TMainImageForm* w = Design(24);
    w->WorkArea->SetRectangle({2, 3, 8, 7});
    CaptureList().Add(w->MakeCapture(ckMenu));
    TFillForm form;
    form.InitForm();
    ASSERT_EQ(CaptureList().Count(), 2);
    EXPECT_EQ(CaptureList().At(0).Kind, ckFill);
    EXPECT_TRUE(form.rzbitbtnSinglePattern->isEnabled());
    CaptureList().Add(w->MakeCapture(ckMenu));

    form.SelectSingleToPattern(false);
    EXPECT_EQ(form.FillKind, TFillKind::Pattern);
    QStringList names;
    for (int i = 0; i < form.cbPattern->count(); ++i) names << form.cbPattern->itemText(i);
    EXPECT_EQ(names, (QStringList{"Window", "Capture 1", "Capture 2"}));
    EXPECT_EQ(form.PatternSize, QSize(6, 4));
    ASSERT_TRUE(form.PatternImageBitmap);
    EXPECT_EQ(At(*form.PatternImageBitmap, 1, 2), At(*w->Bitmap(), 3, 5));

    // A capture the list no longer holds names no pattern.
    form.cbPatternChange(7);
    EXPECT_EQ(form.PatternIndex, 0);

    form.ExitForm();
    ASSERT_EQ(CaptureList().Count(), 2) << "the Capture menu's captures stay";
    EXPECT_EQ(CaptureList().At(0).Kind, ckMenu);
    form.InitForm();
    form.ExitForm();
    EXPECT_EQ(CaptureList().Count(), 2) << "no capture of an earlier start is left";
}

TEST_F(FillFormTest, PreviewIsTheHatchedPatternOverTheDesign)
{
    TMainImageForm* w = Design(8);
    w->WorkArea->SetRectangle({4, 2, 10, 6});  // 6 x 4
    TFillForm form;
    form.InitForm();
    form.SelectSingleToPattern(false);
    ASSERT_EQ(form.FillKind, TFillKind::Pattern);
    // The mouse at (20, 15): centred, the preview's top left is (17, 13).
    form.FillMouseMove(20, 15, Qt::NoModifier);
    TSvLayerImage& view = *w->iMainImage;
    ASSERT_TRUE(view.SubBitmap && view.SubBitmap->IsCreated());
    EXPECT_EQ(view.SubRect, (TTileRect{17, 13, 23, 17}));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool hatch = (x + y) % 3 == 0;
            EXPECT_EQ(At(*view.SubBitmap, x, y), hatch ? At(*w->Bitmap(), 17 + x, 13 + y) : At(*w->Bitmap(), 4 + x, 2 + y))
                << x << "," << y;
            EXPECT_EQ(At(*view.SubMask, x, y), hatch ? 0xFFu : 0u);
        }
    // The fill press lays the pattern over the press colour's area, centred
    // on the press: a band of one colour across the design.
    for (int x = 0; x < 40; ++x)
        for (int y = 14; y < 17; ++y) w->Bitmap()->SetPixel(x, y, 0x01000000u | 250u);
    TUnionBitmap before;
    ASSERT_TRUE(CopyBitmap(before, *w->Bitmap()));
    form.FillMouseDown(mbLeftButton, Qt::NoModifier, 20, 15);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool band = y >= 14 && y < 17;
            // The tile starts at (20 - 3, 15 - 2).
            const std::uint32_t want = band ? At(before, 4 + (x - 17 + 60) % 6, 2 + (y - 13 + 40) % 4) : At(before, x, y);
            ASSERT_EQ(At(*w->Bitmap(), x, y), want) << x << "," << y;
        }
    form.ExitForm();
}

// A fill spread over the repeat never keeps to a selection: a press inside
// the selection of a full-colour design fills the selection, the selection
// goes, and the filled square is copied to its twin one unit to the right
// (as far as the frame around the unit reaches, half a unit).
TEST_F(FillFormTest, RepeatSpreadFillReleasesTheSelection)
{
    TMainImageForm* w = Design(24);
    w->AutoRepeatMode = true;
    w->RepeatLayerNumber = w->LayerNumber;
    w->RepeatKind = 0;
    w->RepeatTile = TBox{10, 10, 20, 20};
    w->WorkArea->SetRectangle({12, 12, 16, 16});
    ASSERT_FALSE(w->SelectionRegion().isEmpty());
    TFillForm form;
    form.InitForm();
    form.AutoRepeatColor = true;
    form.FillColor = 0x123456;
    form.FillMouseDown(mbLeftButton, Qt::NoModifier, 13, 13);
    EXPECT_TRUE(w->SelectionRegion().isEmpty()) << "the spread let the selection go";
    for (int y = 12; y < 16; ++y)
        for (int x = 12; x < 16; ++x) {
            ASSERT_EQ(At(*w->Bitmap(), x, y), 0x123456u) << x << "," << y;
            if (x + 10 < 25) {
                ASSERT_EQ(At(*w->Bitmap(), x + 10, y), 0x123456u) << "twin of " << x << "," << y;
            }
        }
    EXPECT_EQ(At(*w->Bitmap(), 16, 13), 0x090000u | 13u << 8 | 16u) << "beside the selection";
    form.ExitForm();
}

TEST_F(FillFormTest, ExpansionBoxResizesThePatternToAShareOfTheSelection)
{
    TMainImageForm* w = Design(8);
    w->WorkArea->SetRectangle({10, 10, 30, 20});
    TFillForm form;
    form.InitForm();
    form.SelectSingleToPattern(false);
    form.sbExp->setChecked(true);
    form.sbExpClick();
    EXPECT_TRUE(form.ExpansionOn);
    EXPECT_TRUE(form.sbBeforeShape->isEnabled());
    form.spExp->setValue(250);
    form.spExpEnter();
    EXPECT_EQ(form.ExpansionStage, 2);
    EXPECT_EQ(form.ExpansionTarget, (TTileRect{10, 10, 60, 35}));
    EXPECT_EQ(form.PatternSize, QSize(50, 25));
    ASSERT_TRUE(form.PatternImageBitmap);
    EXPECT_EQ(form.PatternImageBitmap->Width, 50);
    // Nearest pixel: resized pixel (5, 5) is source pixel (2, 2) of the selection.
    EXPECT_EQ(At(*form.PatternImageBitmap, 5, 5), At(*w->Bitmap(), 12, 12));
    // Before Shape returns to the selection's own size.
    form.sbBeforeShapeClick();
    EXPECT_EQ(form.PatternSize, QSize(20, 10));
    form.ExitForm();
}

TEST_F(FillFormTest, LibraryPatternColoursJoinThePaletteOncePerPick)
{
    TMainImageForm* w = Design(8);
    w->Palette->SetUseColor(20);
    TPick pick;
    TFillForm form;
    form.LibraryPattern = &pick;
    form.InitForm();
    form.LibraryPatternPicked();
    ASSERT_EQ(form.FillKind, TFillKind::Pattern);
    EXPECT_EQ(w->Palette->GetUseColor(), 24);
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(w->Palette->GetColor(21 + k), pick.colours.GetColor(k)) << k;
    ASSERT_TRUE(form.PatternImageBitmap);
    EXPECT_EQ(At(*form.PatternImageBitmap, 0, 0), 0u);
    EXPECT_EQ(At(*form.PatternImageBitmap, 3, 1), 3u + 21u);
    // Another run (the rotate box) merges nothing more.
    form.rzcbRotate->setChecked(true);
    form.rzcbRotateClick();
    EXPECT_EQ(form.FillKind, TFillKind::RotatedPattern);
    EXPECT_EQ(w->Palette->GetUseColor(), 24);
    EXPECT_EQ(At(*form.PatternImageBitmap, 3, 1), 24u);
    form.ExitForm();

    // No room for the library's colours: refused, the palette as it was.
    TMainImageForm* full = Design(8);
    full->Palette->SetUseColor(248);
    TFillForm other;
    other.LibraryPattern = &pick;
    other.InitForm();
    other.LibraryPatternPicked();
    EXPECT_EQ(full->Palette->GetUseColor(), 248);
    EXPECT_EQ(presenter.requests.size(), 1u) << "the too-many-colours message";
    other.ExitForm();
}

// "M to M" with the palette window hidden: the new entries come after the
// design's used ones, so no used entry changes and nothing outside the area
// changes colour; with no room left the fill is refused with its message.
TEST_F(FillFormTest, MultiToMultiTakesEntriesBehindTheDesignsUsedOnes)
{
    TMainImageForm* w = Design(8);
    designwindowtest::DistinctPalette(w, 10);
    TUnionBitmap& b = *w->Bitmap();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) b.SetPixel(x, y, 0x01000000u | (x < 20 && y < 10 ? 5u : x >= 30 && y >= 20 ? 5u : 3u));
    paletteWindow = designwindowtest::HiddenPaletteWindow(w, 7);
    const TPalette before = *w->Palette;
    TFillForm form;
    form.InitForm();
    ChooseMultiToMulti(form);
    form.FillMouseDown(mbLeftButton, Qt::NoModifier, 2, 2);
    EXPECT_EQ(At(b, 2, 2), 11u) << "the first entry behind the ten used";
    EXPECT_EQ(At(b, 32, 22), 5u) << "the square the fill did not reach";
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(w->Palette->GetColor(i), before.GetColor(i)) << "used entry " << i;
    EXPECT_EQ(w->Palette->GetUseColor(), 11);
    double h = 0, l = 0, s = 0, hf = 0, lf = 0, sf = 0;
    w->Palette->GetHLS(11, h, l, s);
    before.GetHLS(7, hf, lf, sf);
    EXPECT_NEAR(h, hf, 1.0) << "the new entry takes the foreground's hue";
    EXPECT_TRUE(presenter.requests.empty());
    form.ExitForm();

    // No entry left below 252: refused before anything changes, with the message.
    TMainImageForm* full = Design(8);
    designwindowtest::DistinctPalette(full, 251);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) full->Bitmap()->SetPixel(x, y, 0x01000000u | 5u);
    const TPalette fullBefore = *full->Palette;
    const int steps = full->Undo->Count();
    TFillForm other;
    other.InitForm();
    ChooseMultiToMulti(other);
    other.FillMouseDown(mbLeftButton, Qt::NoModifier, 2, 2);
    EXPECT_EQ(At(*full->Bitmap(), 2, 2), 5u) << "not painted with index 0";
    EXPECT_EQ(full->Undo->Count(), steps) << "no step is left without a change";
    EXPECT_EQ(full->Palette->GetUseColor(), 251);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(full->Palette->GetColor(i), fullBefore.GetColor(i)) << i;
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].text, GetErrorMessage(kFillErrorTooManyColours));
    other.ExitForm();

    // Chosen colours that cannot fit behind the used ones are refused at the press.
    TMainImageForm* crowded = Design(8);
    designwindowtest::DistinctPalette(crowded, 250);
    const int crowdedSteps = crowded->Undo->Count();
    TFillForm third;
    third.InitForm();
    third.SelectMultiToMulti();
    for (const std::uint8_t c : {5, 6, 7}) third.Selector->AddColor(c);
    third.rzcbSelectColor->setChecked(false);
    third.rzcbSelectColorClick();
    EXPECT_FALSE(third.MultiCanAddColors) << "3 chosen behind 250 used";
    presenter.requests.clear();
    third.FillMouseDown(mbLeftButton, Qt::NoModifier, 2, 2);
    EXPECT_EQ(crowded->Undo->Count(), crowdedSteps);
    EXPECT_EQ(presenter.requests.size(), 1u);
    third.ExitForm();
}

// A full-colour fill with the palette window hidden paints the foreground
// entry's colour of the design's palette, for one colour and as the "M to M"
// target.
TEST_F(FillFormTest, FullColourFillTakesTheForegroundFromTheDesignsPalette)
{
    TMainImageForm* w = Design(24);
    designwindowtest::DistinctPalette(w, 20);
    paletteWindow = designwindowtest::HiddenPaletteWindow(w, 12);
    const std::uint32_t foreground = w->Palette->GetColor(12) & 0xFFFFFF;
    ASSERT_NE(foreground, 0u);
    TFillForm form;
    form.InitForm();
    EXPECT_EQ(form.FillColor, foreground);
    form.FillMouseDown(mbLeftButton, Qt::NoModifier, 4, 4);
    EXPECT_EQ(At(*w->Bitmap(), 4, 4), foreground);
    form.ExitForm();

    // "M to M" inside a selection of one colour shifts it to the foreground.
    TMainImageForm* m = Design(24);
    designwindowtest::DistinctPalette(m, 20);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) m->Bitmap()->SetPixel(x, y, 0x204080u);
    m->WorkArea->SetRectangle({2, 2, 12, 12});
    paletteWindow = designwindowtest::HiddenPaletteWindow(m, 12);
    TFillForm multi;
    multi.InitForm();
    multi.SelectMultiToMulti();
    multi.rzcbSelectColor->setChecked(false);
    multi.rzcbSelectColorClick();
    ASSERT_EQ(multi.FillKind, TFillKind::SeveralColours);
    multi.FillMouseDown(mbLeftButton, Qt::NoModifier, 5, 5);
    const std::uint32_t shifted = At(*m->Bitmap(), 5, 5);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(int((shifted >> (8 * k)) & 0xFF), int((foreground >> (8 * k)) & 0xFF), 2) << "channel " << k;
    multi.ExitForm();
}

// The selection released by its hot key while a pattern mode is chosen: the
// page goes back to its single-colour mode and both Pattern buttons grey.
TEST_F(FillFormTest, ReleasingTheSelectionLeavesThePatternModes)
{
    TMainImageForm* w = Design(8);
    w->WorkArea->SetRectangle({4, 2, 10, 6});
    TFillForm form;
    form.InitForm();
    form.SelectSingleToPattern(false);
    ASSERT_EQ(form.FillKind, TFillKind::Pattern);
    ITool& tool = form;
    tool.SelectionReleased();
    EXPECT_EQ(form.FillKind, TFillKind::Pattern) << "the selection is still there";
    w->WorkArea->Release(false);
    tool.SelectionReleased();
    EXPECT_EQ(form.FillKind, TFillKind::OneColour);
    EXPECT_TRUE(form.rzbitbtnSingleSingle->isChecked());
    EXPECT_FALSE(form.rzbitbtnSinglePattern->isEnabled());
    EXPECT_FALSE(form.rzbitbtnMultiPattern->isEnabled());
    form.ExitForm();
}

} // namespace
