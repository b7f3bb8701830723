// The grouping workshop's state without its window: the zoom ladder and
// scroll ranges, the geometry of shape and outline areas, the copy of the
// design, the selection with Set, Addition and Subtraction, its undo, the
// limit of combined areas and the colour replacement inside the selection.
#include "GroupingTestImages.h"

#include "tools/grouping/core/GroupingWorkshop.h"
#include "tools/grouping/core/WorkshopZoom.h"

using namespace groupingtest;

namespace workshopstatetest {
namespace {

constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// A workshop over a 40 x 30 image of green with a red left and a blue right quarter.
struct TWorkshopFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(design.Create(40, 30, 24, nullptr));
        design.FillRect(kGreen, 0, 0, 40, 30);
        design.FillRect(kRed, 0, 0, 10, 30);
        design.FillRect(kBlue, 30, 0, 40, 30);
        ASSERT_TRUE(w.MakeBitmaps(design, {}));
    }
    bool Selected(int x, int y) const { return w.WorkArea.Contains(x, y); }
    std::uint32_t At(int x, int y) { return w.WorkBitmap->GetPixel(x, y) & 0xFFFFFF; }
    TUnionBitmap design;
    TGroupingWorkshop w;
};

TEST(WorkshopZoom, LadderTextsNeighboursAndEnds)
{
    struct Case { int in, out; const char* text; int up, down; };
    const Case cases[] = {
        {1, 16, "1/16", 112, 0},  // zooming out at 1/16 does nothing
        {1, 1, "1", 302, 203},
        {3, 2, "3/2", 201, 101},
        {16, 1, "16", 0, 1201},   // zooming in at 16 does nothing
        {4, 3, "4", 0, 0},        // off the ladder: the text by zoom-in alone, no step
        {5, 7, "", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomText(c.in, c.out), QString::fromLatin1(c.text)) << c.in << "/" << c.out;
        EXPECT_EQ(ZoomNeighbour(c.in, c.out, true), c.up) << c.in << "/" << c.out;
        EXPECT_EQ(ZoomNeighbour(c.in, c.out, false), c.down) << c.in << "/" << c.out;
    }
    for (int p = 0; p < kZoomSteps; ++p) EXPECT_EQ(ZoomPosition(ZoomStep(p).zoomIn, ZoomStep(p).zoomOut), p);
}

TEST(WorkshopZoom, ScrollRanges)
{
    // At 1/16 the panel shows 16 times its width: nothing to scroll.
    const TWorkshopScroll small = WorkshopScrollRange(300, 230, 1, 16);
    EXPECT_EQ(small.max, 0);
    EXPECT_EQ(small.smallChange, 0);
    // A range of 9 pixels: steps of 0 and 1.
    const TWorkshopScroll nine = WorkshopScrollRange(239, 230, 1, 1);
    EXPECT_EQ(nine.max, 9);
    EXPECT_EQ(nine.smallChange, 0);
    EXPECT_EQ(nine.largeChange, 1);
    // At 2 the panel shows half its width in image pixels.
    EXPECT_EQ(WorkshopScrollRange(1000, 300, 2, 1).max, 850);
}

TEST(WorkshopAreas, SquaresKeepTheSmallerExtentAnchoredAtTheFirstCorner)
{
    struct Case { QPoint start, end, constrained; };
    const Case cases[] = {
        {{10, 10}, {40, 25}, {25, 25}},  // wider than high: x moves back
        {{40, 40}, {10, 20}, {20, 20}},  // dragged up and left
        {{0, 0}, {5, 30}, {5, 5}},       // higher than wide: y moves back
        {{20, 20}, {10, 30}, {10, 30}},  // already square
    };
    for (const Case& c : cases) {
        QPoint end = c.end;
        ConstrainToSquare(c.start, end);
        EXPECT_EQ(end, c.constrained);
        ConstrainToSquare(c.start, end);
        EXPECT_EQ(end, c.constrained) << "a second constraint changes nothing";
    }
    // A circle from (10, 10) to (40, 25) fills (10, 10)..(26, 26), both corners inside.
    QPoint end(40, 25);
    const platform::TRegion circle = ShapeRegion(wsCircle, QPoint(10, 10), end);
    EXPECT_EQ(end, QPoint(25, 25));
    EXPECT_EQ(circle.BoundingRect(), (platform::TRegionRect{10, 10, 26, 26}));
    EXPECT_TRUE(circle.Contains(18, 18));
    EXPECT_FALSE(circle.Contains(10, 10));
}

