// The SVG reader on what other programs write: one object for a shape with
// holes that our export writes back as it read it, uses under the walk's
// limits, strokes the pen cannot draw, gradients, lengths in per cent and
// physical units, translucent paint, hidden elements, and the reason of
// every refusal.
#include "vector/core/svg/SvgDocuments.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/geometry/GradientPlacement.h"

#include "vector/core/edit/VecDraw.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/svg/SvgReference.h"

#include <QBuffer>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include <gtest/gtest.h>

namespace svgother {
using svgtest::Doc;
using svgtest::TRead;
// The objects of a document whose physical sizes are taken at `dpi`.
inline TRead Read(const QByteArray& bytes, double dpi = 96) { return svgtest::Read(bytes, {}, dpi); }
} // namespace svgother


// A filled path of several subpaths is one object; our export writes it as
// the same subpaths, and it reads back point for point.
TEST(SvgOtherPrograms, AShapeWithHolesIsOneObjectThatReadsBackAsItWasWritten) {
    const svgother::TRead r = svgother::Read(svgother::Doc("<path d=\"M0 0 H90 V90 H0 Z M30 30 V60 H60 V30 Z M100 0 L150 50 L100 50\" "
                             "fill=\"#2060c0\" stroke=\"#000\" stroke-width=\"2\"/>"));
    ASSERT_EQ(r.objects.size(), 1u);
    const TVecData& o = *r.objects[0];
    EXPECT_TRUE(o.Fill);
    EXPECT_TRUE(o.Winding);
    EXPECT_FALSE(o.Closed);  // one of its figures is open
    EXPECT_EQ(o.Points.front(), o.Points.back());
    TVecDataList objects;
    objects.push_back(std::make_unique<TVecData>(1));
    ASSERT_TRUE(objects[0]->Copy(o));
    QByteArray svg;
    TVecDraw engine;
    ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(svg, objects, 1, std::nullopt, QSize(300, 200), 2));
    EXPECT_TRUE(svg.contains("Z M30 30 C")) << svg.toStdString();
    EXPECT_FALSE(svg.contains("M0 0 Z")) << svg.toStdString();
    const svgother::TRead back = svgother::Read(svg);
    ASSERT_EQ(back.objects.size(), 1u);
    EXPECT_EQ(back.objects[0]->Points, o.Points);
    EXPECT_EQ(back.objects[0]->Closed, o.Closed);
}

// A use of a use counts toward the element limits: a bomb of uses refuses
// the document fast. A use of itself, or of its own group, draws nothing
// where it meets itself and is counted; the rest of the document comes in.
TEST(SvgOtherPrograms, UsesOfUsesRunIntoTheWalksLimits) {
    QByteArray bomb = "<defs><rect id=\"u0\" width=\"1\" height=\"1\"/>";
    for (int i = 1; i <= 9; ++i) {
        bomb += "<g id=\"u" + QByteArray::number(i) + "\">";
        for (int k = 0; k < 10; ++k) bomb += "<use xlink:href=\"#u" + QByteArray::number(i - 1) + "\"/>";
        bomb += "</g>";
    }
    bomb += "</defs><use xlink:href=\"#u9\"/>";
    // Five levels of uses drawing 120,000 rectangles from a few dozen elements.
    QByteArray wide = "<defs><g id=\"w0\">" + QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(10) + "</g>";
    for (int i = 1; i <= 4; ++i)
        wide += "<g id=\"w" + QByteArray::number(i) + "\">" +
                ("<use xlink:href=\"#w" + QByteArray::number(i - 1) + "\"/>").repeated(i == 4 ? 12 : 10) + "</g>";
    wide += "</defs><use xlink:href=\"#w4\"/>";
    const struct {
        QByteArray body;
        TSvgRefusal why;
    } cases[] = {
        {wide, TSvgRefusal::TooManyElements},
        {bomb, TSvgRefusal::TooManyElements},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.left(60).toStdString());
        // The processor time of the read, not the wall clock's, and with room:
        // under the sanitizers on two shared cores the refusal of the wide
        // document took 75 s of it; a bomb let through would take hours.
        const std::clock_t start = std::clock();
        const svgother::TRead r = svgother::Read(svgother::Doc(c.body));
        EXPECT_EQ(r.result.Reader, 0);
        EXPECT_EQ(r.result.Refusal, c.why);
        EXPECT_TRUE(r.objects.empty());
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 300.0);
    }
    const struct {
        QByteArray body;
        std::size_t objects;
        std::int64_t leftOut;
    } recursive[] = {
        {"<use id=\"self\" xlink:href=\"#self\"/><rect width=\"3\" height=\"3\"/>", 1, 1},
        {"<g id=\"outer\"><rect width=\"1\" height=\"1\"/><use x=\"4\" xlink:href=\"#outer\"/></g>", 2, 1},
    };
    for (const auto& c : recursive) {
        SCOPED_TRACE(c.body.toStdString());
        const svgother::TRead r = svgother::Read(svgother::Doc(c.body));
        EXPECT_EQ(r.result.Reader, 1);
        EXPECT_EQ(r.objects.size(), c.objects);
        EXPECT_EQ(r.result.RecursiveUses, c.leftOut);
    }
    // Within the limits the copies come in, each placed by its use.
    const svgother::TRead r = svgother::Read(svgother::Doc("<defs><g id=\"two\"><rect width=\"2\" height=\"2\"/><rect x=\"5\" width=\"2\" height=\"2\"/></g></defs>"
                             "<use xlink:href=\"#two\" x=\"10\"/><use xlink:href=\"#two\" y=\"10\"/>"
                             "<use xlink:href=\"#missing\"/><use xlink:href=\"http://elsewhere/a.svg#x\"/>"));
    ASSERT_EQ(r.objects.size(), 4u);
    EXPECT_EQ(r.objects[1]->Bounds, (TVecRect{15, 0, 17, 2}));
    EXPECT_EQ(r.objects[2]->Bounds, (TVecRect{0, 10, 2, 12}));
}

