// SVG texts opened with File > Open (SvgCase.h) as other programs write
// them: titles centred or ended at their x, a converter's line of
// characters each placed by an x, each where rsvg-convert draws it; a
// document of more text than the program takes, or one whose reading runs
// out of memory, is refused with a message naming the file, the open
// design kept.
#include "SvgCase.h"

#include "support/AllocationCap.h"
#include "vector/core/svg/SvgLimits.h"

#include <QFont>
#include <QFontMetricsF>

namespace {

using svgcase::Svg;

class SvgAnchorsAndLimits : public svgcase::TSvgCase {
protected:
    // A document refused: the message names it and says `why`; the design
    // open before stays open and active.
    void ExpectRefused(const QByteArray& svg, const QString& name, const QString& why) {
        TMainImageForm* before = ActiveDesign();
        ASSERT_TRUE(before);
        Messages().requests.clear();
        EXPECT_EQ(Open(svg, name), nullptr);
        ASSERT_FALSE(Messages().requests.empty());
        const QString text = Messages().requests.back().text;
        EXPECT_TRUE(text.contains(name)) << qPrintable(text);
        EXPECT_TRUE(text.contains(why)) << qPrintable(text);
        EXPECT_EQ(ActiveDesign(), before);
        EXPECT_EQ(before->Bitmap()->Width, 320);
    }
};

// A title centred on its x, a label ending at its x, a chunk of two runs
// centred together, and a line of each anchor's tspans stand where
// rsvg-convert draws them.
TEST_F(SvgAnchorsAndLimits, AnchoredTextsStandWhereRsvgDrawsThem) {
    Start();
    const QByteArray svg = Svg(
        "<g font-family=\"DejaVu Sans\" font-size=\"16\" fill=\"#000000\">\n"
        "<text x=\"100\" y=\"25\" text-anchor=\"middle\">Centred title</text>\n"
        "<text x=\"190\" y=\"55\" text-anchor=\"end\">Ends here</text>\n"
        "<text x=\"100\" y=\"85\" style=\"text-anchor:middle\">Warp <tspan fill=\"#c02020\">red</tspan></text>\n"
        "<text text-anchor=\"end\"><tspan x=\"190\" y=\"115\">Weft</tspan><tspan x=\"100\" y=\"140\" "
        "text-anchor=\"middle\">Selvedge</tspan></text>\n"
        "</g>");
    TMainImageForm* design = Open(svg, QStringLiteral("anchors.svg"));
    ASSERT_TRUE(design);
    EXPECT_EQ(Objects(*design).size(), 6u);
    const QImage ours = Shown(*design), reference = svgtest::RsvgRender(svg);
    ASSERT_FALSE(reference.isNull());
    for (const QRect area : {QRect(0, 5, 200, 26), QRect(0, 35, 200, 26), QRect(0, 65, 200, 26),
                             QRect(0, 95, 200, 26), QRect(0, 123, 200, 26)})
        ExpectSameBox(svgtest::InkBox(ours, area), svgtest::InkBox(reference, area), 3);
    // Five lines of text: the glyphs' smoothed edges differ in a few per cent of the pixels.
    svgtest::ExpectLikeReference(ours, reference.copy(0, 0, ours.width(), ours.height()), QStringLiteral("anchors"),
                                 0.03);
}

// A converter's line, every character placed by an x along its advance, is
// one text that stands where rsvg-convert draws the characters.
TEST_F(SvgAnchorsAndLimits, ALineOfCharactersPlacedOneByOneIsOneText) {
    Start();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const QString line = QStringLiteral("Lorem ipsum dolor sit");
    QStringList xs;
    double x = 10;
    for (const QChar c : line) {
        xs << QString::number(x, 'f', 2);
        x += metrics.horizontalAdvance(c);
    }
    const QByteArray svg = Svg(QByteArray("<text x=\"") + xs.join(u' ').toUtf8() +
                               "\" y=\"60\" font-family=\"DejaVu Sans\" font-size=\"16\">" + line.toUtf8() + "</text>");
    TMainImageForm* design = Open(svg, QStringLiteral("converted.svg"));
    ASSERT_TRUE(design);
    ASSERT_EQ(Objects(*design).size(), 1u);
    EXPECT_EQ(Objects(*design)[0]->Text, line);
    const QImage ours = Shown(*design), reference = svgtest::RsvgRender(svg);
    ASSERT_FALSE(reference.isNull());
    ExpectSameBox(svgtest::InkBox(ours, QRect(0, 30, 200, 40)), svgtest::InkBox(reference, QRect(0, 30, 200, 40)), 3);
}

// Texts of more characters than the program takes in one document, and a
// document whose reading runs out of memory (every allocation beyond a few
// megabytes fails while it opens), are refused; the design open before
// stays, and the program goes on to open the next.
TEST_F(SvgAnchorsAndLimits, DocumentsBeyondTheMemoryTheyMayTakeAreRefusedAndTheOpenDesignStays) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const std::int64_t texts = svglimits::kMaxTextCharacters / svglimits::kMaxTextChars + 1;
    const QByteArray longText = "<text y=\"20\">" + QByteArray(svglimits::kMaxTextChars, 'w') + "</text>";
    ExpectRefused(Svg(longText.repeated(qsizetype(texts))), QStringLiteral("characters.svg"),
                  QStringLiteral("more than 4,000,000 characters"));
    QByteArray d = "M0 0";
    for (int i = 1; i < 300000; ++i) d += " L" + QByteArray::number(i % 200) + ' ' + QByteArray::number(i % 150);
    const QByteArray large = Svg("<path d=\"" + d + "\" fill=\"none\" stroke=\"#000\"/>");
    {
        const testsupport::TAllocationCap cap(8 << 20);
        ExpectRefused(large, QStringLiteral("large.svg"), QStringLiteral("needs more memory than there is"));
    }
    // The program goes on: the next document opens.
    EXPECT_TRUE(Open(Svg("<rect x=\"10\" y=\"10\" width=\"50\" height=\"40\" fill=\"#2040c0\"/>"),
                     QStringLiteral("small.svg")));
}

} // namespace
