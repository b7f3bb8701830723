/*
 * Checks the vector object: its defaults, deep copying, its boxes, moving, its region and its
 * window filter. Path and FourSegmentPath build the curves that most tests start from, with the
 * segment count and flag bytes kept in step with the points. The copy tests change or compare the
 * two objects afterwards to show that nothing is shared and that the target keeps its own window
 * and selection. The box tests tell Bounds, which takes in the handles, from DrawnRect, which
 * follows the curve itself.
 */
#include "image/SelvanBitmap.h"
#include "support/AllocationCap.h"
#include "vector/core/objects/VecData.h"

#include <gtest/gtest.h>

#include <cmath>

#include <climits>

namespace {

// Builds a Bezier path from anchors and handles in one row: a first anchor, then three points for
// each segment. The vector needs at least one point, because size() - 1 is unsigned and would wrap
// on an empty one.
std::unique_ptr<TVecData> Path(int window, std::vector<tagDPOINT> points) {
    auto path = std::make_unique<TVecData>(window);
    path->Kind = 1;
    // Neighbouring segments share an anchor, so 4 points give 1 segment, 7 give 2 and 13 give 4.
    path->Count = std::int32_t((points.size() - 1) / 3);
    // The flags are sized before the points are moved away, since afterwards size() no longer
    // tells the count. 13 points need 2 flag bytes.
    path->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(points.size()))), 0);
    path->Points = std::move(points);
    return path;
}

// Point i lies at (i, 2i), so a test can tell a point's index from its x: Points[3].x is 3.
std::unique_ptr<TVecData> FourSegmentPath(int window) {
    std::vector<tagDPOINT> points;
    for (int i = 0; i < 13; ++i) points.push_back({double(i), double(2 * i)});
    return Path(window, points);
}

} // namespace

TEST(VecData, NewObjectDefaults) {
    TVecData o(7);
    EXPECT_EQ(o.WindowNumber, 7);
    EXPECT_TRUE(o.Antialias);
    EXPECT_EQ(o.FillColor, 0xFFFFFFu);
    EXPECT_EQ(o.PenColor, 0u);
    EXPECT_EQ(o.PenWidth, 0.0);
    EXPECT_EQ(o.PatternScaleX, 100);
    EXPECT_EQ(o.PatternScaleY, 100);
    EXPECT_EQ(o.MotiveProportion, 1.0);
    EXPECT_FALSE(o.StartCap);
    EXPECT_TRUE(o.Points.empty());
    EXPECT_FALSE(o.Children);
    EXPECT_EQ(o.GetArrowType(0), 0);
    EXPECT_EQ(o.GetArrowType(1), 0);
}

TEST(VecData, StartArrowTypeOwnsTheCap) {
    TVecData o(0);
    // The end type is set first, while there is no cap yet, so a cap made by the wrong end would
    // show up here.
    o.SetArrowType(1, 1);
    EXPECT_FALSE(o.StartCap) << "the end type never makes a cap";
    o.SetArrowType(0, 2);
    ASSERT_TRUE(o.StartCap);
    EXPECT_EQ(*o.StartCap, TArrowCap());
    o.StartCap->Width = 9.0;
    // The address is kept to tell a cap that stayed from a new one with equal values. The changed
    // width proves the same for the contents.
    const TArrowCap* cap = o.StartCap.get();
    o.SetArrowType(0, 1);
    EXPECT_EQ(o.StartCap.get(), cap) << "an existing cap stays";
    EXPECT_EQ(o.StartCap->Width, 9.0);
    // A type the program does not know is none, at either end.
    o.SetArrowType(0, 3);
    EXPECT_FALSE(o.StartCap);
    EXPECT_EQ(o.GetArrowType(0), 0);
    o.SetArrowType(1, -1);
    EXPECT_EQ(o.GetArrowType(1), 0);
}