// A stroke stays a stroke whatever its ends and corners, and the import
// says which of them the pen draws otherwise; only dashes the pen cannot
// draw come in as the outline of the stroke, filled in its colour beside
// the shape's own fill.
TEST(SvgOtherPrograms, StrokesStayPensAndSayWhatThePenDrawsOtherwise) {
    const char* zigzag = "points=\"0,100 10,0 20,100\"";   // a corner whose miter is 10 widths long
    const char* corner = "points=\"0,100 30,0 60,100\"";   // 3.5 widths
    using A = TSvgPenApproximation;
    constexpr A kNone = A::Count;
    const struct {
        const char* element;
        const char* shape;
        const char* stroke;
        bool outline;
        A approximated;
    } cases[] = {
        {"polyline", corner, "", false, kNone},
        {"polyline", corner, "stroke-miterlimit=\"3\"", false, kNone},  // the pen takes the limit
        {"polyline", corner, "stroke-miterlimit=\"3\" stroke-linejoin=\"round\" stroke-linecap=\"round\"", false, kNone},
        {"polyline", corner, "stroke-linejoin=\"round\"", false, A::FlatEndsRound},
        {"polyline", corner, "stroke-linecap=\"round\"", false, A::CornersRound},
        {"polyline", zigzag, "", false, kNone},  // both bevel beyond the default limit
        {"polyline", zigzag, "stroke-miterlimit=\"12\"", false, kNone},
        {"polyline", corner, "stroke-linejoin=\"bevel\"", false, A::BevelsMitred},
        {"polyline", corner, "stroke-linecap=\"square\"", false, A::SquareEndsFlat},
        {"polyline", corner, "stroke-linecap=\"square\" stroke-linejoin=\"round\"", false, A::SquareEndsRound},
        {"polygon", corner, "stroke-linecap=\"square\"", false, kNone},  // a closed figure has no ends
        {"polyline", "points=\"0,0 50,0 100,0\"", "stroke-linejoin=\"bevel\"", false, kNone},  // no corner
        {"polyline", corner, "stroke-dasharray=\"5 3\"", false, kNone},
        {"polyline", corner, "stroke-dasharray=\"5 3\" stroke-dashoffset=\"16\"", false, kNone},  // two whole periods
        {"polyline", corner, "stroke-dasharray=\"5 3\" stroke-dashoffset=\"2\"", true, kNone},
        {"polyline", corner, "stroke-dasharray=\"1 2 3 4 5 6 7\"", true, kNone},
        // Square caps lengthen every dash: a row of squares, dashes that meet.
        {"polyline", "points=\"0,0 50,0 50,50\"", "stroke-dasharray=\"0 10\" stroke-linecap=\"square\"", true, kNone},
        {"polyline", "points=\"0,0 50,0 50,50\"", "stroke-dasharray=\"4 6\" stroke-linecap=\"square\"", true, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.shape + " " + c.stroke);
        const svgother::TRead r = svgother::Read(svgother::Doc(QByteArray("<") + c.element + " " + c.shape +
                                                               " fill=\"#00ff00\" stroke=\"#ff0000\" stroke-width=\"4\" " +
                                                               c.stroke + "/>"));
        ASSERT_EQ(r.objects.size(), c.outline ? 2u : 1u);
        const TVecData& shape = *r.objects[0];
        EXPECT_TRUE(shape.Fill);
        EXPECT_EQ(shape.FillColor, 0x00FF00u);
        TSvgPenApproximations wanted;
        if (c.approximated != kNone) wanted.lines[std::size_t(c.approximated)] = 1;
        EXPECT_EQ(r.result.PenApproximations.lines, wanted.lines);
        EXPECT_EQ(SvgApproximationText(r.result.PenApproximations, QStringLiteral("a.svg")).isEmpty(), !wanted.Any());
        if (!c.outline) {
            // The pen keeps the line's width and colour, on the shape's own points.
            EXPECT_EQ(shape.PenWidth, 4.0);
            EXPECT_EQ(shape.PenColor, 0x0000FFu);
            const char* limit = std::strstr(c.stroke, "miterlimit=\"");
            EXPECT_EQ(shape.MiterLimit, limit ? std::atof(limit + 12) : 4.0);
            EXPECT_EQ(shape.Count, c.element == std::string("polygon") ? 3 : 2);
            continue;
        }
        EXPECT_EQ(shape.PenWidth, 0.0);
        const TVecData& stroke = *r.objects[1];
        EXPECT_TRUE(stroke.Fill);
        EXPECT_TRUE(stroke.Winding);
        EXPECT_EQ(stroke.FillColor, 0x0000FFu);
        EXPECT_EQ(stroke.PenWidth, 0.0);
        EXPECT_GT(stroke.Bounds.right, shape.Bounds.right);  // the stroke reaches out beyond the shape
    }
}

