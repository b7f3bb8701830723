/*
 * Checks how an image is cut into tiles on four levels, placed one after another in a swap file,
 * and how a list of open tiles picks the next one to close. Build fills rects and states and
 * returns the total length, and the Mark calls then change flags in those states. The list orders
 * tiles by last use and tracks image use and undo use apart. A tile leaves it only when neither
 * use remains.
 */
#include "image/ActiveList.h"
#include "image/TileLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(TileLayout, Grid1000x700At24BitsMatchesTheSwapFileLayout) {
    TTileLayout layout;
    const std::uint64_t length = layout.Build(1000, 700, 24);
    EXPECT_EQ(layout.across, 3);
    EXPECT_EQ(layout.down, 2);
    const TTileRect rects[] = {{0, 0, 480, 480},     {480, 0, 960, 480},     {960, 0, 1000, 480},
                               {0, 480, 480, 700},   {480, 480, 960, 700},   {960, 480, 1000, 700}};
    // Size is the padded row length times the height. The 40-pixel column takes 120 bytes a row,
    // giving 120 * 480 = 57600 above and 120 * 220 = 26400 below.
    const std::uint32_t sizes[] = {691200, 691200, 57600, 316800, 316800, 26400};
    // The first tile starts at byte 100 and each later one where its predecessor ends, as in 100 +
    // 691200 = 691300.
    const std::uint64_t offsets[] = {100, 691300, 1382500, 1440100, 1756900, 2073700};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(layout.rects[0][i], rects[i]) << i;
        EXPECT_EQ(layout.states[0][i].Size, sizes[i]) << i;
        EXPECT_EQ(layout.states[0][i].Offset, offsets[i]) << i;
        EXPECT_EQ(layout.states[0][i].Blank, 1);
        EXPECT_EQ(layout.states[0][i].Saved, 0);
        EXPECT_EQ(layout.states[0][i].Modified, 0);
    }
    EXPECT_EQ(layout.rects[1][0], (TTileRect{0, 0, 240, 240}));
    // Level 1 follows the last full-size tile directly: 2073700 + 26400 = 2100100.
    EXPECT_EQ(layout.states[1][0].Offset, 2100100u);
    // Level 3 is 125 x 87; its last tile is 5 pixels (16 bytes) a row.
    EXPECT_EQ(layout.rects[3][5], (TTileRect{120, 60, 125, 87}));
    EXPECT_EQ(layout.states[3][5].Size, 16u * 27u);
    // Levels 1 to 3 add 525000, 131600 and 32712 bytes to the 2100100 before them.
    EXPECT_EQ(length, 2789412u);
}

TEST(TileLayout, ExtentsOfZeroBecomeOne) {
    TTileLayout layout;
    // The second column is one pixel wide on each level and pads to 4 bytes, so the rows take 484,
    // 244, 124 and 64 bytes. With the leading 100 that makes 1016.
    EXPECT_EQ(layout.Build(481, 1, 8), 1016u);
    EXPECT_EQ(layout.across, 2);
    EXPECT_EQ(layout.down, 1);
    // Level 1 is 240 x 0: height 0 and the last column's width 0 both become 1.
    EXPECT_EQ(layout.rects[1][0], (TTileRect{0, 0, 240, 1}));
    EXPECT_EQ(layout.rects[1][1], (TTileRect{240, 0, 241, 1}));

    // One 24-bit pixel pads from 3 to 4 bytes, once for each of the four levels.
    EXPECT_EQ(layout.Build(1, 1, 24), 100u + 4u * 4u);
    for (int level = 0; level < kLevelCount; ++level)
        EXPECT_EQ(layout.rects[level][0], (TTileRect{0, 0, 1, 1}));

    layout.Build(481, 480, 8);
    EXPECT_EQ(layout.rects[0][1].Width(), 1);
    EXPECT_EQ(layout.rects[3][1], (TTileRect{60, 0, 61, 60}));  // 481 / 8 = 60 leaves 0 -> 1
}