TEST(VecData, CopyOfAPathIsIndependentAndKeepsTheTargetsOwnState) {
    auto source = FourSegmentPath(1);
    source->SetArrowType(0, 1);
    source->StartCap->Height = 8.0;
    source->GroupNumber = 30005;
    source->Gradient = true;
    source->GradientCount = 2;
    source->GradientColors = {0x0000FF, 0x00FF00};
    source->StyleParts.Add(250);
    TVecData target(4);
    // Selection and window number belong to the target. Both differ from the source here, so a
    // copy that carried them over would fail.
    target.Selected = true;
    ASSERT_TRUE(target.Copy(*source));
    EXPECT_EQ(target.WindowNumber, 4);
    EXPECT_TRUE(target.Selected);
    ASSERT_EQ(target.Points.size(), 13u);
    EXPECT_EQ(target.PointFlags.size(), 2u);
    ASSERT_TRUE(target.StartCap);
    EXPECT_NE(target.StartCap.get(), source->StartCap.get());
    EXPECT_EQ(target.StartCap->Height, 8.0);
    EXPECT_EQ(target.GroupNumber, 30005);
    EXPECT_EQ(target.GradientColors, source->GradientColors);
    EXPECT_TRUE(target.StyleParts.Contains(250));
    // Writing to the copy after all comparisons shows that the two point arrays are separate; the
    // source still has x = 3 at index 3.
    target.Points[3].x = 99.0;
    EXPECT_EQ(source->Points[3].x, 3.0);
}

TEST(VecData, CopyOfAMotiveStampsItsChildrenAndAPlainCopyDropsThem) {
    auto motive = FourSegmentPath(1);
    motive->IsMotive = true;
    motive->MotiveMode = 2;
    motive->MotiveGap = 4.5;
    motive->Children = std::make_unique<TVecDataList>();
    auto inner = FourSegmentPath(1);
    // A second level of children makes the copy go down the whole tree: the window number 9 must
    // reach the grandchild, not just the direct child.
    inner->Children = std::make_unique<TVecDataList>();
    inner->Children->push_back(FourSegmentPath(1));
    motive->Children->push_back(std::move(inner));
    TVecData target(9);
    ASSERT_TRUE(target.Copy(*motive));
    ASSERT_TRUE(target.Children);
    ASSERT_EQ(target.Children->size(), 1u);
    const TVecData& child = *target.Children->front();
    EXPECT_EQ(child.WindowNumber, 9);
    ASSERT_TRUE(child.Children);
    EXPECT_EQ(child.Children->front()->WindowNumber, 9);
    EXPECT_TRUE(target.IsMotive);
    EXPECT_EQ(target.MotiveGap, 4.5);
    // Copying a plain path over the motif removes the children only.
    ASSERT_TRUE(target.Copy(*FourSegmentPath(2)));
    EXPECT_FALSE(target.Children);
    EXPECT_TRUE(target.IsMotive);
    EXPECT_EQ(target.MotiveMode, 2);
}

TEST(VecData, CopyOfATextOnAPathGivesTheCopyItsOwnPath) {
    auto path = FourSegmentPath(1);
    TVecData text(1);
    text.Kind = 5;
    text.Points.assign(5, {1.0, 2.0});
    text.PointFlags.assign(1, 0);
    text.Lines = std::make_unique<TWordList>();
    auto line = std::make_unique<TLineTextBox>();
    line->Height = 12;
    auto word = std::make_unique<TWordData>();
    word->Selected = true;
    word->Char[0] = u'A';
    line->Items.push_back(std::move(word));
    text.Lines->AddLine(std::move(line));
    text.Lines->Path = path.get();
    // Text and path point at each other with plain pointers, and both are owned by this test. The
    // copy has to rebuild the pair in both directions, or its path would still name the source
    // text.
    path->TextLink = &text;
    text.Angle = 30.0;
    text.CentreX = 5;

    TVecData copy(2);
    ASSERT_TRUE(copy.Copy(text));
    ASSERT_TRUE(copy.Lines);
    ASSERT_TRUE(copy.Lines->Path);
    EXPECT_NE(copy.Lines->Path, path.get());
    EXPECT_EQ(copy.Lines->Path->TextLink, &copy);
    EXPECT_EQ(copy.Lines->Path->WindowNumber, 2);
    EXPECT_EQ(copy.Lines->Path->Points, path->Points);
    EXPECT_FALSE(copy.Lines->GetWordAt(0)->Selected) << "a copied text has no selected characters";
    EXPECT_EQ(copy.Lines->GetLine(0)->Height, 12);
    EXPECT_EQ(copy.Angle, 30.0);
    EXPECT_EQ(copy.CentreX, 5);
    EXPECT_EQ(copy.Points.size(), 5u);
    // A list that keeps the copy takes its path.
    auto taken = copy.Lines->TakeCopiedPath();
    EXPECT_EQ(taken.get(), copy.Lines->Path);
}

