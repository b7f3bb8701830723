// Paths for typed text: the free line's glyph places, the arc's angles at
// the centre (kept defined for every input), the height fit, the curve's
// segments and its measures along the polyline.
#include "TextCanvasStub.h"

#include "tools/text/core/TextPaths.h"
#include "tools/text/core/TextPreview.h"

#include <gtest/gtest.h>

#include <cmath>


TEST(FreeLine, GlyphsFollowTheLineAtTheirAdvancePlusTheInterval) {
    const TGlyphRenderer renderer(TestFont(24));
    struct TCase {
        const char* name;
        QPoint start, end;
        bool axis;
        double angle;
        QPoint direction;  // of the second glyph's pen from the first, y down
    } cases[] = {
        {"oblique to the right", {20, 100}, {180, 100}, false, 0, {1, 0}},
        {"straight shape, downward", {100, 20}, {100, 180}, true, 3 * M_PI / 2, {0, 1}},
        {"straight shape, equal points run upward", {100, 180}, {100, 180}, true, M_PI / 2, {0, -1}},
        {"oblique, equal points run to the right", {20, 100}, {20, 100}, false, 0, {1, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGlyphList list = FreshGlyphListOf("AB");
        TMemoryTextCanvas canvas(200, 200);
        ASSERT_EQ(WriteFreeLine(list, c.start, c.end, c.axis, 5, 3, renderer, canvas), 0u);
        ASSERT_TRUE(list[0].Rendered && list[1].Rendered);
        EXPECT_EQ(list[0].Color, 3u);
        const int along = GlyphAdvance(list[0]) + 5;
        const QPoint second = c.start + c.direction * along;
        TMemoryTextCanvas expected(200, 200);
        for (const auto& [ch, pen] : {std::pair{'A', c.start}, std::pair{'B', second}}) {
            TTextGlyph g;
            g.Code = ch;
            g.Color = 3;
            ASSERT_TRUE(renderer.Render(g, c.angle));
            WriteGlyph(expected, g, pen.x() + g.Metrics.OriginX, pen.y() - g.Metrics.OriginY);
        }
        EXPECT_EQ(canvas.Pixels, expected.Pixels);
    }
}

TEST(FreeArc, AnglesAtTheCentreAreDefinedForEveryPoint) {
    const QPoint centre(0, 0), start(10, 0);
    struct TCase {
        QPoint p;
        double angle, sweep;
    } cases[] = {{{0, 10}, M_PI / 2, M_PI / 2},      // below on the image: a quarter clockwise
                 {{0, -10}, M_PI / 2, 3 * M_PI / 2}, // above: three quarters
                 {{-10, 0}, M_PI, M_PI},
                 {{20, 0}, 0, 0},
                 {{0, 0}, 0, 0}};                    // on the centre
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.p.x() * 1000 + c.p.y());
        EXPECT_NEAR(CentreAngle(start, centre, c.p).value(), c.angle, 1e-9);
        EXPECT_NEAR(ClockwiseSweep(start, centre, c.p).value(), c.sweep, 1e-9);
    }
    // Start left of the centre, and straight above it.
    EXPECT_NEAR(ClockwiseSweep({-10, 0}, centre, {0, -10}).value(), M_PI / 2, 1e-9);
    EXPECT_NEAR(ClockwiseSweep({0, -10}, centre, {10, 0}).value(), M_PI / 2, 1e-9);
    EXPECT_NEAR(ClockwiseSweep({0, 10}, centre, {10, 0}).value(), 3 * M_PI / 2, 1e-9);
    // On the start's ray the cosine's quotient rounds to just past 1: still an angle.
    const std::optional<double> along = CentreAngle({5, 5}, centre, {2, 2});
    ASSERT_TRUE(along);
    EXPECT_EQ(*along, 0.0);
    // No circle: the start on the centre.
    EXPECT_FALSE(CentreAngle(centre, centre, {5, 5}));
    EXPECT_FALSE(ClockwiseSweep(centre, centre, {5, 5}));
}

TEST(FreeArc, TextRunsClockwiseFromTheStartAndStopsBeforeATurn) {
    const TGlyphRenderer renderer(TestFont(20));
    TMemoryTextCanvas canvas(300, 300);
    TGlyphList list = FreshGlyphListOf(QString(60, QChar('O')));
    ASSERT_EQ(WriteFreeArc(list, {200, 150}, {150, 150}, 0, 4, renderer, canvas), 0u);
    // The first glyph's pen point is the start; the pixels hug the circle of radius 50.
    int inside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (canvas.At(x, y) == 4) {
                const double d = std::hypot(x - 150.0, y - 150.0);
                inside += d > 45 && d < 50 + renderer.Height();
                EXPECT_LT(d, 55 + renderer.Height());
            }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(list.size(), 60u);  // every character stays in the list
    // A radius of 0 writes nothing.
    TMemoryTextCanvas none(50, 50);
    TGlyphList one = FreshGlyphListOf("O");
    EXPECT_EQ(WriteFreeArc(one, {20, 20}, {20, 20}, 0, 4, renderer, none), 0u);
    EXPECT_EQ(none.Count(4), 0);
}

