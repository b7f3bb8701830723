// Gradients and lines of SVG drawings from other programs, opened with
// File > Open: linear and radial gradients of any number of stops, in box or
// user units, transformed, padded, reflected or repeated, on fills and on
// lines, come in as the design's gradients and show as rsvg-convert draws
// them; they stay so in a saved design and through File > Save As .svg and
// File > Open again. Lines keep their pen whatever their ends and corners,
// and the message says what of them the pen draws otherwise.
#include "Harness.h"
#include "SvgCase.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecFixtures.h"
#include "vector/core/svg/SvgReference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using svgcase::Svg;

// Both kinds of gradient, in both units, transformed, with every spread and
// more than two stops; a white-centred glow; a gradient along a line.
const QByteArray kGradients = Svg(
    "<defs>\n"
    "<linearGradient id=\"bands\" gradientUnits=\"userSpaceOnUse\" x1=\"20\" y1=\"0\" x2=\"50\" y2=\"0\" "
    "spreadMethod=\"reflect\" gradientTransform=\"rotate(20 50 40)\">"
    "<stop offset=\"0\" stop-color=\"#ff0000\"/><stop offset=\"0.5\" stop-color=\"#ffff00\"/>"
    "<stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient>\n"
    "<radialGradient id=\"rings\" gradientUnits=\"userSpaceOnUse\" cx=\"150\" cy=\"40\" r=\"12\" "
    "spreadMethod=\"repeat\"><stop offset=\"0\" stop-color=\"#202020\"/><stop offset=\"1\" stop-color=\"#f0f0f0\"/>"
    "</radialGradient>\n"
    "<radialGradient id=\"glow\" fx=\"0.35\" fy=\"0.35\"><stop offset=\"0\" stop-color=\"#ffffff\"/>"
    "<stop offset=\"1\" stop-color=\"#1040a0\"/></radialGradient>\n"
    "<linearGradient id=\"pen\"><stop offset=\"0\" stop-color=\"#00a000\"/><stop offset=\"1\" stop-color=\"#a000a0\"/>"
    "</linearGradient>\n"
    "</defs>\n"
    "<rect x=\"10\" y=\"10\" width=\"90\" height=\"60\" fill=\"url(#bands)\"/>\n"
    "<circle cx=\"150\" cy=\"40\" r=\"30\" fill=\"url(#rings)\"/>\n"
    "<circle cx=\"50\" cy=\"110\" r=\"35\" fill=\"url(#glow)\"/>\n"
    "<polyline points=\"110,95 150,135 190,95\" fill=\"none\" stroke=\"url(#pen)\" stroke-width=\"12\" "
    "stroke-linejoin=\"round\" stroke-linecap=\"round\"/>");

class SvgGradientsAndPens : public e2e::TProgramTest {
protected:
    TMainImageForm* Open(const QByteArray& svg, const QString& name) {
        MakeDirectory(QStringLiteral("drawings"));
        return OpenByMenu(ScratchFile(QStringLiteral("drawings/") + name, svg));
    }
    // The design as its canvas shows it, one pixel a design pixel.
    QImage Shown(const TMainImageForm& design) {
        const int w = design.Bitmap()->Width, h = design.Bitmap()->Height;
        const QPoint a = CanvasPoint(0, 0);
        return Canvas()->grab(QRect(a, QSize(w, h))).toImage().convertToFormat(QImage::Format_RGB32);
    }
    void ExpectShownAsRsvg(const QByteArray& svg, const TMainImageForm& design, const QString& name,
                           double share = 0.01) {
        const QImage ours = Shown(design), reference = svgtest::RsvgRender(svg);
        ASSERT_FALSE(reference.isNull());
        svgtest::ExpectLikeReference(ours, reference.copy(0, 0, ours.width(), ours.height()), name, share);
    }
    void MakeDirectory(const QString& name) { EXPECT_TRUE(QDir().mkpath(Scratch(name))); }
};

