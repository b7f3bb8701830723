// The editor's views: objects brought in, the fitted mapping, handle picks,
// the trait points of the guides.
#include "style/core/StyleGarments.h"
#include "style/core/StyleViews.h"
#include "image/SelvanBitmap.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace styleviews;
using vectest::Box;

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

TEST(StyleViews, OnlySelectedObjectsOfTheWindowComeInAndNoTextBoxes) {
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
    // A hairline's room is 2 pixels: the copy starts at (2, 2).
    EXPECT_EQ(view[0]->Points[2].x, 12);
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

// What carries a text box or a text along a path stays out, and the user
// is told; single-line texts come in. What comes in has no pattern or
// gradient fill, nor have its motif's children, while the design's objects
// keep theirs.
TEST(StyleViews, TextBoxesAndTextsAlongPathsStayOutAndTheCopiesComeWithoutFills) {
    TVecDataList design;
    design.push_back(Line(3, 0, 0, 10, 10, true));                                  // in
    auto plain = Line(3, 0, 0, 0, 0, true, 4);                                      // a one-line text: in
    plain->Count = 0;
    plain->Points.clear();
    plain->Text = QStringLiteral("ab");
    plain->Bounds = {0, 0, 14, 12};
    design.push_back(std::move(plain));
    auto box = Line(3, 0, 0, 5, 5, true, 5);                                        // a text box
    TVecData* const text = box.get();
    design.push_back(std::move(box));
    auto carrier = Line(3, 0, 20, 40, 20, true);                                    // a path a text runs along
    carrier->TextLink = text;
    design.push_back(std::move(carrier));
    design.push_back(Motif(Line(0, 0, 0, 5, 5, false, 5)));                         // a motif with a text box
    auto childCarrier = Line(0, 0, 0, 9, 0, false);
    childCarrier->TextLink = text;
    design.push_back(Motif(std::move(childCarrier)));                               // ... with a text's path
    design.push_back(Motif(Line(0, 0, 0, 5, 5, false, 4)));                         // ... with a one-line text: in
    design.push_back(Filled(Line(3, 0, 0, 20, 20, true), true, false));             // in, without the pattern
    design.push_back(Filled(Line(3, 0, 0, 30, 30, true), false, true));             // in, without the gradient
    design.push_back(Motif(Filled(Line(0, 0, 0, 4, 4, false), true, false),
                           Filled(Line(0, 0, 0, 6, 6, false), false, true)));       // in, its children bare
    TVecDataList view;
    const TViewCopy copied = CopySelected(design, 3, 0, view);
    EXPECT_TRUE(copied.leftOut);
    ASSERT_EQ(copied.count, 6);
    ASSERT_EQ(view.size(), 6u);
    const std::int8_t kinds[] = {1, 4, 1, 1, 1, 1};
    const std::size_t from[] = {0, 1, 6, 7, 8, 9};
    for (std::size_t i = 0; i < view.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view[i]->Kind, kinds[i]);
        EXPECT_EQ(view[i]->Points.size(), design[from[i]]->Points.size());
        EXPECT_FALSE(HasFill(*view[i]));
    }
    EXPECT_EQ(view[1]->Text, QStringLiteral("ab"));
    ASSERT_TRUE(view[5]->Children && view[5]->Children->size() == 2u);
    for (const auto& child : *view[5]->Children) EXPECT_FALSE(HasFill(*child));
    EXPECT_TRUE(design[7]->PatternFill && design[7]->PatternImage);
    EXPECT_TRUE(design[8]->Gradient && design[8]->GradientColors.size() == 2u);
    EXPECT_TRUE((*design[9]->Children)[0]->PatternFill);

    // Nothing to leave out: nothing to tell.
    design.erase(design.begin() + 2, design.begin() + 6);
    EXPECT_FALSE(CopySelected(design, 3, 0, view).leftOut);
    EXPECT_EQ(view.size(), 6u);
}

namespace {
struct TShape {
    std::int8_t kind;  // 1 a path from (x0, y0) to (x1, y1); 2, 4 and 5 a box of those corners
    double x0, y0, x1, y1, width;
    bool selected = true;
};
std::unique_ptr<TVecData> Shape(const TShape& s) {
    auto o = Line(3, s.x0, s.y0, s.x1, s.y1, s.selected, s.kind);
    o->PenWidth = s.width;
    o->GroupNumber = 20003;
    if (s.kind == 1) {
        o->CalcBoundRect();
    } else {
        o->Points.clear();
        o->Bounds = {std::int32_t(s.x0), std::int32_t(s.y0), std::int32_t(s.x1), std::int32_t(s.y1)};
    }
    return o;
}
} // namespace

