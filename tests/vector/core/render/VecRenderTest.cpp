// The one renderer against pictures drawn with plain QPainter calls: pens,
// caps, dashes and fills of each object kind, the reflection copy, gradient
// meshes, motifs along a path, masks, and the rasterising into palette and
// full-colour rows.
#include "image/SelvanBitmap.h"
#include "vector/core/render/DashPattern.h"
#include "vector/core/render/GradientMesh.h"
#include "vector/core/render/VecRaster.h"
#include "vector/core/render/VecRender.h"
#include "support/BoundedRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <numbers>
#include <map>
#include <set>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

QImage Blank(int w = 200, int h = 120) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

QImage Rendered(TVecData& o, const TVecRenderSwitches& s = {}, const TVecView& v = {}) {
    QImage image = Blank();
    QPainter painter(&image);
    TVecRenderer(painter, v, s).Draw(o);
    return image;
}

QImage Reference(const std::function<void(QPainter&)>& draw) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

// A closed path of two segments through (20, 20), (120, 20), (120, 90) and back.
std::unique_ptr<TVecData> Shape() {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    o->Count = 3;
    o->Points = {{20, 20}, {50, 20}, {90, 20}, {120, 20}, {120, 45}, {120, 65},
                 {120, 90}, {90, 70}, {50, 45}, {20, 20}};
    o->Closed = true;
    o->CalcBoundRect();
    return o;
}

QPainterPath ShapePath(bool close) {
    QPainterPath p;
    p.moveTo(20, 20);
    p.cubicTo(50, 20, 90, 20, 120, 20);
    p.cubicTo(120, 45, 120, 65, 120, 90);
    p.cubicTo(90, 70, 50, 45, 20, 20);
    if (close) p.closeSubpath();
    return p;
}

int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

