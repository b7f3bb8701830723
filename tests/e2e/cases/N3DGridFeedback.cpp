// What the N3D grid shows over the picture in each edit mode: the heights'
// chords, profile and needles while heights are dragged, the pattern's
// anchor cross in the fixing mode, circles on marked points, and the marked
// points where a move or a turn would put them.
#include "N3DCase.h"

#include "mapping3d/n3d/core/3CP.h"

#include <QToolButton>

namespace {

class N3DGridFeedback : public N3DCase {
protected:
    // Whether something is drawn at or next to (x, y): a pixel unlike the bare picture.
    bool DrawnNear(int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ShownColour(x + dx, y + dy) != picture_) return true;
        return false;
    }
    std::uint32_t picture_ = 0;
};

constexpr std::uint32_t kGridColour = 0xFFFF00, kFocusColour = 0x00FFFF;

TEST_F(N3DGridFeedback, EachModeShowsItsOwnFeedback) {
    Start();
    TN3D& doc = OpenGarment(80, 60);
    SelectSet(0);
    T3CP& set = *doc.Sets[0];
    PlaceGrid(QRect(10, 10, 60, 40));
    ASSERT_EQ(set.EditMode, 3);
    ASSERT_TRUE(WaitUntil([this] { return ShownColour(10, 30) == kFocusColour; }, "the focused left column"));
    picture_ = ShownColour(40, 30);
    ASSERT_FALSE(DrawnNear(40, 30));

    // Heights: the rows' chords, no columns; the bottom-left point dragged up
    // 10 pixels stands on a needle in the focused row's colour.
    // (The grid's corners: (10, 10) to (69, 49).)
    RaisePoint(10, 49, 10);
    ASSERT_EQ(set.EditMode, 4);
    const TData3D2& grid = *set.Grids.front();
    ASSERT_EQ(grid.Focus, QPoint(0, grid.YUnitCount - 1));
    EXPECT_NEAR(grid.GetPoint(0, grid.YUnitCount - 1)->Z, 10, 1);
    ASSERT_TRUE(WaitUntil([this] { return ShownColour(10, 44) == kFocusColour; }, "the needle"));
    EXPECT_EQ(ShownColour(40, 10), kGridColour) << "the top row's chord";
    EXPECT_EQ(ShownColour(40, 49), kFocusColour) << "the focused row's chord";
    EXPECT_FALSE(DrawnNear(10, 25)) << "no columns in the height view";

    // Fixing: a cross on the pattern's anchor, the grid point (0, 0), reaching out of the grid.
    ChoosePage(N3DMappingForm->TabSheetPattern);
    Click(N3DMappingForm->sbFix);
    ASSERT_EQ(set.EditMode, 6);
    EXPECT_TRUE(WaitUntil([this] { return ShownColour(6, 10) == kFocusColour; }, "the anchor cross"));
    EXPECT_EQ(ShownColour(10, 6), kFocusColour);
    Click(N3DMappingForm->sbFix);

    // Mark: two clicks on opposite corners mark the four control points; each gets a circle.
    ChoosePage(N3DMappingForm->TabSheetGrid);
    Click(N3DMappingForm->sbGridSelect);
    ASSERT_EQ(set.EditMode, 7);
    EXPECT_FALSE(DrawnNear(75, 49));
    ClickAt(10, 10);
    ClickAt(69, 49);
    ASSERT_EQ(set.EditState, 0);
    EXPECT_TRUE(WaitUntil([this] { return DrawnNear(74, 49); }, "the circle on the marked corner"));

    // Move: the marked points shown where a press would put them, offset by the pointer from (0, 0).
    Click(N3DMappingForm->sbGridMove);
    ASSERT_EQ(set.EditMode, 8);
    EXPECT_FALSE(DrawnNear(45, 30));
    Move(40, 30);
    EXPECT_EQ(set.MarkTo, QPoint(30, 20));
    EXPECT_TRUE(WaitUntil([this] { return DrawnNear(45, 30); }, "the moved circle"));

    // Turn: about the grid's centre (39, 29) by the pointer's angle; the top-right
    // corner turned by 45 degrees lies near (73, 37), its circle's top near (73, 32).
    Click(N3DMappingForm->sbRotate);
    ASSERT_EQ(set.EditMode, 9);
    EXPECT_FALSE(DrawnNear(73, 32));
    Move(49, 39);
    EXPECT_TRUE(WaitUntil([this] { return DrawnNear(73, 32); }, "the turned circle"));
}

} // namespace
