// Surface tracing on small rasters: outlines on the pixel cracks, one outline
// per 8-connected region, shared edges between neighbours, the traced
// objects drawn back over a blank design giving the original colours, the
// background colours left out, Cancel, and an independent tracer's areas.
#include "vector/core/trace/SurfaceTrace.h"
#include "vector/core/trace/TracedObjects.h"
#include "vector/core/render/VecRaster.h"
#include "vector/core/render/VecRender.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <map>

namespace {

// Each result of the callback is cut to 8 bits, so it should lie in 0..255. A failed Create is
// only reported, and the fill below still runs.
TTraceRaster Raster8(int w, int h, const std::function<int(int, int)>& value) {
    TTraceRaster r;
    EXPECT_TRUE(r.Create(w, h, 8));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) r.Row(y)[x] = std::uint8_t(value(x, y));
    return r;
}

// One character is one pixel, its digit the colour index. The first string sets the width, so the
// list must not be empty and no later row may be shorter.
TTraceRaster FromRows(const std::vector<std::string>& rows) {
    return Raster8(int(rows[0].size()), int(rows.size()), [&](int x, int y) { return rows[std::size_t(y)][std::size_t(x)] - '0'; });
}

// The signed area of a closed polygon (positive clockwise on screen).
double Area(const std::vector<tagDPOINT>& p) {
    double a = 0;
    // Shoelace sum over consecutive pairs. No closing edge is added, so the last point must repeat
    // the first. The unit square (0,0) (1,0) (1,1) (0,1) (0,0) gives 0 + 1 + 1 + 0 = 2, halved to
    // 1. Writing i + 1 < size keeps an empty list from underflowing.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
    return a / 2;
}

// The area inside fitted segments, each flattened finely.
double SegmentArea(const std::vector<BezierCurvePoints>& segments) {
    std::vector<tagDPOINT> poly;
    for (const BezierCurvePoints& s : segments)
        for (int k = 0; k < 32; ++k) {
            // t runs from 0 to 31/32 and leaves P3 out, because the next segment's P0 supplies
            // that point. The segments must therefore follow one another end to start.
            const double t = k / 32.0, u = 1 - t;
            poly.emplace_back(u * u * u * s.P0.x + 3 * u * u * t * s.P1.x + 3 * u * t * t * s.P2.x + t * t * t * s.P3.x,
                              u * u * u * s.P0.y + 3 * u * u * t * s.P1.y + 3 * u * t * t * s.P2.y + t * t * t * s.P3.y);
        }
    // Area needs the first point again at the end.
    if (!poly.empty()) poly.push_back(poly.front());
    return Area(poly);
}

// Red is index * 40 + 15, green 255 - index * 20, blue 0: index 2 gives red 95 and green 215, that
// is 0x00D75F. Red fits its byte up to index 6, where it reaches 255.
platform::COLORREF ColourOf(int index) { return platform::COLORREF(index * 40 + 15) | platform::COLORREF(255 - index * 20) << 8; }

// The outlines made objects and drawn over a blank raster (index 255): the share of
// pixels that get their own value back.
double RedrawnShare(const TTraceRaster& raster, const std::vector<TTracedOutline>& outlines, TTraceRaster* out = nullptr) {
    TVecDataList objects;
    for (const TTracedOutline& o : outlines) objects.push_back(MakeTracedPath(o.Segments, ColourOf(o.Value), 1, true, true));
    TTraceRaster back;
    back.Create(raster.Width, raster.Height, 8);
    // Pixels that no object covers stay 255, so callers can count gaps as long as no region of
    // theirs has that value.
    std::fill(back.Pixels.begin(), back.Pixels.end(), 255);
    std::map<QRgb, std::uint8_t> index;
    for (int i = 0; i < 10; ++i) {
        const platform::COLORREF c = ColourOf(i);
        // COLORREF holds red in the low byte and QRgb holds it in bits 16 to 23, so red and blue
        // change places: 0x00D75F becomes the key 0x5FD700.
        index[QRgb((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF))] = std::uint8_t(i);
    }
    RasterizeIndexed(
        back.Pixels.data(), std::int64_t(back.Stride()), back.Width, back.Height,
        [&](QPainter& painter) { TVecRenderSwitches plain;
            // Smoothing would blend colours along the edges, and blends are not in the map.
            plain.smoothing = false;
            // The mask drops alpha before the lookup. A colour not in the map becomes 254, which
            // keeps it apart from the blank 255 and from the indices 0 to 9.
            TVecRenderer(painter, TVecView{}, plain).DrawList(objects); },
        [&](QRgb c) { const auto it = index.find(c & 0xFFFFFF); return it == index.end() ? std::uint8_t(254) : it->second; });
    std::int64_t same = 0;
    for (std::size_t i = 0; i < raster.Pixels.size(); ++i) same += raster.Pixels[i] == back.Pixels[i];
    // Moved out only after the comparison, since back must not be read afterwards.
    if (out) *out = std::move(back);
    return double(same) / double(raster.Pixels.size());
}