TEST(UserDashPattern, FoldsEmptyPairsIntoTheirNeighbours) {
    struct TCase {
        std::array<double, 7> stored;
        std::vector<double> expected;
    };
    const TCase cases[] = {
        {{2, 4, 0, 0, 0, 0, 0}, {4, 0}},
        {{4, 3, 1, 2, 0, 0, 0}, {5, 1}},
        {{4, 3, 1, 2, 2, 0, 0}, {3, 1, 2, 2}},
        {{6, 0, 1, 2, 0, 1, 1}, {3, 2}},
        {{6, 0, 1, 2, 2, 1, 1}, {2, 3, 1, 1}},
        {{6, 3, 1, 0, 2, 1, 1}, {3, 3, 1, 1}},
        {{6, 3, 1, 0, 2, 0, 0}, {3, 3}},
        {{6, 3, 1, 2, 0, 1, 1}, {3, 1, 3, 1}},
        {{6, 3, 1, 2, 0, 0, 0}, {5, 1}},
        {{6, 3, 1, 2, 2, 0, 0}, {3, 1, 2, 2}},
        {{6, 3, 1, 2, 2, 1, 1}, {3, 1, 2, 2, 1, 1}},
        {{3, 3, 1, 2, 2, 1, 1}, {}},
        {{8, 3, 1, 2, 2, 1, 1}, {}},
        // Stored values no dash can have (a file's, not ours): no count, no
        // length, or the longest length kept.
        {{std::nan(""), 3, 1, 0, 0, 0, 0}, {}},
        {{1e300, 3, 1, 0, 0, 0, 0}, {}},
        {{-2, 3, 1, 0, 0, 0, 0}, {}},
        {{2, std::nan(""), 1, 0, 0, 0, 0}, {0, 1}},
        {{2, 1e300, HUGE_VAL, 0, 0, 0, 0}, {1e6, 0}},
        {{4, 3, -1, 2, 2, 0, 0}, {5, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.stored[0] * 1000 + c.stored[1] * 100 + c.stored[3] * 10 + c.stored[5]);
        TVecData o(1);
        std::copy(c.stored.begin(), c.stored.end(), o.UserDash);
        std::array<double, 6> out{};
        const int n = GetUserDashPattern(o, out);
        ASSERT_EQ(n, int(c.expected.size()));
        for (int i = 0; i < n; ++i) EXPECT_EQ(out[std::size_t(i)], c.expected[std::size_t(i)]);
    }
}

// Pen, cap, join, dash and fill of a path, drawn the same as plain QPainter calls would.
TEST(VecRenderer, PathsMatchPlainPainterPictures) {
    struct TCase {
        const char* name;
        std::function<void(TVecData&)> set;
        std::function<void(QPainter&)> reference;
    };
    const TCase cases[] = {
        {"filled, flat pen, even-odd",
         [](TVecData& o) {
             o.Fill = true;
             o.FillColor = 0x0000FF;  // red
             o.PenWidth = 4;
             o.PenColor = 0xFF0000;   // blue
         },
         [](QPainter& p) {
             QPainterPath path = ShapePath(true);
             path.setFillRule(Qt::OddEvenFill);
             p.fillPath(path, QColor(255, 0, 0));
             p.strokePath(path, QPen(QColor(0, 0, 255), 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
         }},
        {"round dashed outline, no fill",
         [](TVecData& o) {
             o.PenWidth = 3;
             o.Round = true;
             o.DashStyle = 1;
         },
         [](QPainter& p) {
             QPen pen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
             pen.setDashPattern({3, 1});
             p.strokePath(ShapePath(false), pen);
         }},
        {"user dash",
         [](TVecData& o) {
             o.PenWidth = 2;
             o.DashStyle = 5;
             const double dash[7] = {4, 3, 1, 1, 2, 0, 0};
             std::copy(dash, dash + 7, o.UserDash);
         },
         [](QPainter& p) {
             QPen pen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
             pen.setDashPattern({3, 1, 1, 2});
             p.strokePath(ShapePath(false), pen);
         }},
        {"an empty user dash draws a solid line",
         [](TVecData& o) {
             o.PenWidth = 2;
             o.DashStyle = 5;
             o.UserDash[0] = 3;
         },
         [](QPainter& p) {
             p.strokePath(ShapePath(true), QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
         }},
        {"width 0 fills only",
         [](TVecData& o) {
             o.Fill = true;
             o.FillColor = 0x00FF00;
         },
         [](QPainter& p) { p.fillPath(ShapePath(true), QColor(0, 255, 0)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = Shape();
        c.set(*o);
        EXPECT_EQ(Rendered(*o), Reference(c.reference));
    }
}

// A five-pointed star drawn in one stroke about (100, 60): its centre is
// enclosed twice, its points once.
std::unique_ptr<TVecData> Star(bool winding) {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    std::vector<tagDPOINT> corners;
    for (int k = 0; k < 5; ++k) {
        const double a = (-90.0 + 144.0 * k) * std::numbers::pi / 180.0;
        corners.push_back({100 + 50 * std::cos(a), 60 + 50 * std::sin(a)});
    }
    corners.push_back(corners.front());
    o->Count = 5;
    o->Points.push_back(corners.front());
    for (std::size_t i = 1; i < corners.size(); ++i) {
        o->Points.push_back(corners[i - 1]);
        o->Points.push_back(corners[i]);
        o->Points.push_back(corners[i]);
    }
    o->Closed = true;
    o->Fill = true;
    o->FillColor = 0x0000FF;
    o->Winding = winding;
    o->CalcBoundRect();
    return o;
}

// The fill rule of each object on every target: even-odd leaves the doubly
// enclosed centre open, winding fills it; the points are filled either way.
TEST(VecRenderer, EachTargetFillsByTheObjectsRule) {
    const QPoint centre(100, 60), point(100, 18);
    for (const bool winding : {false, true}) {
        SCOPED_TRACE(winding ? "winding" : "even-odd");
        auto star = Star(winding);
        const QImage shown = Rendered(*star);
        EXPECT_EQ(shown.pixel(point) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(shown.pixel(centre) & 0xFFFFFF, winding ? 0xFF0000u : 0xFFFFFFu);
        TVecRenderSwitches mask;
        mask.mask = true;
        const QImage masked = Rendered(*star, mask);
        EXPECT_EQ(masked.pixel(point) & 0xFFFFFF, 0u);
        EXPECT_EQ(masked.pixel(centre) & 0xFFFFFF, winding ? 0u : 0xFFFFFFu);
        // Palette rows take the index where the fill covers.
        const int w = 200, h = 120;
        std::vector<std::uint8_t> indices(std::size_t(w * h), 7);
        ASSERT_TRUE(RasterizeIndexed(indices.data(), w, w, h, [&](QPainter& p) { TVecRenderer(p, {}, {}).Draw(*star); },
                                     [](QRgb) { return std::uint8_t(3); }));
        EXPECT_EQ(indices[std::size_t(point.y() * w + point.x())], 3);
        EXPECT_EQ(indices[std::size_t(centre.y() * w + centre.x())], winding ? 3 : 7);
    }
}

TEST(VecRenderer, StoredShapesAndViewMapping) {
    auto rect = std::make_unique<TVecData>(1);
    rect->Kind = 2;
    rect->Bounds = {10, 10, 60, 40};
    rect->PenWidth = 2;
    rect->Fill = true;
    rect->FillColor = 0x00FFFF;
    auto ellipse = std::make_unique<TVecData>(1);
    ellipse->Kind = 3;
    ellipse->Bounds = {5, 5, 30, 25};
    ellipse->PenWidth = 1;
    TVecView view;
    view.scale = 2;
    view.offsetX = 5;
    view.originY = -10;
    QImage got = Blank();
    {
        QPainter p(&got);
        TVecRenderer r(p, view, {});
        r.Draw(*rect);
        r.Draw(*ellipse);
    }
    const QImage want = Reference([](QPainter& p) {
        p.setTransform(QTransform(2, 0, 0, 2, -10, 10));
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(QColor(255, 255, 0));
        p.drawRect(QRectF(10, 10, 50, 30));
        p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 5, 25, 20));
    });
    EXPECT_EQ(got, want);
}

// A pattern fill shows the object's pattern picture, its top left at the
// object's, inside the outline and in place of the fill colour; a path
// edited since the picture was made shows its fill colour, a mask the shape.
TEST(VecRenderer, PatternFillsShowTheirPictureInsideTheOutline) {
    struct TCase {
        const char* name;
        std::int8_t kind;
        bool modified, mask;
    };
    // Stripes ten pixels wide, red and blue, over the object's box.
    QImage stripes(110, 80, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x) stripes.setPixel(x, y, x / 10 % 2 ? 0xFF0000FF : 0xFFFF0000);
    for (const TCase c : {TCase{"path", 1, false, false}, TCase{"rectangle", 2, false, false},
                          TCase{"edited path", 1, true, false}, TCase{"mask", 1, false, true}}) {
        SCOPED_TRACE(c.name);
        auto o = Shape();
        o->Antialias = false;
        o->PenWidth = 0;
        o->Fill = true;
        o->FillColor = 0x00C000;
        o->PatternFill = true;
        o->Modified = c.modified;
        if (c.kind == 2) {
            o->Kind = 2;
            o->Bounds = {20, 20, 120, 90};
        }
        o->PatternImage = std::make_unique<TSelvanBitmap>();
        ASSERT_TRUE(o->PatternImage->Create(stripes.width(), stripes.height(), 24, nullptr));
        for (int y = 0; y < stripes.height(); ++y)
            for (int x = 0; x < stripes.width(); ++x) {
                const QRgb rgb = stripes.pixel(x, y);
                o->PatternImage->SetPixel(x, y, std::uint32_t(qBlue(rgb)) << 16 | std::uint32_t(qGreen(rgb)) << 8 | qRed(rgb));
            }
        TVecRenderSwitches switches;
        switches.mask = c.mask;
        const QImage got = Rendered(*o, switches);
        QImage want = Blank();
        {
            QPainter p(&want);
            QPainterPath outline = ShapePath(true);
            outline.setFillRule(Qt::OddEvenFill);
            if (c.kind == 2) {
                outline = QPainterPath();
                outline.addRect(QRectF(20, 20, 100, 70));
            }
            if (c.mask) {
                // A mask strokes the outline too, at the thinnest width.
                p.fillPath(outline, Qt::black);
                QPen thinnest(Qt::black, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                p.strokePath(ShapePath(false), thinnest);
            }
            else if (c.modified) p.fillPath(outline, QColor(0, 192, 0));
            else {
                p.setClipPath(outline);
                p.drawImage(QPointF(20, 20), stripes);
            }
        }
        int differing = 0;
        QPoint first;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                if (got.pixel(x, y) != want.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y() << ": " << std::hex
                                << got.pixel(first) << " for " << want.pixel(first);
    }
}

TEST(VecRenderer, ReflectionDrawsAMirrorCopyOfPathsOnly) {
    auto path = Shape();
    path->Fill = true;
    path->FillColor = 0x0000FF;
    TVecRenderSwitches s;
    s.smoothing = false;
    s.mirrorKind = 1;
    s.mirrorAxis = 150;
    const QImage got = Rendered(*path, s);
    // The copy mirrored about x = 150 covers 180..280: its left part shows.
    EXPECT_EQ(got.pixel(100, 30) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(got.pixel(190, 25) & 0xFFFFFF, 0xFF0000u);
    auto polygon = std::make_unique<TVecData>(1);
    polygon->Kind = 0;
    polygon->Count = 2;
    polygon->PenWidth = 3;
    polygon->Points = {{100, 60}, {140, 60}, {140, 100}};
    TVecRenderSwitches plain = s;
    plain.mirrorKind = 0;
    EXPECT_EQ(Rendered(*polygon, s), Rendered(*polygon, plain));
    EXPECT_NE(Rendered(*path, s), Rendered(*path, plain));
}

TEST(VecRenderer, ObjectsOfOtherWindowsAreSkipped) {
    auto o = Shape();
    o->Fill = true;
    o->FillColor = 0;
    TVecRenderSwitches s;
    s.windowNumber = 2;
    EXPECT_EQ(Rendered(*o, s), Blank());
    s.windowNumber = 1;
    EXPECT_NE(Rendered(*o, s), Blank());
}

namespace {

// A closed square path 100 wide from the origin with a gradient fill.
std::unique_ptr<TVecData> GradientSquare() {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    o->Count = 4;
    o->Points = {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 100}, {100, 100},
                 {100, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 0}, {0, 0}};
    o->Closed = true;
    o->Gradient = true;
    return o;
}

QImage RenderedUnsmoothed(TVecData& o) {
    QImage got = Blank();
    {
        QPainter p(&got);
        TVecRenderSwitches s;
        s.smoothing = false;
        TVecRenderer(p, {}, s).Draw(o);
    }
    return got;
}

} // namespace

// Laid-out gradients across a square path, red to blue: their colours at
// their places, hard edges where two stand at one place, reflected past
// their end, radial from the middle; one laid out of no width paints its
// last colour.
TEST(GradientFill, LaidOutGradientsPutTheirColoursWhereTheLayoutSays) {
    const platform::COLORREF red = 0x0000FF, blue = 0xFF0000;
    const struct {
        const char* what;
        std::int32_t kind;
        std::vector<platform::COLORREF> colours;
        TGradientLayout layout;
        QPoint red, blue;
    } cases[] = {
        {"across", 0, {red, blue}, {{0, 1}, {1, 0, 0, 1, 0, 0}, 0, 0, TGradientLayout::kPad}, {2, 50}, {97, 50}},
        {"hard edge", 0, {red, red, blue, blue}, {{0, 0.5, 0.5, 1}, {1, 0, 0, 1, 0, 0}, 0, 0, TGradientLayout::kPad},
         {46, 50}, {54, 50}},
        {"reflected", 0, {red, blue}, {{0, 1}, {0.5, 0, 0, 0.5, 0, 0}, 0, 0, TGradientLayout::kReflect}, {97, 50},
         {50, 50}},
        {"radial", 3, {red, blue}, {{0, 1}, {0.5, 0, 0, 0.5, 0.5, 0.5}, 0, 0, TGradientLayout::kPad}, {50, 50},
         {2, 2}},
        {"no width", 0, {red, blue}, {{0, 1}, {0, 0, 0, 0, 0.5, 0.5}, 0, 0, TGradientLayout::kPad}, {-1, -1}, {0, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = GradientSquare();
        o->GradientKind = c.kind;
        o->GradientColors = c.colours;
        o->GradientCount = std::int32_t(c.colours.size());
        o->GradientLayout = c.layout;
        const QImage got = RenderedUnsmoothed(*o);
        if (c.red.x() >= 0) {
            const QColor near = got.pixelColor(c.red);
            EXPECT_GT(near.red(), 200);
            EXPECT_LT(near.blue(), 60);
        }
        const QColor far = got.pixelColor(c.blue);
        EXPECT_GT(far.blue(), 200);
        EXPECT_LT(far.red(), 60);
        EXPECT_EQ(got.pixel(150, 50), kWhite);  // outside the path nothing is painted
    }
}

// A layout whose transform onto the design no painter can take (the
// crafted design's, whose numbers crashed the raster fill, one ten trillion
// pixels across, one a ten-trillionth of a pixel thin) paints its last colour,
// however the object came to hold it.
TEST(GradientFill, ALayoutThroughAHugeOrDegenerateTransformPaintsItsLastColour) {
    const platform::COLORREF red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
    const struct {
        const char* what;
        std::array<double, 6> matrix;
    } cases[] = {
        {"the crafted design's", {-2.7e154, -9.1e192, 0, 1, 0, 0}},
        {"ten trillion pixels across", {1e11, 0, 0, 1, 0, 0}},
        {"a ten-trillionth of a pixel thin", {1e-15, 0, 0, 1e3, 0, 0}},
    };
    for (const auto& c : cases)
        for (const std::int32_t kind : {0, 3}) {
            SCOPED_TRACE(std::string(c.what) + (kind == 3 ? ", radial" : ", linear"));
            auto o = GradientSquare();
            o->GradientKind = kind;
            o->GradientColors = {red, green, blue};
            o->GradientCount = 3;
            o->GradientLayout = TGradientLayout{{0, 0.5, 1}, c.matrix, 0, 0, TGradientLayout::kReflect};
            const testsupport::TBoundedResult run = testsupport::RunBounded(
                [&] {
                    const QImage got = RenderedUnsmoothed(*o);
                    return got.pixelColor(10, 10) == QColor(0, 0, 255) && got.pixelColor(90, 90) == QColor(0, 0, 255)
                               ? 0
                               : 1;
                },
                testsupport::kHostileInputBytes, testsupport::kHostileInputSeconds);
            EXPECT_TRUE(run.exited) << "signal " << run.signal;
            EXPECT_EQ(run.exitCode, 0) << "the last colour fills the path";
        }
}

// Gradients across a rectangle path: colour 1 red, colour 2 blue.
TEST(GradientFill, EachKindPutsItsColoursWhereItSays) {
    auto square = [] {
        auto o = GradientSquare();
        o->GradientColors = {0x0000FF, 0xFF0000};
        o->GradientCount = 2;
        return o;
    };
    struct TCase {
        int kind, angle;
        QPoint c1, c2;  // a point near colour 1 and one near colour 2
    };
    const TCase cases[] = {
        {0, 0, {1, 50}, {98, 50}},  {0, 1, {1, 1}, {98, 98}},  {0, 2, {50, 1}, {50, 98}},
        {0, 3, {98, 1}, {1, 98}},   {1, 0, {1, 50}, {50, 50}}, {1, 2, {50, 98}, {50, 50}},
        {1, 1, {98, 98}, {98, 1}},  {1, 3, {1, 98}, {1, 1}},   {2, 2, {98, 98}, {1, 1}},
        {3, 8, {50, 50}, {1, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.angle);
        auto o = square();
        o->GradientKind = c.kind;
        o->GradientAngle = c.angle;
        const QImage got = RenderedUnsmoothed(*o);
        const QColor near1 = got.pixelColor(c.c1), near2 = got.pixelColor(c.c2);
        EXPECT_GT(near1.red(), 200);
        EXPECT_LT(near1.blue(), 60);
        EXPECT_GT(near2.blue(), 150);
        EXPECT_LT(near2.red(), 110);
        EXPECT_EQ(got.pixel(150, 50), kWhite);  // outside the path nothing is painted
    }
    auto odd = square();
    odd->GradientKind = 0;
    odd->GradientAngle = 7;
    EXPECT_TRUE(MakeGradientMesh(*odd, QRect(0, 0, 100, 100), {}).triangles.empty());

    // A radial fan of a stored count far beyond a full turn of degrees keeps
    // 360 parts; a box at the end of the int range and vertices far outside
    // the target shade nothing, without overflowing.
    auto fan = square();
    fan->GradientKind = 3;
    fan->GradientAngle = 1 << 30;
    EXPECT_EQ(MakeGradientMesh(*fan, QRect(0, 0, 100, 100), {}).triangles.size(), 360u);
    const TGradientMesh far = MakeGradientMesh(*fan, QRect(QPoint(INT_MAX - 10, INT_MAX - 10), QPoint(INT_MAX - 1, INT_MAX - 1)), {});
    ASSERT_FALSE(far.triangles.empty());
    QImage target = Blank();
    ShadeMesh(target, QPoint(0, 0), far);
    TGradientMesh huge = far;
    for (auto& v : huge.vertices) v.at = QPointF(6.8e154, -6.8e154);
    ShadeMesh(target, QPoint(0, 0), huge);
    EXPECT_EQ(target, Blank());
}

std::unique_ptr<TVecData> Dot() {
    // A filled square of 6 x 6 centred on the motif's reference point (0, 0).
    auto dot = std::make_unique<TVecData>(1);
    dot->Kind = 1;
    dot->Count = 4;
    dot->Points = {{-3, -3}, {-3, -3}, {3, -3}, {3, -3}, {3, -3}, {3, 3}, {3, 3},
                   {3, 3},   {-3, 3},  {-3, 3}, {-3, 3}, {-3, -3}, {-3, -3}};
    dot->Closed = true;
    dot->Fill = true;
    dot->FillColor = 0x0000FF;
    return dot;
}

std::unique_ptr<TVecData> Motif(double x0, double y0, double x1, double y1) {
    auto m = std::make_unique<TVecData>(1);
    m->Kind = 1;
    m->Count = 1;
    m->Points = {{x0, y0}, {x0 + (x1 - x0) / 3, y0 + (y1 - y0) / 3}, {x0 + 2 * (x1 - x0) / 3, y0 + 2 * (y1 - y0) / 3},
                 {x1, y1}};
    m->PenWidth = 5;
    m->IsMotive = true;
    m->Children = std::make_unique<TVecDataList>();
    m->Children->push_back(Dot());
    return m;
}

TEST(Motif, CopiesLieAtEqualStepsButNotAtTheEnd) {
    auto m = Motif(10, 50, 190, 50);
    m->MotiveMode = 1;
    m->MotiveCount = 3;
    TVecRenderSwitches s;
    s.smoothing = false;
    const QImage got = Rendered(*m, s);
    for (int x : {10, 70, 130}) EXPECT_EQ(got.pixel(x, 50) & 0xFFFFFF, 0xFF0000u) << x;
    EXPECT_EQ(got.pixel(188, 50), kWhite);
    EXPECT_EQ(got.pixel(40, 50), kWhite);  // the motif's own outline is not drawn
    EXPECT_EQ(CountColour(got, 0xFF0000), 3 * 36);
    EXPECT_DOUBLE_EQ(m->MotiveGap, 60.0);

    m->MotiveCount = 0;
    const QImage one = Rendered(*m, s);
    EXPECT_EQ(CountColour(one, 0xFF0000), 36);
    EXPECT_EQ(m->MotiveCount, 0);

    m->MotiveMode = 2;
    m->MotiveGap = 500;  // longer than the path: one copy at the start
    EXPECT_EQ(CountColour(Rendered(*m, s), 0xFF0000), 36);
    EXPECT_EQ(m->MotiveCount, 1);

    // Stored counts and gaps from a file ask for more copies than the path
    // has pixels: one a pixel at most, and one for a gap that is no number.
    const struct {
        const char* what;
        int mode, count;
        double gap, width;
        int placed;
    } stored[] = {
        {"a count of a billion", 1, 1000000000, 0, 1, 180},
        {"a gap of a billionth", 2, 0, 1e-9, 1, 180},
        {"a gap not a number", 2, 0, std::nan(""), 1, 1},
        {"a motif a billionth wide", 0, 0, 0, 1e-9, 180},
    };
    for (const auto& c : stored) {
        m->MotiveMode = c.mode;
        m->MotiveCount = c.count;
        m->MotiveGap = c.gap;
        m->MotiveWidth = c.width;
        m->MotiveProportion = 1.0;
        EXPECT_EQ(MotifPlacements(*m, 180.0), c.placed) << c.what;
    }
    EXPECT_EQ(MotifPlacements(*m, 1e12), kMaxMotifPlacements);
}

// By a given gap the path of 180 lays as many copies as whole gaps fit
// along it (a gap's sign aside), one at least, and the object keeps that count.
TEST(Motif, AGivenGapLaysTheCopiesThatWholeGapsMake) {
    auto m = Motif(10, 50, 190, 50);
    m->MotiveMode = 2;
    TVecRenderSwitches s;
    s.smoothing = false;
    const struct {
        double gap;
        int copies;
    } gaps[] = {{60, 3}, {50, 3}, {45, 4}, {90, 2}, {91, 1}, {179, 1}, {-60, 3}, {36, 5}};
    for (const auto& c : gaps) {
        m->MotiveGap = c.gap;
        m->MotiveCount = 0;
        EXPECT_EQ(CountColour(Rendered(*m, s), 0xFF0000), c.copies * 36) << "gap " << c.gap;
        EXPECT_EQ(m->MotiveCount, c.copies) << "gap " << c.gap;
        EXPECT_DOUBLE_EQ(m->MotiveGap, c.gap) << "the gap given is kept";
    }
}

TEST(Motif, CopiesTurnWithThePathAndScaleAboutTheReference) {
    auto m = Motif(100, 10, 100, 110);
    m->MotiveMode = 1;
    m->MotiveCount = 1;
    m->Children->front()->Points = {{-10, -1}, {-10, -1}, {10, -1}, {10, -1}, {10, -1}, {10, 1}, {10, 1},
                                    {10, 1},   {-10, 1},  {-10, 1}, {-10, 1}, {-10, -1}, {-10, -1}};
    TVecRenderSwitches s;
    s.smoothing = false;
    // A bar along x laid on a path running down stands upright.
    QImage got = Rendered(*m, s);
    EXPECT_EQ(got.pixel(100, 18) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(got.pixel(108, 10), kWhite);
    m->MotiveProportion = 2;
    got = Rendered(*m, s);
    EXPECT_EQ(got.pixel(100, 28) & 0xFFFFFF, 0xFF0000u);
}

// Rectangles and ellipses, drawn from their box rather than their points,
// are turned and scaled with the copy like the paths.
TEST(Motif, BoxedChildrenTurnAndScaleLikeThePaths) {
    for (const int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        auto m = Motif(100, 10, 100, 110);
        m->MotiveMode = 1;
        m->MotiveCount = 1;
        m->MotiveProportion = 2;
        TVecData& child = *m->Children->front();
        child.Kind = kind;
        child.Bounds = {-10, -1, 10, 1};
        child.PenWidth = 0;
        TVecRenderSwitches s;
        s.smoothing = false;
        const QImage got = Rendered(*m, s);
        // Upright down the path from the station, twice as long: to y = 30.
        EXPECT_EQ(got.pixel(100, 24) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(got.pixel(100, 33), kWhite);
        EXPECT_EQ(got.pixel(108, 10), kWhite);
    }
}

// Copies laid outside the target are left out, but one whose parts reach
// into it is drawn: the test is on what the children reach, not the station.
TEST(Motif, ACopyLaidOutsideThatReachesInIsDrawn) {
    auto m = Motif(-50, 50, 250, 50);
    m->MotiveMode = 1;
    m->MotiveCount = 1;
    m->Children->front()->Points = {{-5, -2}, {-5, -2}, {60, -2}, {60, -2}, {60, -2}, {60, 2}, {60, 2},
                                    {60, 2},  {-5, 2},  {-5, 2},  {-5, 2},  {-5, -2}, {-5, -2}};
    TVecRenderSwitches s;
    s.smoothing = false;
    const QImage got = Rendered(*m, s);
    EXPECT_EQ(got.pixel(5, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(got.pixel(15, 50), kWhite);
}

// An object is left out only where it cannot reach the target's clip, under
// the painter's own transform: inside the clip, a clipped pass shows what an
// unclipped one shows, objects across the clip's edges included.
TEST(VecRenderer, LeavesOutOnlyObjectsOutsideTheClip) {
    struct TCase {
        const char* name;
        QTransform painter;
        QRect clip;  // device pixels
    };
    const TCase cases[] = {{"plain", QTransform(), QRect(60, 30, 50, 40)},
                           {"shifted", QTransform::fromTranslate(-35, 18), QRect(20, 50, 60, 40)},
                           {"scaled", QTransform::fromScale(2, 2), QRect(40, 20, 30, 30)}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Squares every 12 image pixels: some lie across each edge of the clip.
        TVecDataList objects;
        for (int y = 0; y < 240; y += 12)
            for (int x = 0; x < 400; x += 12) {
                auto o = Shape();
                o->Points = {{double(x), double(y)},     {x + 3.0, double(y)}, {x + 6.0, double(y)},
                             {x + 9.0, double(y)},       {x + 9.0, y + 3.0},   {x + 9.0, y + 6.0},
                             {x + 9.0, y + 9.0},         {x + 6.0, y + 6.0},   {x + 3.0, y + 3.0},
                             {double(x), double(y)}};
                o->Fill = true;
                o->FillColor = platform::COLORREF(0x101010 * (1 + (x / 12 + y / 12) % 12));
                o->PenWidth = 1;
                objects.push_back(std::move(o));
            }
        const auto draw = [&](bool clipped) {
            QImage image = Blank();
            QPainter painter(&image);
            if (clipped) painter.setClipRect(c.clip);
            painter.setTransform(c.painter);
            TVecView view;
            view.scale = 0.75;
            view.offsetX = 10;
            TVecRenderSwitches s;
            s.smoothing = false;  // a smoothed edge along the clip is shaded by the clip itself
            TVecRenderer(painter, view, s).DrawList(objects);
            return image;
        };
        const QImage clipped = draw(true), whole = draw(false);
        int drawn = 0;
        for (int y = c.clip.top(); y <= c.clip.bottom(); ++y)
            for (int x = c.clip.left(); x <= c.clip.right(); ++x) {
                ASSERT_EQ(clipped.pixel(x, y), whole.pixel(x, y)) << x << ", " << y;
                drawn += whole.pixel(x, y) != kWhite;
            }
        EXPECT_GT(drawn, c.clip.width() * c.clip.height() / 4) << "the squares are missing";
    }
}

TEST(MaskRendering, EveryChildLeavesItsShapeInBlack) {
    auto m = Motif(20, 60, 180, 60);
    m->MotiveMode = 1;
    m->MotiveCount = 2;
    TVecData& child = *m->Children->front();
    child.Fill = false;
    child.Gradient = true;
    child.GradientColors = {0x00FF00, 0xFF00FF};
    child.PenWidth = 0;
    TVecRenderSwitches s;
    s.smoothing = false;
    s.mask = true;
    const QImage got = Rendered(*m, s);
    EXPECT_EQ(got.pixel(20, 60) & 0xFFFFFF, 0u);
    EXPECT_EQ(got.pixel(100, 60) & 0xFFFFFF, 0u);
    std::set<QRgb> colours;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) colours.insert(got.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(colours, (std::set<QRgb>{0u, 0xFFFFFFu}));
}

TEST(Rasterize, PaletteRowsGetOnlyIndicesAndMatchTheFullColourPicture) {
    auto path = Shape();
    path->Fill = true;
    path->FillColor = 0x0000FF;
    path->PenWidth = 3;
    path->PenColor = 0xFF0000;
    auto motif = Motif(10, 100, 190, 100);
    motif->MotiveMode = 1;
    motif->MotiveCount = 4;
    const auto draw = [&](QPainter& p) {
        TVecRenderSwitches s;
        s.smoothing = false;
        TVecRenderer r(p, {}, s);
        r.Draw(*path);
        r.Draw(*motif);
    };
    const int w = 200, h = 120;
    const std::int64_t stride = 204;
    std::vector<std::uint8_t> indices(std::size_t(stride * h), 7);
    const std::map<QRgb, std::uint8_t> palette = {{0xFF0000, 1}, {0x0000FF, 2}};
    ASSERT_TRUE(RasterizeIndexed(indices.data(), stride, w, h, draw,
                                 [&](QRgb c) { return palette.count(c) ? palette.at(c) : std::uint8_t(99); }, 16));
    std::vector<std::uint8_t> rgb(std::size_t(w * 3 + 1) * h, 0xFF);
    ASSERT_TRUE(Rasterize24(rgb.data(), w * 3 + 1, w, h, draw));
    int covered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* px = &rgb[std::size_t(y * (w * 3 + 1) + x * 3)];
            const QRgb shown = qRgb(px[2], px[1], px[0]) & 0xFFFFFF;
            const std::uint8_t index = indices[std::size_t(y * stride + x)];
            const std::uint8_t want = shown == 0xFFFFFF ? 7 : palette.at(shown);
            ASSERT_EQ(index, want) << x << "," << y;
            covered += index != 7;
        }
    EXPECT_GT(covered, 1000);
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = w; x < stride; ++x) EXPECT_EQ(indices[std::size_t(y * stride + x)], 7);
    EXPECT_FALSE(RasterizeIndexed(indices.data(), 100, w, h, draw, [](QRgb) { return std::uint8_t(0); }));
}

// 1-bit rows, top-down and bottom-up: a covered pixel takes its colour's bit,
// every other bit (padding included) stays as it was, and the pixels are
// those the palette rows get.
TEST(Rasterize, OneBitRowsTakeTheBitOfEachCoveredPixel) {
    auto path = Shape();
    path->Fill = true;
    path->FillColor = 0x0000FF;
    path->PenWidth = 3;
    path->PenColor = 0xFF0000;
    const auto draw = [&](QPainter& p) {
        TVecRenderSwitches s;
        s.smoothing = false;
        TVecRenderer(p, {}, s).Draw(*path);
    };
    const int w = 150, h = 100;
    std::vector<std::uint8_t> indices(std::size_t(w * h), 7);
    ASSERT_TRUE(RasterizeIndexed(indices.data(), w, w, h, draw, [](QRgb c) { return std::uint8_t(c == 0xFF0000 ? 1 : 2); }));
    const auto bitOf = [](QRgb c) { return std::uint8_t(c == 0xFF0000 ? 0 : 1); };
    const std::int64_t stride = 20;  // 19 bytes hold a row; one byte of padding
    for (const bool bottomUp : {false, true}) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        std::vector<std::uint8_t> bits(std::size_t(stride * h), 0xA5);
        std::uint8_t* first = bottomUp ? bits.data() + (h - 1) * stride : bits.data();
        ASSERT_TRUE(RasterizeMono(first, bottomUp ? -stride : stride, w, h, draw, bitOf, 16));
        int wrong = 0, covered = 0;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = first + (bottomUp ? -stride : stride) * y;
            for (int x = 0; x < stride * 8; ++x) {
                const int bit = row[x / 8] >> (7 - x % 8) & 1;
                const int untouched = 0xA5 >> (7 - x % 8) & 1;
                const std::uint8_t index = x < w ? indices[std::size_t(y * w + x)] : 7;
                const int want = index == 7 ? untouched : index == 1 ? 0 : 1;
                wrong += bit != want;
                covered += index != 7;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(covered, 1000);
    }
    EXPECT_FALSE(RasterizeMono(indices.data(), 18, w, h, draw, bitOf)) << "rows too short for the width";
}

} // namespace
