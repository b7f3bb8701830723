// The Base step of the 3D grid-mapping tool: vertical and horizontal base
// lines clicked on the garment picture, a stray line deleted, the base
// formed into a grid by Finish, and a base point picked and carried with the
// grid following it until the next click drops it.
#include "Grid3DCase.h"

#include "image/window/MainImageForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"

namespace {

class Grid3DBase : public e2e::TGrid3DCase {};

QPoint Node(const TGridData& grid, int c, int r) { return QPoint(grid.At(c, r)->X, grid.At(c, r)->Y); }

TEST_F(Grid3DBase, BaseLinesFormAGridThatFollowsAMovedBasePoint) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    GridItem(tool);
    ClickChild(tool, "sbGBVertical");
    // Two vertical lines, and a third of one point that Delete line takes away again.
    ClickAt(50, 40);
    Move(50, 100);
    ClickAt(50, 160);
    ClickChild(tool, "sbGBNextLine");
    ClickAt(260, 40);
    ClickAt(260, 160);
    ClickChild(tool, "sbGBNextLine");
    ClickAt(150, 100);
    ClickChild(tool, "sbGBDeleteL");
    EXPECT_EQ(tool->BaseLines[0].LineCount, 2);
    EXPECT_EQ(tool->BaseLines[0].Lines[1].PointCount, 2);
    // Two horizontal lines; a stray point dropped by Delete point.
    ClickChild(tool, "sbGBHorizontal");
    ClickAt(50, 40);
    ClickAt(260, 40);
    Key(Qt::Key_X);  // the next line, as the button
    ClickAt(50, 160);
    ClickAt(260, 160);
    ClickAt(300, 200);
    ClickChild(tool, "sbGBDeleteP");
    EXPECT_EQ(tool->BaseLines[1].LineCount, 2);
    EXPECT_EQ(tool->BaseLines[1].Lines[1].PointCount, 2);
    TData3D& data = *ActiveDesign()->Data3D;
    EXPECT_EQ(data.GridCount, 0);

    ClickChild(tool, "sbGBFinish");
    ASSERT_EQ(data.GridCount, 1);
    const TGridData& grid = data.Grids[0];
    // 210 x 120 in cells of 20: 11 columns of 21, 7 rows of 20.
    EXPECT_EQ(grid.Columns, 11);
    EXPECT_EQ(grid.Rows, 7);
    EXPECT_EQ(Node(grid, 3, 0), QPoint(113, 40));
    EXPECT_EQ(Node(grid, 10, 6), QPoint(260, 160));
    EXPECT_FALSE(Child(tool, "sbGBNextLine")->isEnabled());
    EXPECT_TRUE(Child(tool, "sbGridUndo")->isEnabled());

    // Modify: the bottom-right base point picked, carried and dropped; the grid is formed again on every move.
    ClickAt(258, 163);
    Move(270, 170);
    Move(280, 180);
    ASSERT_EQ(data.GridCount, 1);
    // The corner is where the moved line meets the bottom line: (160 - 180) / 7 + 280.
    EXPECT_EQ(Node(data.Grids[0], 10, 6), QPoint(277, 160));
    ClickAt(280, 180);
    Move(200, 200);
    EXPECT_EQ(Node(data.Grids[0], 10, 6), QPoint(277, 160)) << "a dropped point no longer follows the mouse";
    EXPECT_EQ(data.GridCount, 1);

    // Vertical starts a new base: the next Finish appends another grid and keeps the first.
    ClickChild(tool, "sbGBVertical");
    EXPECT_EQ(tool->BaseLines[0].Lines[0].PointCount, 0);
    ClickAt(20, 180);
    ClickAt(20, 230);
    ClickChild(tool, "sbGBNextLine");
    ClickAt(120, 180);
    ClickAt(120, 230);
    ClickChild(tool, "sbGBHorizontal");
    ClickAt(20, 180);
    ClickAt(120, 180);
    ClickChild(tool, "sbGBNextLine");
    ClickAt(20, 230);
    ClickAt(120, 230);
    ClickChild(tool, "sbGBFinish");
    ASSERT_EQ(data.GridCount, 2);
    EXPECT_EQ(Node(data.Grids[1], 0, 0), QPoint(20, 180));
    EXPECT_EQ(Node(data.Grids[0], 10, 6), QPoint(277, 160));
}

} // namespace