// Each call gets its own control, so no cancel flag or progress carries over from an earlier
// trace.
std::vector<TTracedOutline> Trace(const TTraceRaster& r, const TSurfaceSettings& s = {}) {
    TTraceControl control;
    return TraceSurfaces(r, s, control);
}

} // namespace

TEST(SurfaceTrace, CrackContoursRunOnThePixelEdgesOfEachShape) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // The region's first pixel in raster order; its top left corner is where the walk must
        // begin and end.
        int x, y;
        // Unit pixel edges along the outline. The L shape has 5 facing up, 5 down, 3 left and 3
        // right, 16 in all.
        std::size_t edges;
        // Area enclosed by the outline, which for the ring is 9: its 8 pixels and the hole.
        double area;
    };
    const Case cases[] = {
        {"single pixel", {"000", "010", "000"}, 1, 1, 4, 1},
        {"rectangle", {"00000", "01110", "01110", "00000"}, 1, 1, 10, 6},
        {"L shape with a notch", {"1100", "1000", "1111"}, 0, 0, 16, 7},
        // Two pixels meeting only at a corner are two regions.
        {"diagonal pair", {"100", "010", "000"}, 0, 0, 4, 1},
        {"column meeting another at a corner", {"1001", "1001", "0110"}, 0, 0, 6, 2},
        // A ring's outline is its outer edge; the hole is another region's.
        {"ring", {"111", "101", "111"}, 0, 0, 12, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTraceRaster r = FromRows(c.rows);
        TCrackContour contour;
        // The 64 is the pixel count the walk is told to expect. It is far above any shape here, so
        // the length limit plays no part in these cases.
        ASSERT_TRUE(FollowCrackContour(r, c.x, c.y, 64, contour));
        EXPECT_EQ(contour.Outside.size(), c.edges);
        EXPECT_EQ(contour.Points.front(), contour.Points.back());
        EXPECT_EQ(contour.Points.front(), tagDPOINT(c.x, c.y));
        // The expected areas are positive, so this checks the clockwise direction as well as the
        // size.
        EXPECT_DOUBLE_EQ(Area(contour.Points), c.area);
    }
}

TEST(SurfaceTrace, AWalkLongerThanTheRegionCanHaveStops) {
    const TTraceRaster r = FromRows({"00000", "01110", "01110", "00000"});
    TCrackContour contour;
    // The true count: 3 by 2 pixels, with an outline of 10 edges.
    EXPECT_TRUE(FollowCrackContour(r, 1, 1, 6, contour));
    // Told the region has one pixel (eight edges at most), the walk of ten is refused.
    EXPECT_FALSE(FollowCrackContour(r, 1, 1, 1, contour));
}

TEST(SurfaceTrace, EveryRegionTracedOnceInRasterOrderAnyIndexIncluded) {
    // Index 255 and 254 are colours like any other; the 0 region is split in two.
    const TTraceRaster r = Raster8(12, 8, [](int x, int y) {
        if (x == 6) return 255;
        // A 3 by 3 block wholly inside the left 0 region, first met at pixel (2, 3), after the
        // three regions that begin in row 0.
        if (y >= 3 && y <= 5 && x >= 2 && x <= 4) return 254;
        return 0;
    });
    const auto outlines = Trace(r);
    ASSERT_EQ(outlines.size(), 4u);
    EXPECT_EQ(outlines[0].Value, 0);    // left part, first pixel (0, 0)
    EXPECT_EQ(outlines[1].Value, 255);  // the bar
    EXPECT_EQ(outlines[2].Value, 0);    // right part
    EXPECT_EQ(outlines[3].Value, 254);  // enclosed: after its surroundings
    // The bar is one pixel wide and 8 high. The tolerance leaves room for the curve fitting.
    EXPECT_NEAR(SegmentArea(outlines[1].Segments), 8.0, 0.2);
    EXPECT_NEAR(SegmentArea(outlines[3].Segments), 9.0, 0.5);
}

