// SVG as other programs write it, opened with File > Open: paths with holes,
// style sheets, every CSS colour form, use and symbol, nested viewports,
// percentages, rounded rectangles, miter limits, dash offsets, dotted lines,
// gradients, translucent paint, physical sizes and texts on their baseline.
// Each drawing comes in as the objects it holds, and the new design shows
// what rsvg-convert draws of the same file.
// A document that cannot be read says why, naming the file.
#include "SvgCase.h"

#include "vector/core/geometry/TextFixtures.h"
#include "vector/core/edit/VecDraw.h"
#include "controls/SvLayerImage.h"

namespace {

using svgcase::Svg;

class SvgFromOtherPrograms : public svgcase::TSvgCase {};

// A path of several subpaths is one object that keeps its holes by its
// fill rule; the jumps between its figures draw no line.
TEST_F(SvgFromOtherPrograms, APathWithHolesIsOneObjectUnderItsFillRule) {
    Start();
    const QByteArray svg = Svg(
        "<path d=\"M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z\" fill=\"#2060c0\" fill-rule=\"evenodd\"/>\n"
        "<path d=\"M110 10 H190 V90 H110 Z M130 30 V70 H170 V30 Z\" fill=\"#c03020\"/>\n"
        "<path d=\"M10 100 H190 V140 H10 Z M30 110 H60 V130 H30 Z\" style=\"fill:#20a040;stroke:#000;stroke-width:2\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("holes.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_FALSE(o[0]->Winding);
    EXPECT_TRUE(o[1]->Winding);
    EXPECT_TRUE(o[2]->Winding);
    for (const auto& object : o) EXPECT_TRUE(object->Fill);
    EXPECT_EQ(ShownColour(50, 50), 0xFFFFFFu);   // the even-odd hole
    EXPECT_EQ(ShownColour(150, 50), 0xFFFFFFu);  // the hole turned the other way
    EXPECT_EQ(ShownColour(45, 120), 0x20A040u);  // the same way round: filled
    EXPECT_EQ(ShownColour(20, 105), 0x20A040u);  // no line runs from one figure to the next
    ExpectShownAsRsvg(svg, *design, QStringLiteral("holes"));
}

// Rules of a style sheet by element, class and id, in SVG's cascade: above
// presentation attributes, below the style attribute, the more specific first.
TEST_F(SvgFromOtherPrograms, StyleSheetsApplyInTheCascadesOrder) {
    Start();
    const QByteArray svg = Svg(
        "<defs><style type=\"text/css\"><![CDATA[\n"
        "  /* an id, a class, a group of selectors: the more specific rules first */\n"
        "  #green { fill: #00ff00 }\n"
        "  .blue { fill: #0000ff }\n"
        "  rect { fill: #ff0000; stroke: #000000; stroke-width: 2 }\n"
        "  circle.big, ellipse { fill: #ffa500; stroke: none }\n"
        "  @media print { rect { fill: #ffff00 } }\n"
        "  g rect { fill: #808080 }\n"
        "]]></style></defs>\n"
        "<rect x=\"10\" y=\"10\" width=\"40\" height=\"40\"/>\n"
        "<rect class=\"blue\" x=\"60\" y=\"10\" width=\"40\" height=\"40\" fill=\"#ffff00\"/>\n"
        "<rect id=\"green\" class=\"blue\" x=\"110\" y=\"10\" width=\"40\" height=\"40\"/>\n"
        "<rect class=\"blue\" style=\"fill:#ff00ff\" x=\"10\" y=\"60\" width=\"40\" height=\"40\"/>\n"
        "<g class=\"blue\"><path d=\"M60 60 H100 V100 H60 Z\"/></g>\n"
        "<circle class=\"other big\" cx=\"130\" cy=\"80\" r=\"20\"/>\n"
        "<ellipse cx=\"170\" cy=\"125\" rx=\"20\" ry=\"10\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("styles.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 7u);
    const platform::COLORREF fills[] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFF00FF, 0xFF0000, 0x00A5FF, 0x00A5FF};
    for (std::size_t i = 0; i < o.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(o[i]->Fill);
        EXPECT_EQ(o[i]->FillColor, fills[i]);
    }
    EXPECT_EQ(o[0]->PenWidth, 2);
    EXPECT_EQ(o[5]->PenWidth, 0);
    ExpectShownAsRsvg(svg, *design, QStringLiteral("styles"));
}

// Every CSS colour form and the SVG colour names, in any case.
TEST_F(SvgFromOtherPrograms, EveryCssColourFormAndNameIsRead) {
    Start();
    const char* forms[] = {"rgb(100%, 50%, 0%)", "rgba(0, 0, 255, 1)", "hsl(120, 100%, 25%)", "hsla(0,100%,50%,1)",
                           "#F00F", "#00ff00ff", "currentColor", "CornflowerBlue", "darkSlateGray", "transparent"};
    const platform::COLORREF wanted[] = {0x0080FF, 0xFF0000, 0x008000, 0x0000FF, 0x0000FF,
                                         0x00FF00, 0x563412, 0xED9564, 0x4F4F2F, 0};
    QByteArray body = "<g color=\"#123456\">";
    for (int i = 0; i < 10; ++i)
        body += "<rect x=\"" + QByteArray::number(10 + (i % 5) * 38) + "\" y=\"" + QByteArray::number(10 + (i / 5) * 70) +
                "\" width=\"30\" height=\"60\" fill=\"" + forms[i] + "\"/>";
    const QByteArray svg = Svg((body + "</g>").constData());
    TMainImageForm* design = Open(svg, QStringLiteral("colours.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(forms[i]);
        EXPECT_EQ(o[std::size_t(i)]->Fill, i != 9);
        if (i != 9) {
            EXPECT_EQ(o[std::size_t(i)]->FillColor, wanted[i]);
        }
    }
    ExpectShownAsRsvg(svg, *design, QStringLiteral("colours"));
}

// use and symbol draw what they name, placed by their own transform, x and y
// and a symbol's viewBox; a use of a group of uses too.
TEST_F(SvgFromOtherPrograms, UseAndSymbolDrawWhatTheyNamePlaced) {
    Start();
    const QByteArray svg = Svg(
        "<defs><rect id=\"r\" width=\"20\" height=\"10\"/>\n"
        "<symbol id=\"s\" viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"5\" fill=\"#0000ff\"/></symbol></defs>\n"
        "<use xlink:href=\"#r\" x=\"10\" y=\"10\" fill=\"#ff0000\"/>\n"
        "<use href=\"#r\" x=\"10\" y=\"10\" transform=\"translate(50,0) scale(2)\" fill=\"#00a000\"/>\n"
        "<use xlink:href=\"#s\" x=\"10\" y=\"60\" width=\"40\" height=\"40\"/>\n"
        "<g id=\"pair\" fill=\"#806000\"><use xlink:href=\"#r\"/><use xlink:href=\"#r\" x=\"30\"/></g>\n"
        "<use xlink:href=\"#pair\" x=\"100\" y=\"100\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("use.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 7u);
    EXPECT_EQ(o[0]->Bounds, (TVecRect{10, 10, 30, 20}));
    EXPECT_EQ(o[0]->FillColor, 0x0000FFu);
    EXPECT_EQ(o[1]->Bounds, (TVecRect{70, 20, 110, 40}));
    EXPECT_EQ(o[2]->Bounds, (TVecRect{10, 60, 50, 100}));
    EXPECT_EQ(o[6]->Bounds, (TVecRect{130, 100, 150, 110}));
    ExpectShownAsRsvg(svg, *design, QStringLiteral("use"));
}

// A nested svg is placed by its x, y and viewBox and cuts off what lies
// outside its viewport: fills along its edge, lines where they leave it.
TEST_F(SvgFromOtherPrograms, NestedViewportsArePlacedAndClipped) {
    Start();
    const QByteArray svg = Svg(
        "<rect x=\"20\" y=\"20\" width=\"100\" height=\"50\" fill=\"none\" stroke=\"#cccccc\"/>\n"
        "<svg x=\"20\" y=\"20\" width=\"100\" height=\"50\" viewBox=\"0 0 50 25\">\n"
        "  <rect x=\"-10\" y=\"5\" width=\"40\" height=\"10\" fill=\"#ff0000\"/>\n"
        "  <circle cx=\"50\" cy=\"12.5\" r=\"10\" fill=\"#0000ff\" stroke=\"#000000\"/>\n"
        "  <path d=\"M10 -5 L30 30\" stroke=\"#00a000\" stroke-width=\"2\" fill=\"none\"/>\n"
        "</svg>\n"
        "<circle cx=\"160\" cy=\"100\" r=\"20\" fill=\"#800080\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("nested.svg"));
    ASSERT_TRUE(design);
    for (const auto& object : Objects(*design)) {
        if (object->Bounds.left >= 140) continue;  // the circle outside
        EXPECT_GE(object->Bounds.left, 20 - object->PenWidth);
        EXPECT_GE(object->Bounds.top, 20 - object->PenWidth);
        EXPECT_LE(object->Bounds.right, 120 + object->PenWidth);
        EXPECT_LE(object->Bounds.bottom, 70 + object->PenWidth);
    }
    EXPECT_EQ(ShownColour(30, 40), 0xFF0000u);  // the red bar starts at the viewport's edge
    EXPECT_EQ(ShownColour(15, 40), 0xFFFFFFu);
    EXPECT_EQ(ShownColour(125, 45), 0xFFFFFFu);  // the circle's right half is cut off
    ExpectShownAsRsvg(svg, *design, QStringLiteral("nested"));
}

// Lengths in per cent of the viewport, and rectangles with rounded corners.
TEST_F(SvgFromOtherPrograms, PercentagesAndRoundedCornersKeepTheirShapes) {
    Start();
    const QByteArray svg = Svg(
        "<rect x=\"10%\" y=\"10%\" width=\"30%\" height=\"40%\" fill=\"#2060c0\"/>\n"
        "<circle cx=\"75%\" cy=\"30%\" r=\"10%\" fill=\"#c03020\" stroke=\"#000\" stroke-width=\"1%\"/>\n"
        "<rect x=\"20\" y=\"90\" width=\"70\" height=\"50\" rx=\"15\" fill=\"#20a040\"/>\n"
        "<rect x=\"110\" y=\"90\" width=\"70\" height=\"50\" rx=\"10\" ry=\"40\" fill=\"none\" stroke=\"#000\" "
        "stroke-width=\"3\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("percent.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0]->Bounds, (TVecRect{20, 15, 80, 75}));
    // r = 10 % of the viewport's normalised diagonal, sqrt((200² + 150²) / 2).
    EXPECT_EQ(o[1]->Bounds.right - o[1]->Bounds.left, 35);
    EXPECT_EQ(o[2]->Count, 8);  // four straight sides and four quarter curves
    EXPECT_EQ(ShownColour(21, 91), 0xFFFFFFu);  // the corner is round
    ExpectShownAsRsvg(svg, *design, QStringLiteral("percent"));
}

// Dash offsets and dotted lines as the document asks for them; lines with
// sharp corners stay lines, each pen mitring up to the document's own
// miter limit and bevelling beyond it as SVG does.
TEST_F(SvgFromOtherPrograms, StrokesKeepTheirDashOffsetsAndDotsAndSayHowTheirCornersAreDrawn) {
    Start();
    const QByteArray svg = Svg(
        "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"6\">\n"
        "<polyline points=\"20,90 30,20 40,90\"/>\n"
        "<polyline points=\"60,90 70,20 80,90\" stroke-miterlimit=\"10\"/>\n"
        "<polyline points=\"100,90 120,20 140,90\" stroke-miterlimit=\"1.5\"/>\n"
        "<line x1=\"10\" y1=\"110\" x2=\"190\" y2=\"110\" stroke-dasharray=\"20 10\" stroke-dashoffset=\"15\" "
        "stroke-width=\"4\"/>\n"
        "<line x1=\"10\" y1=\"135\" x2=\"190\" y2=\"135\" stroke-dasharray=\"0 12\" stroke-linecap=\"round\"/>\n"
        "</g>");
    TMainImageForm* design = Open(svg, QStringLiteral("strokes.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_GE(o.size(), 3u);
    const double limits[] = {4, 10, 1.5};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(o[i]->Count, 2);
        EXPECT_EQ(o[i]->PenWidth, 6);
        EXPECT_EQ(o[i]->MiterLimit, limits[i]);
        EXPECT_FALSE(o[i]->Fill);
    }
    for (const auto& request : Messages().requests)
        EXPECT_FALSE(request.text.contains(QStringLiteral("miter"))) << qPrintable(request.text);
    EXPECT_EQ(ShownColour(12, 110), 0x000000u);   // the first dash is 5 long
    EXPECT_EQ(ShownColour(20, 110), 0xFFFFFFu);
    EXPECT_EQ(ShownColour(10, 135), 0x000000u);   // dots every 12
    EXPECT_EQ(ShownColour(16, 135), 0xFFFFFFu);
    EXPECT_EQ(ShownColour(22, 135), 0x000000u);
    const QImage ours = Shown(*design), reference = svgtest::RsvgRender(svg);
    ASSERT_FALSE(reference.isNull());
    svgtest::ExpectLikeReference(ours.copy(0, 100, 200, 50), reference.copy(0, 100, 200, 50),
                                 QStringLiteral("strokes-dashes"), 0.004);
    // The corners, their tips too, where rsvg-convert draws them: the
    // first bevelled at the default limit, the second mitred whole at 10,
    // the third bevelled at 1.5.
    svgtest::ExpectLikeReference(ours.copy(0, 0, 200, 100), reference.copy(0, 0, 200, 100),
                                 QStringLiteral("strokes-corners"), 0.004);
}

// A gradient fill comes in as the design's own gradient where one draws it,
// else as the gradient the document lays out, radial ones too.
TEST_F(SvgFromOtherPrograms, GradientFilledShapesKeepTheirColours) {
    Start();
    const QByteArray svg = Svg(
        "<defs><linearGradient id=\"stops\"><stop offset=\"0\" stop-color=\"#ff0000\"/>"
        "<stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient>\n"
        "<linearGradient id=\"down\" xlink:href=\"#stops\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"/>\n"
        "<radialGradient id=\"round\"><stop offset=\"0\" style=\"stop-color:#00a000\"/>"
        "<stop offset=\"1\" stop-color=\"#ffffff\"/></radialGradient></defs>\n"
        "<rect x=\"10\" y=\"10\" width=\"120\" height=\"50\" fill=\"url(#stops)\"/>\n"
        "<rect x=\"140\" y=\"10\" width=\"50\" height=\"130\" style=\"fill:url(#down)\"/>\n"
        "<circle cx=\"60\" cy=\"105\" r=\"35\" fill=\"url(#round)\" stroke=\"#000\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("gradients.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_TRUE(o[0]->Gradient);
    EXPECT_EQ(o[0]->GradientAngle, 0);
    EXPECT_EQ(o[0]->GradientColors, (std::vector<platform::COLORREF>{0x0000FF, 0xFF0000}));
    EXPECT_TRUE(o[1]->Gradient);
    EXPECT_EQ(o[1]->GradientAngle, 2);
    EXPECT_TRUE(o[2]->Gradient);
    EXPECT_EQ(o[2]->GradientKind, 3);
    EXPECT_TRUE(o[2]->GradientLayout.has_value());
    EXPECT_EQ(o[2]->PenWidth, 1);
    // The middle in the first colour.
    const std::uint32_t middle = ShownColour(60, 105);
    EXPECT_LT(middle >> 16, 0x10u);
    EXPECT_GT((middle >> 8) & 0xFF, 0x98u);
    ExpectShownAsRsvg(svg, *design, QStringLiteral("gradients"));
}

// Translucent paint (icons are full of it) shows as it does over the paper:
// a fill at a third, an rgba colour, a stroke at half, a group at half over
// its shapes' own opacities.
TEST_F(SvgFromOtherPrograms, TranslucentPaintShowsAsOverThePaper) {
    Start();
    const QByteArray svg = Svg(
        "<rect x=\"10\" y=\"10\" width=\"50\" height=\"50\" fill=\"#2e3434\" fill-opacity=\"0.34902\"/>\n"
        "<circle cx=\"100\" cy=\"35\" r=\"25\" fill=\"rgba(32, 96, 192, 0.6)\"/>\n"
        "<path d=\"M140 15 H185 V55 H140 Z\" fill=\"none\" stroke=\"#c03020\" stroke-width=\"8\" stroke-opacity=\".5\"/>\n"
        "<g opacity=\"0.5\"><rect x=\"10\" y=\"80\" width=\"80\" height=\"50\" fill=\"#20a040\" opacity=\"0.5\"/>"
        "<rect x=\"110\" y=\"80\" width=\"80\" height=\"50\" fill=\"#000000\"/></g>");
    TMainImageForm* design = Open(svg, QStringLiteral("translucent.svg"));
    ASSERT_TRUE(design);
    ASSERT_EQ(Objects(*design).size(), 5u);
    EXPECT_EQ(ShownColour(35, 35), 0xB6B8B8u);   // #2e3434 at 0.349 over white
    EXPECT_EQ(ShownColour(150, 80 + 25), 0x808080u);  // black at half
    EXPECT_EQ(ShownColour(50, 105), 0xC7E7CFu);  // #20a040 at a quarter
    ExpectShownAsRsvg(svg, *design, QStringLiteral("translucent"));
}

// A drawing 10 cm wide opens 10 cm wide at the design's resolution, its
// content scaled with it, with a viewBox or without, and 5 cm high when its
// viewBox says so and it gives no height.
TEST_F(SvgFromOtherPrograms, PhysicalSizesOpenAtTheDesignsResolution) {
    Start();
    const int dpi = ActiveDesign()->CanvasInfor.DPI;
    ASSERT_GT(dpi, 0);
    const struct {
        const char* root;
        const char* body;
    } cases[] = {
        {"width=\"10cm\" height=\"5cm\" viewBox=\"0 0 100 50\"", "<rect x=\"10\" y=\"10\" width=\"30\" height=\"20\" fill=\"#c03020\"/>"},
        {"width=\"10cm\" height=\"5cm\"", "<rect x=\"1cm\" y=\"1cm\" width=\"3cm\" height=\"2cm\" fill=\"#c03020\"/>"},
        // No height: the viewBox's proportions give it.
        {"width=\"10cm\" viewBox=\"0 0 100 50\"", "<rect x=\"10\" y=\"10\" width=\"30\" height=\"20\" fill=\"#c03020\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const QByteArray svg = Svg(c.body, c.root);
        TMainImageForm* design = Open(svg, QStringLiteral("ten-cm.svg"));
        ASSERT_TRUE(design);
        EXPECT_EQ(design->Bitmap()->Width, int(10 / 2.54 * dpi));
        EXPECT_EQ(design->Bitmap()->Height, int(5 / 2.54 * dpi));
        const TVecDataList& o = Objects(*design);
        ASSERT_EQ(o.size(), 1u);
        EXPECT_NEAR(o[0]->Points[0].x, 1 / 2.54 * dpi, 1e-6);
        EXPECT_NEAR(o[0]->Points[6].x, 4 / 2.54 * dpi, 1e-6);
        ExpectShownAsRsvg(svg, *design, QStringLiteral("ten-cm"), 0.01, dpi);
    }
}

// Texts stand on their baseline at y, as rsvg-convert draws them: level,
// turned, scaled by their group, sized by a style.
TEST_F(SvgFromOtherPrograms, TextsStandOnTheirBaselineAsRsvgDrawsThem) {
    Start();
    const QByteArray svg = Svg(
        "<text x=\"10\" y=\"40\" font-family=\"DejaVu Sans\" font-size=\"36\" fill=\"#000\">Hjgy</text>\n"
        "<text x=\"120\" y=\"20\" font-family=\"DejaVu Sans\" font-size=\"24\" fill=\"#000\" "
        "transform=\"rotate(60 120 20)\">Jg</text>\n"
        "<g transform=\"translate(10 80) scale(2)\"><text x=\"0\" y=\"10\" font-family=\"DejaVu Sans\" "
        "font-size=\"12\" fill=\"#000\">pyq</text></g>\n"
        "<text x=\"10\" y=\"135\" style=\"font-family:DejaVu Sans;font-size:20px;fill:#000\">quay</text>");
    TMainImageForm* design = Open(svg, QStringLiteral("texts.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 4u);
    for (const auto& text : o) EXPECT_EQ(text->Kind, 4);
    EXPECT_EQ(o[1]->Font.lfEscapement, -600);
    EXPECT_EQ(o[2]->Font.lfHeight, 24);
    const QImage ours = Shown(*design);
    const QImage reference = svgtest::RsvgRender(svg);
    ASSERT_FALSE(reference.isNull());
    // Each text where rsvg-convert puts it: the ink of its glyphs within a
    // dot or two (a descent is 5 to 8 dots here).
    for (const QRect area : {QRect(0, 0, 110, 55), QRect(110, 0, 90, 75), QRect(0, 75, 110, 40), QRect(0, 115, 110, 35)}) {
        const QRect a = svgtest::InkBox(ours, area), b = svgtest::InkBox(reference, area);
        SCOPED_TRACE(testing::Message() << "ours " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
                                        << ", rsvg-convert's " << b.x() << "," << b.y() << " " << b.width() << "x"
                                        << b.height());
        ASSERT_FALSE(b.isEmpty());
        EXPECT_LE((a.topLeft() - b.topLeft()).manhattanLength(), 2);
        EXPECT_LE((a.bottomRight() - b.bottomRight()).manhattanLength(), 2);
    }
    svgtest::ExpectLikeReference(ours, reference.copy(0, 0, ours.width(), ours.height()), QStringLiteral("texts"));
}

// A document that cannot be read says what failed, naming the file, and
// opens nothing.
TEST_F(SvgFromOtherPrograms, ADocumentThatCannotBeReadSaysWhy) {
    Start();
    QByteArray deep = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
    for (int i = 0; i < 400; ++i) deep += "<g>";
    deep += "<rect width=\"5\" height=\"5\"/>" + QByteArray("</g>").repeated(400) + "</svg>";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"broken.svg", "<?xml version=\"1.0\"?><svg><rect></svg>", "not valid XML"},
        {"page.svg", "<?xml version=\"1.0\"?><html><body/></html>", "no SVG drawing"},
        {"deep.svg", deep, "nested more than 256 deep"},
        {"empty.svg", Svg("<desc>nothing</desc><defs><rect width=\"4\" height=\"4\"/></defs>"), "nothing to draw"},
        {"huge.svg", Svg("<rect width=\"4\" height=\"4\"/>") + QByteArray(65 << 20, ' '), "larger than the program reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().requests.clear();
        const TMainImageForm* before = ActiveDesign();
        EXPECT_EQ(Open(c.bytes, QString::fromLatin1(c.name)), nullptr);
        ASSERT_FALSE(Messages().requests.empty());
        const QString text = Messages().requests.back().text;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.name))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("header"))) << qPrintable(text);
        EXPECT_EQ(ActiveDesign(), before);
    }
}

// Text boxes in a face this machine lacks: the import asks, as the other
// readers of vector data do, and draws them in the replacement face.
TEST_F(SvgFromOtherPrograms, TextsInAMissingFaceAreOfferedTheReplacementFace) {
    Start();
    TVecDataList objects;
    objects.push_back(texttest::Box(u"Tweed", 20, 60, 20));
    for (const auto& line : objects[0]->Lines->LineList)
        for (const auto& w : line->Items) {
            const char16_t face[] = u"No Such Face Sans";
            w->Font.lfHeight = 20;  // a size in points, as boxes of the text tool hold it
            std::fill(std::begin(w->Font.lfFaceName), std::end(w->Font.lfFaceName), char16_t(0));
            std::copy(std::begin(face), std::end(face), w->Font.lfFaceName);
        }
    QByteArray svg;
    TVecDraw exporter;
    ASSERT_TRUE(exporter.Files.SaveVectorToSVGFile(svg, objects, 1, std::nullopt, QSize(200, 100), 2));
    Messages().answers.push_back(platform::mrYes);
    TMainImageForm* design = Open(svg, QStringLiteral("tweed.svg"));
    ASSERT_TRUE(design);
    ASSERT_FALSE(Messages().requests.empty());
    EXPECT_EQ(Messages().requests.front().buttons, platform::mbYesNo);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 1u);
    ASSERT_TRUE(o[0]->Lines);
    const TWordData& first = *o[0]->Lines->LineList.front()->Items.front();
    EXPECT_TRUE(first.FontMissing);
    EXPECT_NE(QString::fromUtf16(first.Font.lfFaceName), QStringLiteral("No Such Face Sans"));
}

} // namespace
