/*
 * Checks a work area, which keeps a selection as a region, a mask bitmap and bounding coordinates,
 * against small in-memory images. The tests build an image, change the selection through the
 * area's calls, and read the region back to compare it with rectangles whose right and bottom
 * edges are exclusive. Mask and Bounds are checked separately, because they can differ: a dropped
 * selection clears the mask but leaves the bounds. File tests cover the byte layout, clipping,
 * refused input and failed writes. Two kinds of undo work on the same UndoList: SaveUndo with
 * PopUndo or SwapUndo, and SaveStep with UndoStep and RedoStep, which also move UndoPos.
 */
#include "tools/workarea/core/WorkArea.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "support/TestSupport.h"
#include "RegionRect.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::TRegion;
using workareatest::Rect;
using platform::TRegionRect;

namespace {

// Pairs a bitmap with the work area under test. Members are initialised in declaration order, so
// current has to stand before area, whose initialiser uses it. At that moment current is still
// null; the constructor body points it at the bitmap afterwards.
struct TImage {
    explicit TImage(int w = 40, int h = 30, int bits = 8) {
        bitmap = std::make_unique<TUnionBitmap>();
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(bitmap->Create(w, h, bits, nullptr));
        current = bitmap.get();
        area.BitDepth = bits;
    }
    std::unique_ptr<TUnionBitmap> bitmap;
    TUnionBitmap* current = nullptr;
    TSvWorkArea area{current};
    // Reads the region and not the mask, so a test that cares about the mask has to look at
    // area.Mask as well.
    TRegion Selection() const { return RegionOf(area.RegionBitmap()); }
};

} // namespace

TEST(WorkArea, MaskFollowsDesignDepth) {
    for (int bits : {8, 24}) {
        TImage image(40, 30, bits);
        image.area.SetRectangle({2, 3, 6, 5});
        ASSERT_TRUE(image.area.Mask) << bits;
        EXPECT_EQ(image.area.Bounds, (TRegionRect{2, 3, 6, 5}));
        EXPECT_EQ(image.area.Mask->Handle.Width, 4);
        EXPECT_EQ(image.area.Mask->Handle.Height, 2);
        // An 8-bit design gets a mask with one byte per pixel, the 24-bit one a mask with one bit
        // per pixel. The mask covers just the bounds: 6 - 2 = 4 wide and 5 - 3 = 2 high.
        EXPECT_EQ(int(image.area.Mask->Handle.BitsPerPixel), bits == 8 ? 8 : 1);
        for (int y = 0; y < 2; ++y) {
            // In the 1-bit mask the leftmost pixel is the highest bit, so four selected pixels
            // read as 0xF0. The low four bits lie outside the width and are masked away before
            // comparing.
            const std::uint8_t* row = image.area.Mask->PixelRow(y);
            if (bits == 8)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(row[x], 255);
            else
                EXPECT_EQ(row[0] & 0xF0, 0xF0);
        }
        // Contains takes image coordinates, not mask coordinates. Column 5 is the last one inside,
        // and column 6 is the exclusive right edge.
        EXPECT_TRUE(image.area.Contains(5, 4));
        EXPECT_FALSE(image.area.Contains(6, 4));
        // Dropping the selection keeps the old bounds but no mask.
        image.area.UpdateMask(nullptr);
        EXPECT_FALSE(image.area.Mask);
        EXPECT_EQ(image.area.Bounds, (TRegionRect{2, 3, 6, 5}));
    }
}

// A rectangle becomes the region when it is empty and joins it otherwise;
// one with no pixels is refused and the region keeps what it had.
TEST(WorkArea, RectanglesAddToARegion) {
    // The region is carried from case to case, so the pixel counts add up. The second rectangle
    // overlaps the first in columns 2 and 3: 8 + 8 - 4 = 12. The refused ones, with no width or
    // with the bottom above the top, leave 13.
    TRegion r;
    struct Case { int x1, y1, x2, y2; bool added; int pixels; };
    const Case cases[] = {
        {0, 0, 4, 2, true, 8}, {2, 0, 6, 2, true, 12}, {10, 10, 11, 11, true, 13},
        {5, 5, 5, 9, false, 13}, {5, 9, 8, 3, false, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddRectToRegion(r, c.x1, c.y1, c.x2, c.y2), c.added) << c.x1 << "," << c.y1;
        std::int64_t pixels = 0;
        // Summing areas works only if the region's rectangles do not overlap; a region that merely
        // listed both of the first two would give 16.
        for (const TRegionRect& rect : r.Rects()) pixels += std::int64_t(rect.right - rect.left) * (rect.bottom - rect.top);
        EXPECT_EQ(pixels, c.pixels) << c.x1 << "," << c.y1;
    }
}