TEST(VecData, CopyOfAPatternFillClonesItsBitmaps) {
    auto source = FourSegmentPath(1);
    source->PatternFill = true;
    source->PatternImage = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(source->PatternImage->Create(3, 2, 24, nullptr));
    // One marked byte in the second row shows that the pixels were copied, not just the size. A
    // row of 3 pixels at 24 bits has 9 bytes of colour, so index 2 is inside it.
    source->PatternImage->Handle.Row(1)[2] = 0x7F;
    TVecData target(1);
    ASSERT_TRUE(target.Copy(*source));
    ASSERT_TRUE(target.PatternImage);
    EXPECT_NE(target.PatternImage.get(), source->PatternImage.get());
    EXPECT_EQ(target.PatternImage->Handle.Row(1)[2], 0x7F);
    EXPECT_FALSE(target.PatternWork);
}

// A copy that cannot get its memory changes neither object.
TEST(VecData, CopyWithoutMemoryLeavesBothObjectsAsTheyWere) {
    // 600001 points of two doubles each take at least 9.6 million bytes, far beyond the 1 << 20
    // set as the limit below, while the small target is built before the limit applies.
    std::vector<tagDPOINT> big(3 * 200000 + 1, tagDPOINT{1.0, 1.0});
    auto source = Path(1, big);
    auto target = FourSegmentPath(3);
    target->PenWidth = 2.5;
    target->SetArrowType(0, 1);
    const TArrowCap* cap = target->StartCap.get();
    {
        // The limit lives in its own block, so that the checks after it can allocate freely again.
        testsupport::TAllocationCap limit(1 << 20);
        EXPECT_FALSE(target->Copy(*source));
    }
    EXPECT_EQ(target->Points.size(), 13u);
    EXPECT_EQ(target->Count, 4);
    EXPECT_EQ(target->PenWidth, 2.5);
    // The same address means that the target's old cap was never released, not that an equal one
    // was put back.
    EXPECT_EQ(target->StartCap.get(), cap);
    EXPECT_EQ(source->Points.size(), big.size());
}