TEST(SurfaceTrace, NeighbouringRegionsShareTheirBoundarySegmentForSegment) {
    // A wavy boundary between 1 and 2, with a third colour at the bottom.
    const TTraceRaster r = Raster8(60, 40, [](int x, int y) {
        if (y > 34) return 3;
        // The wave stays between rows 9 and 21, so colour 1 touches the top and both sides of the
        // image but never colour 3. Its outline then consists of border and 1|2 boundary only.
        return y < 15 + 6 * std::sin(x / 7.0) ? 1 : 2;
    });
    const auto outlines = Trace(r);
    ASSERT_EQ(outlines.size(), 3u);
    // Every segment of the 1|2 boundary appears reversed in the other outline.
    auto key = [](const BezierCurvePoints& s) {
        // All eight coordinates are compared exactly, with no tolerance: neighbours must share the
        // same fitted curve, not merely a similar one.
        return std::vector<double>{s.P0.x, s.P0.y, s.P1.x, s.P1.y, s.P2.x, s.P2.y, s.P3.x, s.P3.y};
    };
    std::map<std::vector<double>, int> second;
    for (const BezierCurvePoints& s : outlines[1].Segments) {
        BezierCurvePoints back = s;
        // A cubic run backwards has both its end points and its control points exchanged.
        std::swap(back.P0, back.P3);
        std::swap(back.P1, back.P2);
        ++second[key(back)];
    }
    int shared = 0;
    for (const BezierCurvePoints& s : outlines[0].Segments) shared += second.count(key(s)) ? 1 : 0;
    // All of the first outline's segments but those along the image border.
    int onBorder = 0;
    for (const BezierCurvePoints& s : outlines[0].Segments)
        onBorder += (s.P0.y == 0 && s.P3.y == 0) || (s.P0.x == s.P3.x && (s.P0.x == 0 || s.P0.x == 60));
    EXPECT_EQ(shared + onBorder, int(outlines[0].Segments.size()));
    // Keeps the sum above from being met by border segments alone.
    EXPECT_GE(shared, 3);
}

TEST(SurfaceTrace, TracedObjectsDrawnBackGiveTheOriginalColours) {
    struct Case {
        const char* name;
        std::function<int(int, int)> value;
        // Least share of the 4800 pixels that must come back unchanged: 0.995 allows 24 wrong
        // ones, 0.97 allows 144.
        double share;
    };
    const Case cases[] = {
        {"disc on ground", [](int x, int y) { return (x - 40) * (x - 40) + (y - 30) * (y - 30) < 400 ? 1 : 0; }, 0.995},
        {"stripes", [](int x, int y) { return ((x + y) / 9) % 3; }, 0.99},
        {"nested rings 6 pixels wide", [](int x, int y) { return int(std::hypot(x - 40, y - 30) / 6) % 4; }, 0.975},
        {"checker of 4 pixels", [](int x, int y) { return (x / 4 + y / 4) % 2 + 4; }, 0.99},
        {"random blocks", [](int x, int y) { return int((unsigned(x / 3) * 2654435761u ^ unsigned(y / 3) * 40503u) % 5); }, 0.97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTraceRaster r = Raster8(80, 60, c.value);
        const auto outlines = Trace(r);
        TTraceRaster back;
        EXPECT_GE(RedrawnShare(r, outlines, &back), c.share);
        // No hairline of the blank design shows between the regions.
        EXPECT_EQ(std::count(back.Pixels.begin(), back.Pixels.end(), 255), 0);
    }
}

TEST(SurfaceTrace, BackgroundColoursAreNeitherTracedNorMarkedAndCancelStops) {
    // Three vertical bands of 200 pixels each, valued 0, 1 and 2.
    const TTraceRaster r = Raster8(30, 20, [](int x, int) { return x / 10; });
    TSurfaceSettings settings;
    settings.Background = {1};
    TTraceControl control;
    const auto outlines = TraceSurfaces(r, settings, control);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].Value, 0);
    EXPECT_EQ(outlines[1].Value, 2);
    EXPECT_LT(control.Fraction(), 1.0);
    // Background pixels do not count as done: 400 of 600 pixels were traced.
    EXPECT_NEAR(control.Fraction(), 2.0 / 3.0, 1e-9);

    TTraceControl cancelled;
    // Set before the call, so the trace must return nothing at all.
    cancelled.Cancel = true;
    EXPECT_TRUE(TraceSurfaces(r, {}, cancelled).empty());
}

TEST(SurfaceTrace, MinimumSizeLeavesSmallOutlinesOut) {
    const TTraceRaster r = FromRows({"00000", "01000", "00000", "00022", "00022"});
    TSurfaceSettings settings;
    settings.MinSize = 5;  // the single pixel has 4 edge points, the square 8
    const auto outlines = Trace(r, settings);
    // The 0 region and the square remain; the single pixel, with 4 points against a minimum of 5,
    // is gone.
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[1].Value, 2);
}