TEST(WorkArea, LargeRegionAbove4000Bytes) {
    TImage image(600, 10);
    // 248 separate pixels make 32 + 248 * 16 = 4000 bytes; one more, 4016.
    for (int count : {248, 249}) {
        std::vector<TRegionRect> pixels;
        // The empty column between neighbours keeps them from merging into one rectangle, which
        // would shrink the data size.
        for (int i = 0; i < count; ++i)
            pixels.push_back({2 * i, 0, 2 * i + 1, 1});
        TRegion r = TRegion::FromRects(pixels);
        ASSERT_EQ(r.DataSize(), std::size_t(32 + 16 * count));
        image.area.UpdateMask(&r);
        EXPECT_EQ(image.area.LargeRegion, count == 249);
    }
}

TEST(WorkArea, ShapesOffsetInvertAndMoveMask) {
    TImage image(40, 30);
    // The corners may come in either order and both are included: columns 5 to 10 and rows 8 to 20
    // give exclusive edges 11 and 21.
    image.area.SetShape(image.current, false, 10, 20, 5, 8);
    EXPECT_EQ(image.Selection(), Rect(5, 8, 11, 21));
    image.area.SetShape(image.current, true, 7, 7, 7, 7);
    EXPECT_EQ(image.Selection(), Rect(7, 7, 8, 8));

    image.area.SetRectangle({2, 3, 6, 5});
    // Bounds and region must move together: left 2 + 3 = 5, top 3 - 2 = 1.
    image.area.OffsetRegion(3, -2);
    EXPECT_EQ(image.area.Bounds, (TRegionRect{5, 1, 9, 3}));
    EXPECT_EQ(image.Selection(), Rect(5, 1, 9, 3));
    ASSERT_TRUE(image.area.Mask);

    const TRegion before = image.Selection();
    // Inverting works against the whole 40 x 30 image, so doing it twice must give back the same
    // region.
    image.area.Invert();
    EXPECT_EQ(image.Selection(), Rect(0, 0, 40, 30).Subtracted(before));
    image.area.Invert();
    EXPECT_EQ(image.Selection(), before);

    TUnionBitmap source;
    ASSERT_TRUE(source.Create(20, 20, 8, nullptr));
    source.FillRect(0, 0, 0, 20, 20);
    // The 20 x 20 source is placed at -5, -5, so its first five rows and columns fall off the
    // image and 15 x 15 pixels remain.
    image.area.MakeMoveMask(source, {-5, -5, 15, 15});
    EXPECT_EQ(image.Selection(), Rect(0, 0, 15, 15));
    EXPECT_EQ(image.area.Bounds, (TRegionRect{0, 0, 15, 15}));
    // The free transform's result sets the selection the same way.
    image.area.MakeSymmetryMask(source, {30, 20, 50, 40});
    EXPECT_EQ(image.Selection(), Rect(30, 20, 40, 30));
    // Sets a known 15 x 15 selection again, so that the stretch below has to change the size, to
    // 30 x 15, as well as the position.
    image.area.MakeMoveMask(source, {-5, -5, 15, 15});

    image.area.StretchToRect({10, 10, 40, 25});
    EXPECT_EQ(image.Selection(), Rect(10, 10, 40, 25));
    EXPECT_EQ(image.area.Bounds, (TRegionRect{10, 10, 40, 25}));

    EXPECT_EQ(image.area.ReleaseAndRepaint(), (TRegionRect{10, 10, 40, 25}));
    EXPECT_FALSE(image.area.Mask);
    // A second release finds nothing selected and returns a zero rectangle, not the bounds of the
    // earlier selection.
    EXPECT_EQ(image.area.ReleaseAndRepaint(), TRegionRect{});
}

TEST(WorkArea, RegionFileLayoutPositionAndClipping) {
    testsupport::TScratchDir dir;
    TImage image(200, 100);
    image.area.SetRectangle({100, 50, 130, 60});
    const QString path = dir.file("temp.wa");
    ASSERT_TRUE(image.area.SaveRegionToFile(image.area.RegionBitmap(), path));

    testsupport::TBytes expected;
    // The first value is the length of what follows: a 32-byte header plus 16 bytes for one
    // rectangle. The header holds its own size, the type, the rectangle count and the rectangle
    // bytes, then the bounds. With a single rectangle, bounds and rectangle are the same four
    // numbers.
    expected.u32(48).u32(32).u32(1).u32(1).u32(16);
    for (int v : {100, 50, 130, 60, 100, 50, 130, 60})
        expected.i32(v);
    EXPECT_EQ(testsupport::ReadAll(path), expected.data);

    // With false the region is moved so that its top left corner is at 0, 0; with true it keeps
    // the stored position.
    image.area.LoadRegionFromFile(image.area.RegionBitmap(), path, false);
    EXPECT_EQ(image.Selection(), Rect(0, 0, 30, 10));
    image.area.LoadRegionFromFile(image.area.RegionBitmap(), path, true);
    EXPECT_EQ(image.Selection(), Rect(100, 50, 130, 60));

    // Kept position on a smaller image: what lies beyond it is cut off.
    TImage small(120, 55);
    EXPECT_TRUE(small.area.LoadRegionFromFile(small.area.RegionBitmap(), path, true));
    EXPECT_EQ(small.Selection(), Rect(100, 50, 120, 55));
    EXPECT_EQ(small.area.Bounds, (TRegionRect{100, 50, 120, 55}));
}

