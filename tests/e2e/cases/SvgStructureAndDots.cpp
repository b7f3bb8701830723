// SVG structure and strokes as other programs write them, opened with File >
// Open (SvgCase.h): a switch draws the first child that applies; a document
// written under a prefix of its own is read; currentColor is the color the
// element ends up with; a use that draws itself again is left out, and said
// so, the rest of the document drawn; round dots of no length are drawn,
// dashes of no length under butt caps are not. Each design shows what
// rsvg-convert draws of the same file. The export of an empty layer opens
// again as an empty design.
#include "SvgCase.h"

#include "controls/SvLayerImage.h"
#include "vector/core/edit/VecDraw.h"

namespace {

using svgcase::Svg;

class SvgStructureAndDots : public svgcase::TSvgCase {};

TEST_F(SvgStructureAndDots, ASwitchDrawsTheFirstChildThatApplies) {
    Start();
    const QByteArray svg = Svg(
        "<switch>\n"
        "  <rect systemLanguage=\"fr,de\" x=\"10\" y=\"10\" width=\"60\" height=\"40\" fill=\"#ff0000\"/>\n"
        "  <rect requiredExtensions=\"http://example.org/weave\" x=\"20\" y=\"20\" width=\"60\" height=\"40\" "
        "fill=\"#0000ff\"/>\n"
        "  <g systemLanguage=\"en-GB, fr\"><rect x=\"30\" y=\"30\" width=\"60\" height=\"40\" fill=\"#00a000\"/></g>\n"
        "  <rect x=\"40\" y=\"40\" width=\"60\" height=\"40\" fill=\"#ffff00\"/>\n"
        "</switch>\n"
        "<switch><rect systemLanguage=\"ko\" x=\"120\" y=\"10\" width=\"20\" height=\"20\"/>"
        "<circle cx=\"150\" cy=\"100\" r=\"20\" fill=\"#804000\"/></switch>");
    TMainImageForm* design = Open(svg, QStringLiteral("switch.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]->FillColor, 0x00A000u);
    EXPECT_EQ(o[0]->Bounds, (TVecRect{30, 30, 90, 70}));
    EXPECT_EQ(o[1]->FillColor, 0x004080u);
    // The reference drawn for a reader of English, as the program's own language is.
    const QByteArray language = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "en");
    ExpectShownAsRsvg(svg, *design, QStringLiteral("switch"));
    qputenv("LANGUAGE", language);
}

// The SVG namespace under a prefix (and, inside, rebound to the default):
// every element is read as the unprefixed document's would be; an element of
// another namespace that happens to share a name draws nothing.
TEST_F(SvgStructureAndDots, ADocumentUnderAPrefixOfItsOwnIsRead) {
    Start();
    const QByteArray svg =
        "<?xml version=\"1.0\"?>\n"
        "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" xmlns:art=\"http://example.org/art\" "
        "width=\"200\" height=\"150\">\n"
        "  <svg:g fill=\"#2060c0\"><svg:rect x=\"10\" y=\"10\" width=\"80\" height=\"50\"/>\n"
        "    <svg:circle cx=\"140\" cy=\"40\" r=\"25\" fill=\"#c02020\"/></svg:g>\n"
        "  <art:rect x=\"0\" y=\"0\" width=\"200\" height=\"150\"/>\n"
        "  <g xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M20 100 H180\" stroke=\"#000000\" stroke-width=\"6\"/></g>\n"
        "</svg:svg>\n";
    TMainImageForm* design = Open(svg, QStringLiteral("prefixed.svg"));
    ASSERT_TRUE(design) << (Messages().requests.empty() ? "" : qPrintable(Messages().requests.back().text));
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(design->Bitmap()->Width, 200);
    EXPECT_EQ(o[0]->FillColor, 0xC06020u);
    EXPECT_EQ(o[1]->FillColor, 0x2020C0u);
    EXPECT_EQ(o[2]->PenWidth, 6.0);
    ExpectShownAsRsvg(svg, *design, QStringLiteral("prefixed"));
}

// currentColor names the color property the element ends up with: set after
// the fill on the same element, set on the element under a group's
// currentColor fill, or in a style attribute beside the stroke it colours.
TEST_F(SvgStructureAndDots, CurrentColorIsTheColourTheElementEndsUpWith) {
    Start();
    const QByteArray svg = Svg(
        "<rect x=\"10\" y=\"10\" width=\"50\" height=\"40\" fill=\"currentColor\" color=\"#c02020\"/>\n"
        "<g fill=\"currentColor\" color=\"#2020c0\"><rect x=\"70\" y=\"10\" width=\"50\" height=\"40\" "
        "color=\"#20a020\"/><rect x=\"130\" y=\"10\" width=\"50\" height=\"40\"/></g>\n"
        "<path d=\"M10 80 H180\" style=\"stroke: currentColor; color: #a06000\" stroke-width=\"8\"/>\n"
        "<circle cx=\"100\" cy=\"120\" r=\"20\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"6\" "
        "color=\"#8000a0\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("current.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 5u);
    EXPECT_EQ(o[0]->FillColor, 0x2020C0u);
    EXPECT_EQ(o[1]->FillColor, 0x20A020u);
    EXPECT_EQ(o[2]->FillColor, 0xC02020u);
    EXPECT_EQ(o[3]->PenColor, 0x0060A0u);
    EXPECT_EQ(o[4]->PenColor, 0xA00080u);
    ExpectShownAsRsvg(svg, *design, QStringLiteral("current"));
}

// A group that uses itself, and two groups that use each other: each use
// is followed until it meets itself, where it draws nothing; the rest of
// the document is drawn, and the message after the opening says how many
// uses were left out.
TEST_F(SvgStructureAndDots, AUseThatDrawsItselfAgainIsLeftOutAndSaidSo) {
    Start();
    const QByteArray svg = Svg(
        "<g id=\"self\"><rect x=\"10\" y=\"10\" width=\"40\" height=\"30\" fill=\"#c02020\"/>"
        "<use xlink:href=\"#self\" x=\"60\"/></g>\n"
        "<g id=\"a\"><rect x=\"10\" y=\"60\" width=\"40\" height=\"30\" fill=\"#20a020\"/><use href=\"#b\"/></g>\n"
        "<defs><g id=\"b\"><circle cx=\"150\" cy=\"75\" r=\"15\" fill=\"#2020c0\"/><use href=\"#a\" x=\"5\"/></g></defs>\n"
        "<use href=\"#plain\" x=\"100\"/><rect id=\"plain\" x=\"10\" y=\"110\" width=\"30\" height=\"20\" "
        "fill=\"#a06000\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("recursive.svg"));
    ASSERT_TRUE(design) << (Messages().requests.empty() ? "" : qPrintable(Messages().requests.back().text));
    const TVecDataList& o = Objects(*design);
    // The group that uses itself, and its one copy; the two groups of each
    // other, the second's copy of the first; the plain use and its rectangle.
    const TVecRect wanted[] = {{10, 10, 50, 40},   {70, 10, 110, 40},   {10, 60, 50, 90},  {135, 60, 165, 90},
                               {15, 60, 55, 90},   {110, 110, 140, 130}, {10, 110, 40, 130}};
    ASSERT_EQ(o.size(), std::size(wanted));
    for (std::size_t i = 0; i < o.size(); ++i) EXPECT_EQ(o[i]->Bounds, wanted[i]) << i;
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString told = Messages().requests.front().text;
    EXPECT_TRUE(told.contains(QStringLiteral("recursive.svg"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("without 2 use element"))) << qPrintable(told);
    ExpectShownAsRsvg(svg, *design, QStringLiteral("recursive"));
}

// Round caps make dots of lines of no length, alone and as the dashes of a
// pattern; under butt caps dashes of no length draw nothing.
TEST_F(SvgStructureAndDots, RoundDotsOfNoLengthAreDrawnButtDashesOfNoLengthAreNot) {
    Start();
    const QByteArray svg = Svg(
        "<g stroke=\"#000000\" stroke-width=\"12\" stroke-linecap=\"round\">"
        "<path d=\"M20 20 L20 20\"/><path d=\"M50 20 Z\"/><line x1=\"80\" y1=\"20\" x2=\"80\" y2=\"20\"/>"
        "<path d=\"M20 60 H180\" stroke-dasharray=\"0 30\"/></g>\n"
        "<path d=\"M20 110 H180\" stroke=\"#c02020\" stroke-width=\"12\" stroke-dasharray=\"0 10\"/>\n"
        "<path d=\"M20 130 H180\" stroke=\"#c02020\" stroke-width=\"12\" stroke-dasharray=\"0\"/>\n");
    TMainImageForm* design = Open(svg, QStringLiteral("dots.svg"));
    ASSERT_TRUE(design);
    const QImage shown = Shown(*design);
    for (const QPoint dot : {QPoint(20, 20), QPoint(50, 20), QPoint(80, 20), QPoint(20, 60), QPoint(50, 60)})
        EXPECT_EQ(shown.pixel(dot) & 0xFFFFFF, 0x000000u) << dot.x() << ", " << dot.y();
    EXPECT_EQ(shown.pixel(35, 60) & 0xFFFFFF, 0xFFFFFFu) << "between the dots";
    for (int x = 20; x <= 180; x += 5)
        EXPECT_EQ(shown.pixel(x, 110) & 0xFFFFFF, 0xFFFFFFu) << "a butt dash of no length at " << x;
    // An all-zero list is no dash pattern: a solid line.
    EXPECT_EQ(shown.pixel(100, 130) & 0xFFFFFF, 0xC02020u);
    ExpectShownAsRsvg(svg, *design, QStringLiteral("dots"));
}

// Save As .svg of a design with an empty vector layer writes a document that
// File > Open reads again: an empty design of the same size, no message.
TEST_F(SvgStructureAndDots, AnEmptyLayersExportOpensAgainAsAnEmptyDesign) {
    Start();
    // Documents of other programs with nothing to draw are still refused with the reason.
    EXPECT_EQ(Open(Svg("<desc>nothing</desc>"), QStringLiteral("other-empty.svg")), nullptr);
    ASSERT_FALSE(Messages().requests.empty());
    EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral("nothing to draw")));

    TVecDataList none;
    QByteArray svg;
    TVecDraw exporter;
    ASSERT_TRUE(exporter.Files.SaveVectorToSVGFile(svg, none, 1, std::nullopt, QSize(240, 160), 2));
    Messages().requests.clear();
    TMainImageForm* design = Open(svg, QStringLiteral("empty-layer.svg"));
    ASSERT_TRUE(design) << (Messages().requests.empty() ? "" : qPrintable(Messages().requests.back().text));
    EXPECT_TRUE(Messages().requests.empty());
    EXPECT_TRUE(Objects(*design).empty());
    EXPECT_EQ(design->Bitmap()->Width, 240);
    EXPECT_EQ(design->Bitmap()->Height, 160);
    EXPECT_EQ(ShownColour(120, 80), 0xFFFFFFu);
}

} // namespace
