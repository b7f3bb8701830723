#include "foundation/core/WorkRoom.h"

#include <gtest/gtest.h>

namespace {

// A laptop's screen: the menu bar above y = 22, the canvas tabs and the status bar below y = 709;
// a column of tool windows along the right edge, the tool palette in it.
TWorkRoom Laptop() {
    TWorkRoom room;
    room.band = QRect(QPoint(0, 22), QPoint(1365, 709));
    room.windows = {QRect(1155, 24, 208, 118), QRect(1143, 146, 220, 160)};   // pen manager, full view
    room.anchor = QRect(1160, 455, 203, 124);                                 // the tool palette
    room.keepClear = {QRect(2, 22, 380, 20)};                                 // a design's title
    return room;
}

void ExpectClear(const TWorkRoom& room, const QRect& placed, const char* what) {
    EXPECT_TRUE(room.band.contains(placed)) << what << " leaves the band";
    EXPECT_FALSE(placed.intersects(room.anchor)) << what << " covers the tool palette";
    for (const QRect& w : room.windows) EXPECT_FALSE(placed.intersects(w)) << what << " covers a window";
    for (const QRect& k : room.keepClear) EXPECT_FALSE(placed.intersects(k)) << what << " covers a design's title";
}

TEST(WorkRoom, AWindowOpensBesideThePaletteOverNothingItMustLeaveClear) {
    const TWorkRoom room = Laptop();
    struct TCase {
        const char* what;
        QSize frame;
    };
    const TCase cases[] = {
        {"a short window fits under the palette", {230, 120}},
        {"a wider one beside it", {360, 170}},
        {"a tall one beside the column", {330, 600}},
    };
    for (const TCase& c : cases) {
        const QRect placed = PlaceInWorkRoom(room, c.frame);
        EXPECT_EQ(placed.size(), c.frame) << c.what;
        ExpectClear(room, placed, c.what);
        // Beside the palette: touching it, or as near as the column allows.
        EXPECT_LE(std::abs(placed.center().y() - room.anchor.center().y()) + std::abs(placed.right() - room.anchor.left()),
                  700)
            << c.what;
    }
    // Touching the palette when there is room beside it, at the band's right edge.
    const QRect touching = PlaceInWorkRoom(room, {200, 120});
    EXPECT_EQ(touching.right(), room.band.right());
    EXPECT_TRUE(touching.adjusted(0, 0, 0, 1).intersects(room.anchor) || touching.adjusted(0, -1, 0, 0).intersects(room.anchor));
}

TEST(WorkRoom, WindowsPlacedOneAfterAnotherNeverOverlap) {
    TWorkRoom room = Laptop();
    for (const QSize frame : {QSize(330, 590), QSize(360, 170), QSize(230, 300), QSize(200, 250)}) {
        const QRect placed = PlaceInWorkRoom(room, frame);
        ExpectClear(room, placed, "the next window");
        room.windows.push_back(placed);
    }
}

TEST(WorkRoom, AWindowTallerThanTheBandTakesTheBandsHeight) {
    const TWorkRoom room = Laptop();
    const QRect placed = PlaceInWorkRoom(room, {621, 847});
    EXPECT_EQ(placed.height(), room.band.height());
    EXPECT_TRUE(room.band.contains(placed));
    EXPECT_FALSE(placed.intersects(room.anchor));
}

TEST(WorkRoom, ALastPlaceIsKeptOnlyWhenFree) {
    const TWorkRoom room = Laptop();
    EXPECT_TRUE(IsFreeInWorkRoom(room, QRect(10, 50, 333, 620)));
    EXPECT_FALSE(IsFreeInWorkRoom(room, QRect(2, 2, 333, 620))) << "over the menu bar";
    EXPECT_FALSE(IsFreeInWorkRoom(room, QRect(10, 30, 333, 620))) << "over the design's title";
    EXPECT_FALSE(IsFreeInWorkRoom(room, QRect(10, 200, 333, 620))) << "over the status bar";
    EXPECT_FALSE(IsFreeInWorkRoom(room, QRect(1000, 400, 200, 100))) << "over the palette";
}

TEST(WorkRoom, AWindowThatGrowsKeepsItsPlaceWhereItIsFree) {
    const TWorkRoom room = Laptop();
    struct TCase {
        const char* what;
        QRect before, now, kept;
    };
    const TCase cases[] = {
        {"room below: it stays", {900, 300, 240, 100}, {900, 300, 240, 140}, {900, 300, 240, 140}},
        {"the palette below: it grows up", {850, 380, 320, 60}, {850, 380, 320, 100}, {850, 340, 320, 100}},
        {"the column to the right: it grows left", {700, 200, 300, 100}, {700, 200, 460, 100}, {540, 200, 460, 100}},
        {"the status bar below: it grows up", {400, 500, 240, 200}, {400, 500, 240, 300}, {400, 410, 240, 300}},
        {"taller than the band: the band's height", {400, 100, 240, 200}, {400, 100, 240, 900}, {400, 22, 240, 688}},
    };
    for (const TCase& c : cases) EXPECT_EQ(KeepInWorkRoom(room, c.before, c.now), c.kept) << c.what;
    // Grown over the palette both ways, it goes where the rule places its new size.
    const QRect boxedIn = KeepInWorkRoom(room, {960, 330, 195, 120}, {960, 330, 400, 300});
    EXPECT_TRUE(IsFreeInWorkRoom(room, boxedIn));
}

// The design's canvas in view is left clear: a window goes beside it, gives up a little width to
// stand clear, and where even that does not do it covers as little of the design as it can.
TEST(WorkRoom, AWindowStandsClearOfTheDesignOrCoversAsLittleOfItAsItCan) {
    TWorkRoom room = Laptop();
    room.designs = {QRect(30, 68, 321, 298)};   // the canvas of the design whose title is kept clear
    const QRect beside = PlaceInWorkRoom(room, {360, 170});
    EXPECT_EQ(beside.size(), QSize(360, 170));
    EXPECT_FALSE(beside.intersects(room.designs[0]));
    EXPECT_TRUE(IsFreeInWorkRoom(room, beside));
    EXPECT_FALSE(IsFreeInWorkRoom(room, QRect(300, 300, 200, 100))) << "over the design";

    // The room between the design and the column is 792 px: a window of 795 gives up 3 px, one of 900 cannot.
    TWorkRoom full = room;
    full.windows.push_back(QRect(1143, 306, 220, 403));   // the rest of the column
    full.anchor = QRect();
    const QRect narrowed = PlaceInWorkRoom(full, {795, 620}, SmallestToStandClear({795, 620}, {300, 200}));
    EXPECT_EQ(narrowed.size(), QSize(792, 620));
    EXPECT_TRUE(IsFreeInWorkRoom(full, narrowed));
    const QRect wide = PlaceInWorkRoom(full, {1000, 620}, SmallestToStandClear({1000, 620}, {300, 200}));
    EXPECT_EQ(wide.size(), QSize(1000, 620)) << "a fifth at most is given up";
    for (const QRect& w : full.windows) EXPECT_FALSE(wide.intersects(w)) << "the other windows stay clear";
    EXPECT_EQ((wide & full.designs[0]).width(), 1000 - 792) << "over as little of the design as the band allows";
}

// A window with no place beside the work (as high as the band, a design's
// title across the rest) lies over the work left of the column and of the
// panel it was opened from, never over them.
TEST(WorkRoom, AWindowWithNoRoomBesideTheWorkLiesOverTheWork) {
    TWorkRoom room = Laptop();
    room.keepClear = {QRect(0, 22, 900, 24)};
    room.designs = {QRect(28, 70, 840, 560)};
    const QRect panel(918, 402, 448, 300);
    struct TCase {
        const char* what;
        QSize frame;
        QRect owner;
        int right;   // the work's right edge: left of the column, or of the panel
    };
    const TCase cases[] = {
        {"the order sheet", {826, 688}, QRect(), 1142},
        {"a dialog of a panel beside the column", {542, 688}, panel, 917},
    };
    for (const TCase& c : cases) {
        TWorkRoom opened = room;
        if (!c.owner.isNull()) opened.windows.push_back(c.owner);
        opened.owner = c.owner;
        const QRect placed = PlaceInWorkRoom(opened, c.frame, SmallestToStandClear(c.frame, {300, 300}));
        EXPECT_EQ(placed, QRect(QPoint(0, 22), QPoint(c.right, 709))) << c.what;
        EXPECT_FALSE(placed.intersects(opened.anchor)) << c.what << " covers the tool palette";
        for (const QRect& w : opened.windows) EXPECT_FALSE(placed.intersects(w)) << c.what << " covers a window";
    }
}

TEST(WorkRoom, TheWorkLeftOfTheToolWindows) {
    TWorkRoom room = Laptop();
    room.windows.push_back(QRect(830, 400, 330, 200));   // a tool window beside the palette
    EXPECT_EQ(WorkLeftOfWindows(room), QRect(QPoint(0, 22), QPoint(829, 709)));
    // A window left open beside the design, in the band's left half, reaching
    // the column: the work is not cut down to the strip left of it.
    TWorkRoom browser = Laptop();
    browser.windows.push_back(QRect(383, 300, 760, 400));
    EXPECT_EQ(WorkLeftOfWindows(browser), QRect(QPoint(0, 22), QPoint(1142, 709)));
    // The window that opened the one laid over the work stays in view wherever it stands.
    browser.owner = browser.windows.back();
    EXPECT_EQ(WorkLeftOfWindows(browser), QRect(QPoint(0, 22), QPoint(382, 709)));
}

} // namespace
