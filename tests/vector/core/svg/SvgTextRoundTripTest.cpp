// Texts keep what they hold on the way out and back in: their spaces, their
// turn to the tenth of a degree, a size SVG allows, and only characters XML
// carries.
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgReference.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/render/VecRender.h"

#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray Export(TVecDataList& objects) {
    TVecDraw engine;
    QByteArray bytes;
    EXPECT_TRUE(engine.Files.SaveVectorToSVGFile(bytes, objects, 1, std::nullopt, {300, 200}, 2));
    return bytes;
}

// A hidden run of a plain text's export stands for each.
qsizetype RunsOfLineBreaks(const QString& text) {
    qsizetype runs = 0;
    for (auto it = QRegularExpression(QStringLiteral("[\r\n]+")).globalMatch(text); it.hasNext(); it.next()) ++runs;
    return runs;
}

} // namespace

TEST(SvgTextRoundTrip, PlainTextsKeepTheirSpacesAndTheirTurn) {
    const struct {
        const char* text;
        std::int32_t escapement;  // tenths of a degree
    } cases[] = {{"a   b", 0}, {" lead and trail  ", 125}, {"one  two", -455}, {"x", 1799}, {"turned", 900}};
    for (const auto& c : cases) {
        TVecDataList objects;
        objects.push_back(vectest::PlainText(1, QString::fromLatin1(c.text)));
        objects.back()->Font.lfEscapement = c.escapement;
        const QByteArray document = Export(objects);
        TVecDataList back;
        ASSERT_EQ(ImportSvgDocument(document, {}, 1, back).Refusal, TSvgRefusal::None) << c.text;
        ASSERT_EQ(back.size(), 1u) << c.text;
        EXPECT_EQ(back[0]->Text, QString::fromLatin1(c.text));
        EXPECT_EQ(back[0]->Font.lfEscapement, c.escapement) << c.text;
    }
}

// A plain text stands on one line, as the canvas draws it, its line breaks
// (a line feed, a carriage return, both) taking no room: one text whose
// breaks stand in runs viewers do not display. Our reader takes it back
// with every line break, tab and line of blanks as it was, level or turned.
TEST(SvgTextRoundTrip, LinesAndTabsOfAPlainTextComeBackAsTheyWere) {
    const QString cases[] = {QStringLiteral("Warp\nWeft"), QStringLiteral("a\r\nb\rc\n"), QStringLiteral("tab\there\t"),
                             QStringLiteral("\n\nlead"),  QStringLiteral("x\ty\r\n\tz  "),    QStringLiteral("\r"),
                             QStringLiteral("  "),          QStringLiteral("a\n  \n\tb"),       QStringLiteral("<&\n>")};
    for (const QString& text : cases) {
        for (const std::int32_t escapement : {0, 300}) {
            SCOPED_TRACE(testing::Message() << text.toStdString() << " turned " << escapement);
            TVecDataList objects;
            objects.push_back(vectest::PlainText(1, text));
            objects.back()->Font.lfEscapement = escapement;
            const QByteArray document = Export(objects);
            EXPECT_EQ(document.count("<text "), 1);
            EXPECT_EQ(document.count("<tspan "), RunsOfLineBreaks(text));
            TVecDataList back;
            ASSERT_EQ(ImportSvgDocument(document, {}, 1, back).Refusal, TSvgRefusal::None);
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(back[0]->Text, text);
            EXPECT_EQ(back[0]->Font.lfEscapement, escapement);
        }
    }
}

// A viewer (rsvg-convert) draws a plain text of line breaks as the canvas
// does: on one line, the breaks taking no room, level or turned.
TEST(SvgTextRoundTrip, AViewerDrawsAPlainTextOfLineBreaksAsTheCanvasDoes) {
    for (const std::int32_t escapement : {0, 300}) {
        SCOPED_TRACE(escapement);
        TVecDataList objects;
        objects.push_back(vectest::PlainText(1, QStringLiteral("Warp\nWeft\r\nHem\rTwill")));
        objects.back()->Font = vectest::Font("DejaVu Sans", 24);
        objects.back()->Font.lfEscapement = escapement;
        objects.back()->PenColor = 0;
        objects.back()->Bounds = {20, 120, 280, 150};
        const QImage theirs = svgtest::RsvgRender(Export(objects));
        QImage ours(300, 200, QImage::Format_RGB32);
        ours.fill(Qt::white);
        {
            QPainter painter(&ours);
            TVecRenderer(painter, {}, {}).DrawList(objects);
        }
        const QRect a = svgtest::InkBox(ours, ours.rect()), b = svgtest::InkBox(theirs, theirs.rect());
        SCOPED_TRACE(testing::Message() << "ours " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
                                        << ", rsvg-convert's " << b.x() << "," << b.y() << " " << b.width() << "x"
                                        << b.height());
        EXPECT_LE((a.topLeft() - b.topLeft()).manhattanLength(), 3);
        EXPECT_LE((a.bottomRight() - b.bottomRight()).manhattanLength(), 3);
        svgtest::ExpectLikeReference(ours, theirs, QStringLiteral("plain-text-lines"), 0.01);
    }
}

