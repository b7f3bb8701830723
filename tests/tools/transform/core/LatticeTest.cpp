// The lattice of Grid Modify: splits keep the cells in row order, a run
// without moved nodes gives every pixel back, a moved node warps its cell
// as the distances to the cell's edges say (worked by hand), and degenerate
// or outside nodes neither crash nor write outside the design.
#include "tools/transform/core/Lattice.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lattice_test {

std::uint32_t Value(int bits, int x, int y) {
    return bits == 8 ? std::uint32_t((3 + 7 * x + 11 * y) & 0xFF) : std::uint32_t(0x010203 * (x + 1) + (y << 16));
}

void MakeImage(int bits, TUnionBitmap& image, int w, int h) {
    ASSERT_TRUE(image.Create(w, h, bits, nullptr));
    ASSERT_TRUE(image.BeginScanLine());
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = Value(bits, x, y);
            if (bits == 8) row[x] = std::uint8_t(v);
            else row[3 * x] = std::uint8_t(v), row[3 * x + 1] = std::uint8_t(v >> 8), row[3 * x + 2] = std::uint8_t(v >> 16);
        }
        image.SetScanLine(y);
    }
    image.EndScanLine();
}

std::vector<std::uint32_t> Pixels(TUnionBitmap& b) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) out.push_back(b.GetPixel(x, y));
    return out;
}

TLattice Grid(int left, int top, int right, int bottom) {
    TLattice l;
    l.Init({left, top}, {right, top}, {right, bottom}, {left, bottom});
    return l;
}

TEST(Lattice, SplitsKeepTheCellsInRowOrder) {
    TLattice l = Grid(0, 0, 30, 20);
    l.SplitAreaByHorizontalLine(5);
    l.SplitAreaByHorizontalLine(12);
    l.SplitAreaByVerticalLine(10);
    l.SplitAreaByVerticalLine(10);  // on a line: nothing
    l.SplitAreaByVerticalLine(40);  // outside: nothing
    l.SplitAreaByHorizontalLine(0);
    EXPECT_EQ(l.cols, 2);
    EXPECT_EQ(l.rows, 3);
    const int tops[] = {0, 5, 12}, bottoms[] = {5, 12, 20}, lefts[] = {0, 10}, rights[] = {10, 30};
    ASSERT_EQ(l.cells.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const Tetragon& t = l.cells[std::size_t(i)];
        const int r = i / 2, c = i % 2;
        EXPECT_EQ(t.p[0], QPoint(lefts[c], tops[r])) << i;
        EXPECT_EQ(t.p[1], QPoint(rights[c], tops[r])) << i;
        EXPECT_EQ(t.p[2], QPoint(rights[c], bottoms[r])) << i;
        EXPECT_EQ(t.p[3], QPoint(lefts[c], bottoms[r])) << i;
    }
    EXPECT_EQ(l.nodes.size(), 12u);
    // Shared edges are drawn once: 3 rows of 2 cells have 17 edges.
    EXPECT_EQ(l.TetraLines(1, 0, 0).size(), 17u);
    // A vertical line after a horizontal split divides every row.
    TLattice m = Grid(0, 0, 30, 20);
    m.SplitAreaByVerticalLine(10);
    m.SplitAreaByVerticalLine(20);
    m.SplitAreaByHorizontalLine(8);
    ASSERT_EQ(m.cells.size(), 6u);
    EXPECT_EQ(m.cells[2].p[0], QPoint(20, 0));
    EXPECT_EQ(m.cells[3].p[0], QPoint(0, 8));
    EXPECT_EQ(m.cells[5].p[2], QPoint(30, 20));
}

TEST(Lattice, NodesAreGrabbedWithinThreePixelsInKeyOrder) {
    TLattice l = Grid(0, 0, 30, 20);
    l.SplitAreaByVerticalLine(10);
    EXPECT_EQ(l.GetKeyOfSelectedPoint(12, 2), QPoint(10, 0));
    l.SetPointOfSelectedPoint(2, 1);
    // The moved node now lies near corner (0, 0), whose key comes first.
    EXPECT_EQ(l.GetKeyOfSelectedPoint(2, 1), QPoint(0, 0));
    EXPECT_EQ(l.GetKeyOfSelectedPoint(14, 0), QPoint(-1, -1));
    l.SetPointOfSelectedPoint(50, 50);  // nothing grabbed: nothing moves
    EXPECT_EQ(l.nodes[QPoint(0, 0)], QPoint(0, 0));
    l.InitByKeyOfPoint();
    EXPECT_EQ(l.nodes[QPoint(10, 0)], QPoint(10, 0));
}