void ExpectSameLayout(const TGradientLayout& a, const TGradientLayout& b) {
    EXPECT_EQ(a.Offsets, b.Offsets);
    for (std::size_t i = 0; i < a.Matrix.size(); ++i) EXPECT_NEAR(a.Matrix[i], b.Matrix[i], 1e-9) << i;
    EXPECT_NEAR(a.FocusX, b.FocusX, 1e-12);
    EXPECT_NEAR(a.FocusY, b.FocusY, 1e-12);
    EXPECT_EQ(a.Spread, b.Spread);
}

// The parts of an object that the SVG export writes and the reader gives back.
void ExpectSameThroughSvg(const TVecData& a, const TVecData& b) {
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Count, b.Count);
    EXPECT_EQ(a.Points, b.Points);
    EXPECT_EQ(a.Bounds, b.Bounds);
    EXPECT_EQ(a.Closed, b.Closed);
    EXPECT_EQ(a.Fill, b.Fill);
    EXPECT_EQ(a.FillColor, b.FillColor);
    EXPECT_EQ(a.Winding, b.Winding);
    EXPECT_EQ(a.PenWidth, b.PenWidth);
    EXPECT_EQ(a.PenColor, b.PenColor);
    EXPECT_EQ(a.Round, b.Round);
    EXPECT_EQ(a.Gradient, b.Gradient);
    EXPECT_EQ(a.GradientKind, b.GradientKind);
    EXPECT_EQ(a.GradientAngle, b.GradientAngle);
    EXPECT_EQ(a.GradientCount, b.GradientCount);
    EXPECT_EQ(a.GradientColors, b.GradientColors);
    ASSERT_EQ(a.GradientLayout.has_value(), b.GradientLayout.has_value());
    if (a.GradientLayout) ExpectSameLayout(*a.GradientLayout, *b.GradientLayout);
    ASSERT_EQ(a.PenGradient.has_value(), b.PenGradient.has_value());
    if (!a.PenGradient) return;
    EXPECT_EQ(a.PenGradient->Kind, b.PenGradient->Kind);
    EXPECT_EQ(a.PenGradient->Colors, b.PenGradient->Colors);
    ExpectSameLayout(a.PenGradient->Layout, b.PenGradient->Layout);
}

