// A path whose segments each cross the target, drawn with a wide pen: Qt's
// smoothing rasteriser takes seconds for every few hundred such segments, so
// past a cost estimate the stroke is drawn without smoothing. Ordinary paths
// stay smoothed and draw as before (VecRenderTest).
#include "support/BoundedRun.h"
#include "vector/core/render/DistanceStroke.h"
#include "vector/core/render/StrokeCost.h"
#include "vector/core/render/VecRender.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <ostream>

void PrintTo(TStrokeWay way, std::ostream* out) {
    *out << (way == TStrokeWay::Smoothed ? "smoothed" : way == TStrokeWay::Unsmoothed ? "unsmoothed" : "by distance");
}

namespace {

constexpr QRgb kPen = 0xFF0000FF;  // blue, as the pen's colour reference below

// A path of `segments` straight segments zig-zagging from side to side of a
// `size` x `size` target, each ending at another height.
std::unique_ptr<TVecData> ZigZag(int segments, double size, double penWidth) {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    o->Count = segments;
    tagDPOINT at{0, 0};
    o->Points.push_back(at);
    for (int i = 1; i <= segments; ++i) {
        const tagDPOINT to{i % 2 ? size : 0.0, (i * 37 % 101) * size / 100};
        o->Points.push_back({at.x + (to.x - at.x) / 3, at.y + (to.y - at.y) / 3});
        o->Points.push_back({at.x + 2 * (to.x - at.x) / 3, at.y + 2 * (to.y - at.y) / 3});
        o->Points.push_back(to);
        at = to;
    }
    o->PointFlags.assign(std::size_t(segments) + 1, 0);
    o->Closed = false;
    o->Fill = false;
    o->PenWidth = penWidth;
    o->PenColor = 0xFF0000;
    o->Antialias = true;
    o->CalcBoundRect();
    return o;
}

// A star of `points` spikes from the centre of a `size` target to its edge
// and back: a shape that crosses much of the view with few segments.
std::unique_ptr<TVecData> Star(int points, double size, double penWidth) {
    auto o = ZigZag(2 * points, size, penWidth);
    const double c = size / 2;
    for (int i = 0; i <= 2 * points; ++i) {
        const double a = M_PI * i / points, r = i % 2 ? c : c / 4;
        const tagDPOINT to{c + r * std::cos(a), c + r * std::sin(a)};
        if (i == 0) {
            o->Points[0] = to;
            continue;
        }
        const tagDPOINT from = o->Points[std::size_t(3 * i - 3)];
        o->Points[std::size_t(3 * i - 2)] = {from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3};
        o->Points[std::size_t(3 * i - 1)] = {from.x + 2 * (to.x - from.x) / 3, from.y + 2 * (to.y - from.y) / 3};
        o->Points[std::size_t(3 * i)] = to;
    }
    o->CalcBoundRect();
    return o;
}

// A freehand line: thousands of short segments wandering over the target.
std::unique_ptr<TVecData> Freehand(int segments, double size, double penWidth) {
    auto o = ZigZag(segments, size, penWidth);
    for (std::size_t i = 0; i < o->Points.size(); ++i) {
        const double t = double(i) / double(o->Points.size());
        o->Points[i] = {size / 2 + size / 3 * std::cos(40 * t) * t, size / 2 + size / 3 * std::sin(40 * t) * t};
    }
    o->CalcBoundRect();
    return o;
}

QImage White(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void DrawSmoothed(QImage& image, TVecData& o) {
    QPainter painter(&image);
    TVecRenderer(painter, {}, {}).Draw(o);
}

TStrokeWay WayOver(const TVecData& o, double size, bool smooth = true, QTransform world = QTransform()) {
    return ChooseStrokeWay(o, world, o.PenWidth, QRectF(0, 0, size, size), smooth);
}

TEST(WideStrokeBound, OrdinaryPathsStaySmoothedAndCrossingOnesDoNot) {
    using W = TStrokeWay;
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<TVecData>()> make;
        W smoothed, plain;  // the way on a smoothing painter and on one that is not
    };
    const TCase cases[] = {
        {"a star of twelve spikes across the view", [] { return Star(12, 1000, 20); }, W::Smoothed, W::Unsmoothed},
        {"a freehand line of 5,000 short segments", [] { return Freehand(5000, 1000, 30); }, W::Smoothed, W::Unsmoothed},
        {"a freehand line of 20,000 short segments", [] { return Freehand(20000, 1000, 3); }, W::Smoothed, W::Unsmoothed},
        {"a few lines across the view with a wide pen", [] { return ZigZag(8, 1000, 300); }, W::Smoothed, W::Unsmoothed},
        {"a hundred lines across the view", [] { return ZigZag(100, 1000, 40); }, W::Unsmoothed, W::Unsmoothed},
        {"20,000 lines across the view with a wide pen", [] { return ZigZag(20000, 1000, 300); }, W::ByDistance, W::ByDistance},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto o = c.make();
        EXPECT_EQ(WayOver(*o, 1000), c.smoothed);
        EXPECT_EQ(WayOver(*o, 1000, false), c.plain);
    }
    // Only what meets the target counts: the same lines far off it cost nothing.
    const auto far = ZigZag(20000, 1000, 300);
    EXPECT_EQ(WayOver(*far, 1000, true, QTransform::fromTranslate(5000, 0)), W::Smoothed);
}

// Past the estimate the stroke covers exactly the pixels of the same
// outline drawn unsmoothed; below it, those of the smoothed outline.
TEST(WideStrokeBound, TheStrokeIsTheSameOutlineSmoothedOrNot) {
    for (const int segments : {6, 400}) {
        SCOPED_TRACE(segments);
        auto o = ZigZag(segments, 200, 30);
        o->Round = segments > 10;
        QImage drawn = White(200);
        DrawSmoothed(drawn, *o);
        QImage want = White(200);
        {
            QPainter painter(&want);
            painter.setRenderHint(QPainter::Antialiasing, WayOver(*o, 200) == TStrokeWay::Smoothed);
            QPen pen(QColor(kPen), 30, Qt::SolidLine, o->Round ? Qt::RoundCap : Qt::FlatCap,
                     o->Round ? Qt::RoundJoin : Qt::SvgMiterJoin);
            pen.setMiterLimit(kDefaultMiterLimit);
            painter.strokePath(TVecRenderer::ObjectPath(*o), pen);
        }
        EXPECT_EQ(drawn, want);
    }
}

// Drawn by distance, a round pen covers the pixels its outline covers
// unsmoothed, but for some at the edge; only the target's pixels are drawn.
TEST(WideStrokeBound, ByDistanceARoundPenCoversItsOutline) {
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<TVecData>()> make;
        bool dashed;
    };
    const TCase cases[] = {
        {"lines across", [] { return ZigZag(7, 200, 25); }, false},
        {"a star", [] { return Star(5, 200, 9); }, false},
        {"a spiral", [] { return Freehand(300, 200, 14); }, false},
        {"dashed lines across", [] { return ZigZag(5, 200, 12); }, true},
    };
    const QRect target(10, 20, 170, 150);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = c.make();
        QPen pen(QColor(kPen), o->PenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (c.dashed) pen.setDashPattern({3, 2});
        const QPainterPath path = TVecRenderer::ObjectPath(*o);
        QImage drawn = White(200), smoothed = White(200), want = White(200);
        {
            QPainter painter(&drawn);
            DrawStrokeByDistance(painter, path, QTransform(), pen, target, false);
        }
        {
            QPainter painter(&smoothed);
            DrawStrokeByDistance(painter, path, QTransform(), pen, target, true);
        }
        {
            QPainter painter(&want);
            painter.setClipRect(target);
            painter.strokePath(path, pen);
        }
        // A pixel may differ only at the outline's edge: a pixel within two
        // of it lies on the other side.
        const auto nearEdge = [&](int x, int y) {
            const bool in = want.pixel(x, y) == kPen;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (want.valid(x + dx, y + dy) && (want.pixel(x + dx, y + dy) == kPen) != in) return true;
            return false;
        };
        int covered = 0, differing = 0, inside = 0, blended = 0, smoothedInside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                covered += want.pixel(x, y) == kPen;
                const bool edge = nearEdge(x, y);
                // Smoothed, the edge pixels blend the pen with what lay under it.
                blended += smoothed.pixel(x, y) != kPen && smoothed.pixel(x, y) != 0xFFFFFFFF;
                smoothedInside += !edge && smoothed.pixel(x, y) != want.pixel(x, y);
                if (drawn.pixel(x, y) == want.pixel(x, y)) continue;
                ++differing;
                inside += !edge;
            }
        EXPECT_GT(covered, 2000);
        EXPECT_LT(differing, covered / 10) << covered;
        EXPECT_EQ(inside, 0) << "pixels off the edge differ";
        EXPECT_GT(blended, covered / 50);
        EXPECT_LE(smoothedInside, covered / 1000);
    }
}

