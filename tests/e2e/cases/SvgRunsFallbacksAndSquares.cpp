// SVG from other programs opened with File > Open: texts of several runs
// (lines written as positioned tspans, a coloured bold word, hidden and
// undisplayed runs, a title), paint servers the document lacks with and
// without a fallback colour, and a row of squares (dashes of no length
// under square caps), which Save As .svg writes so that it comes back.
// Each design shows what rsvg-convert draws of the same file.
#include "SvgCase.h"

#include <QFile>

namespace {

using svgcase::Svg;

class SvgRunsFallbacksAndSquares : public svgcase::TSvgCase {
protected:
    // The box of the pixels inside `area` whose red stands well above their green and blue.
    static QRect RedBox(const QImage& image, const QRect& area) {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 140 && qGreen(p) < 110 && qBlue(p) < 110) box = box.united(QRect(x, y, 1, 1));
            }
        return box;
    }
};

// Three lines of positioned tspans each stand on their own baseline; a red
// bold word follows on after the text before it; a hidden run keeps its
// room, a run not displayed and a title show nothing.
TEST_F(SvgRunsFallbacksAndSquares, TextRunsStandWhereRsvgDrawsThem) {
    Start();
    const QByteArray svg = Svg(
        "<text x=\"10\" y=\"30\" font-family=\"DejaVu Sans\" font-size=\"16\" fill=\"#000000\">\n"
        "  <title>label</title>\n"
        "  <tspan x=\"10\" y=\"30\">Warp</tspan>\n"
        "  <tspan x=\"10\" y=\"60\">Weft <tspan fill=\"#c02020\" font-weight=\"bold\">red</tspan></tspan>\n"
        "  <tspan x=\"10\" y=\"90\" display=\"none\">gone</tspan>\n"
        "  <tspan x=\"20\" y=\"90\">Selvedge</tspan>\n"
        "</text>\n"
        "<text x=\"10\" y=\"130\" font-family=\"DejaVu Sans\" font-size=\"16\">A<tspan "
        "visibility=\"hidden\">BBB</tspan>C</text>");
    TMainImageForm* design = Open(svg, QStringLiteral("runs.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    QStringList texts;
    for (const auto& object : o) texts << object->Text;
    EXPECT_EQ(texts, (QStringList{"Warp", "Weft", "red", "Selvedge", "A", "C"}));
    ASSERT_EQ(o.size(), 6u);
    EXPECT_EQ(o[2]->PenColor, 0x2020C0u);
    EXPECT_EQ(o[2]->Font.lfWeight, 700);
    const QImage ours = Shown(*design), reference = svgtest::RsvgRender(svg);
    ASSERT_FALSE(reference.isNull());
    // Each line and each letter where rsvg-convert draws it, the red word too.
    for (const QRect area : {QRect(0, 10, 200, 26), QRect(0, 40, 200, 26), QRect(0, 70, 200, 26),
                             QRect(0, 110, 20, 26), QRect(20, 110, 180, 26)})
        ExpectSameBox(svgtest::InkBox(ours, area), svgtest::InkBox(reference, area), 3);
    ExpectSameBox(RedBox(ours, QRect(0, 40, 200, 26)), RedBox(reference, QRect(0, 40, 200, 26)), 3);
    svgtest::ExpectLikeReference(ours, reference.copy(0, 0, ours.width(), ours.height()), QStringLiteral("runs"),
                                 0.02);
}

// A fill or stroke naming a paint server the document lacks paints the
// colour written after it; without one it paints nothing.
TEST_F(SvgRunsFallbacksAndSquares, AMissingPaintServerPaintsItsFallbackColour) {
    Start();
    const QByteArray svg = Svg(
        "<rect x=\"10\" y=\"10\" width=\"60\" height=\"40\" fill=\"url(#gone) #c02020\"/>\n"
        "<rect x=\"90\" y=\"10\" width=\"60\" height=\"40\" fill=\"url(#gone)\" stroke=\"#000000\"/>\n"
        "<circle cx=\"50\" cy=\"100\" r=\"25\" fill=\"none\" stroke=\"url(#gone) #2040c0\" stroke-width=\"6\"/>\n"
        "<circle cx=\"130\" cy=\"100\" r=\"25\" fill=\"#20a040\" stroke=\"url(#gone)\" stroke-width=\"6\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("fallback.svg"));
    ASSERT_TRUE(design);
    ASSERT_EQ(Objects(*design).size(), 4u);
    EXPECT_EQ(ShownColour(40, 30), 0xC02020u);
    EXPECT_EQ(ShownColour(120, 30), 0xFFFFFFu);
    EXPECT_EQ(ShownColour(50, 75), 0x2040C0u);
    EXPECT_EQ(ShownColour(130, 100), 0x20A040u);
    EXPECT_EQ(ShownColour(130, 74), 0xFFFFFFu);  // no line round the green circle
    ExpectShownAsRsvg(svg, *design, QStringLiteral("fallback"));
}

// A row of squares is drawn as squares, and Save As .svg writes what comes
// back as the same squares.
TEST_F(SvgRunsFallbacksAndSquares, ARowOfSquaresIsDrawnSoAndComesBackThroughSaveAs) {
    Start();
    const QByteArray svg = Svg(
        "<path d=\"M20 40 H180\" fill=\"none\" stroke=\"#000000\" stroke-width=\"10\" stroke-dasharray=\"0 20\" "
        "stroke-linecap=\"square\"/>\n"
        "<path d=\"M20 100 H180\" fill=\"none\" stroke=\"#c02020\" stroke-width=\"6\" stroke-dasharray=\"10 14\" "
        "stroke-linecap=\"square\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("squares.svg"));
    ASSERT_TRUE(design);
    const auto expectSquares = [&](const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ShownColour(17, 37), 0x000000u);  // a square's corner, which a dot leaves out
        EXPECT_EQ(ShownColour(30, 40), 0xFFFFFFu);  // between two squares
        EXPECT_EQ(ShownColour(60, 40), 0x000000u);
        EXPECT_EQ(ShownColour(18, 100), 0xC02020u);  // the square end before the first dash
        EXPECT_EQ(ShownColour(40, 100), 0xFFFFFFu);  // its gap, narrower by a width
        EXPECT_EQ(ShownColour(45, 100), 0xC02020u);
    };
    expectSquares("opened");
    ExpectShownAsRsvg(svg, *design, QStringLiteral("squares"));
    const std::size_t objects = Objects(*design).size();

    EXPECT_TRUE(QDir().mkpath(Scratch(QStringLiteral("work"))));
    const QString saved = Scratch(QStringLiteral("work/squares-again.svg"));
    SaveAs(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    TMainImageForm* again = OpenByMenu(saved);
    ASSERT_TRUE(again && again != design);
    EXPECT_EQ(Objects(*again).size(), objects);
    expectSquares("saved and opened again");
    // The document states the design's physical size: drawn at its resolution, a dot a pixel.
    ExpectShownAsRsvg(written, *again, QStringLiteral("squares-again"), 0.01, again->CanvasInfor.DPI);
}

// What the program reads otherwise is told when the drawing opens, naming
// the file: a line under a skew, a CSS transform, a length in em.
TEST_F(SvgRunsFallbacksAndSquares, WhatIsReadOtherwiseIsToldWhenTheDrawingOpens) {
    Start();
    const QByteArray svg = Svg(
        "<g transform=\"skewX(20)\"><line x1=\"10\" y1=\"20\" x2=\"90\" y2=\"20\" stroke=\"#000000\"/></g>\n"
        "<rect x=\"10\" y=\"40\" width=\"30\" height=\"30\" style=\"transform: rotate(10deg)\"/>\n"
        "<rect x=\"60\" y=\"40\" width=\"2em\" height=\"30\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("otherwise.svg"));
    ASSERT_TRUE(design);
    ASSERT_FALSE(Messages().requests.empty());
    const QString told = Messages().requests.back().text;
    for (const char* part : {"otherwise.svg", "1 under a skew or a scale unequal across, drawn at one width",
                             "1 element(s) moved by the CSS transform property, drawn unmoved",
                             "1 element(s) with lengths in em or ex, read without them"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(part))) << part << ": " << qPrintable(told);
}

} // namespace