// The copies start where the box of what comes in, each object's box pushed
// out by twice its line width and a pixel (truncated), has its top-left
// corner, wherever it lies; their paths' points move with them, and they
// belong to no group. The design keeps its objects.
TEST(StyleViews, TheCopiesStartAtTheTopLeftOfTheirBoxWithRoomForTheLinesInNoGroup) {
    struct TCase {
        const char* name;
        std::vector<TShape> shapes;
        QPoint origin;  // where the copies' (0, 0) lies on the design
    };
    const TCase cases[] = {
        // (100, 50) less 2 x (1 + 1): the copy starts at (4, 4).
        {"OnePath", {{1, 100, 50, 180, 90, 1}}, {96, 46}},
        // Left from the first (100 - 4), top from the second (20 - 2 x 4).
        {"TwoPathsEachItsRoom", {{1, 100, 50, 180, 90, 1}, {1, 300, 20, 340, 60, 3}}, {96, 12}},
        // 100 - 2.5 is 97.5, truncated to 97.
        {"AWidthInQuarters", {{1, 100, 50, 180, 90, 0.25}}, {97, 47}},
        // A stored box in either order: its smaller left and top count.
        {"AStoredBoxTurnedAbout", {{2, 400, 100, 300, 0, 1}}, {296, -4}},
        {"LeftOfAndAboveTheDesign", {{1, -30, -10, 20, 5, 0}}, {-32, -12}},
        // Far out on a large design: the objects' own corner, less the room.
        {"BeyondFiftyThousand", {{1, 60000, 70000, 60010, 70010, 0}}, {59998, 69998}},
        // A single-line text comes in and takes room by its box.
        {"ASingleLineText", {{4, 5, 6, 70, 30, 0}, {1, 100, 50, 180, 90, 1}}, {3, 4}},
        // What is left out, or not selected, takes no room.
        {"LeftOutTakesNoRoom",
         {{5, 0, 0, 10, 10, 0}, {1, 0, 0, 10, 10, 0, false}, {1, 100, 50, 180, 90, 1}},
         {96, 46}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TVecDataList design, kept;
        for (const TShape& shape : c.shapes) {
            design.push_back(Shape(shape));
            kept.push_back(Shape(shape));
        }
        TVecDataList view;
        CopySelected(design, 3, 0, view);
        std::size_t next = 0;
        for (std::size_t i = 0; i < design.size(); ++i) {
            const TVecData& d = *design[i];
            // The design's object as it was.
            EXPECT_EQ(Box(d.Bounds), Box(kept[i]->Bounds));
            EXPECT_EQ(d.Points, kept[i]->Points);
            EXPECT_EQ(d.GroupNumber, 20003);
            if (!d.Selected || d.Kind == 5)
                continue;
            ASSERT_LT(next, view.size());
            const TVecData& copy = *view[next++];
            const int dx = c.origin.x(), dy = c.origin.y();
            EXPECT_EQ(Box(copy.Bounds),
                      Box({d.Bounds.left - dx, d.Bounds.top - dy, d.Bounds.right - dx, d.Bounds.bottom - dy}));
            ASSERT_EQ(copy.Points.size(), d.Points.size());
            for (std::size_t j = 0; j < d.Points.size(); ++j) {
                EXPECT_DOUBLE_EQ(copy.Points[j].x, d.Points[j].x - dx) << j;
                EXPECT_DOUBLE_EQ(copy.Points[j].y, d.Points[j].y - dy) << j;
            }
            EXPECT_EQ(copy.GroupNumber, 0);
        }
        EXPECT_EQ(next, view.size());
    }

    // A motif takes room for its copies; its parts stay where the motif's
    // own centre places them.
    TVecDataList design;
    design.push_back(Motif(Line(0, 200, 300, 210, 310, false)));
    design[0]->MotiveWidth = 12;
    design[0]->MotiveCentreX = 205;
    design[0]->MotiveCentreY = 305;
    TVecDataList view;
    CopySelected(design, 3, 0, view);
    ASSERT_EQ(view.size(), 1u);
    // The path (0, 50) to (90, 50) grown by 12, then by 2 x (0 + 1): the
    // copies' origin is (-14, 36), and the path's start lands on (14, 14).
    EXPECT_EQ(view[0]->Points[0].x, 0 - (0 - 12 - 2));
    EXPECT_EQ(view[0]->Points[0].y, 50 - (50 - 12 - 2));
    EXPECT_EQ((*view[0]->Children)[0]->Points, (*design[0]->Children)[0]->Points);
    EXPECT_EQ(view[0]->MotiveCentreX, 205);
    EXPECT_EQ(view[0]->MotiveCentreY, 305);
}

// A list shows from its corner, the top-left of its objects' boxes widened
// by twice the line width and a pixel (at most a third of the smallest
// view, whatever the width): copies brought in start there at the origin, a
// list read from a file written from the design's place starts where its
// objects lie, both map the same drawing onto the same pixels at the same
// scale, and the objects lie in the view.
TEST(StyleViews, AListShowsFromItsCornerWhereverItsObjectsLie) {
    struct TCase { const char* name; double dx, dy, width; };
    const double nan = std::numeric_limits<double>::quiet_NaN(), infinite = std::numeric_limits<double>::infinity();
    const TCase cases[] = {
        {"at the design's place", 600, 350, 2},
        {"a fraction off", 600.6, 350.4, 1},
        {"near the origin, its room past it", 1, 2, 3},
        {"a hairline far away", 5000.5, 2000, 0},
        {"past fifty thousand", 60000, 52000, 2},
        {"above and left of the design", -70000, -300, 1},
        {"a line wider than a third of the view", 600, 350, 60},
        {"a damaged, enormous width", 600, 350, 1e30},
        {"an endless width", 60000, 350, infinite},
        {"a width that is no number", 600, 350, nan},
        {"a width below 0", 600, 350, -40},
    };
    for (const TCase& c : cases) {
        TVecDataList design;
        design.push_back(Line(3, c.dx, c.dy, c.dx + 150, c.dy + 90, true));
        design.push_back(Line(3, c.dx + 40, c.dy - 10, c.dx + 20, c.dy + 400, true));
        for (auto& o : design) o->PenWidth = c.width;
        // The corner by hand: the smaller start of the two, less the room.
        const double room = std::min(((c.width > 0 ? c.width : 0) + 1) * 2, kViewSide / 3.0);
        const QPoint corner(int(std::trunc(c.dx - room)), int(std::trunc(c.dy - 10 - room)));

        TVecDataList view;
        CopySelected(design, 3, 0, view);
        const TViewMapping opened = BringInMapping(design, QSize(300, 300));
        const TViewMapping broughtIn = BringInMapping(view, QSize(300, 300));
        EXPECT_EQ(broughtIn.corner, QPoint(0, 0)) << c.name << ": copies brought in start elsewhere";
        EXPECT_EQ(opened.corner, corner) << c.name;
        EXPECT_DOUBLE_EQ(opened.scale, broughtIn.scale) << c.name;
        EXPECT_EQ(opened.offsetX, 0) << c.name;
        EXPECT_EQ(opened.offsetY, 0) << c.name;
        const tagDPOINT& a = design[0]->Points[0];
        const tagDPOINT& b = view[0]->Points[0];
        EXPECT_NEAR(opened.ToView({a.x, a.y}).x(), broughtIn.ToView({b.x, b.y}).x(), 1) << c.name;
        EXPECT_NEAR(opened.ToView({a.x, a.y}).y(), broughtIn.ToView({b.x, b.y}).y(), 1) << c.name;
        EXPECT_TRUE(QRectF(0, 0, 300, 300).contains(opened.ToView({a.x, a.y}))) << c.name << ": out of sight";
    }
    EXPECT_EQ(BringInMapping(TVecDataList(), QSize(300, 300)).corner, QPoint(0, 0)) << "an empty list";
}

// Objects brought in start at offset 0 and are shrunk to fit the view with
// 12 pixels to spare, never enlarged; the scale is computed here from the
// line's own extent with the room its corner has (two pixels each side for
// a hairline), so that the far side is framed as the near one is.
TEST(StyleViews, ObjectsBroughtInAreShrunkToTheViewAndNeverEnlarged) {
    struct TCase { const char* name; double x1, y1; QSize view; };
    const TCase cases[] = {
        {"smaller than the view", 100, 60, {300, 200}},
        {"wider than the view", 600, 60, {300, 200}},
        {"taller than the view", 100, 900, {300, 200}},
        {"larger both ways, the height ruling", 400, 900, {300, 200}},
        {"a horizontal line", 800, 4, {300, 200}},
        {"a vertical line", 4, 800, {300, 200}},
    };
    for (const TCase& c : cases) {
        TVecDataList objects;
        objects.push_back(Line(0, 4, 4, c.x1, c.y1, false));
        const TVecRect box{4, 4, std::int32_t(c.x1), std::int32_t(c.y1)};
        const double w = c.x1 - 4 + 2 * 2, h = c.y1 - 4 + 2 * 2;
        double expected = 1.0;
        if (w > 0) expected = std::min(expected, (c.view.width() - 12) / w);
        if (h > 0) expected = std::min(expected, (c.view.height() - 12) / h);
        const TViewMapping m = BringInMapping(objects, c.view);
        EXPECT_DOUBLE_EQ(m.scale, expected) << c.name << ", box " << w << " x " << h;
        EXPECT_LE(m.scale, 1.0) << c.name;
        EXPECT_GT(m.scale, 0.0) << c.name;
        EXPECT_EQ(m.offsetX, 0) << c.name;
        EXPECT_EQ(m.offsetY, 0) << c.name;
        // Shrunk: the objects' far corner lies inside the view.
        EXPECT_LE(m.ToView(QPointF(box.right, box.bottom)).x(), c.view.width()) << c.name;
        EXPECT_LE(m.ToView(QPointF(box.right, box.bottom)).y(), c.view.height()) << c.name;
    }
    EXPECT_DOUBLE_EQ(BringInMapping(TVecDataList(), QSize(300, 200)).scale, 1.0);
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