// Linear gradients the object's own gradient draws alike become it; every
// other gradient keeps its colours, their places and where it lies, laid
// over the object's box.
TEST(SvgOtherPrograms, GradientsBecomeTheObjectsGradientWhereOneFits) {
    const char* stops = "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"100%\" stop-color=\"#0000ff\"/>";
    enum TWay { Own, Laid, None };
    const struct {
        QByteArray gradient;
        TWay way;
        int kind, angle;
        platform::COLORREF first, second;
        // Laid: where the gradient's (0, 0) and (1, 0) fall on the design.
        QPointF origin, end;
    } cases[] = {
        {QByteArray("<linearGradient id=\"g\">") + stops + "</linearGradient>", Own, 0, 0, 0x0000FF, 0xFF0000, {}, {}},
        {QByteArray("<linearGradient id=\"g\" x1=\"1\" x2=\"0\">") + stops + "</linearGradient>", Own, 0, 0, 0xFF0000,
         0x0000FF, {}, {}},
        {QByteArray("<linearGradient id=\"g\" x2=\"0%\" y2=\"100%\">") + stops + "</linearGradient>", Own, 0, 2, 0x0000FF,
         0xFF0000, {}, {}},
        {QByteArray("<linearGradient id=\"g\" x1=\"1\" y1=\"0\" x2=\"0\" y2=\"1\">") + stops + "</linearGradient>", Own, 0, 3,
         0x0000FF, 0xFF0000, {}, {}},
        {"<linearGradient id=\"g\" y2=\"1\" x2=\"1\"><stop offset=\"0\" stop-color=\"#f00\"/><stop offset=\".5\" "
         "style=\"stop-color:#00f\"/><stop offset=\"1\" stop-color=\"#f00\"/></linearGradient>",
         Own, 1, 1, 0x0000FF, 0xFF0000, {}, {}},
        {QByteArray("<linearGradient id=\"g\" x2=\"0.5\">") + stops + "</linearGradient>", Laid, 0, 0, 0x0000FF, 0xFF0000,
         {10, 30}, {35, 30}},
        // User units: x2 is 100 % of the viewport's width.
        {QByteArray("<linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\">") + stops + "</linearGradient>", Laid, 0,
         0, 0x0000FF, 0xFF0000, {0, 0}, {300, 0}},
        {QByteArray("<linearGradient id=\"g\" gradientTransform=\"translate(0.5)\">") + stops + "</linearGradient>", Laid,
         0, 0, 0x0000FF, 0xFF0000, {35, 30}, {85, 30}},
        // The unit circle about the middle of the box, as wide and high as the box.
        {QByteArray("<radialGradient id=\"g\">") + stops + "</radialGradient>", Laid, 3, 0, 0x0000FF, 0xFF0000, {35, 40},
         {60, 40}},
        {QByteArray("<linearGradient id=\"s\">") + stops + "</linearGradient><linearGradient id=\"g\" xlink:href=\"#s\" y2=\"1\" x2=\"0\"/>",
         Own, 0, 2, 0x0000FF, 0xFF0000, {}, {}},
        {"<linearGradient id=\"g\" xlink:href=\"#h\"/><linearGradient id=\"h\" xlink:href=\"#g\"/>", None, 0, 0, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gradient.toStdString());
        const svgother::TRead r = svgother::Read(svgother::Doc(
            "<defs>" + c.gradient + "</defs><rect x=\"10\" y=\"30\" width=\"50\" height=\"20\" fill=\"url(#g)\"/>"));
        ASSERT_EQ(r.objects.size(), 1u);
        const TVecData& o = *r.objects[0];
        EXPECT_EQ(o.Gradient, c.way != None);
        EXPECT_FALSE(o.Fill);  // a gradient or nothing
        if (c.way == None) continue;
        EXPECT_EQ(o.GradientKind, c.kind);
        EXPECT_EQ(o.GradientColors, (std::vector<platform::COLORREF>{c.first, c.second}));
        EXPECT_EQ(o.GradientLayout.has_value(), c.way == Laid);
        if (c.way == Own) {
            EXPECT_EQ(o.GradientAngle, c.angle);
            continue;
        }
        EXPECT_EQ(o.GradientLayout->Offsets, (std::vector<double>{0, 1}));
        const QTransform t = GradientSpaceToImage(o, *o.GradientLayout);
        for (const auto& [at, wanted] : {std::pair{QPointF(0, 0), c.origin}, std::pair{QPointF(1, 0), c.end}}) {
            EXPECT_NEAR(t.map(at).x(), wanted.x(), 1e-9);
            EXPECT_NEAR(t.map(at).y(), wanted.y(), 1e-9);
        }
    }
    // A gradient of no length or radius paints its last colour; box units on
    // a box without height, and a negative radius, paint nothing; a turned shape's gradient turns
    // with it, which the object's own kinds cannot.
    const QByteArray defs = QByteArray("<defs><radialGradient id=\"dot\" r=\"0\">") + stops +
                            "</radialGradient><radialGradient id=\"wrong\" r=\"-1\" xlink:href=\"#dot\"/><linearGradient id=\"flat\" x1=\"0.5\" x2=\"0.5\">" + stops +
                            "</linearGradient><linearGradient id=\"box\">" + stops + "</linearGradient></defs>";
    const struct {
        const char* shape;
        bool fill, laid;
        double penWidth;
    } shapes[] = {
        {"<rect width=\"50\" height=\"20\" fill=\"url(#dot)\"/>", true, false, 0},
        {"<rect width=\"50\" height=\"20\" fill=\"url(#flat)\"/>", true, false, 0},
        {"<line x2=\"50\" stroke=\"url(#box)\" stroke-width=\"4\"/>", false, false, 0},
        {"<rect width=\"50\" height=\"20\" fill=\"url(#wrong)\"/>", false, false, 0},
        {"<g transform=\"rotate(30)\"><rect width=\"50\" height=\"20\" fill=\"url(#box)\"/></g>", false, true, 0},
    };
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.shape);
        const svgother::TRead r = svgother::Read(svgother::Doc(defs + c.shape));
        ASSERT_EQ(r.objects.size(), 1u);
        const TVecData& o = *r.objects[0];
        EXPECT_EQ(o.Fill, c.fill);
        if (c.fill) {
            EXPECT_EQ(o.FillColor, 0xFF0000u);
        }
        EXPECT_EQ(o.Gradient, c.laid);
        EXPECT_EQ(o.GradientLayout.has_value(), c.laid);
        EXPECT_EQ(o.PenWidth, c.penWidth);
    }
}

