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
// pixel of its band takes an entry after the marks (none of the default
// colours in use), each channel of its colour between the marks' channels.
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
    std::set<int> entries;
    for (int x = 60; x <= 180; x += 4) {
        const int index = saved.Index(x, 40);
        entries.insert(index);
        ASSERT_GT(index, 60) << "pixel " << x << " of the spread holds entry " << index << ", not one after the marks";
        ASSERT_LT(index, 252);
        EXPECT_TRUE(between(saved.palette[std::size_t(index)], rgb(from), rgb(to)))
            << "entry " << index << " (" << std::hex << saved.palette[std::size_t(index)] << ") is not between the marks";
    }
    EXPECT_GE(entries.size(), 2u) << "the spread laid one colour";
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