TEST(Lattice, RunWithoutMovedNodesGivesEveryPixelBack) {
    for (int bits : {8, 24}) {
        TUnionBitmap image;
        MakeImage(bits, image, 32, 24);
        const std::vector<std::uint32_t> before = Pixels(image);
        TLattice l = Grid(2, 3, 30, 21);
        l.SplitAreaByVerticalLine(11);
        l.SplitAreaByHorizontalLine(9);
        ASSERT_TRUE(l.Run(image, nullptr, TLatticeGuard{}));
        EXPECT_EQ(Pixels(image), before) << bits;
    }
}

TEST(Lattice, AMovedNodeWarpsItsCellByTheEdgeDistances) {
    for (int bits : {8, 24}) {
        TUnionBitmap image;
        MakeImage(bits, image, 30, 20);
        TUnionBitmap original;
        MakeImage(bits, original, 30, 20);
        TLattice l = Grid(0, 0, 10, 10);
        l.GetKeyOfSelectedPoint(10, 10);
        l.SetPointOfSelectedPoint(20, 10);  // the quadrilateral (0,0) (10,0) (20,10) (0,10)
        EXPECT_EQ(l.WarpBounds(), QRect(0, 0, 21, 11));
        ASSERT_TRUE(l.Run(image, nullptr, TLatticeGuard{}));
        // (12, 8): 12 from the left edge, 60 / sqrt 200 from the right one,
        // 8 from the top and 2 from the bottom: cell pixel (7, 8).
        EXPECT_EQ(image.GetPixel(12, 8), original.GetPixel(7, 8)) << bits;
        // (5, 5): 5 and 100 / sqrt 200 across, 5 and 5 down: (4, 5).
        EXPECT_EQ(image.GetPixel(5, 5), original.GetPixel(4, 5)) << bits;
        // Outside the quadrilateral (its right edge passes x = 12 at y = 2), and beyond its box.
        EXPECT_EQ(image.GetPixel(15, 2), original.GetPixel(15, 2)) << bits;
        EXPECT_EQ(image.GetPixel(25, 15), original.GetPixel(25, 15)) << bits;
    }
}

// A layer's transparency mask: 8 bits for 8-bit designs, 1 bit for 24-bit
// ones; columns from `clearFrom` on are clear, the rest covered.
void MakeLayerMask(int bits, TUnionBitmap& layerMask, int w, int h, int clearFrom) {
    const int maskBits = bits == 8 ? 8 : 1;
    ASSERT_TRUE(layerMask.Create(w, h, maskBits, nullptr));
    ASSERT_TRUE(layerMask.BeginScanLine());
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = layerMask.GetScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (maskBits == 8) row[x] = x >= clearFrom ? 0xFF : 0;
            else if (x >= clearFrom) row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
            else row[x >> 3] &= std::uint8_t(~(0x80 >> (x & 7)));
        }
        layerMask.SetScanLine(y);
    }
    layerMask.EndScanLine();
}

bool ClearAt(TUnionBitmap& layerMask, int x, int y) {
    EXPECT_TRUE(layerMask.BeginScanLine());
    const std::uint8_t* row = layerMask.GetScanLine(y);
    const bool clear = layerMask.BitsPerPixel == 8 ? row[x] != 0 : (row[x >> 3] & (0x80 >> (x & 7))) != 0;
    layerMask.EndScanLine();
    return clear;
}