TEST(VecData, BoundsOfAPathTextAndMotive) {
    auto path = Path(0, {{10.7, 20.2}, {30.9, 5.5}, {25.0, 8.0}, {12.0, 30.2}});
    path->CalcBoundRect();
    // The box covers all four points, handles included, with fractions cut off: x runs from 10.7
    // to 30.9 and becomes 10 to 30, y from 5.5 to 30.2 becomes 5 to 30. Both 30.9 and 5.5 come
    // from a handle.
    EXPECT_EQ(path->Bounds, (TVecRect{10, 5, 30, 30}));

    path->Children = std::make_unique<TVecDataList>();
    path->MotiveWidth = 40.0;
    path->MotiveHeight = 25.0;
    path->CalcBoundRect();
    // With children present the box grows on all four sides by the larger motif side, here 40: 10
    // - 40 = -30, 5 - 40 = -35 and 30 + 40 = 70.
    EXPECT_EQ(path->Bounds, (TVecRect{-30, -35, 70, 70}));
    // Sides read from a file below none or not a number (found by the
    // combination file's fuzz target: a side of -3e9 was negated as int32).
    for (const double side : {-3.0e9, -5.0, std::nan("")}) {
        // A side that is negative or not a number must add nothing, so the box is again that of
        // the bare points.
        path->MotiveWidth = path->MotiveHeight = side;
        path->CalcBoundRect();
        EXPECT_EQ(path->Bounds, (TVecRect{10, 5, 30, 30})) << side;
    }

    // A path carrying a text grows by three times the text's first line height.
    auto plain = Path(0, {{10.7, 20.2}, {30.9, 5.5}, {25.0, 8.0}, {12.0, 30.2}});
    TVecData text(0);
    text.Kind = 5;
    text.Lines = std::make_unique<TWordList>();
    auto line = std::make_unique<TLineTextBox>();
    line->Height = 4;
    text.Lines->AddLine(std::move(line));
    plain->TextLink = &text;
    plain->CalcBoundRect();
    // The line height of 4 gives a margin of 12: 10 - 12 = -2, 5 - 12 = -7 and 30 + 12 = 42.
    EXPECT_EQ(plain->Bounds, (TVecRect{-2, -7, 42, 42}));

    TVecData shape(0);
    shape.Kind = 3;
    shape.CalcBoundRect();
    // Without points the box comes out inverted, with left and top above right and bottom, and not
    // as an empty box at the origin. Code that reads Bounds has to expect this.
    EXPECT_EQ(shape.Bounds, (TVecRect{INT_MAX, INT_MAX, 0, 0}));
}

// The box of what a path draws, against the curve walked in fine steps:
// handles pulled past the curve in every way reach no further than the
// curve does, the box is whole pixels outward (and so moves with the path
// anywhere, left of and above the origin too), a motif grows by its copies
// as its bounds do; rectangles, ellipses, texts and objects without points
// keep their box in order.
TEST(VecData, TheDrawnBoxIsTheCurvesNotTheHandles) {
    const std::vector<std::vector<tagDPOINT>> curves = {
        {{0, 0}, {30, -400}, {70, 400}, {100, 0}},                         // an S, handles far up and down
        {{0, 100}, {0, 0}, {100, 0}, {100, 100}},                          // an arch
        {{0, 0}, {500, 0}, {-400, 0}, {100, 0}},                           // handles along the chord, past both ends
        {{10, 10}, {10, 10}, {90, 40}, {90, 40}},                          // straight, handles on the anchors
        {{0, 0}, {200, 200}, {-100, 200}, {100, 0}},                       // a loop
        {{0, 0}, {1e-9, 50}, {2e-9, 50}, {3e-9, 0}},                       // nearly no square term
        {{5.5, 7.25}, {300, 9}, {-200, 11}, {5.5, 7.25}, {5.5, 7.25}, {-50, -80}, {40, 90}},  // two segments
    };
    for (const auto& points : curves)
        for (const double shift : {0.0, -1000.0, 70000.0, -1000.25}) {
            std::vector<tagDPOINT> moved;
            for (const tagDPOINT& p : points) moved.push_back({p.x + shift, p.y + shift});
            const auto path = Path(0, moved);
            // The limits start at opposite extremes, so the first sample replaces all four.
            double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
            // Steps of 3 make the last anchor of one segment the first of the next. Seven points
            // give k = 0 and k = 3; the check on k + 3 keeps the four reads inside the vector.
            for (std::size_t k = 0; k + 3 < moved.size(); k += 3)
                for (int i = 0; i <= 20000; ++i) {
                    const double t = i / 20000.0, u = 1 - t;
                    // The cubic Bernstein weights add up to 1, for example 1/8, 3/8, 3/8 and 1/8
                    // at t = 0.5. They are written out here so that the expected box does not
                    // depend on the code under test.
                    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
                    double x = 0, y = 0;
                    for (int j = 0; j < 4; ++j) {
                        x += w[j] * moved[k + std::size_t(j)].x;
                        y += w[j] * moved[k + std::size_t(j)].y;
                    }
                    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
                }
            const TVecRect drawn = path->DrawnRect();
            const TVecRect expected{int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)),
                                    int(std::ceil(bottom))};
            // The walk may fall a hair short of a turning point.
            for (const auto& [got, want] : {std::pair{drawn.left, expected.left}, {drawn.top, expected.top},
                                           {drawn.right, expected.right}, {drawn.bottom, expected.bottom}})
                EXPECT_NEAR(got, want, 1) << points[1].x << ", " << points[1].y << " moved by " << shift;
            // The box moves with the path by whole pixels.
            const TVecRect at = Path(0, points)->DrawnRect();
            const int by = int(std::floor(shift));
            // An exact match is asked for just with whole shifts. By -1000.25 the edges can cross
            // a pixel border, so rounding outward may move them by different amounts, and there
            // the walked curve alone is the measure.
            if (shift == std::floor(shift)) {
                EXPECT_EQ(drawn, (TVecRect{at.left + by, at.top + by, at.right + by, at.bottom + by}));
            }
        }

    auto motif = Path(0, {{0, 0}, {30, -400}, {70, 400}, {100, 0}});
    motif->Children = std::make_unique<TVecDataList>();
    motif->MotiveWidth = 40.0;
    motif->MotiveHeight = 25.0;
    // Passing false leaves out the motif's margin, which gives the plain curve box to measure the
    // growth against. The margin is the larger side, 40, on all four edges.
    const TVecRect curve = motif->DrawnRect(false), grown = motif->DrawnRect();
    EXPECT_EQ(grown, (TVecRect{curve.left - 40, curve.top - 40, curve.right + 40, curve.bottom + 40}));

    for (const std::int8_t kind : {2, 3, 4}) {
        TVecData shape(0);
        shape.Kind = kind;
        shape.Bounds = {60, 30, 20, 10};
        // The point lies far outside the box to show that these kinds ignore their points and
        // return Bounds with its sides put in order: 60, 30, 20, 10 becomes 20, 10, 60, 30.
        shape.Points = {{500, 500}};
        EXPECT_EQ(shape.DrawnRect(), (TVecRect{20, 10, 60, 30})) << int(kind);
    }
    TVecData bare(0);
    bare.Bounds = {8, 9, 2, 3};
    EXPECT_EQ(bare.DrawnRect(), (TVecRect{2, 3, 8, 9})) << "a path without points";
}

