// The editor's views: objects brought in, the fitted mapping, handle picks,
// the trait points of the guides.
#include "style/core/StyleGarments.h"
#include "style/core/StyleViews.h"
#include "image/SelvanBitmap.h"

#include <gtest/gtest.h>

using namespace styleviews;

namespace {
std::unique_ptr<TVecData> Line(std::int32_t window, double x0, double y0, double x1, double y1, bool selected,
                               std::int8_t kind = 1) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = kind;
    o->Count = 1;
    o->Points = {{x0, y0}, {x0, y0}, {x1, y1}, {x1, y1}};
    o->Selected = selected;
    return o;
}
} // namespace

TEST(StyleViews, OnlySelectedObjectsOfTheWindowComeInAndNoTexts) {
    TVecDataList design;
    design.push_back(Line(3, 0, 0, 10, 10, true));
    design.push_back(Line(3, 0, 0, 5, 5, false));
    design.push_back(Line(4, 0, 0, 5, 5, true));       // another window's
    design.push_back(Line(3, 0, 0, 5, 5, true, 5));    // a text box
    TVecDataList view;
    view.push_back(Line(1, 0, 0, 1, 1, false));        // what was there goes
    const TViewCopy copied = CopySelected(design, 3, 1, view);
    EXPECT_EQ(copied.count, 1);
    EXPECT_TRUE(copied.leftOut);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0]->WindowNumber, 1);
    EXPECT_FALSE(view[0]->Selected);
    EXPECT_EQ(view[0]->Points[2].x, 10);
}

namespace {
std::unique_ptr<TVecData> Filled(std::unique_ptr<TVecData> o, bool pattern, bool gradient) {
    if (pattern) {
        o->PatternFill = true;
        o->PatternAngle = 30;
        o->PatternX = 4;
        o->PatternY = 6;
        o->PatternImage = std::make_unique<TSelvanBitmap>();
        o->PatternImage->Create(8, 8, 24, nullptr);
    }
    if (gradient) {
        o->Gradient = true;
        o->GradientKind = 3;
        o->GradientAngle = 45;
        o->GradientCount = 2;
        o->GradientColors = {0x0000FF, 0xFF0000};
    }
    return o;
}
std::unique_ptr<TVecData> Motif(std::unique_ptr<TVecData> child, std::unique_ptr<TVecData> second = nullptr) {
    auto motif = Line(3, 0, 50, 90, 50, true);
    motif->IsMotive = true;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(std::move(child));
    if (second) motif->Children->push_back(std::move(second));
    return motif;
}
bool HasFill(const TVecData& o) {
    return o.PatternFill || o.PatternImage || o.PatternAngle || o.PatternX || o.PatternY || o.Gradient ||
           o.GradientCount || !o.GradientColors.empty() || o.GradientKind || o.GradientAngle;
}
} // namespace

// What carries a text stays out, and the user is told; what comes in has
// no pattern or gradient fill, nor have its motif's children, while the
// design's objects keep theirs.
TEST(StyleViews, TextsStayOutAndTheCopiesComeWithoutFills) {
    TVecDataList design;
    design.push_back(Line(3, 0, 0, 10, 10, true));                                  // in
    design.push_back(Line(3, 0, 0, 5, 5, true, 4));                                 // a one-line text
    auto carrier = Line(3, 0, 20, 40, 20, true);                                    // a path a text runs along
    carrier->TextLink = design[1].get();
    design.push_back(std::move(carrier));
    design.push_back(Motif(Line(0, 0, 0, 5, 5, false, 5)));                         // a motif with a text box
    auto childCarrier = Line(0, 0, 0, 9, 0, false);
    childCarrier->TextLink = design[1].get();
    design.push_back(Motif(std::move(childCarrier)));                               // ... with a text's path
    design.push_back(Filled(Line(3, 0, 0, 20, 20, true), true, false));             // in, without the pattern
    design.push_back(Filled(Line(3, 0, 0, 30, 30, true), false, true));             // in, without the gradient
    design.push_back(Motif(Filled(Line(0, 0, 0, 4, 4, false), true, false),
                           Filled(Line(0, 0, 0, 6, 6, false), false, true)));       // in, its children bare
    TVecDataList view;
    const TViewCopy copied = CopySelected(design, 3, 0, view);
    EXPECT_TRUE(copied.leftOut);
    ASSERT_EQ(copied.count, 4);
    ASSERT_EQ(view.size(), 4u);
    const double ends[] = {10, 20, 30, 90};
    for (std::size_t i = 0; i < view.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view[i]->Points[2].x, ends[i]);
        EXPECT_FALSE(HasFill(*view[i]));
    }
    ASSERT_TRUE(view[3]->Children && view[3]->Children->size() == 2u);
    for (const auto& child : *view[3]->Children) EXPECT_FALSE(HasFill(*child));
    EXPECT_TRUE(design[5]->PatternFill && design[5]->PatternImage);
    EXPECT_TRUE(design[6]->Gradient && design[6]->GradientColors.size() == 2u);
    EXPECT_TRUE((*design[7]->Children)[0]->PatternFill);

    // Nothing to leave out: nothing to tell.
    design.erase(design.begin() + 1, design.begin() + 5);
    EXPECT_FALSE(CopySelected(design, 3, 0, view).leftOut);
    EXPECT_EQ(view.size(), 4u);
}