TEST(FreeText, HeightFitComesNearestTheWidth) {
    struct TCase {
        int width;
        int perHundred;  // the text's width at height 100
        int expected;
    } cases[] = {{300, 300, 100}, {101, 350, 29}, {1000, 50, 2000}, {0, 300, 1}, {7, 300, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.width);
        const int h = FitTextHeight(c.width, [&](int height) { return height * c.perHundred / 100; });
        EXPECT_EQ(h, c.expected);
    }
}

TEST(Curve, SegmentsAreStraightOrTwoHalfParabolas) {
    std::vector<QPoint> points;
    AddCurveSegment(points, {0, 0}, {10, 0}, {5, 0});  // in line
    EXPECT_EQ(points, (std::vector<QPoint>{{0, 0}, {10, 0}}));
    points.clear();
    AddCurveSegment(points, {0, 0}, {0, 0}, {0, 0});
    EXPECT_TRUE(points.empty());
    AddCurveSegment(points, {0, 0}, {100, 0}, {50, -40});
    ASSERT_EQ(points.size(), 40u);
    EXPECT_EQ(points.front(), QPoint(0, 0));
    EXPECT_EQ(points.back(), QPoint(100, 0));
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GE(points[i].x(), points[i - 1].x()) << i;  // the bend's axis is vertical here
        EXPECT_GE(points[i].y(), -40);
        EXPECT_LE(points[i].y(), 0);
    }
    // Symmetric bend: the halves mirror about x = 50.
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_NEAR(points[i].x() + points[39 - i].x(), 100, 2) << i;
    // Chained segments repeat the joint point.
    AddCurveSegment(points, {100, 0}, {200, 0}, {150, 40});
    EXPECT_EQ(points.size(), 80u);
    EXPECT_EQ(points[39], points[40]);
}

TEST(Curve, PointsAndDirectionsAlongThePolyline) {
    const std::vector<QPoint> l{{0, 0}, {10, 0}, {10, 10}};
    EXPECT_DOUBLE_EQ(PolylineLength(l), 20);
    EXPECT_EQ(PolylinePoint(l, 5), QPoint(5, 0));
    EXPECT_EQ(PolylinePoint(l, 15), QPoint(10, 5));
    EXPECT_EQ(PolylinePoint(l, 25), QPoint(10, 15));  // beyond the end, on the last piece's line
    EXPECT_NEAR(PolylineAngle(l, 0), 0, 1e-12);
    EXPECT_NEAR(PolylineAngle(l, 12), 3 * M_PI / 2, 1e-12);  // downward on the image
    // A repeated first point: the search passes the empty piece.
    const std::vector<QPoint> joint{{0, 0}, {0, 0}, {10, 0}};
    EXPECT_EQ(PolylinePoint(joint, 0), QPoint(0, 0));
    EXPECT_EQ(PolylinePoint(joint, 5), QPoint(5, 0));
    EXPECT_EQ(PolylinePoint({{3, 4}}, 7), QPoint(3, 4));
    EXPECT_DOUBLE_EQ(PolylineLength({{3, 4}}), 0);
    // How much text fits: a character counts while the sum before it is within the length.
    const auto ten = [](QChar) { return 10; };
    EXPECT_EQ(CurveFitCount(QStringLiteral("abcdef"), 2, 25, ten), 3);
    EXPECT_EQ(CurveFitCount(QStringLiteral("ab"), 2, 1000, ten), 2);
}

TEST(Curve, LettersFollowThePathAndStopAtItsEnd) {
    const TGlyphRenderer renderer(TestFont(20));
    TMemoryTextCanvas canvas(300, 100);
    const std::vector<QPoint> path{{10, 60}, {110, 60}};
    TGlyphList list = FreshGlyphListOf(QString(20, QChar('I')));
    ASSERT_EQ(WriteCurveText(list, path, 4, 6, renderer, canvas), 0u);
    const QRect box = canvas.Box(6);
    EXPECT_GE(box.left(), 10);
    EXPECT_LE(box.right(), 110 + renderer.TextWidth(QStringLiteral("I")) + 4);
    EXPECT_EQ(box.bottom(), 59);  // upright on the path's row
    EXPECT_TRUE(list.back().Rendered);  // outlined, but past the end and not written
}