// Sizes of the root in physical units at the design's resolution, user
// units scaled with them, a side left out taken from the viewBox's
// proportions; per cent of the viewport; rounded corners.
TEST(SvgOtherPrograms, LengthsKeepTheDocumentsSizes) {
    const struct {
        const char* root;
        const char* shape;
        double dpi;
        double width, height;
        TVecRect bounds;
    } cases[] = {
        {"width=\"10cm\" height=\"5cm\"", "<rect x=\"1cm\" y=\"1cm\" width=\"2cm\" height=\"1cm\"/>", 254, 1000, 500,
         {100, 100, 300, 200}},
        {"width=\"10cm\" height=\"5cm\"", "<rect x=\"96\" width=\"96\" height=\"96\"/>", 200, 787.40157480315, 393.70078740157,
         {200, 0, 400, 200}},
        {"width=\"4in\" height=\"2in\" viewBox=\"0 0 40 20\"", "<rect x=\"10\" width=\"10\" height=\"10\"/>", 100, 400, 200,
         {100, 0, 200, 100}},
        {"width=\"200\" height=\"100\"", "<rect x=\"10%\" y=\"50%\" width=\"25%\" height=\"10%\"/>", 300, 200, 100,
         {20, 50, 70, 60}},
        {"width=\"100%\" height=\"100%\" viewBox=\"0 0 80 40\"", "<circle cx=\"50%\" cy=\"50%\" r=\"25%\"/>", 96, 80, 40,
         {24, 4, 55, 35}},
        {"width=\"200\" height=\"100\"", "<rect width=\"100\" height=\"40\" rx=\"80\"/>", 96, 200, 100, {0, 0, 100, 40}},
        // A side left out follows the given one by the viewBox's proportions.
        {"width=\"300pt\" viewBox=\"0 0 80 40\"", "<rect width=\"40\" height=\"40\"/>", 96, 400, 200, {0, 0, 200, 200}},
        {"height=\"50\" viewBox=\"10 0 80 40\"", "<rect x=\"10\" width=\"40\" height=\"40\"/>", 96, 100, 50,
         {0, 0, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root + std::string(" ") + c.shape);
        const svgother::TRead r = svgother::Read(svgother::Doc(c.shape, c.root), c.dpi);
        ASSERT_EQ(r.result.Reader, 1);
        EXPECT_NEAR(r.result.Width, c.width, 1e-6);
        EXPECT_NEAR(r.result.Height, c.height, 1e-6);
        ASSERT_EQ(r.objects.size(), 1u);
        EXPECT_EQ(r.objects[0]->Bounds, c.bounds);
    }
    // Corners rounded by rx alone, by rx and ry, and clamped to half the sides.
    const svgother::TRead round = svgother::Read(svgother::Doc("<rect width=\"100\" height=\"40\" rx=\"10\"/><rect width=\"100\" height=\"40\" rx=\"10\" "
                                 "ry=\"5\"/><rect width=\"100\" height=\"40\" ry=\"20\"/>"));
    ASSERT_EQ(round.objects.size(), 3u);
    EXPECT_EQ(round.objects[0]->Points[0], tagDPOINT(10, 0));
    EXPECT_EQ(round.objects[0]->Points[6], tagDPOINT(100, 10));
    EXPECT_EQ(round.objects[1]->Points[6], tagDPOINT(100, 5));
    EXPECT_EQ(round.objects[2]->Count, 6);  // half the height both ways: no straight sides up and down
    EXPECT_EQ(round.objects[2]->Points[0], tagDPOINT(20, 0));
}

// Translucent paint comes in as the colour it shows over white paper: the
// colour's own alpha, fill-opacity and stroke-opacity (inherited) and the
// opacities of the element and its groups multiply; an element's opacity
// given twice counts once, and paint that covers nothing draws nothing.
TEST(SvgOtherPrograms, TranslucentPaintComesInAsItShowsOverThePaper) {
    const struct {
        const char* body;
        bool fill;
        platform::COLORREF fillColour;
        bool stroke;
        platform::COLORREF penColour;
    } cases[] = {
        {"<rect width=\"9\" height=\"9\" fill=\"#000\" fill-opacity=\"0.5\"/>", true, 0x808080, false, 0},
        {"<rect width=\"9\" height=\"9\" fill=\"rgba(255,0,0,0.4)\"/>", true, 0x9999FF, false, 0},
        {"<rect width=\"9\" height=\"9\" fill=\"#0000ff80\" fill-opacity=\"50%\"/>", true, 0xFFBFBF, false, 0},
        {"<g opacity=\"0.5\"><rect width=\"9\" height=\"9\" fill=\"#000\" style=\"opacity:0.5\"/></g>", true,
         0xBFBFBF, false, 0},
        {"<rect width=\"9\" height=\"9\" fill=\"#000\" opacity=\"0.5\" style=\"opacity:0.5\"/>", true, 0x808080,
         false, 0},
        {"<g fill-opacity=\"0.5\"><g><rect width=\"9\" height=\"9\" fill=\"#000\"/></g></g>", true, 0x808080, false,
         0},
        {"<g fill-opacity=\"0\"><rect width=\"9\" height=\"9\" fill=\"#000\" fill-opacity=\"1\"/></g>", true, 0x000000,
         false, 0},
        {"<rect width=\"9\" height=\"9\" fill=\"#000\" fill-opacity=\"0\" stroke=\"#0000ff\" "
         "stroke-opacity=\"0.5\"/>",
         false, 0, true, 0xFF8080},
        {"<g opacity=\"0.5\"><rect width=\"9\" height=\"9\" fill=\"#ffffff\" stroke=\"#000\"/></g>", true, 0xFFFFFF,
         true, 0x808080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const svgother::TRead r = svgother::Read(svgother::Doc(c.body));
        ASSERT_EQ(r.objects.size(), 1u);
        const TVecData& o = *r.objects[0];
        EXPECT_EQ(o.Fill, c.fill);
        if (c.fill) {
            EXPECT_EQ(o.FillColor, c.fillColour);
        }
        EXPECT_EQ(o.PenWidth > 0, c.stroke);
        if (c.stroke) {
            EXPECT_EQ(o.PenColor, c.penColour);
        }
    }
    // A text in paint that covers nothing is left out; one at half is lighter.
    const svgother::TRead texts = svgother::Read(svgother::Doc(
        "<text x=\"5\" y=\"20\" fill=\"transparent\">gone</text><text x=\"5\" y=\"40\" fill-opacity=\"0.5\">half</text>"));
    ASSERT_EQ(texts.objects.size(), 1u);
    EXPECT_EQ(texts.objects[0]->Text, QStringLiteral("half"));
    EXPECT_EQ(texts.objects[0]->PenColor, 0x808080u);
}

// What the document hides stays out; what it cannot be read for is said.
TEST(SvgOtherPrograms, HiddenElementsStayOutAndEveryRefusalSaysWhy) {
    const svgother::TRead hidden = svgother::Read(svgother::Doc("<g display=\"none\"><rect width=\"5\" height=\"5\"/></g>"
                                  "<g style=\"visibility:hidden\"><rect width=\"5\" height=\"5\"/>"
                                  "<rect visibility=\"visible\" width=\"6\" height=\"6\"/></g>"
                                  "<rect opacity=\"0\" width=\"5\" height=\"5\"/><rect width=\"7\" height=\"7\"/>"));
    ASSERT_EQ(hidden.objects.size(), 2u);
    EXPECT_EQ(hidden.objects[0]->Bounds.right, 6);
    EXPECT_EQ(hidden.objects[1]->Bounds.right, 7);

    QByteArray deep = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    for (int i = 0; i < svglimits::kMaxDepth + 5; ++i) deep += "<g>";
    deep += QByteArray("</g>").repeated(svglimits::kMaxDepth + 5) + "</svg>";
    const struct {
        QByteArray bytes;
        TSvgRefusal why;
    } cases[] = {
        {"<svg><rect></svg>", TSvgRefusal::NotXml},
        {"<?xml version=\"1.0\"?><html><body/></html>", TSvgRefusal::NotSvg},
        {deep, TSvgRefusal::TooDeep},
        {svgother::Doc("<defs><rect width=\"5\" height=\"5\"/></defs><title>t</title>"), TSvgRefusal::NothingToDraw},
        {svgother::Doc("<rect width=\"5\" height=\"5\"/>") + QByteArray(svglimits::kMaxDocumentBytes, ' '), TSvgRefusal::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.why));
        const svgother::TRead r = svgother::Read(c.bytes);
        EXPECT_EQ(r.result.Reader, 0);
        EXPECT_EQ(r.result.Refusal, c.why);
        const QString message = SvgRefusalText(r.result.Refusal, QStringLiteral("/tmp/a.svg"), r.result.Error);
        EXPECT_TRUE(message.startsWith(QStringLiteral("The drawing /tmp/a.svg cannot be opened: it"))) << qPrintable(message);
    }
}

// An element of another namespace than SVG's (under a default namespace of
// its own) draws nothing, nor do its children, SVG's among them;
// SVG under a prefix of its own, and a document that names no namespace,
// read as SVG.
TEST(SvgOtherPrograms, ElementsOfAnotherNamespaceAreLeftOut) {
    const char* other = "http://example.com/not-svg";
    const struct {
        QByteArray document;
        std::vector<int> rights;  // the right edge of each object read
    } cases[] = {
        {svgother::Doc(QByteArray("<g xmlns=\"") + other + "\"><rect width=\"5\" height=\"5\"/></g>"
                       "<rect width=\"7\" height=\"7\"/>"),
         {7}},
        {svgother::Doc(QByteArray("<rect xmlns=\"") + other + "\" width=\"5\" height=\"5\"/><rect width=\"7\" height=\"7\"/>"),
         {7}},
        {svgother::Doc(QByteArray("<g xmlns=\"") + other + "\"><g xmlns=\"http://www.w3.org/2000/svg\">"
                       "<rect width=\"6\" height=\"6\"/></g></g><rect width=\"7\" height=\"7\"/>"),
         {7}},
        {"<s:svg xmlns:s=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"50\"><s:rect width=\"8\" height=\"8\"/>"
         "</s:svg>",
         {8}},
        {"<svg width=\"50\" height=\"50\"><rect width=\"9\" height=\"9\"/></svg>", {9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        const svgother::TRead r = svgother::Read(c.document);
        ASSERT_EQ(r.objects.size(), c.rights.size());
        for (std::size_t i = 0; i < c.rights.size(); ++i) EXPECT_EQ(r.objects[i]->Bounds.right, c.rights[i]);
    }
    const svgother::TRead foreign =
        svgother::Read(QByteArray("<svg xmlns=\"") + other + "\" width=\"50\" height=\"50\"><rect width=\"9\" height=\"9\"/></svg>");
    EXPECT_EQ(foreign.result.Reader, 0);
    EXPECT_EQ(foreign.result.Refusal, TSvgRefusal::NotSvg);
}

// A paint server the document lacks paints the colour written after it, a
// fill as a stroke, inherited too; without one (or with none) it paints
// nothing. A server the document holds paints itself, its fallback unused.
TEST(SvgOtherPrograms, AMissingPaintServerPaintsItsFallbackColour) {
    const char* gradient = "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ff0000\"/>"
                           "<stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient></defs>";
    const struct {
        const char* body;
        bool fill;
        platform::COLORREF fillColour;
        double penWidth;
        platform::COLORREF penColour;
        bool gradient;
    } cases[] = {
        {"<rect width=\"9\" height=\"9\" fill=\"url(#a) red\"/>", true, 0x0000FF, 0, 0, false},
        {"<rect width=\"9\" height=\"9\" fill=\"url('#a') #00ff00\"/>", true, 0x00FF00, 0, 0, false},
        {"<g fill=\"url(#a) blue\"><rect width=\"9\" height=\"9\"/></g>", true, 0xFF0000, 0, 0, false},
        {"<rect width=\"9\" height=\"9\" fill=\"url(#a)\"/>", false, 0, 0, 0, false},
        {"<rect width=\"9\" height=\"9\" fill=\"url(#a) none\"/>", false, 0, 0, 0, false},
        {"<rect width=\"9\" height=\"9\" fill=\"url(#g) red\"/>", false, 0, 0, 0, true},
        {"<rect width=\"9\" height=\"9\" fill=\"none\" stroke=\"url(#a) red\" stroke-width=\"3\"/>", false, 0, 3,
         0x0000FF, false},
        {"<rect width=\"9\" height=\"9\" fill=\"none\" stroke=\"url(#a)\" stroke-width=\"3\"/>", false, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const svgother::TRead r = svgother::Read(svgother::Doc(QByteArray(gradient) + c.body));
        ASSERT_EQ(r.objects.size(), 1u);
        const TVecData& o = *r.objects[0];
        EXPECT_EQ(o.Fill, c.fill);
        if (c.fill) {
            EXPECT_EQ(o.FillColor, c.fillColour);
        }
        EXPECT_EQ(o.Gradient, c.gradient);
        EXPECT_EQ(o.PenWidth, c.penWidth);
        if (c.penWidth > 0) {
            EXPECT_EQ(o.PenColor, c.penColour);
        }
    }
    // A stroke that comes in as its outline (a dash offset) is filled in the fallback colour.
    const svgother::TRead outline = svgother::Read(svgother::Doc(
        "<line x2=\"90\" y1=\"5\" y2=\"5\" stroke=\"url(#a) #00ff00\" stroke-width=\"4\" stroke-dasharray=\"5 3\" "
        "stroke-dashoffset=\"2\"/>"));
    ASSERT_EQ(outline.objects.size(), 1u);
    EXPECT_TRUE(outline.objects[0]->Fill);
    EXPECT_EQ(outline.objects[0]->FillColor, 0x00FF00u);
}

// Sharp corners are drawn as SVG draws them by default: a miter up to four
// times the width whole, bevelled beyond, with no spike past the bevel.
TEST(SvgOtherPrograms, SharpCornersAreBevelledBeyondTheDefaultMiterLimitAsSvgDrawsThem) {
    // Corners whose miters are 5.1, 3.5, 10 and 1.4 widths long.
    const QByteArray svg = svgother::Doc(
        "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"8\">"
        "<polyline points=\"10,140 30,40 50,140\"/><polyline points=\"70,140 100,40 130,140\"/>"
        "<polyline points=\"170,140 180,40 190,140\"/><polyline points=\"200,10 290,10 290,30\"/></g>",
        "width=\"300\" height=\"160\"");
    svgother::TRead r = svgother::Read(svg);
    ASSERT_EQ(r.objects.size(), 4u);
    EXPECT_FALSE(r.result.PenApproximations.Any());
    QImage ours(300, 160, QImage::Format_RGB32);
    ours.fill(Qt::white);
    {
        QPainter painter(&ours);
        TVecRenderer(painter, {}, {}).DrawList(r.objects);
    }
    const QImage reference = svgtest::RsvgRender(svg);
    // Above each tip: the miter reaches as far up as in rsvg-convert's
    // picture, a whole one 14 dots above the corner, none beyond a bevel.
    for (const QRect above : {QRect(20, 5, 21, 30), QRect(90, 5, 21, 30), QRect(170, 5, 21, 30)}) {
        const QRect a = svgtest::InkBox(ours, above), b = svgtest::InkBox(reference, above);
        SCOPED_TRACE(testing::Message() << "ours from y " << a.top() << ", rsvg-convert's from y " << b.top());
        EXPECT_LE(std::abs(a.top() - b.top()), 1);
    }
    svgtest::ExpectLikeReference(ours, reference, QStringLiteral("miters"), 0.003);
}

namespace {

// A small picture, as a pattern's image carries it.
QByteArray PngBase64() {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.toBase64();
}

} // namespace

// What the import reads otherwise is told, element by element: stops in
// currentColor or inherit, lengths in em or ex, the CSS transform property,
// negative radii of circles, clip paths, masks, patterns, letter spacing,
// vertical writing, and lines under a skew or an unequal scale, drawn at
// one width.
TEST(SvgOtherPrograms, WhatIsReadOtherwiseIsToldInTheNotice) {
    using R = TSvgReadOtherwise;
    constexpr R kLine = R::Count;  // the lines' notice: drawn at one width
    const char* square = "<rect x=\"100\" width=\"9\" height=\"9\"/>";
    // A pattern of shapes, p, and one of a picture, i.
    const QByteArray patterns = QByteArray("<defs><pattern id=\"p\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\">"
                                           "<rect width=\"2\" height=\"2\" fill=\"red\"/></pattern><pattern id=\"i\" "
                                           "width=\"4\" height=\"4\"><image width=\"4\" height=\"4\" "
                                           "href=\"data:image/png;base64,") +
                                PngBase64() + "\"/></pattern></defs>";
    const struct {
        QByteArray body;
        R way;
        std::int64_t count;
        const char* told;
    } cases[] = {
        {"<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"currentColor\"/><stop offset=\"1\" "
         "stop-color=\"#00f\"/></linearGradient><linearGradient id=\"h\" href=\"#g\"/></defs>"
         "<rect width=\"9\" height=\"9\" fill=\"url(#h)\"/><rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>",
         R::ContextStops, 2, "2 gradient(s) with stops in currentColor or inherit"},
        {"<defs><linearGradient id=\"g\"><stop offset=\"0\" style=\"stop-color:inherit\"/></linearGradient></defs>"
         "<rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>",
         R::ContextStops, 1, "1 gradient(s)"},
        {"<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></defs>"
         "<rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>",
         R::ContextStops, 0, nullptr},
        {"<rect width=\"2em\" height=\"9\"/><text x=\"1ex\" y=\"20\" style=\"font-size:1.5em\">a</text>", R::FontLengths, 2,
         "2 element(s) with lengths in em or ex, read without them"},
        {"<rect width=\"9\" height=\"9\" style=\"transform: translate(10px)\"/>", R::CssTransform, 1,
         "1 element(s) moved by the CSS transform property, drawn unmoved"},
        {"<ellipse cx=\"50\" cy=\"50\" rx=\"-5\" ry=\"10\"/><circle r=\"-1\"/><ellipse rx=\"5\" ry=\"-2%\"/>"
         "<ellipse rx=\"auto\" ry=\"4\"/><circle r=\"0\"/><circle r=\"-3%\"/>",
         R::NegativeRadius, 2, "2 circle(s) of a negative radius, an error, left out"},
        {"<text y=\"20\">" + QByteArray(svglimits::kMaxTextChars + 5, 'a') + "</text>", R::TextsCut, 1,
         "1 text(s) of more than 100,000 characters, cut there"},
        // Clip paths and masks of what is drawn, by attribute, style or a
        // sheet's rule; none of a definition no use draws, nor "none".
        {"<defs><clipPath id=\"c\"><rect width=\"5\" height=\"5\"/></clipPath></defs>"
         "<rect width=\"9\" height=\"9\" clip-path=\"url(#c)\"/><g style=\"clip-path: url(#c)\"><rect width=\"9\" "
         "height=\"9\"/></g><style>.cut { clip-path: inset(2px) }</style><circle class=\"cut\" r=\"4\"/>"
         "<rect width=\"9\" height=\"9\" clip-path=\"none\"/>",
         R::Clipped, 3, "3 element(s) with a clip path, drawn whole"},
        {"<defs><rect id=\"d\" width=\"9\" height=\"9\" clip-path=\"url(#c)\" mask=\"url(#m)\"/><clipPath id=\"c\">"
         "<rect width=\"5\" height=\"5\" clip-path=\"url(#c)\"/></clipPath></defs><symbol id=\"s\" mask=\"url(#m)\">"
         "<rect width=\"3\" height=\"3\"/></symbol><use href=\"#d\" x=\"20\"/>",
         R::Clipped, 1, "1 element(s) with a clip path, drawn whole"},
        {"<defs><mask id=\"m\"><rect width=\"5\" height=\"5\" fill=\"#fff\"/></mask></defs>"
         "<rect width=\"9\" height=\"9\" mask=\"url(#m)\"/><text x=\"1\" y=\"20\" style=\"mask:url(#m)\">a</text>",
         R::Masked, 2, "2 element(s) with a mask, drawn unmasked"},
        // A pattern of shapes leaves a fill empty; a pen or a text a pattern
        // paints, even one of a picture, draws in one colour.
        {patterns + "<rect width=\"9\" height=\"9\" fill=\"url(#p)\"/><rect width=\"9\" height=\"9\" fill=\"url(#p) blue\" "
         "stroke=\"#000\"/><rect width=\"9\" height=\"9\" fill=\"url(#i)\"/><rect width=\"9\" height=\"9\" "
         "fill=\"url(#nowhere) red\"/>",
         R::PatternLeftEmpty, 2, "2 shape(s) filled with a pattern of shapes, left empty"},
        {patterns + "<line x2=\"50\" stroke=\"url(#p) red\"/><line x2=\"50\" stroke=\"url(#i)\"/><text y=\"20\" fill=\"url(#p)\">a</text>"
         "<text y=\"40\" fill=\"url(#p)\"><tspan fill=\"red\">b</tspan></text><text y=\"60\">c<tspan fill=\"url(#i)\">d</tspan></text>",
         R::PatternOneColour, 4, "4 line(s) or text(s) painted with a pattern, drawn in one colour"},
        // Letter spacing of a text or of its runs, inherited too; normal or none is no spacing.
        {"<text y=\"20\" letter-spacing=\"2\">a</text><g style=\"letter-spacing:0.1em\"><text y=\"40\">b</text></g>"
         "<text y=\"60\">c<tspan letter-spacing=\"3px\">d</tspan></text><text y=\"80\" letter-spacing=\"normal\">e</text>"
         "<text y=\"90\" letter-spacing=\"0\">f</text><g letter-spacing=\"2\"><text y=\"99\" "
         "letter-spacing=\"normal\">g</text></g><text y=\"99\" letter-spacing=\"2\"><tspan letter-spacing=\"0\">h"
         "</tspan></text>",
         R::LetterSpacing, 3, "3 text(s) with letter spacing, drawn at the font's own spacing"},
        // Vertical writing in SVG 1.1's words or CSS's, inherited too; a horizontal mode is read.
        {"<text y=\"20\" writing-mode=\"tb\">a</text><g style=\"writing-mode: vertical-rl\"><text y=\"40\">b</text></g>"
         "<text y=\"60\" writing-mode=\"tb-rl\">c</text><text y=\"80\" writing-mode=\"lr-tb\">d</text>"
         "<g writing-mode=\"tb\"><text y=\"99\" writing-mode=\"horizontal-tb\">e</text></g>",
         R::Vertical, 3, "3 text(s) written vertically, drawn across"},
        {"<g transform=\"skewX(30)\"><line x2=\"50\" stroke=\"#000\"/></g>", kLine, 1,
         "1 under a skew or a scale unequal across, drawn at one width"},
        {"<g transform=\"scale(2 1)\"><line x2=\"50\" stroke=\"#000\"/></g>", kLine, 1, "drawn at one width"},
        {"<g transform=\"rotate(30) scale(2) scale(1 -1)\"><line x2=\"50\" stroke=\"#000\"/></g>", kLine, 0, nullptr},
        {"<g transform=\"skewX(30)\"><rect width=\"9\" height=\"9\"/></g>", kLine, 0, nullptr},  // no line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const svgother::TRead r = svgother::Read(svgother::Doc(c.body + square));
        ASSERT_EQ(r.result.Reader, 1) << r.result.Error.toStdString();
        const QString told = c.way == kLine ? SvgApproximationText(r.result.PenApproximations, QStringLiteral("a.svg"))
                                            : SvgReadOtherwiseText(r.result.ReadOtherwise, QStringLiteral("a.svg"));
        if (c.way == kLine) {
            EXPECT_EQ(r.result.PenApproximations.lines[std::size_t(TSvgPenApproximation::OneWidth)], c.count);
        } else {
            EXPECT_EQ(r.result.ReadOtherwise.elements[std::size_t(c.way)], c.count);
        }
        if (!c.told) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
            continue;
        }
        EXPECT_TRUE(told.startsWith(QStringLiteral("The drawing a.svg was opened"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.told))) << told.toStdString();
    }
}

// What the notice says becomes of them is what does: a clipped or masked
// shape comes in whole, a fill of a pattern of shapes empty, a line a
// pattern paints in the pattern's fallback colour, a spaced or vertical
// text across at the font's own advances, as one without.
TEST(SvgOtherPrograms, WhatTheNoticeSaysOfClipsMasksPatternsAndTextsIsWhatComesIn) {
    const QByteArray defs = "<defs><clipPath id=\"c\"><rect width=\"5\" height=\"5\"/></clipPath><mask id=\"m\">"
                            "<rect width=\"5\" height=\"5\" fill=\"#fff\"/></mask><pattern id=\"p\" width=\"4\" "
                            "height=\"4\"><rect width=\"2\" height=\"2\" fill=\"#f00\"/></pattern></defs>";
    const svgother::TRead r = svgother::Read(svgother::Doc(
        defs + "<rect x=\"10\" y=\"10\" width=\"40\" height=\"30\" fill=\"#00f\" clip-path=\"url(#c)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"40\" height=\"30\" fill=\"#00f\" mask=\"url(#m)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"40\" height=\"30\" fill=\"url(#p) #0f0\"/>"
               "<line x2=\"50\" stroke=\"url(#p) #0f0\" stroke-width=\"2\"/>"
               "<text x=\"10\" y=\"80\" font-size=\"20\" letter-spacing=\"9\" writing-mode=\"tb\">Ikat</text>"
               "<text x=\"10\" y=\"80\" font-size=\"20\">Ikat</text>"));
    ASSERT_EQ(r.objects.size(), 6u);
    for (std::size_t i : {0, 1}) {
        EXPECT_EQ(r.objects[i]->Bounds, (TVecRect{10, 10, 50, 40})) << i;
        EXPECT_TRUE(r.objects[i]->Fill) << i;
    }
    EXPECT_FALSE(r.objects[2]->Fill);
    EXPECT_FALSE(r.objects[2]->PatternFill);
    EXPECT_EQ(r.objects[2]->PenWidth, 0);
    EXPECT_EQ(r.objects[3]->PenColor, 0x00FF00u);
    EXPECT_EQ(r.objects[3]->PenWidth, 2);
    EXPECT_EQ(r.objects[4]->Text, r.objects[5]->Text);
    EXPECT_EQ(r.objects[4]->Bounds, r.objects[5]->Bounds);
    EXPECT_EQ(r.objects[4]->Font.lfEscapement, 0);
}

// SVG 2 takes an invalid radius of an ellipse or a corner (negative, or
// unreadable) as automatic: the other radius, an ellipse a circle; with both
// invalid, none. Drawn as rsvg-convert draws the document.
TEST(SvgOtherPrograms, InvalidEllipseAndCornerRadiiAreAutomatic) {
    const struct {
        const char* shape;
        std::optional<TVecRect> bounds;
    } cases[] = {
        {"<ellipse cx=\"50\" cy=\"50\" rx=\"-10\" ry=\"30\" fill=\"#c02020\"/>", TVecRect{20, 20, 80, 80}},
        {"<ellipse cx=\"150\" cy=\"50\" rx=\"20\" ry=\"-5%\" fill=\"#2040c0\"/>", TVecRect{130, 30, 170, 70}},
        {"<ellipse cx=\"250\" cy=\"50\" rx=\"wide\" ry=\"25\" fill=\"#20a020\"/>", TVecRect{225, 25, 275, 75}},
        {"<ellipse cx=\"50\" cy=\"150\" rx=\"-10\" ry=\"-30\"/>", std::nullopt},
        {"<ellipse cx=\"50\" cy=\"150\" rx=\"0\" ry=\"-30\"/>", std::nullopt},
        {"<rect x=\"100\" y=\"120\" width=\"80\" height=\"60\" rx=\"round\" ry=\"20\" fill=\"#000\"/>",
         TVecRect{100, 120, 180, 180}},
        {"<rect x=\"200\" y=\"120\" width=\"80\" height=\"60\" rx=\"-5\" ry=\"20\" fill=\"#000\"/>",
         TVecRect{200, 120, 280, 180}},
    };
    QByteArray all;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        all += c.shape;
        const svgother::TRead r = svgother::Read(svgother::Doc(QByteArray(c.shape) + "<rect x=\"290\" width=\"1\" height=\"1\"/>"));
        ASSERT_EQ(r.objects.size(), c.bounds ? 2u : 1u);
        EXPECT_TRUE(SvgReadOtherwiseText(r.result.ReadOtherwise, QStringLiteral("shapes.svg")).isEmpty());
        if (c.bounds) {
            EXPECT_EQ(r.objects[0]->Bounds, *c.bounds);
        }
    }
    const QByteArray svg = svgother::Doc(all);
    svgother::TRead r = svgother::Read(svg);
    QImage ours(300, 200, QImage::Format_RGB32);
    ours.fill(Qt::white);
    {
        QPainter painter(&ours);
        TVecRenderer(painter, {}, {}).DrawList(r.objects);
    }
    svgtest::ExpectLikeReference(ours, svgtest::RsvgRender(svg), QStringLiteral("invalid-radii"), 0.005);
    // The corners are round, as rsvg-convert draws them: the corner's own pixel is paper.
    EXPECT_EQ(ours.pixel(100, 120), qRgb(255, 255, 255));
    EXPECT_EQ(ours.pixel(200, 120), qRgb(255, 255, 255));
}

// SVG 2: an automatic radius is the other one, a radius left out is
// automatic, and href stands before xlink:href.
TEST(SvgOtherPrograms, AutomaticRadiiAndHrefAreReadAsSvg2HasThem) {
    const svgother::TRead alone = svgother::Read(svgother::Doc(
        "<ellipse cx=\"50\" cy=\"50\" ry=\"10\"/><ellipse cx=\"50\" cy=\"50\" rx=\"20\"/><ellipse cx=\"9\"/>"));
    ASSERT_EQ(alone.objects.size(), 2u);
    EXPECT_EQ(alone.objects[0]->Bounds, (TVecRect{40, 40, 60, 60}));
    EXPECT_EQ(alone.objects[1]->Bounds, (TVecRect{30, 30, 70, 70}));
    const svgother::TRead r = svgother::Read(svgother::Doc(
        "<ellipse cx=\"50\" cy=\"50\" rx=\"auto\" ry=\"10\"/><ellipse cx=\"50\" cy=\"50\" rx=\"20\" ry=\"auto\"/>"
        "<rect width=\"40\" height=\"20\" rx=\"auto\" ry=\"5\"/>"
        "<defs><rect id=\"a\" width=\"3\" height=\"3\"/><rect id=\"b\" width=\"7\" height=\"7\"/></defs>"
        "<use href=\"#a\" xlink:href=\"#b\" x=\"100\"/>"));
    ASSERT_EQ(r.objects.size(), 4u);
    EXPECT_EQ(r.objects[0]->Bounds, (TVecRect{40, 40, 60, 60}));
    EXPECT_EQ(r.objects[1]->Bounds, (TVecRect{30, 30, 70, 70}));
    EXPECT_EQ(r.objects[2]->Points[0], tagDPOINT(5, 0));
    EXPECT_EQ(r.objects[3]->Bounds, (TVecRect{100, 0, 103, 3}));
}