TEST(WorkshopAreas, SnapFreehandAndSizeTexts)
{
    // Ten right and four up snaps onto the row; exactly diagonal lands on the reference.
    EXPECT_EQ(SnapToAxis({50, 50}, {60, 46}), QPoint(60, 50));
    EXPECT_EQ(SnapToAxis({50, 50}, {52, 40}), QPoint(50, 40));
    EXPECT_EQ(SnapToAxis({50, 50}, {57, 43}), QPoint(50, 50));
    EXPECT_FALSE(FarEnoughForFreehand({0, 0}, {3, 3}));
    EXPECT_TRUE(FarEnoughForFreehand({0, 0}, {9, 0}));

    struct Case { int shape, w, h, unit, dpi; const char* text; };
    const Case cases[] = {
        {wsSquare, 30, 50, 0, 100, "30 x 30"},
        {wsCircle, -30, 50, 0, 100, "30 x 30"},
        {wsRectangle, 99, 49, 1, 100, "1.00 x 0.50"},
        {wsRectangle, 99, 49, 2, 254, "1.00 x 0.50"},
        {wsEllipse, 12, 7, 0, 100, "12 x 7"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShapeSizeText(c.shape, c.w, c.h, c.unit, c.dpi), QString::fromLatin1(c.text));
}

TEST(WorkshopAreas, OutlinesOfLinesAndCurves)
{
    EXPECT_TRUE(OutlineRegion({{false, {0, 0}, {0, 0}}, {false, {10, 0}, {10, 0}}}).IsEmpty());
    const platform::TRegion triangle =
        OutlineRegion({{false, {0, 0}, {0, 0}}, {false, {20, 0}, {20, 0}}, {false, {0, 20}, {0, 20}}});
    EXPECT_TRUE(triangle.Contains(3, 3));
    EXPECT_FALSE(triangle.Contains(15, 15));
    // The same outline with its last side bent outwards holds (15, 15).
    const platform::TRegion bent =
        OutlineRegion({{false, {0, 0}, {0, 0}}, {false, {20, 0}, {20, 0}}, {true, {0, 20}, {30, 30}}});
    EXPECT_TRUE(bent.Contains(15, 15));
}

TEST_F(TWorkshopFixture, TheCopyOfARectangleAndTheImagesMade)
{
    TGroupingWorkshop part;
    ASSERT_TRUE(part.MakeBitmaps(design, QRect(5, 2, 10, 4)));
    EXPECT_EQ(part.Width(), 10);
    EXPECT_EQ(part.Height(), 4);
    EXPECT_EQ(part.WorkBitmap->GetPixel(4, 0) & 0xFFFFFF, kRed);
    EXPECT_EQ(part.WorkBitmap->GetPixel(5, 3) & 0xFFFFFF, kGreen);
    EXPECT_EQ(part.OriginalBitmap->GetPixel(5, 3) & 0xFFFFFF, kGreen);
    for (TUnionBitmap* b : {part.BackupBitmap.get(), part.GroupingSourceBitmap.get()}) {
        EXPECT_EQ(b->Width, 10);
        EXPECT_EQ(b->BitsPerPixel, 24);
    }
    EXPECT_EQ(part.Shown, part.WorkBitmap.get());
    part.ShowOriginal(true);
    EXPECT_EQ(part.Shown, part.OriginalBitmap.get());
    // An 8-bit source or an empty area makes nothing.
    TUnionBitmap indexed;
    platform::RGBQUAD table[256] = {};
    ASSERT_TRUE(indexed.Create(8, 8, 8, table));
    TGroupingWorkshop none;
    EXPECT_FALSE(none.MakeBitmaps(indexed, {}));
    EXPECT_FALSE(none.MakeBitmaps(design, QRect(50, 50, 5, 5)));
    EXPECT_FALSE(none.HasBitmaps());
}

TEST_F(TWorkshopFixture, SetAdditionSubtractionAndTheirUndo)
{
    // Set: a rectangle; Addition: an ellipse beside it; Subtraction: a hole.
    w.AreaStart = {0, 0}, w.AreaEnd = {9, 9}, w.ShapeKind = wsRectangle;
    w.CloseShape(TAreaCombine::Set);
    w.RecordStep(wsSelectionStep);
    EXPECT_TRUE(Selected(9, 9));
    EXPECT_FALSE(Selected(10, 10));
    w.AreaStart = {20, 0}, w.AreaEnd = {29, 9};
    w.CloseShape(TAreaCombine::Addition);
    w.RecordStep(wsSelectionStep);
    EXPECT_TRUE(Selected(24, 4));
    EXPECT_TRUE(Selected(5, 5));
    w.AreaStart = {2, 2}, w.AreaEnd = {4, 4};
    w.CloseShape(TAreaCombine::Subtraction);
    w.RecordStep(wsSelectionStep);
    EXPECT_FALSE(Selected(3, 3));
    EXPECT_TRUE(Selected(6, 6));

    // Each undo brings the selection before the step back; pixels stay.
    EXPECT_EQ(w.UndoStack->Undo(0), wsSelectionStep);
    EXPECT_TRUE(Selected(3, 3));
    EXPECT_TRUE(Selected(24, 4));
    EXPECT_EQ(w.UndoStack->Undo(0), wsSelectionStep);
    EXPECT_FALSE(Selected(24, 4));
    EXPECT_TRUE(Selected(3, 3));
    EXPECT_EQ(w.UndoStack->Undo(0), wsSelectionStep);
    EXPECT_FALSE(w.HasSelection());
    EXPECT_EQ(At(3, 3), kRed);
    // And redo walks forward again.
    EXPECT_EQ(w.UndoStack->Redo(0), wsSelectionStep);
    EXPECT_TRUE(Selected(3, 3));
    EXPECT_FALSE(Selected(24, 4));
    EXPECT_EQ(w.UndoStack->Redo(0), wsSelectionStep);
    EXPECT_TRUE(Selected(24, 4));
}

TEST_F(TWorkshopFixture, WholeInvertAndDrop)
{
    EXPECT_FALSE(w.InvertSelection());  // nothing to invert
    w.SelectWhole();
    EXPECT_TRUE(Selected(0, 0));
    EXPECT_TRUE(Selected(39, 29));
    w.DropSelection();
    w.AreaStart = {0, 0}, w.AreaEnd = {9, 29}, w.ShapeKind = wsRectangle;
    w.CloseShape(TAreaCombine::Set);
    ASSERT_TRUE(w.InvertSelection());
    EXPECT_FALSE(Selected(5, 5));
    EXPECT_TRUE(Selected(10, 5));
    EXPECT_EQ(w.DropSelection(), QRect(10, 0, 30, 30));
    EXPECT_FALSE(w.HasSelection());
    EXPECT_TRUE(w.DropSelection().isEmpty());
}

TEST_F(TWorkshopFixture, CombinedAreasStopAtTheLimit)
{
    EXPECT_FALSE(w.CountArea(TAreaCombine::Set));
    EXPECT_EQ(w.AreaCount, 1);
    for (int i = 0; i < 997; ++i) ASSERT_FALSE(w.CountArea(TAreaCombine::Addition)) << i;
    EXPECT_TRUE(w.CountArea(TAreaCombine::Subtraction));  // the 999th area
    EXPECT_EQ(w.AreaCount, 0);
}

TEST_F(TWorkshopFixture, ColoursAreReplacedOnlyInsideTheSelection)
{
    // Red and blue become blue inside a band over the middle rows.
    w.AreaStart = {0, 10}, w.AreaEnd = {39, 19}, w.ShapeKind = wsRectangle;
    w.CloseShape(TAreaCombine::Set);
    EXPECT_EQ(w.ReplaceInSelection({kRed, kBlue}, kBlue), 10 * 10);
    EXPECT_EQ(At(5, 15), kBlue);
    EXPECT_EQ(At(35, 15), kBlue);
    EXPECT_EQ(At(20, 15), kGreen);
    EXPECT_EQ(At(5, 5), kRed);  // outside
    // One colour alone.
    EXPECT_EQ(w.ReplaceInSelection({kGreen}, kWhite), 20 * 10);
    EXPECT_EQ(At(20, 15), kWhite);
    w.DropSelection();
    EXPECT_EQ(w.ReplaceInSelection({kRed}, kWhite), 0);  // no selection: nothing
}

TEST_F(TWorkshopFixture, StepFlagsFollowThePreview)
{
    for (std::int32_t kind = 0; kind <= 6; ++kind) EXPECT_EQ(w.StepFlag(kind), 0);
    w.PreviewShown = true;
    for (std::int32_t kind : {0, 1, 3, 4}) EXPECT_EQ(w.StepFlag(kind), 0) << kind;
    for (std::int32_t kind : {2, 5, 6}) EXPECT_EQ(w.StepFlag(kind), 1) << kind;
}

} // namespace
} // namespace workshopstatetest