// The joint box of a list: an arch by its curve (its handles reach up to y
// 0, the curve tops out at 25), a stored rectangle by its box turned about,
// the window filter, and none for nothing.
TEST(VecData, TheDrawnExtentJoinsWhatAWindowsObjectsDraw) {
    TVecDataList objects;
    objects.push_back(Path(0, {{0, 100}, {0, 0}, {100, 0}, {100, 100}}));
    const std::optional<TVecRect> arch = DrawnExtent(objects, 0);
    ASSERT_TRUE(arch);
    // At t = 0.5 the handles at y 0 add nothing and the two anchors weigh 1/8 each, so the top is
    // (100 + 100) / 8 = 25.
    EXPECT_EQ(*arch, (TVecRect{0, 25, 100, 100}));

    // A flat line at y 10 has a box without height. It still has to count in the joint box, where
    // it supplies the top edge and both sides, while the rectangle supplies the bottom at 140.
    objects.push_back(Path(1, {{200, 10}, {200, 10}, {300, 10}, {300, 10}}));
    auto rectangle = std::make_unique<TVecData>(1);
    rectangle->Kind = 2;
    rectangle->Bounds = {260, 140, 220, 120};
    objects.push_back(std::move(rectangle));
    EXPECT_EQ(DrawnExtent(objects, 0), arch) << "another window's objects counted";
    EXPECT_EQ(DrawnExtent(objects, 1), (TVecRect{200, 10, 300, 140}));
    // Without a window number the objects of both windows are joined: the left edge 0 comes from
    // the arch and the right edge 300 from the line.
    EXPECT_EQ(DrawnExtent(objects), (TVecRect{0, 10, 300, 140}));
    EXPECT_EQ(DrawnExtent(objects, 2), std::nullopt);
    EXPECT_EQ(DrawnExtent({}), std::nullopt);
}