TEST_F(SvgGradientsAndPens, GradientsComeInAsTheDocumentLaysThemOutOnFillsAndLines) {
    Start();
    TMainImageForm* design = Open(kGradients, QStringLiteral("gradients.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = design->NVector->ObjectList;
    ASSERT_EQ(o.size(), 4u);
    const struct {
        std::int32_t kind;
        std::size_t colours;
        std::int32_t spread;
    } fills[] = {{0, 3, TGradientLayout::kReflect}, {3, 2, TGradientLayout::kRepeat}, {3, 2, TGradientLayout::kPad}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(o[i]->Gradient);
        EXPECT_FALSE(o[i]->Fill);
        EXPECT_EQ(o[i]->GradientKind, fills[i].kind);
        EXPECT_EQ(o[i]->GradientColors.size(), fills[i].colours);
        ASSERT_TRUE(o[i]->GradientLayout.has_value());
        EXPECT_EQ(o[i]->GradientLayout->Spread, fills[i].spread);
    }
    EXPECT_EQ(o[0]->GradientLayout->Offsets, (std::vector<double>{0, 0.5, 1}));
    EXPECT_NE(o[2]->GradientLayout->FocusX, 0.0);
    // The line keeps its pen, painted with the gradient.
    EXPECT_FALSE(o[3]->Gradient);
    EXPECT_EQ(o[3]->PenWidth, 12);
    ASSERT_TRUE(o[3]->PenGradient.has_value());
    EXPECT_EQ(o[3]->PenGradient->Colors, (std::vector<platform::COLORREF>{0x00A000, 0xA000A0}));
    // The white-centred glow shows its blue rim on the white paper.
    EXPECT_EQ(ShownColour(40, 100) & 0xF0F0F0, 0xF0F0F0u);
    EXPECT_LT(ShownColour(82, 110) >> 16, 0x40u);
    ExpectShownAsRsvg(kGradients, *design, QStringLiteral("laid-gradients"));

    // A saved design holds them as they were, and shows them again alike.
    MakeDirectory(QStringLiteral("work"));
    const QString saved = Scratch(QStringLiteral("work/gradients.tfc"));
    SaveAs(saved);
    TMainImageForm* again = OpenByMenu(saved);
    ASSERT_TRUE(again && again != design);
    const TVecDataList& read = again->NVector->ObjectList;
    ASSERT_EQ(read.size(), o.size());
    for (std::size_t i = 0; i < o.size(); ++i) {
        SCOPED_TRACE(i);
        vectest::ExpectSameStored(*read[i], *o[i]);
    }
    ExpectShownAsRsvg(kGradients, *again, QStringLiteral("laid-gradients-saved"));
}

// Save As .svg writes the gradients of fills and lines, and File > Open
// gives the same objects back, the design's own gradient kinds as well.
TEST_F(SvgGradientsAndPens, GradientsGoOutAsSvgAndComeBackAsTheSameObjects) {
    Start();
    const QByteArray svg = Svg(
        "<defs><linearGradient id=\"own\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#c02020\"/>"
        "<stop offset=\"1\" stop-color=\"#2020c0\"/></linearGradient>\n"
        "<radialGradient id=\"glow\" cx=\"0.4\" fx=\"0.3\" fy=\"0.6\" spreadMethod=\"reflect\" r=\"0.3\">"
        "<stop offset=\"0.1\" stop-color=\"#ffffff\"/><stop offset=\"0.6\" stop-color=\"#20a040\"/>"
        "<stop offset=\"0.6\" stop-color=\"#e0c000\"/><stop offset=\"1\" stop-color=\"#1040a0\"/></radialGradient>\n"
        "<linearGradient id=\"way\" gradientUnits=\"userSpaceOnUse\" x1=\"110\" y1=\"0\" x2=\"190\" y2=\"0\" "
        "gradientTransform=\"skewX(15)\"><stop offset=\"0\" stop-color=\"#000000\"/>"
        "<stop offset=\"1\" stop-color=\"#00c0c0\"/></linearGradient></defs>\n"
        "<linearGradient id=\"mirrored\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#ffffff\"/>"
        "<stop offset=\"0.5\" stop-color=\"#806000\"/><stop offset=\"1\" stop-color=\"#ffffff\"/></linearGradient>\n"
        "<rect x=\"10\" y=\"10\" width=\"40\" height=\"60\" fill=\"url(#own)\"/>\n"
        "<rect x=\"55\" y=\"10\" width=\"40\" height=\"60\" fill=\"url(#mirrored)\"/>\n"
        "<ellipse cx=\"60\" cy=\"110\" rx=\"50\" ry=\"30\" fill=\"url(#glow)\"/>\n"
        "<path d=\"M110 20 C150 0 170 60 190 30 L190 130 L110 130 Z\" fill=\"url(#way)\" stroke=\"url(#glow)\" "
        "stroke-width=\"6\" stroke-linejoin=\"round\"/>");
    TMainImageForm* design = Open(svg, QStringLiteral("both.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& first = design->NVector->ObjectList;
    ASSERT_EQ(first.size(), 4u);
    // The design's own kinds: linear down the box, reflected across its diagonal.
    for (const std::size_t i : {0u, 1u}) EXPECT_FALSE(first[i]->GradientLayout.has_value()) << i;
    EXPECT_EQ(first[0]->GradientAngle, 2);
    EXPECT_EQ(first[1]->GradientKind, 1);
    EXPECT_EQ(first[1]->GradientAngle, 1);
    EXPECT_EQ(first[2]->GradientKind, 3);
    EXPECT_EQ(first[3]->GradientKind, 0);
    EXPECT_TRUE(first[3]->GradientLayout.has_value());
    ASSERT_TRUE(first[3]->PenGradient.has_value());
    EXPECT_EQ(first[3]->PenGradient->Kind, 3);
    ExpectShownAsRsvg(svg, *design, QStringLiteral("both-kinds"));

    MakeDirectory(QStringLiteral("work"));
    const QString saved = Scratch(QStringLiteral("work/both-again.svg"));
    SaveAs(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("<radialGradient")) << written.toStdString();
    EXPECT_TRUE(written.contains("stroke=\"url(#")) << written.toStdString();
    TMainImageForm* again = OpenByMenu(saved);
    ASSERT_TRUE(again && again != design);
    const TVecDataList& back = again->NVector->ObjectList;
    ASSERT_EQ(back.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameThroughSvg(*back[i], *first[i]);
    }
    // What our export wrote, rsvg-convert draws as the first document (at
    // the design's resolution, which its physical size is written at).
    const QImage reference = svgtest::RsvgRender(svg), exported = svgtest::RsvgRender(written, design->CanvasInfor.DPI);
    svgtest::ExpectLikeReference(exported.copy(0, 0, 200, 150), reference, QStringLiteral("both-kinds-exported"));
    ExpectShownAsRsvg(svg, *again, QStringLiteral("both-kinds-again"));
}

// A zigzag, a line that turns back on itself, square ends and bevelled
// corners stay lines with their pen's width and colour on the document's own
// points; the message names the file and what the pen draws otherwise.
TEST_F(SvgGradientsAndPens, SharpLinesKeepTheirPenAndTheMessageSaysWhatIsDrawnOtherwise) {
    Start();
    const QByteArray svg = Svg(
        "<g fill=\"none\" stroke-width=\"5\">\n"
        "<polyline points=\"10,60 20,10 30,60 40,10 50,60 60,10 70,60\" stroke=\"#c02020\"/>\n"
        "<path d=\"M120 30 L190 30 L130 34\" stroke=\"#2040c0\"/>\n"
        "<line x1=\"20\" y1=\"100\" x2=\"90\" y2=\"100\" stroke=\"#208020\" stroke-linecap=\"square\"/>\n"
        "<polyline points=\"120,130 150,80 180,130\" stroke=\"#000000\" stroke-linejoin=\"bevel\"/>\n"
        "</g>");
    TMainImageForm* design = Open(svg, QStringLiteral("sharp.svg"));
    ASSERT_TRUE(design);
    const TVecDataList& o = design->NVector->ObjectList;
    ASSERT_EQ(o.size(), 4u);
    const struct {
        std::int32_t segments;
        platform::COLORREF pen;
    } lines[] = {{6, 0x2020C0}, {2, 0xC04020}, {1, 0x208020}, {2, 0x000000}};
    for (std::size_t i = 0; i < o.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(o[i]->Count, lines[i].segments);
        EXPECT_EQ(o[i]->PenWidth, 5);
        EXPECT_EQ(o[i]->PenColor, lines[i].pen);
        EXPECT_FALSE(o[i]->Fill);
    }
    // The zigzag keeps its seven points.
    const double zigzag[7][2] = {{10, 60}, {20, 10}, {30, 60}, {40, 10}, {50, 60}, {60, 10}, {70, 60}};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(o[0]->Points[std::size_t(3 * k)], tagDPOINT(zigzag[k][0], zigzag[k][1])) << k;
    ASSERT_FALSE(Messages().requests.empty());
    const QString told = Messages().requests.back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("sharp.svg"))) << qPrintable(told);
    for (const char* way : {"1 with square ends, drawn flat", "1 with bevelled corners, drawn mitred"})
        EXPECT_TRUE(told.contains(QLatin1String(way))) << way << ": " << qPrintable(told);
    // Beyond the default miter limit the pen bevels as SVG does: nothing to tell.
    EXPECT_FALSE(told.contains(QLatin1String("miter limit"))) << qPrintable(told);
    // Corners and ends aside, the lines lie where rsvg-convert draws them.
    ExpectShownAsRsvg(svg, *design, QStringLiteral("sharp-lines"), 0.02);
    EXPECT_EQ(ShownColour(15, 35), 0xC02020u);
    EXPECT_EQ(ShownColour(55, 100), 0x208020u);
    // The zigzag's tips are bevelled, as SVG draws them: no spike above them.
    for (const int x : {20, 40, 60}) EXPECT_EQ(ShownColour(x, 5), 0xFFFFFFu) << x;
}

} // namespace