TEST(Lattice, OnALayerTheCoverageMovesWithThePixels) {
    for (int bits : {8, 24}) {
        TUnionBitmap image, original, layerMask;
        MakeImage(bits, image, 30, 20);
        MakeImage(bits, original, 30, 20);
        // Painted (covered) up to column 9, clear from column 10 on.
        MakeLayerMask(bits, layerMask, 30, 20, 10);
        TLattice l = Grid(0, 0, 10, 10);
        ASSERT_TRUE(l.Run(image, &layerMask, TLatticeGuard{}));
        for (int x = 0; x < 30; ++x) EXPECT_EQ(ClearAt(layerMask, x, 4), x >= 10) << bits << " unmoved " << x;
        // Dragged right: (12, 8) and (15, 9) now show cell pixels (7, 8) and
        // (8, 9), painted ones, so they become covered; beyond the patch the
        // layer stays clear.
        l.GetKeyOfSelectedPoint(10, 10);
        l.SetPointOfSelectedPoint(20, 10);
        ASSERT_TRUE(l.Run(image, &layerMask, TLatticeGuard{}));
        EXPECT_EQ(image.GetPixel(12, 8), original.GetPixel(7, 8)) << bits;
        EXPECT_FALSE(ClearAt(layerMask, 12, 8)) << bits;
        EXPECT_FALSE(ClearAt(layerMask, 15, 9)) << bits;
        EXPECT_TRUE(ClearAt(layerMask, 15, 2)) << bits;
        EXPECT_TRUE(ClearAt(layerMask, 25, 15)) << bits;
    }
}

TEST(Lattice, ACellReachingBeyondTheDesignBringsClearPixels) {
    TUnionBitmap image, layerMask;
    MakeImage(24, image, 16, 12);
    MakeLayerMask(24, layerMask, 16, 12, 16);  // all covered
    // The cell's regular rectangle reaches 4 columns past the right edge;
    // its right nodes pulled in show those columns inside the design.
    TLattice l = Grid(8, 0, 20, 12);
    l.GetKeyOfSelectedPoint(20, 0);
    l.SetPointOfSelectedPoint(14, 0);
    l.GetKeyOfSelectedPoint(20, 12);
    l.SetPointOfSelectedPoint(14, 12);
    ASSERT_TRUE(l.Run(image, &layerMask, TLatticeGuard{}));
    EXPECT_FALSE(ClearAt(layerMask, 9, 5));
    EXPECT_TRUE(ClearAt(layerMask, 13, 5));
}

TEST(Lattice, DegenerateAndOutsideNodesStayInsideTheDesign) {
    TUnionBitmap image;
    MakeImage(8, image, 16, 12);
    TLattice l = Grid(0, 0, 10, 10);
    l.GetKeyOfSelectedPoint(10, 0);
    l.SetPointOfSelectedPoint(0, 0);  // onto its neighbour: an edge of no length
    l.GetKeyOfSelectedPoint(10, 10);
    l.SetPointOfSelectedPoint(40, 30);  // beyond the design
    ASSERT_TRUE(l.Run(image, nullptr, TLatticeGuard{}));
}

TEST(Lattice, MaskedPixelsAndProtectedColoursStay) {
    for (int bits : {8, 24}) {
        TUnionBitmap image, original, mask;
        MakeImage(bits, image, 30, 20);
        MakeImage(bits, original, 30, 20);
        // The display mask marks the left half of row 5.
        ASSERT_TRUE(mask.Create(30, 20, bits == 8 ? 8 : 1, nullptr));
        ASSERT_TRUE(mask.BeginScanLine());
        for (int y = 0; y < 20; ++y) {
            std::uint8_t* row = mask.GetScanLine(y);
            std::fill_n(row, bits == 8 ? 30 : 4, std::uint8_t(0));
            if (y == 5) {
                if (bits == 8) std::fill_n(row, 15, std::uint8_t(1));
                else row[0] = 0xFF, row[1] = 0xFE;
            }
            mask.SetScanLine(y);
        }
        mask.EndScanLine();
        bool protect[256] = {};
        protect[Value(8, 3, 5) & 0xFF] = true;  // the colour of (3, 5)
        protect[Value(8, 20, 5) & 0xFF] = true;  // and of (20, 5)
        TLattice l = Grid(0, 0, 30, 20);
        l.GetKeyOfSelectedPoint(30, 20);
        l.SetPointOfSelectedPoint(15, 10);
        ASSERT_TRUE(l.Run(image, nullptr, TLatticeGuard{&mask, protect}));
        for (int x = 0; x < 15; ++x) EXPECT_EQ(image.GetPixel(x, 5), original.GetPixel(x, 5)) << bits << " " << x;
        // Protection holds for 8-bit designs only.
        EXPECT_EQ(image.GetPixel(20, 5) == original.GetPixel(20, 5), bits == 8);
        EXPECT_NE(image.GetPixel(16, 5), original.GetPixel(16, 5)) << bits;
    }
}

} // namespace lattice_test