TEST(StyleViews, TheMappingFitsAndNeverDropsToZero) {
    TVecDataList objects;
    objects.push_back(Line(0, 100, 50, 300, 150, false));
    const TViewMapping m = FitMapping(objects, QSize(220, 220));
    EXPECT_DOUBLE_EQ(m.scale, 1.0);  // 200 wide into 200 beside the margins
    const QPointF corner = m.ToView(QPointF(100, 50));
    EXPECT_NEAR(corner.x(), 10, 1);
    EXPECT_NEAR(m.ToView(QPointF(300, 150)).x(), 210, 1);
    // Nothing to fit: an empty side, a vertical line, a view too small.
    TVecDataList none, vertical;
    vertical.push_back(Line(0, 5, 0, 5, 100, false));
    EXPECT_GT(FitMapping(none, QSize(300, 300)).scale, 0);
    EXPECT_GT(FitMapping(vertical, QSize(300, 300)).scale, 0);
    EXPECT_GT(FitMapping(objects, QSize(0, 0)).scale, 0);
}

TEST(StyleViews, TheNearestHandleAndTheFirstOfOnesOnEachOther) {
    TVecDataList objects;
    objects.push_back(Line(0, 0, 0, 50, 0, false));
    objects.push_back(Line(0, 20, 0, 20, 40, false));
    TViewMapping m;
    auto hit = HitHandle(objects, m, QPointF(49, 1), 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, 0);
    EXPECT_EQ(hit->handle, 2);  // points 2 and 3 lie on each other
    hit = HitHandle(objects, m, QPointF(21, 38), 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, 1);
    EXPECT_FALSE(HitHandle(objects, m, QPointF(30, 20), 4));
}

// The drag cursor's test: an anchor of a selected object within the line
// width (at most 3) of the point, left and top edges in, right and bottom out.
TEST(StyleViews, AnAnchorOfASelectedObjectLiesUnderThePointer) {
    TVecDataList objects;
    objects.push_back(Line(0, 10, 10, 50, 30, true));
    objects.push_back(Line(0, 100, 100, 120, 120, false));
    objects[0]->PenWidth = 2;
    objects[1]->PenWidth = 2;
    TViewMapping m;
    struct TCase { QPointF at; bool under; };
    const TCase cases[] = {
        {{10, 10}, true},    {{50, 30}, true},    // the two anchors
        {{12, 11}, true},    {{9, 9}, true},      // within 2, the far edge in
        {{13, 10}, false},   {{8, 10}, false},    // one past on either side
        {{30, 20}, false},                        // on the line, no anchor
        {{100, 100}, false},                      // an unselected object's anchor
    };
    for (const TCase& c : cases)
        EXPECT_EQ(AnchorUnder(objects, m, c.at), c.under) << c.at.x() << "," << c.at.y();
    objects[0]->PenWidth = 0.5;  // a hairline reaches no pixel
    EXPECT_FALSE(AnchorUnder(objects, m, QPointF(10, 10)));
    objects[0]->PenWidth = 9;    // at most 3
    EXPECT_TRUE(AnchorUnder(objects, m, QPointF(13, 13)));
    EXPECT_FALSE(AnchorUnder(objects, m, QPointF(14, 10)));
    m.scale = 0;
    EXPECT_FALSE(AnchorUnder(objects, m, QPointF(10, 10)));
}

TEST(StyleViews, TheViewButtonsKeepTheOffsetWithinTheView) {
    struct TCase { int offset; double scale; int width; int left, right; };
    const TCase cases[] = {
        {100, 1.0, 300, 50, 150},
        {30, 1.0, 300, 0, 80},      // left stops at 0
        {0, 2.0, 300, 0, 100},
        {-5, 1.0, 300, 0, 45},      // a negative offset comes back to 0
        {280, 1.0, 300, 230, 300},  // right stops at width x scale
        {300, 1.0, 300, 250, 300},
        {70, 0.5, 100, 45, 50},     // past width x scale: back to it
        {10, 1.5, 100, 0, 85},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(OffsetMovedLeft(c.offset, c.scale), c.left) << c.offset << " x" << c.scale;
        EXPECT_EQ(OffsetMovedRight(c.offset, c.scale, c.width), c.right) << c.offset << " x" << c.scale;
    }
}

TEST(StyleViews, TraitPointsOfTheGuides) {
    using namespace stylegarments;
    EXPECT_EQ(TraitPoints(spTopWhole, 0).size(), 6u);
    EXPECT_EQ(TraitPoints(spTopSilhouette, 3).size(), 8u);  // raglan: the middle points too
    EXPECT_EQ(TraitPoints(spTopSleeve, 2).back().number, 23);
    EXPECT_EQ(TraitPoints(spBottomBelt, 1).front().number, 41);
    EXPECT_TRUE(TraitPoints(spNone, 0).empty());
}