TEST(TileLayout, RowBytesRoundsUpToWholeWords) {
    // Rows are padded to 4 bytes: 33 pixels at 1 bit need 5 bytes and take 8.
    struct Case { std::int32_t width; int bits; std::int32_t bytes; };
    for (const Case& c : {Case{1, 1, 4}, Case{33, 1, 8}, Case{5, 8, 8}, Case{3, 24, 12}, Case{480, 24, 1440},
                          Case{481, 8, 484}, Case{40000, 24, 120000}})
        EXPECT_EQ(RowBytes(c.width, c.bits), c.bytes) << c.width << "x" << c.bits;
}

TEST(TileLayout, LargeDesignOffsetsPassFourGigabytes) {
    TTileLayout layout;
    const std::uint64_t length = layout.Build(40000, 40000, 24);
    // Level 0 alone holds 120000 * 40000 = 4.8 billion bytes, so offsets need more than 32 bits.
    EXPECT_GT(length, 0x100000000ull);
    const TTileState& last = layout.states[0].back();
    EXPECT_EQ(last.Offset + last.Size, layout.states[1][0].Offset);
    EXPECT_GT(last.Offset, 0xFFFFFFFFull);
}

TEST(TileLayout, MarkAllOperations) {
    TTileLayout layout;
    layout.Build(1000, 1000, 8);
    layout.MarkWritten(4);
    EXPECT_EQ(layout.states[0][4].Blank, 0);
    EXPECT_EQ(layout.states[0][4].Modified, 1);
    // Set by hand so that the loop below can see MarkAllModified clear it on a reduced level.
    layout.states[2][4].Current = 1;
    layout.MarkAllModified();
    for (int i = 0; i < layout.Count(); ++i) {
        EXPECT_EQ(layout.states[0][i].Modified, 1);
        EXPECT_EQ(layout.states[2][i].Current, 0);
    }
    EXPECT_EQ(layout.states[0][0].Blank, 1);  // untouched
    layout.MarkAllFilled();
    EXPECT_EQ(layout.states[0][0].Blank, 0);
    // MarkAllFilled clears Blank on the full-size level and leaves level 1 blank.
    EXPECT_EQ(layout.states[1][0].Blank, 1);
    layout.MarkAllBlank();
    EXPECT_EQ(layout.states[0][4].Blank, 1);
}

// --- active tile list ---

TEST(ActiveList, ActivatingAnOpenTileOnlyMovesIt) {
    TSvActiveList list;
    list.Init(2, 2);
    EXPECT_TRUE(list.Activate(0));
    EXPECT_TRUE(list.Activate(1));
    EXPECT_FALSE(list.Activate(0));
    EXPECT_EQ(list.EntryCount(), 2);
    // Tile 1 is now the least recently used: it closes first.
    EXPECT_EQ(list.Deactivate(0), 1);
    // Deactivate closes one tile a call and returns its index, or -1 when there is nothing to
    // close.
    EXPECT_EQ(list.Deactivate(0), 0);
    EXPECT_EQ(list.Deactivate(0), -1);
}

// Each purpose opens on its own: a call says whether it opened the tile for
// its purpose, and the state gathers both.
TEST(ActiveList, SetActiveAndSetUndoActiveSayWhetherTheyOpened) {
    TSvActiveList list;
    list.Init(2, 2);
    struct TStep { bool undo; int tile; bool opened; std::int32_t state; int entries; };
    const TStep steps[] = {
        {false, 1, true, TSvActiveList::kImage, 1}, {false, 1, false, TSvActiveList::kImage, 1},
        {true, 1, true, TSvActiveList::kBoth, 1},   {true, 1, false, TSvActiveList::kBoth, 1},
        {true, 2, true, TSvActiveList::kUndo, 2},   {false, 2, true, TSvActiveList::kBoth, 2},
    };
    for (const TStep& s : steps) {
        EXPECT_EQ(s.undo ? list.SetUndoActive(s.tile) : list.SetActive(s.tile), s.opened) << s.undo << s.tile;
        EXPECT_EQ(list.State(s.tile), s.state) << s.undo << s.tile;
        EXPECT_EQ(list.EntryCount(), s.entries) << s.undo << s.tile;
    }
}