// Far, broken or huge measures draw by distance at once in little memory:
// the centre line is cut to the target before it is walked, the picture of
// distances is bounded, and dashes under two pixels draw solid.
TEST(WideStrokeBound, ByDistanceFarOrHugeMeasuresDrawAtOnce) {
    struct TCase {
        const char* name;
        QPainterPath path;
        double width;
        QList<qreal> dashes;
        QRgb centre;  // the target's centre afterwards
    };
    const auto line = [](QPointF a, QPointF b) {
        QPainterPath p(a);
        p.lineTo(b);
        return p;
    };
    const TCase cases[] = {
        {"a line from beyond the bound", line({-1e100, 50}, {1e100, 50}), 10, {}, kPen},
        {"a point that is not a number", line({std::nan(""), 50}, {100, 50}), 10, {}, 0xFFFFFFFF},
        {"a pen wider than any picture", line({-5e6, 50}, {5e6, 50}), 1e9, {}, kPen},
        {"a pen whose width is not a number", line({0, 50}, {100, 50}), std::nan(""), {}, kPen},
        {"dashes of a hundredth of a pixel", line({-1e9, 50}, {1e9, 50}), 10, {0.001, 0.001}, kPen},
        {"dashes along a line a billion long", line({-1e9, 50}, {1e9, 50}), 2, {1, 1}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = White(100);
        const testsupport::TBoundedResult run = testsupport::RunBounded(
            [&] {
                QPainter painter(&image);
                QPen pen(QColor(kPen), c.width);
                if (!c.dashes.isEmpty()) pen.setDashPattern(c.dashes);
                DrawStrokeByDistance(painter, c.path, QTransform(), pen, QRect(0, 0, 100, 100), true);
                return c.centre == 0 || image.pixel(50, 50) == c.centre ? 0 : 1;
            },
            testsupport::kHostileInputBytes, testsupport::kHostileInputSeconds);
        EXPECT_FALSE(run.timedOut);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 0);
    }
}

