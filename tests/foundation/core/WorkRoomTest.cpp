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

// The A4 page the program opens at start on a 1366 x 768 desktop, and the
// column with the palette window shown beside it (frames as the desktop has them).
TWorkRoom PageBesideTheFullColumn() {
    TWorkRoom room;
    room.band = QRect(QPoint(0, 38), QPoint(1365, 709));
    room.keepClear = {QRect(0, 38, 900, 24)};                                            // the page's title
    room.designs = {QRect(28, 86, 840, 567), QRect(869, 62, 27, 591), QRect(4, 654, 864, 20)};  // canvas, side bar, scroll bar
    room.windows = {QRect(1152, 40, 212, 141), QRect(1139, 182, 225, 186), QRect(1020, 369, 344, 196)};
    room.anchor = QRect(932, 38, 207, 150);                                             // the tool palette
    return room;
}

long long Area(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

// The least of the other windows a frame of `size` can cover, clear of the
// designs, the kept strips and the anchor, leaving each window more than half
// in view: every place in the band tried (-1 when there is none).
long long LeastCoverClearOfDesigns(const TWorkRoom& room, QSize size) {
    long long least = -1;
    for (int y = room.band.top(); y + size.height() - 1 <= room.band.bottom(); ++y)
        for (int x = room.band.left(); x + size.width() - 1 <= room.band.right(); ++x) {
            const QRect r(QPoint(x, y), size);
            if (r.intersects(room.anchor)) continue;
            bool clear = true;
            for (const QRect& d : room.designs) clear = clear && !r.intersects(d);
            for (const QRect& k : room.keepClear) clear = clear && !r.intersects(k);
            long long covered = 0;
            for (const QRect& w : room.windows) {
                clear = clear && 2 * Area(r & w) < Area(w);
                covered += Area(r & w);
            }
            if (clear && (least < 0 || covered < least)) least = covered;
        }
    return least;
}

// No place clear of everything: the current tool's window stands clear of
// the design over as little of the other windows as any place allows, each
// left more than half in view; another window keeps the rule of the windows
// first, over as little of the design as it can.
TEST(WorkRoom, TheToolsWindowLeavesTheDesignClearBeforeTheOtherWindows) {
    TWorkRoom tool = PageBesideTheFullColumn();
    tool.designsFirst = true;
    const struct {
        const char* what;
        QSize frame;
    } windows[] = {{"the fill window", {332, 247}}, {"the vector window", {390, 230}}, {"the reflection window", {252, 171}},
                   {"the stitch window", {207, 367}}};
    for (const auto& w : windows) {
        const QRect placed = PlaceInWorkRoom(tool, w.frame, SmallestToStandClear(w.frame, w.frame));
        EXPECT_EQ(placed.size(), w.frame) << w.what;
        EXPECT_TRUE(tool.band.contains(placed)) << w.what;
        EXPECT_FALSE(placed.intersects(tool.anchor)) << w.what << " covers the tool palette";
        for (const QRect& d : tool.designs) EXPECT_FALSE(placed.intersects(d)) << w.what << " covers the page";
        long long covered = 0;
        for (const QRect& o : tool.windows) {
            EXPECT_LT(2 * Area(placed & o), Area(o)) << w.what << " hides half a window";
            covered += Area(placed & o);
        }
        EXPECT_EQ(covered, LeastCoverClearOfDesigns(tool, w.frame)) << w.what << " covers more of the windows than it must";

        TWorkRoom other = PageBesideTheFullColumn();
        const QRect beside = PlaceInWorkRoom(other, w.frame, SmallestToStandClear(w.frame, w.frame));
        for (const QRect& o : other.windows) EXPECT_FALSE(beside.intersects(o)) << w.what << ", not the tool's: covers a window";
    }
    // A window as wide as the room right of the page that would hide half of
    // the full view or of the palette window wherever it stood there stands
    // over the design as before, the windows clear.
    const QSize wide(460, 250);
    ASSERT_EQ(LeastCoverClearOfDesigns(tool, wide), -1);
    const QRect over = PlaceInWorkRoom(tool, wide);
    for (const QRect& o : tool.windows) EXPECT_FALSE(over.intersects(o)) << "the wide window covers a window";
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
    // Moved to the band's left edge, or near it, the work is right of it, up to the column.
    for (const int left : {0, 40}) {
        TWorkRoom atEdge = Laptop();
        atEdge.owner = QRect(left, 300, 335, 288);
        atEdge.windows.push_back(atEdge.owner);
        EXPECT_EQ(WorkLeftOfWindows(atEdge), QRect(QPoint(left + 335, 22), QPoint(1142, 709))) << "the owner at " << left;
    }
}

} // namespace
