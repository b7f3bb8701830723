// The colour combination tool on the 256-colour squares in entries 2 to 20
// (entry i showing red i, green 255 - i, blue 7i). The last entry of the
// palette pop-up's Color Change menu starts the tool, whose Color Combo
// window shows the design on four pages. "All" chooses the design's colours
// 2 to 13; presses on the first two chips of page 1 choose their slots; Run
// prepares the 132 orderings, and combination 12 typed into the page's number
// edit gives slot 1 the colour of entry 3 and slot 2 that of entry 2: the page
// shows the two exchanged. Exit stops the run; in hue mode a press on the hue
// disc turns the chosen colours of the page to red. The palette's colour
// change button ends the tool, whose question is answered OK: the current
// page is written into the design, the colours it changed behind the used
// ones. The saved file holds 19 + i where i was one of the chosen entries 2
// to 13, entries 21 to 32 those turned red; the other squares keep theirs.
#include "ColourwaySession.h"

#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "image/window/MainImageForm.h"
#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/ComboSelector.h"

#include <QEvent>
#include <QPointer>
#include <QSpinBox>
#include <QWidget>

namespace {

using colourway::Entry;

class Colourway : public colourway::TColourwayTest {};

TEST_F(Colourway, APageCombinedTurnedRedAndWrittenIntoTheDesign) {
    StartTool();
    ASSERT_FALSE(HasFatalFailure());
    QWidget* page = Find(combo, "SvImage1");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return FindColour(page, Entry(2)).has_value(); }, "page 1 showing the design"));

    // "All" chooses the design's colours; the first two chips of page 1 show entries 2 and 3.
    ClickChild(tool, "sbAll");
    auto* chips = combo->findChild<TComboSelector*>("ComboSelector1");
    ASSERT_NE(chips, nullptr);
    // The chip as the window shows it (the strip paints its chips' colours).
    const QImage window = combo->grab().toImage();
    auto shows = [&](QWidget* chip) { return window.pixel(chip->mapTo(combo, chip->rect().center())) & 0xFFFFFF; };
    EXPECT_EQ(shows(chips->Chips[0]), Entry(2)) << "chip 1 does not show entry 2";
    EXPECT_EQ(shows(chips->Chips[1]), Entry(3)) << "chip 2 does not show entry 3";
    Click(chips->Chips[0]);
    Click(chips->Chips[1]);
    // Run, then combination 12 of the 132: the two chosen colours exchanged.
    ClickChild(tool, "rzbitbtnRun");
    auto* number = combo->findChild<QSpinBox*>("Edit1");
    ASSERT_NE(number, nullptr);
    number->setFocus();
    KeyTo(number, Qt::Key_A, Qt::ControlModifier);
    Type(number, "12");
    KeyTo(number, Qt::Key_Return);
    Shot(combo, "colourway-combined");
    std::optional<QPoint> swapped;
    ASSERT_TRUE(WaitUntil([&] { return (swapped = FindColour(page, Entry(3))).has_value(); }, "entry 3 on page 1"));
    // Where the design's first square (entry 2) showed, entry 3 now, and the reverse.
    {
        const QImage shown = page->grab().toImage();
        EXPECT_EQ(shown.pixel(*swapped + QPoint(40, 5)) & 0xFFFFFF, Entry(2)) << "the second square is not entry 2";
        EXPECT_EQ(shown.pixel(*swapped + QPoint(70, 5)) & 0xFFFFFF, Entry(4)) << "the third square is not entry 4";
    }

    // Exit stops the run; Hue mode's Run shows the pickers; a press on the
    // disc halfway right of its centre (hue 0, saturation 50) turns the chosen colours towards red.
    ClickChild(tool, "rzbitbtnExit");
    ClickChild(tool, "sbHue");
    ClickChild(tool, "rzbitbtnRun");
    QWidget* disc = Find(tool, "ComboImageHS");
    ASSERT_NE(disc, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return disc->isVisible(); }, "the hue disc"));
    MouseOn(disc, QEvent::MouseButtonPress, {48, 32}, Qt::LeftButton, Qt::LeftButton);
    MouseOn(disc, QEvent::MouseButtonRelease, {48, 32}, Qt::LeftButton, Qt::NoButton);

    // The palette's colour change button ends the tool first; Yes to its question.
    QPointer<QWidget> comboAlive = combo;
    Messages().answers.push_back(platform::mrYes);
    ClickPalette("sbColorChange");
    ASSERT_FALSE(Messages().requests.empty()) << "no question at the end";
    EXPECT_EQ(Messages().requests.front().caption, "Question");
    EXPECT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the Color Combo window closed"));

    const QString copy = Scratch("work/combined.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    ASSERT_EQ(saved.bits, 8);
    // The twelve colours the page changed take entries 21 to 32 behind the
    // used ones, in their order; entries 14 to 20 the page left as they were stay.
    for (int y : {0, 16, 40, 100, 239})
        for (int x = 0; x < 320; ++x) {
            const int square = 2 + (x / 32 + y / 32 * 10) % 19;
            ASSERT_EQ(saved.Index(x, y), square <= 13 ? 19 + square : square) << "pixel " << x << ", " << y;
        }
    for (int p = 0; p < 21; ++p) EXPECT_EQ(saved.palette[std::size_t(p)], Entry(p)) << "entry " << p << " changed";
    for (int p = 2; p <= 13; ++p) {
        const std::uint32_t c = saved.palette[std::size_t(19 + p)];
        const int r = int(c >> 16), g = int(c >> 8) & 255, b = int(c) & 255;
        EXPECT_TRUE(r > g && r > b) << "entry " << 19 + p << " is not turned towards red";
    }
}

// The colourway area (entries 204 to 251 with the 12 colours "All" chooses)
// lies over colours the 250-colour squares use: they stay the design's while
// the tool runs (the pages' colours were written over them, with no undo
// step), and an edit of one in the palette window is a design colour's edit
// the four pages follow, not a page slot's.
TEST_F(Colourway, TheAreaLeavesTheColoursTheDesignUses) {
    StartTool(e2edesign::TFixture::Squares);
    ASSERT_FALSE(HasFatalFailure());
    auto* pages = dynamic_cast<TComboForms*>(combo);
    ASSERT_NE(pages, nullptr);
    ClickChild(tool, "sbAll");
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->Palette->GetUseColor(), 251);
    // 0xRRGGBB, as the fixture's colours are given.
    auto rgb = [](const TPalette& palette, int i) {
        const TColorData& c = palette.GetColorData(i);
        return std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
    };
    for (int i = 204; i <= 251; ++i)
        ASSERT_EQ(rgb(*design->Palette, i), Entry(i)) << "entry " << i << " the design uses was written over";

    // Entry 230's cyan typed into the palette window's editor: in the area's
    // layout it would be page 3's slot 3 (chosen entry 4).
    TypeCyanOfEntry(230, "40");
    const std::uint32_t edited = rgb(*design->Palette, 230);
    ASSERT_NE(edited, Entry(230)) << "the palette edit changed nothing";
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(rgb(pages->PagePalette(p), 230), edited) << "page " << p + 1 << " does not show the edited colour";
        EXPECT_EQ(rgb(pages->PagePalette(p), 4), Entry(4)) << "page " << p + 1 << "'s slot of entry 4 changed";
    }
}

} // namespace
