// A new 256-colour design (File > New 256 Colours) counts only its paper and
// its first drawing colour as used: the spread fill and the style library
// start on it without a word, a spread between two colours of the palette
// writes its ramp into free entries, and two presses on one spot say that a
// spread needs a length, nothing about the palette. A design whose pixels
// use every entry has no room, and the words name the command that frees
// entries.
#include "DesignExpect.h"

#include "colour/core/Palette.h"
#include "foundation/core/ToolNumbers.h"

#include <set>

namespace {

class FirstHourPaletteRoom : public e2ecases::TDesignCase {
protected:
    void NewDesign256() {
        Start();
        TMainImageForm* before = ActiveDesign();
        WithModal([&] { Menu({"File", "FNewCanvas256Item"}); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "the new design"));
        ASSERT_EQ(ActiveDesign()->BitsPerPixel(), 8);
    }
    // What the program said since `from`, one a line.
    QString SaidSince(std::size_t from) {
        QStringList all;
        for (std::size_t i = from; i < Messages().requests.size(); ++i) all << Messages().requests[i].text;
        return all.join('\n');
    }
    void StartSpreadFill() {
        ClickPalette("sbSpreadFill");
        ASSERT_TRUE(WaitForTool(toolSpreadFill));
    }
};

// The spread between entries 30 and 60 chosen in the palette grid: every
// pixel of the area (the whole paper of the new design) takes an entry after
// the marks (none of the default colours in use), each channel of its colour
// between the marks' channels. The ramp spans the area along the drag, not
// only the stretch between the presses, and its bands are dithered at random
// from a seed the clock gives: the counts run over whole rows, the first
// mark's colour ruling the side the drag starts from and the last mark's the
// far side, so no seed fails the case by chance.
TEST_F(FirstHourPaletteRoom, ASpreadOnANewDesignWritesItsRampIntoFreeEntries) {
    NewDesign256();
    const TPalette& palette = *ActiveDesign()->Palette;
    const std::uint32_t from = palette.GetColor(30), to = palette.GetColor(60);
    const std::size_t before = Messages().requests.size();
    StartSpreadFill();
    ChooseInPaletteGrid(30);
    ChooseInPaletteGrid(60);
    ClickAt(40, 40);
    Move(120, 40);
    ClickAt(200, 40);
    EXPECT_TRUE(SaidSince(before).isEmpty()) << "the spread on a new design said: " << qPrintable(SaidSince(before));
    const e2edesign::TDesignPixels saved = SaveAndRead("spread.tex", true);
    ASSERT_EQ(saved.bits, 8);
    ASSERT_TRUE(saved.width >= 200 && saved.height > 50) << saved.width << " x " << saved.height;
    const auto between = [](std::uint32_t c, std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16}) {
            const int v = int(c >> shift & 0xFF), lo = std::min(int(a >> shift & 0xFF), int(b >> shift & 0xFF)),
                      hi = std::max(int(a >> shift & 0xFF), int(b >> shift & 0xFF));
            if (v < lo || v > hi) return false;
        }
        return true;
    };
    // The palette's colours as the saved file keeps them (0xRRGGBB), the marks' as the window held them (red low).
    const auto rgb = [](std::uint32_t c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); };
    ASSERT_NE(rgb(from), rgb(to)) << "the marks' entries share their colour";
    std::set<int> entries;
    // Per fifth of the width: the pixels showing the first mark's colour and the last mark's.
    int first[5] = {}, last[5] = {};
    for (int y = 30; y <= 50; ++y)
        for (int x = 0; x < saved.width; ++x) {
            const int index = saved.Index(x, y);
            entries.insert(index);
            ASSERT_GT(index, 60) << "pixel " << x << ", " << y << " of the spread holds entry " << index
                                 << ", not one after the marks";
            ASSERT_LT(index, 252);
            const std::uint32_t colour = saved.palette[std::size_t(index)];
            ASSERT_TRUE(between(colour, rgb(from), rgb(to)))
                << "entry " << index << " (" << std::hex << colour << ") is not between the marks";
            const int fifth = x * 5 / saved.width;
            first[fifth] += colour == rgb(from);
            last[fifth] += colour == rgb(to);
        }
    EXPECT_GE(entries.size(), 2u) << "the spread laid one colour";
    EXPECT_GT(first[0], 3 * last[0]) << "the first mark's colour does not rule the side the drag starts from";
    EXPECT_GT(last[4], 3 * first[4]) << "the last mark's colour does not rule the far side";
}

TEST_F(FirstHourPaletteRoom, TheStyleLibraryStartsOnANewDesign) {
    NewDesign256();
    const std::size_t before = Messages().requests.size();
    ClickPalette("sbStyle");
    ASSERT_TRUE(WaitForTool(toolStyle));
    EXPECT_TRUE(SaidSince(before).isEmpty()) << "taking up the style library said: " << qPrintable(SaidSince(before));
    EXPECT_EQ(Palette().CurrentTool(), toolStyle) << "the style library ended";
}

// The grade's two colours chosen in the palette grid first, as a designer sets it.
TEST_F(FirstHourPaletteRoom, TwoPressesOnOneSpotOfANewDesignSayASpreadNeedsALength) {
    NewDesign256();
    StartSpreadFill();
    const std::size_t before = Messages().requests.size();
    ChooseInPaletteGrid(30);
    ChooseInPaletteGrid(60);
    const auto pixels = [this] {
        std::vector<std::uint32_t> all;
        for (int y = 0; y < 200; y += 3)
            for (int x = 0; x < 200; x += 3) all.push_back(DesignColour(x, y));
        return all;
    };
    const std::vector<std::uint32_t> paper = pixels();
    ClickAt(36, 48);
    ClickAt(36, 48);
    const QString said = SaidSince(before);
    EXPECT_TRUE(said.contains("needs a length")) << "two presses on one spot said: " << qPrintable(said);
    EXPECT_FALSE(said.contains("palette")) << qPrintable(said);
    EXPECT_EQ(pixels(), paper) << "a spread of no length changed the design";
}

// The squares use all 250 design entries: no room, and the words say which
// command frees the entries the design does not use.
TEST_F(FirstHourPaletteRoom, AFullPaletteSaysWhichCommandFreesEntries) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    const std::size_t before = Messages().requests.size();
    StartSpreadFill();
    const QString said = SaidSince(before);
    EXPECT_TRUE(said.contains("no room left in the palette")) << qPrintable(said);
    EXPECT_TRUE(said.contains("Rearrange in the Palette window")) << "the words do not say what frees entries: " << qPrintable(said);
}

} // namespace
