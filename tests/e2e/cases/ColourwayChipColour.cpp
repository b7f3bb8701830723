// A chip of a colourway page clicked, then a colour of the palette: the
// chip takes that colour, also with the twelve colours a run takes at most
// chosen, and written into the design it adds that one colour. (In process
// only: the palette window starts a drag at its press, which a synthetic
// click under an X server cannot end.)
#include "ColourwaySession.h"

#include "foundation/core/ToolNumbers.h"
#include "tools/colourchange/ComboMenu.h"
#include "colour/ColorSelector.h"

#include <QPointer>
#include <set>

namespace {

class ColourwayChipColour : public colourway::TColourwayTest {};

// Twelve colours chosen (the most a run takes); chip 1 of page 2 clicked,
// then entry 100 of the palette: the chip takes its colour, no word of the
// twelve. Page 2 made current by it; Esc at the tool, OK: page 2 written
// into the design, entry 2's squares take one new entry of entry 100's
// colour, every other square keeps its entry, the palette gains that one colour.
TEST_F(ColourwayChipColour, APaletteColourGoesToTheChosenChip) {
    StartTool(e2edesign::TFixture::SquaresFew);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresFew, "before.tex"), true);
    ClickChild(tool, "sbAll");
    ASSERT_EQ(dynamic_cast<TComboMenu*>(tool)->Selector->GetCount(), 12);
    ClickChip(1, 0);
    ChooseInPaletteGrid(100);
    EXPECT_FALSE(AnyMessageHolds("At most 12")) << "a colour for a chip was taken for a thirteenth chosen colour";
    EXPECT_EQ(PageShows(1, 0, 0), colourway::Entry(100)) << "the chip's colour did not reach page 2";
    EXPECT_EQ(PageShows(0, 0, 0), colourway::Entry(2)) << "page 1 changed with page 2";

    const e2edesign::TDesignPixels saved = WriteByEsc(tool, "work/written.tex");
    ASSERT_EQ(saved.bits, 8);
    std::set<int> newEntries;
    for (int y = 0; y < 240; y += 8)
        for (int x = 0; x < 320; x += 8) {
            const int was = Square(x, y, 19);
            if (was == 2) {
                newEntries.insert(saved.Index(x, y));
                ASSERT_EQ(saved.Colour(x, y), colourway::Entry(100)) << "pixel " << x << ", " << y;
            } else {
                ASSERT_EQ(saved.Index(x, y), was) << "pixel " << x << ", " << y << " left its entry";
            }
        }
    ASSERT_EQ(newEntries.size(), 1u);
    EXPECT_GT(*newEntries.begin(), 20) << "entry 2's squares did not get an entry of their own";
    int grown = 0;
    for (int i = 0; i < 252; ++i) grown += saved.palette[std::size_t(i)] != before.palette[std::size_t(i)];
    EXPECT_EQ(grown, 1) << "the palette gained more than the one colour the page changed";
}

} // namespace