// The row transfers' names for the same list: the same sequence gives the
// same tiles to close through either set of names.
TEST(ActiveList, TheTransfersNamesAgreeWithTheListsOwn) {
    TSvActiveList own, named;
    own.Init(2, 10);
    named.Init(2, 10);
    const int opened[] = {0, 1, 2, 1, 5, 0};
    for (int t : opened) {
        own.Activate(t);
        named.Add(t);
    }
    own.ActivateUndo(2);
    named.AddUndo(2);
    // Four different tiles are open for the image. These calls close all of them, which leaves
    // tile 2 listed for its undo use alone.
    for (int keep : {4, 1, 0, 0, 0}) {
        EXPECT_EQ(named.NextToRelease(keep), own.Deactivate(keep)) << keep;
        EXPECT_EQ(named.EntryCount(), own.EntryCount()) << keep;
    }
    EXPECT_EQ(named.NextUndoToRelease(0), 2);
    EXPECT_EQ(named.NextUndoToRelease(0), -1);
    EXPECT_EQ(named.EntryCount(), 0);
}

TEST(ActiveList, BothPurposesShareOneEntry) {
    TSvActiveList list;
    list.Init(2, 2);
    list.Activate(3);
    EXPECT_TRUE(list.ActivateUndo(3));
    EXPECT_EQ(list.State(3), TSvActiveList::kBoth);
    EXPECT_EQ(list.EntryCount(), 1);
    // This ends only the image use. The entry stays for undo, so the next Deactivate finds nothing
    // although one entry is still listed.
    EXPECT_EQ(list.Deactivate(0), 3);
    EXPECT_EQ(list.State(3), TSvActiveList::kUndo);
    EXPECT_EQ(list.EntryCount(), 1);
    EXPECT_EQ(list.Deactivate(0), -1);
    EXPECT_EQ(list.DeactivateUndo(0), 3);
    EXPECT_EQ(list.State(3), TSvActiveList::kClosed);
    EXPECT_EQ(list.EntryCount(), 0);
}

TEST(ActiveList, TrimsToItsLimitOldestFirst) {
    TSvActiveList list;
    list.Init(2, 10);
    EXPECT_EQ(list.Limit(), 12);
    for (int t = 0; t < 12; ++t)
        list.Activate(t);
    // A keep of -1 stands for the list's own limit. Twelve open tiles are at the limit, not over
    // it, so none closes.
    EXPECT_EQ(list.Deactivate(-1), -1);
    list.Activate(0);  // now the most recent
    list.Activate(12);
    // Tile 12 makes thirteen open, and tile 0 was just refreshed, which leaves tile 1 as the
    // oldest.
    EXPECT_EQ(list.Deactivate(-1), 1);
    EXPECT_EQ(list.Deactivate(-1), -1);
    // A tile open only for before-image rows is passed over.
    TSvActiveList mixed;
    mixed.Init(2, 10);
    mixed.ActivateUndo(5);
    for (int t = 0; t < 5; ++t)
        mixed.Activate(t);
    EXPECT_EQ(mixed.Deactivate(0), 0);
    // Starts at 1 for tile 0, closed just above; the loop adds the other four.
    int closed = 1;
    while (mixed.Deactivate(0) != -1)
        ++closed;
    EXPECT_EQ(closed, 5);
    // Only the tile open for undo rows is still listed.
    EXPECT_EQ(mixed.EntryCount(), 1);
    EXPECT_EQ(mixed.DeactivateUndo(0), 5);
}

} // namespace