TEST(WorkArea, RegionFileRefusesDamageAndLeavesNoSelection) {
    testsupport::TScratchDir dir;
    const QByteArray good = RegionFileBytes(Rect(1, 1, 5, 5));
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"count past end", testsupport::TBytes().u32(0x7FFFFFFF).raw(good.mid(4)).data},
        {"cut inside rectangles", good.left(good.size() - 3)},
        {"not a rectangle block", testsupport::TBytes().u32(32).u32(40).u32(1).fill(0, 24).data},
        // Extreme coordinates: the move to the origin would overflow.
        {"rectangle from -2^31 to 2^31 - 1",
         testsupport::TBytes().u32(48).u32(32).u32(1).u32(1).u32(16)
             .i32(INT32_MIN).i32(INT32_MIN).i32(INT32_MAX).i32(INT32_MAX)
             .i32(INT32_MIN).i32(INT32_MIN).i32(INT32_MAX).i32(INT32_MAX).data},
        {"far left edge, small rectangle",
         testsupport::TBytes().u32(48).u32(32).u32(1).u32(1).u32(16)
             .i32(INT32_MIN).i32(0).i32(INT32_MIN + 4).i32(4)
             .i32(INT32_MIN).i32(0).i32(INT32_MIN + 4).i32(4).data},
    };
    for (const auto& c : cases) {
        TImage image;
        // A selection is present before the load, so the checks below prove that a refused file
        // clears it, not just that none was set.
        image.area.SetRectangle({0, 0, 3, 3});
        const QString path = dir.file("bad.wa");
        ASSERT_TRUE(testsupport::WriteAll(path, c.bytes));
        QString why;
        EXPECT_FALSE(image.area.LoadRegionFromFile(image.area.RegionBitmap(), path, true, &why)) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
        EXPECT_FALSE(image.area.Mask) << c.name;
        EXPECT_FALSE(HasRegion(image.area.RegionBitmap())) << c.name;
    }
    TImage image;
    EXPECT_FALSE(image.area.LoadRegionFromFile(image.area.RegionBitmap(), dir.file("missing.wa"), true));
}