TEST(VecData, MoveRoundsTheRectangleAndShiftsThePoints) {
    struct Case {
        int left;
        double dx;
        int expected;
    };
    // The expected values fit adding a half and cutting towards zero: 10.6 gives 11 and 9.4 gives
    // 9, but -3.6 becomes -3.1 and then -3, where rounding to the nearest would give -4. The
    // points are moved by the exact distance.
    for (const Case c : {Case{10, 0.4, 10}, Case{10, 0.6, 11}, Case{10, -0.6, 9}, Case{-3, -0.6, -3}}) {
        auto path = Path(0, {{1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}, {4.0, 4.0}});
        path->Bounds = {c.left, 0, 20, 20};
        path->Move(c.dx, 0.0);
        EXPECT_EQ(path->Bounds.left, c.expected) << c.left << " by " << c.dx;
        EXPECT_DOUBLE_EQ(path->Points[3].x, 4.0 + c.dx);
    }
    TVecData box(0);
    box.Kind = 5;
    box.Points.assign(5, {0.0, 0.0});
    box.BoxLeft = 3;
    box.CentreY = 7;
    box.Move(1.6, -2.2);
    // The whole-number fields of a text box round as well, 3 + 1.6 = 4.6 to 5 and 7 - 2.2 = 4.8 to
    // 5, while its points keep their fractions.
    EXPECT_EQ(box.BoxLeft, 5);
    EXPECT_EQ(box.CentreY, 5);
    EXPECT_DOUBLE_EQ(box.Points[4].y, -2.2);
}

TEST(VecData, PathRegionIsTheFilledOutline) {
    // A closed square as four straight cubic segments.
    auto square = Path(0, {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {10, 10},
                           {0, 10}, {0, 10}, {0, 10}, {0, 0}, {0.7, 0.2}});
    square->Closed = true;
    const platform::TRegion region = square->GetPathRegion();
    EXPECT_TRUE(region.Contains(5, 5));
    EXPECT_FALSE(region.Contains(12, 5));
    // The outline ends at (0.7, 0.2), less than a pixel from its start, and the region must still
    // be the exact 10 by 10 square.
    EXPECT_EQ(region.BoundingRect(), (platform::TRegionRect{0, 0, 10, 10}));
    TVecData text(0);
    text.Kind = 4;
    EXPECT_TRUE(text.GetPathRegion().IsEmpty());
}

TEST(VecData, BelongsToItsOwnWindowOnly) {
    TVecData o(3);
    EXPECT_TRUE(o.BelongsTo(3));
    EXPECT_FALSE(o.BelongsTo(4));
    o.SetWindowNumber(4);
    EXPECT_TRUE(o.BelongsTo(4));
    EXPECT_EQ(o.GetWindowNumber(), 4);
}

// The source of a copy may be something the target owns and drops by the copy.
TEST(VecData, CopyFromItsOwnChildReadsTheChildBeforeDroppingIt) {
    auto motive = FourSegmentPath(1);
    motive->IsMotive = true;
    motive->Children = std::make_unique<TVecDataList>();
    auto child = Path(1, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    child->PenWidth = 6.5;
    child->Children = std::make_unique<TVecDataList>();
    child->MotiveGap = 2.0;
    motive->Children->push_back(std::move(child));
    // The source lives in the list that this copy replaces. Its fields and children must be read
    // before the old list goes, or the copy would read freed memory.
    ASSERT_TRUE(motive->Copy(*motive->Children->front()));
    EXPECT_EQ(motive->PenWidth, 6.5);
    EXPECT_EQ(motive->Points.size(), 4u);
    EXPECT_EQ(motive->MotiveGap, 2.0);
    ASSERT_TRUE(motive->Children);
    // The child had a list of its own with nothing in it, and the copy keeps that as an empty
    // list, not as none.
    EXPECT_TRUE(motive->Children->empty());
}