// The path of 20,000 segments across a 1000 x 1000 target with a pen 300
// wide took over 12 s to draw; each pen and a fill, in a child that may take
// 1 s and add 256 MB.
TEST(WideStrokeBound, ThousandsOfSegmentsAcrossTheViewDrawAtOnce) {
    struct TCase {
        const char* name;
        std::function<void(TVecData&)> set;
    };
    const TCase cases[] = {
        {"flat ends, mitred corners", [](TVecData&) {}},
        {"round ends and corners", [](TVecData& o) { o.Round = true; }},
        {"dashed", [](TVecData& o) { o.DashStyle = 2; }},
        {"closed and filled", [](TVecData& o) {
             o.Closed = true;
             o.Fill = true;
             o.FillColor = 0xFF0000;
         }},
        {"a polygon", [](TVecData& o) { o.Kind = 0; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = ZigZag(20000, 1000, 300);
        c.set(*o);
        QImage image = White(1000);
        const testsupport::TBoundedResult run = testsupport::RunBounded(
            [&] {
                DrawSmoothed(image, *o);
                return image.pixel(500, 500) == kPen ? 0 : 1;
            },
            testsupport::kHostileInputBytes, testsupport::kHostileInputSeconds);
        EXPECT_FALSE(run.timedOut);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 0) << "the stroke shows";
        RecordProperty(c.name, std::to_string(int(run.seconds * 1000)) + " ms");
    }
}

} // namespace