TEST(WorkArea, FailedRegionWriteReportsAndKeepsTheOldFile) {
    testsupport::TScratchDir dir;
    TImage image;
    image.area.SetRectangle({1, 1, 4, 4});
    QString why;
    EXPECT_FALSE(image.area.SaveRegionToFile(image.area.RegionBitmap(), dir.file("no/such/folder/temp.wa"), &why));
    EXPECT_FALSE(why.isEmpty());

    // A full disk part-way through the write, and a folder that is a regular
    // file: the existing file stays whole and no temporary file is left.
    const QString path = dir.file("kept.wa");
    ASSERT_TRUE(testsupport::WriteAll(path, "old"));
    {
        // The file would take 4 + 48 = 52 bytes, so a limit of 20 stops the write part-way. The
        // inner block ends the limit before the later file checks.
        testsupport::TFileSizeLimit full(20);
        why.clear();
        EXPECT_FALSE(image.area.SaveRegionToFile(image.area.RegionBitmap(), path, &why));
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_FALSE(image.area.SaveRegionToFile(image.area.RegionBitmap(), path + "/inside.wa"));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.wa"});
}

TEST(WorkAreaUndo, StackSwapAndLimit) {
    TImage image;
    image.area.MaxUndo = 5;
    for (int i = 0; i < 6; ++i) {
        image.area.SetRectangle({i, 0, i + 2, 2});
        image.area.SaveUndo();
    }
    // Six saves with a limit of five drop the oldest, the one from i = 0, so the list now starts
    // with the one from i = 1.
    ASSERT_EQ(image.area.UndoList.size(), 5u);
    EXPECT_EQ(image.area.UndoList.front(), Rect(1, 0, 3, 2));

    image.area.ClearUndo();
    image.area.Release(false);
    EXPECT_TRUE(image.area.SaveUndo());  // nothing selected: nothing stored
    EXPECT_FALSE(image.area.CanUndo());

    // STACK: the last saved selection comes back and leaves the list.
    for (int i = 1; i <= 3; ++i) {
        image.area.SetRectangle({0, 0, i, i});
        image.area.SaveUndo();
    }
    // This selection is not saved, so the first PopUndo replaces it for good and brings back the 3
    // x 3 one.
    image.area.SetRectangle({0, 0, 9, 9});
    for (int i = 3; i >= 1; --i) {
        image.area.PopUndo();
        EXPECT_EQ(image.Selection(), Rect(0, 0, i, i));
    }
    EXPECT_FALSE(image.area.CanUndo());
    // On an empty list PopUndo leaves the present selection as it is.
    image.area.PopUndo();
    EXPECT_EQ(image.Selection(), Rect(0, 0, 1, 1));

    // SWAP: A saved, B present; undo toggles between them.
    image.area.SetRectangle({0, 0, 2, 2});
    image.area.SaveUndo();
    image.area.SetRectangle({5, 5, 8, 8});
    image.area.SwapUndo();
    EXPECT_EQ(image.Selection(), Rect(0, 0, 2, 2));
    image.area.SwapUndo();
    EXPECT_EQ(image.Selection(), Rect(5, 5, 8, 8));
    ASSERT_EQ(image.area.UndoList.size(), 1u);
    image.area.ClearUndo();
    image.area.SwapUndo();  // empty list: the present selection is stored and stays
    EXPECT_EQ(image.Selection(), Rect(5, 5, 8, 8));
    EXPECT_EQ(image.area.UndoList.size(), 1u);
}

TEST(WorkAreaUndo, StepHistoryWalksBackAndForth) {
    TImage image;
    const TRegion s1 = Rect(0, 0, 2, 2), s2 = Rect(3, 3, 6, 6), s4 = Rect(10, 10, 12, 12);
    image.area.SetRegion(s1);
    image.area.SaveStep();
    image.area.SetRegion(s2);
    image.area.SaveStep();
    EXPECT_EQ(image.area.UndoPos, 1);

    image.area.UndoStep();
    // Undoing from the newest step first appends the present selection, here a second s2, so that
    // the list now has three entries while UndoPos goes back to 0.
    EXPECT_EQ(image.area.UndoList, (std::vector<TRegion>{s1, s2, s2}));
    EXPECT_EQ(image.area.UndoPos, 0);
    EXPECT_EQ(image.Selection(), s1);
    image.area.UndoStep();
    // Position -1 stands before the first step, where nothing is selected.
    EXPECT_EQ(image.area.UndoPos, -1);
    EXPECT_FALSE(image.area.Mask);
    image.area.RedoStep();
    EXPECT_EQ(image.Selection(), s1);
    image.area.RedoStep();
    EXPECT_EQ(image.Selection(), s2);

    // Saving from the middle cuts off what followed: s4 goes in at index 1 and both s2 entries are
    // gone.
    image.area.UndoPos = 0;
    image.area.SetRegion(s4);
    image.area.SaveStep();
    EXPECT_EQ(image.area.UndoList, (std::vector<TRegion>{s1, s4}));
}

TEST(WorkAreaUndo, StepsWithoutSelectionNeverRunPastTheList) {
    TImage image;
    image.area.SetRegion(Rect(0, 0, 2, 2));
    image.area.SaveStep();
    image.area.Release(false);
    for (int i = 0; i < 5; ++i) {
        image.area.SaveStep();
        // UndoPos may equal the list size, one past the last entry, while the present step has no
        // stored selection. Repeated saves must not push it further.
        EXPECT_LE(image.area.UndoPos, int(image.area.UndoList.size()));
    }
    // Undo from the unsaved present step goes back to the stored one.
    image.area.UndoStep();
    EXPECT_EQ(image.Selection(), Rect(0, 0, 2, 2));
    EXPECT_LT(image.area.UndoPos, int(image.area.UndoList.size()));

    // Any mix of steps keeps every read inside the list.
    std::srand(3);
    for (int i = 0; i < 400; ++i) {
        switch (std::rand() % 5) {
        case 0: image.area.SetRegion(Rect(i % 30, 0, i % 30 + 2, 3)); [[fallthrough]];
        case 1: image.area.SaveStep(); break;
        case 2: image.area.Release(false); image.area.SaveStep(); break;
        case 3: image.area.UndoStep(); break;
        default: image.area.RedoStep(); break;
        }
        // An ASSERT, so the walk stops at the first position out of range and does not go on from
        // it.
        ASSERT_LE(image.area.UndoPos, int(image.area.UndoList.size()));
    }
}
