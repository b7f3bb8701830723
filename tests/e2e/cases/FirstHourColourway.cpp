// A colourway written into a design of six colours (entries 2 to 7): the
// colour combination tool started on it, its colours chosen with "All",
// chip 1 of page 1 given entry 100's colour from the palette, the tool ended
// from the palette and its question answered OK. There is room behind the
// six colours, so nothing says the palette is full, and the saved design
// holds the one changed colour behind the used ones (entry 8 where entry 2
// was), every other square as it was. Behind colours high in the palette
// there is room too; a palette every pixel shows is refused, unchanged.
#include "ColourwaySession.h"

#include "tools/colourchange/ComboSelector.h"

#include <QPointer>
#include <set>

namespace {

class FirstHourColourway : public colourway::TColourwayTest {
protected:
    // Every colour chosen with "All", the tool ended from the palette and its question answered Yes.
    void TakeColourway(e2edesign::TFixture fixture) {
        StartTool(fixture);
        ASSERT_FALSE(HasFatalFailure());
        ClickChild(tool, "sbAll");
        auto* chips = combo->findChild<TComboSelector*>("ComboSelector1");
        ASSERT_NE(chips, nullptr);
        Click(chips->Chips[0]);
        ChooseInPaletteGrid(100);
        QPointer<QWidget> comboAlive = combo;
        Messages().answers.push_back(platform::mrYes);
        ClickPalette("sbColorChange");
        EXPECT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the Color Combo window closed"));
    }
    bool SaidNoRoom() {
        for (const platform::TMessageRequest& request : Messages().requests)
            if (request.text.contains("no room")) return true;
        return false;
    }
};

TEST_F(FirstHourColourway, SixColoursLeaveRoomForTheColourway) {
    TakeColourway(e2edesign::TFixture::SquaresSix);
    EXPECT_FALSE(SaidNoRoom());

    const QString copy = Scratch("work/six.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    ASSERT_EQ(saved.bits, 8);
    for (int y : {0, 40, 239})
        for (int x = 0; x < 320; x += 3) {
            const int square = 2 + (x / 32 + y / 32 * 10) % 6;
            ASSERT_EQ(saved.Index(x, y), square == 2 ? 8 : square) << "pixel " << x << ", " << y;
        }
    EXPECT_EQ(saved.palette[8], colourway::Entry(100));
    for (int p = 2; p <= 7; ++p) EXPECT_EQ(saved.palette[std::size_t(p)], colourway::Entry(p)) << "entry " << p;
    for (int p = 9; p < 252; ++p) EXPECT_EQ(saved.palette[std::size_t(p)], colourway::Entry(p)) << "entry " << p;
}

// Six colours high in the palette (entries 126 to 131): the changed one
// goes to an entry no pixel shows; the other squares keep their entries.
TEST_F(FirstHourColourway, SixColoursHighInThePaletteStillTakeAColourway) {
    TakeColourway(e2edesign::TFixture::SquaresSixHigh);
    EXPECT_FALSE(SaidNoRoom());
    const QString copy = Scratch("work/six-high.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    ASSERT_EQ(saved.bits, 8);
    std::set<int> written;
    for (int y : {0, 40, 239})
        for (int x = 0; x < 320; x += 3) {
            const int square = 126 + (x / 32 + y / 32 * 10) % 6;
            if (square != 126) {
                ASSERT_EQ(saved.Index(x, y), square) << "pixel " << x << ", " << y << " left its entry";
                continue;
            }
            written.insert(saved.Index(x, y));
            ASSERT_EQ(saved.Colour(x, y), colourway::Entry(100)) << "pixel " << x << ", " << y;
        }
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(*written.begin() < 126 || *written.begin() > 131) << "the changed colour took a used entry";
    for (int p = 126; p <= 131; ++p) EXPECT_EQ(saved.palette[std::size_t(p)], colourway::Entry(p)) << "entry " << p;
}

// A design whose pixels show every entry has no room: the message, and the
// design as it was.
TEST_F(FirstHourColourway, AFullPaletteSaysSoAndChangesNothing) {
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::WideIndices, "before.tex"), true);
    TakeColourway(e2edesign::TFixture::WideIndices);
    EXPECT_TRUE(SaidNoRoom());
    const QString copy = Scratch("work/full.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    EXPECT_TRUE(saved.SameImage(before));
    EXPECT_EQ(saved.palette, before.palette);
}

} // namespace