TEST(SurfaceTrace, TracedPathObjectsAreFilledClosedPathsOfTheRegionColour) {
    const TTraceRaster r = FromRows({"000000", "011110", "011110", "011110", "011110", "000000"});
    const auto outlines = Trace(r);
    ASSERT_EQ(outlines.size(), 2u);
    const auto inner = std::find_if(outlines.begin(), outlines.end(), [](const TTracedOutline& o) { return o.Value == 1; });
    ASSERT_NE(inner, outlines.end());
    const auto object = MakeTracedPath(inner->Segments, 0x123456, 7, true, true);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Kind, 1);
    EXPECT_EQ(object->WindowNumber, 7);
    EXPECT_TRUE(object->Fill && object->Closed && object->Round);
    EXPECT_EQ(object->PenWidth, 0.0);
    EXPECT_EQ(object->FillColor, 0x123456u);
    // Neighbouring segments share their joint, so each adds three points to the first one: 4
    // segments give 13 points.
    EXPECT_EQ(object->Points.size(), std::size_t(3 * object->Count + 1));
    // One flag bit per point, rounded up to whole bytes: 13 points take 2.
    EXPECT_EQ(object->PointFlags.size(), std::size_t((object->Points.size() + 7) / 8));
    // A square keeps its corners: four straight sides.
    EXPECT_EQ(object->Count, 4);
    // Bounds follow the pixel edges: pixels 1 to 4 span 1 to 5.
    EXPECT_EQ(object->Bounds, (TVecRect{1, 1, 5, 5}));
    // An outline without segments gives no object, so callers have to expect null.
    EXPECT_EQ(MakeTracedPath({}, 0, 1, true, true), nullptr);
}

// The independent tracer, given each colour as a one-colour bitmap: the
// area of its outlines per colour against ours.
TEST(SurfaceTrace, AreasAgreeWithAnIndependentTracer) {
    const TTraceRaster r = Raster8(120, 90, [](int x, int y) {
        if (std::hypot(x - 45, y - 40) < 25) return 1;
        if (x > 80 && y > 20 && y < 70) return 2;
        return 0;
    });
    const auto outlines = Trace(r);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int value : {1, 2}) {
        SCOPED_TRACE(value);
        // Binary PBM: a text header, then one bit per pixel. The width of 120 fills exactly 15
        // bytes a row, so no padding bits are needed.
        QByteArray pbm = "P4\n120 90\n";
        for (int y = 0; y < r.Height; ++y)
            for (int b = 0; b < 15; ++b) {
                std::uint8_t byte = 0;
                // The leftmost pixel goes into the highest bit: a match at k = 0 sets 0x80.
                for (int k = 0; k < 8; ++k) byte |= std::uint8_t((r.Row(y)[b * 8 + k] == value) << (7 - k));
                pbm.append(char(byte));
            }
        const QString in = dir.filePath("in.pbm"), out = dir.filePath("out.json");
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pbm);
        // Closing flushes the bitmap to disk before the other process opens it.
        file.close();
        QProcess potrace;
        potrace.start("potrace", {"-b", "geojson", "-o", out, in});
        // Also fails when the potrace program cannot be started, so this test needs it on the
        // search path.
        ASSERT_TRUE(potrace.waitForFinished(20000));
        ASSERT_EQ(potrace.exitCode(), 0);
        QFile json(out);
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        double theirs = 0;
        for (const QJsonValue f : QJsonDocument::fromJson(json.readAll()).object()["features"].toArray())
            for (const QJsonValue ring : f.toObject()["geometry"].toObject()["coordinates"].toArray()) {
                std::vector<tagDPOINT> poly;
                for (const QJsonValue p : ring.toArray()) poly.emplace_back(p.toArray()[0].toDouble(), p.toArray()[1].toDouble());
                // The absolute value makes the ring's direction irrelevant. It would also add
                // holes instead of subtracting them, but neither shape has one.
                theirs += std::fabs(Area(poly));
            }
        double ours = 0;
        std::int64_t pixels = std::count(r.Pixels.begin(), r.Pixels.end(), std::uint8_t(value));
        for (const TTracedOutline& o : outlines)
            if (o.Value == value) ours += SegmentArea(o.Segments);
        // The pixel count is a second yardstick, held to 1 percent; the other tracer fits its own
        // curves and gets 4 percent.
        EXPECT_NEAR(ours, double(pixels), 0.01 * double(pixels));
        EXPECT_NEAR(ours, theirs, 0.04 * theirs);
    }
}
