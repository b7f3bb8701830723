// Texts keep what they hold on the way out and back in: their spaces, their
// turn to the tenth of a degree, a size SVG allows, and only characters XML
// carries.
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgLimits.h"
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

namespace {

// A text's characters as the design holds them.
QString CharactersOf(const TVecData& o) {
    if (o.Kind == 4) return o.Text;
    QString s;
    for (const auto& line : o.Lines->LineList)
        for (const auto& w : line->Items) s += CharacterText(*w);
    return s;
}

// The first `n` code points of `text`.
QString FirstCharacters(const QString& text, std::int64_t n) {
    const QList<uint> all = text.toUcs4();
    const QList<uint> kept = all.mid(0, qsizetype(std::min<std::int64_t>(n, all.size())));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.data()), kept.size());
}

} // namespace

// A text of more characters than the import reads back of one text, plain
// or a box, along a path or in a motif, is written cut to its first ones, a
// character beyond the first plane counting as one: the document holds what
// our open reads again, whole and without a word, and the save is told it
// cuts the text. A box whose last character kept is a line break keeps the
// empty line after it.
TEST(SvgTextRoundTrip, TextsLongerThanTheImportReadsAreWrittenCutWhereItCutsThem) {
    constexpr std::int64_t kMost = svglimits::kMaxTextChars;
    const QString letters(kMost, u'w'), thread = QStringLiteral("\U0001F9F5");
    enum class Where { Top, AlongAPath, InAMotif };
    const struct {
        const char* what;
        int kind;
        QString first, second;  // a box's two lines, a plain text's characters (first)
        Where where;
        int lines;  // of the box read back
    } cases[] = {
        {"a plain text of the most", 4, letters, {}, Where::Top, 0},
        {"a plain text of one more", 4, letters + u'x', {}, Where::Top, 0},
        {"a plain text of the most, the last beyond the first plane", 4, letters.left(kMost - 1) + thread, {},
         Where::Top, 0},
        {"a plain text of one more, the last kept beyond the first plane", 4, letters.left(kMost - 1) + thread + u'x',
         {}, Where::Top, 0},
        {"a plain text of millions", 4, QString(5'000'000, u'w'), {}, Where::Top, 0},
        {"a plain text in a motif", 4, letters + QStringLiteral("xyz"), {}, Where::InAMotif, 0},
        {"a box of the most", 5, letters.left(kMost - 3) + u'\r', QStringLiteral("ab"), Where::Top, 2},
        {"a box of more", 5, letters.left(10) + u'\r', letters, Where::Top, 2},
        {"a box whose last kept is a line break", 5, letters.left(kMost - 1) + u'\r', QStringLiteral("weft"),
         Where::Top, 2},
        {"a box along a path", 5, letters + QStringLiteral("xy"), {}, Where::AlongAPath, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = c.kind == 4 ? vectest::PlainText(1, c.first) : vectest::TextBox(1, c.first, c.second);
        if (text->Lines)
            for (const auto& line : text->Lines->LineList)
                for (const auto& w : line->Items) {
                    w->Font.lfHeight = 12;  // one run of one style
                    w->Color = 0x102030;
                }
        const QString held = CharactersOf(*text), kept = FirstCharacters(held, kMost);
        TVecDataList objects;
        if (c.where == Where::AlongAPath) {
            auto path = vectest::Path(1, 1, 10.0, 100.0);
            text->Lines->Path = path.get();
            path->TextLink = text.get();
            objects.push_back(std::move(path));
        }
        if (c.where == Where::InAMotif) {
            objects.push_back(vectest::Motive(1));
            objects.back()->Children->push_back(std::move(text));
        } else
            objects.push_back(std::move(text));
        TVecDraw engine;
        const TSvgTextLoss loss = engine.Files.TextsLostToSvg(objects, 1, std::nullopt, 2);
        EXPECT_EQ(loss.leftOut, 0);
        EXPECT_EQ(loss.cut, kept == held ? 0 : 1);
        TVecDataList back;
        const TSvgImport read = ImportSvgDocument(Export(objects), {}, 1, back);
        ASSERT_EQ(read.Reader, 1);
        EXPECT_EQ(read.BeyondLimits, 0);
        EXPECT_EQ(read.ReadOtherwise.elements, TSvgReadOtherwiseCounts().elements) << "the open told of something";
        ASSERT_EQ(back.size(), objects.size());
        const TVecData& r = c.where == Where::InAMotif ? *back[0]->Children->back() : *back.back();
        ASSERT_EQ(r.Kind, c.kind);
        EXPECT_EQ(CharactersOf(r).size(), kept.size());
        EXPECT_TRUE(CharactersOf(r) == kept) << "the text came back otherwise than its first characters";
        if (c.kind == 5) {
            EXPECT_EQ(r.Count, std::int32_t(kept.toUcs4().size()));
            EXPECT_LE(r.CaretIndex, r.Count);
            EXPECT_EQ(r.Lines->GetLineCount(), c.lines);
        }
        if (c.where == Where::AlongAPath) {
            EXPECT_EQ(r.Lines->Path, back.front().get());
        }
    }
}