// Both XML readers hand the walker a text's spaces as written; the nearest
// CSS white-space, else xml:space, decides: preserved, tabs and line ends
// become spaces; by default runs are one.
TEST(SvgTextRoundTrip, XmlSpaceDecidesWhatBecomesOfTheSpaces) {
    const struct {
        const char* document;
        const char* text;
    } cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg'><text x='5' y='20'>  a \t  b\n</text></svg>", "a b"},
        {"<svg xmlns='http://www.w3.org/2000/svg'><text x='5' y='20' xml:space='preserve'> a \t b</text></svg>",
         " a   b"},
        {"<svg xmlns='http://www.w3.org/2000/svg' xml:space='preserve'><g><text x='5' y='20'>a  b</text></g></svg>",
         "a  b"},
        {"<svg xmlns='http://www.w3.org/2000/svg' xml:space='preserve'><text x='5' y='20' "
         "xml:space='default'>a  b</text></svg>",
         "a b"},
        {"<svg xmlns='http://www.w3.org/2000/svg'><text x='5' y='20' style='white-space: pre'>a  b </text></svg>",
         "a  b "},
        {"<svg xmlns='http://www.w3.org/2000/svg'><g style='fill:red;white-space:pre-wrap'><text x='5' y='20'>"
         "a \tb</text></g></svg>",
         "a  b"},
        {"<svg xmlns='http://www.w3.org/2000/svg'><text x='5' y='20' white-space='break-spaces'>a  b</text></svg>",
         "a  b"},
        {"<svg xmlns='http://www.w3.org/2000/svg'><text x='5' y='20' xml:space='preserve' "
         "style='white-space:normal'>a  b</text></svg>",
         "a b"},
        {"<svg xmlns='http://www.w3.org/2000/svg' style='white-space:pre'><text x='5' y='20' "
         "xml:space='default'>a  b</text></svg>",
         "a b"},
    };
    for (const auto& c : cases) {
        TVecDataList back;
        ASSERT_EQ(ImportSvgDocument(QByteArray(c.document), {}, 1, back).Refusal, TSvgRefusal::None) << c.document;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->Text, QString::fromLatin1(c.text)) << c.document;
        for (const auto parse : {ParseSvgXmlStream, ParseSvgTinyXml}) {
            const TSvgParse p = parse(QByteArray(c.document));
            ASSERT_TRUE(p.document);
            const TSvgNode* n = p.document.get();
            while (!n->children.empty()) n = n->children.back().get();
            const QString d = QString::fromLatin1(c.document);
            const qsizetype end = d.indexOf(QStringLiteral("</text>")), start = d.lastIndexOf(u'>', end) + 1;
            EXPECT_EQ(n->text, d.mid(start, end - start)) << c.document;
        }
    }
}

// White space alone between elements is no text node, in either reader.
TEST(SvgTextRoundTrip, BlankTextBetweenElementsIsNoNode) {
    const QByteArray document = "<svg xmlns='http://www.w3.org/2000/svg'>\n  <g>\t</g>\n  <text>a</text>\n</svg>";
    for (const auto parse : {ParseSvgXmlStream, ParseSvgTinyXml}) {
        const TSvgParse p = parse(document);
        ASSERT_TRUE(p.document);
        ASSERT_EQ(p.document->children.size(), 1u);
        const TSvgNode& svg = *p.document->children[0];
        ASSERT_EQ(svg.children.size(), 2u);
        EXPECT_TRUE(svg.children[0]->children.empty());
    }
}

TEST(SvgTextRoundTrip, TextsOnAPathAreWrittenAtTheMagnitudeOfTheirHeight) {
    TVecDataList objects;
    auto path = vectest::Path(1, 1, 10.0, 100.0);
    auto along = vectest::TextBox(1, QStringLiteral("On"), QString());
    for (auto& w : along->Lines->LineList[0]->Items) w->Font.lfHeight = -14;
    along->Lines->Path = path.get();
    path->TextLink = along.get();
    objects.push_back(std::move(path));
    objects.push_back(std::move(along));
    const QString document = QString::fromUtf8(Export(objects));
    EXPECT_TRUE(document.contains(QStringLiteral("font-size=\"14\""))) << document.toStdString();
    EXPECT_FALSE(document.contains(QStringLiteral("font-size=\"-"))) << document.toStdString();
}

TEST(SvgTextRoundTrip, TheExportWritesOnlyCharactersXmlCarries) {
    EXPECT_EQ(SvgEscape(QString::fromStdU16String(std::u16string{u'a', 0, u'<', 1, 0xFFFE, 0xD800, u'\t', u'z'})),
              QStringLiteral("a&lt;\tz"));
    TVecDataList objects;
    objects.push_back(vectest::PlainText(1, QString::fromStdU16String(std::u16string{u'a', 0, u'b'})));
    const QByteArray document = Export(objects);
    EXPECT_FALSE(document.contains('\0'));
    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(document, {}, 1, back).Refusal, TSvgRefusal::None);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Text, QStringLiteral("ab"));
}
