// SVG from other programs opened with File > Open, holding what the program
// reads otherwise: clip paths and masks it does not apply, patterns of shapes
// it does not draw, letter spacing and vertical writing it does not read; the
// message says so, part by part. An ellipse's invalid radius is automatic, as
// SVG 2 has it: a circle where rsvg-convert draws one; a circle's negative
// radius is an error, left out and told.
#include "SvgCase.h"

namespace {

using svgcase::Svg;

class SvgClipsPatternsAndRadii : public svgcase::TSvgCase {
protected:
    // The message the drawing's opening showed.
    QString Told() {
        EXPECT_FALSE(Messages().requests.empty()) << "the drawing opened without a message";
        return Messages().requests.empty() ? QString() : Messages().requests.back().text;
    }
};

TEST_F(SvgClipsPatternsAndRadii, WhatIsClippedMaskedPatternedSpacedOrVerticalIsToldWhenTheDrawingOpens) {
    Start();
    const QByteArray svg = Svg(
        "<defs><clipPath id=\"c\"><circle cx=\"30\" cy=\"30\" r=\"15\"/></clipPath>\n"
        "<mask id=\"m\"><rect width=\"100\" height=\"100\" fill=\"#fff\"/></mask>\n"
        "<pattern id=\"p\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\"><rect width=\"3\" height=\"3\" "
        "fill=\"#c02020\"/></pattern></defs>\n"
        "<rect x=\"10\" y=\"10\" width=\"40\" height=\"40\" fill=\"#2040c0\" clip-path=\"url(#c)\"/>\n"
        "<g mask=\"url(#m)\"><rect x=\"60\" y=\"10\" width=\"40\" height=\"40\" fill=\"#20a020\"/></g>\n"
        "<rect x=\"110\" y=\"10\" width=\"40\" height=\"40\" fill=\"url(#p)\"/>\n"
        "<line x1=\"10\" y1=\"60\" x2=\"150\" y2=\"60\" stroke=\"url(#p) #c02020\" stroke-width=\"3\"/>\n"
        "<text x=\"10\" y=\"90\" font-family=\"DejaVu Sans\" font-size=\"16\" letter-spacing=\"4\">Ikat</text>\n"
        "<text x=\"170\" y=\"20\" font-family=\"DejaVu Sans\" font-size=\"16\" writing-mode=\"tb\">Weft</text>");
    TMainImageForm* design = Open(svg, QStringLiteral("clipped.svg"));
    ASSERT_TRUE(design);
    const QString told = Told();
    for (const char* part : {"clipped.svg", "1 element(s) with a clip path, drawn whole",
                             "1 element(s) with a mask, drawn unmasked",
                             "1 shape(s) filled with a pattern of shapes, left empty",
                             "1 line(s) or text(s) painted with a pattern, drawn in one colour",
                             "1 text(s) with letter spacing, drawn at the font's own spacing",
                             "1 text(s) written vertically, drawn across"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(part))) << part << ": " << qPrintable(told);
    // As told: the clipped square whole, the patterned one empty, the line in its fallback colour.
    EXPECT_EQ(ShownColour(12, 12), 0x2040C0u);
    EXPECT_EQ(ShownColour(130, 30), 0xFFFFFFu);
    EXPECT_EQ(ShownColour(80, 60), 0xC02020u);
}

TEST_F(SvgClipsPatternsAndRadii, AnEllipsesInvalidRadiusIsTheOtherOneAndACirclesNegativeRadiusIsTold) {
    Start();
    const QByteArray svg = Svg("<ellipse cx=\"40\" cy=\"50\" rx=\"-10\" ry=\"30\" fill=\"#c02020\"/>\n"
                               "<ellipse cx=\"120\" cy=\"50\" rx=\"25\" ry=\"-4%\" fill=\"#2040c0\"/>\n"
                               "<ellipse cx=\"40\" cy=\"120\" rx=\"-5\" ry=\"-5\" fill=\"#000\"/>\n"
                               "<circle cx=\"160\" cy=\"120\" r=\"-8\" fill=\"#000\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("radii.svg"));
    ASSERT_TRUE(design);
    ASSERT_EQ(Objects(*design).size(), 2u);
    EXPECT_EQ(Objects(*design)[0]->Bounds, (TVecRect{10, 20, 70, 80}));
    EXPECT_EQ(Objects(*design)[1]->Bounds, (TVecRect{95, 25, 145, 75}));
    const QString told = Told();
    EXPECT_TRUE(told.contains(QStringLiteral("1 circle(s) of a negative radius, an error, left out"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("ellipse"))) << qPrintable(told);
    ExpectShownAsRsvg(svg, *design, QStringLiteral("radii"));
}

} // namespace
