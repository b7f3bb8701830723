// Where the texts of other programs' documents stand: chunks anchored at
// their x by their text-anchor, characters beyond the 16-bit range placed
// as one character each, and characters placed one by one along a line
// read as one text. Advances are measured here with the font's own metrics.
#include "vector/core/edit/VecDraw.h"
#include "vector/core/svg/SvgDocuments.h"
#include "vector/core/svg/SvgTextBaseline.h"

#include <QFont>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using svgtest::Doc;
using svgtest::Read;
using svgtest::TRead;

// The advance of `text` in DejaVu Sans at `size` pixels, unhinted.
double AdvanceOf(const QString& text, int size = 10, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).horizontalAdvance(text);
}

const char* const kFont = " font-family=\"DejaVu Sans\" font-size=\"10\"";

struct TPlaced {
    QString text;
    double left;
};

void ExpectPlaced(const TRead& r, const std::vector<TPlaced>& wanted) {
    QStringList texts;
    for (const auto& o : r.objects) texts << o->Text;
    ASSERT_EQ(r.objects.size(), wanted.size()) << texts.join(u'|').toStdString();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        SCOPED_TRACE(wanted[i].text.toStdString());
        EXPECT_EQ(r.objects[i]->Text, wanted[i].text);
        EXPECT_NEAR(r.objects[i]->Bounds.left, wanted[i].left, 1.0);
    }
}

// Each chunk stands at its x by its anchor, taken from the element of its
// first character (inherited, or from a style); the runs of one chunk move
// together by the advance of all of them.
TEST(SvgTextPlaces, ChunksStandAtTheirXByTheirAnchor) {
    const QString warp = QStringLiteral("Warp"), selvedge = QStringLiteral("Selvedge");
    const double plainRed = AdvanceOf(QStringLiteral("Plain ")) + AdvanceOf(QStringLiteral("red"));
    const struct {
        const char* name;
        QByteArray body;
        std::vector<TPlaced> placed;
    } cases[] = {
        {"start", QByteArray("<text x=\"100\" y=\"20\"") + kFont + ">Warp</text>", {{warp, 100}}},
        {"middle", QByteArray("<text x=\"100\" y=\"20\" text-anchor=\"middle\"") + kFont + ">Warp</text>",
         {{warp, 100 - AdvanceOf(warp) / 2}}},
        {"end", QByteArray("<text x=\"100\" y=\"20\" text-anchor=\"end\"") + kFont + ">Warp</text>",
         {{warp, 100 - AdvanceOf(warp)}}},
        {"end, at the x it leaves out", QByteArray("<g transform=\"translate(100 0)\"><text y=\"20\" text-anchor=\"end\"") +
             kFont + ">Warp</text></g>",
         {{warp, 100 - AdvanceOf(warp)}}},
        {"inherited from a group, set in a style",
         QByteArray("<g text-anchor=\"end\"><text x=\"100\" y=\"20\" style=\"text-anchor:middle\"") + kFont +
             ">Warp</text></g>",
         {{warp, 100 - AdvanceOf(warp) / 2}}},
        {"two runs of one chunk",
         QByteArray("<text x=\"100\" y=\"20\" text-anchor=\"middle\"") + kFont +
             ">Plain <tspan fill=\"#ff0000\">red</tspan></text>",
         {{QStringLiteral("Plain"), 100 - plainRed / 2},
          {QStringLiteral("red"), 100 - plainRed / 2 + AdvanceOf(QStringLiteral("Plain "))}}},
        {"a chunk each positioned line, anchored by its own element",
         QByteArray("<text text-anchor=\"end\"") + kFont +
             "><tspan x=\"100\" y=\"20\">Warp</tspan><tspan x=\"100\" y=\"40\" text-anchor=\"start\">Selvedge</tspan>"
             "<tspan x=\"100\" y=\"60\">Selvedge</tspan></text>",
         {{warp, 100 - AdvanceOf(warp)}, {selvedge, 100}, {selvedge, 100 - AdvanceOf(selvedge)}}},
        {"characters placed one by one, each its own chunk",
         QByteArray("<text x=\"50 100\" y=\"20\" text-anchor=\"middle\"") + kFont + ">WM</text>",
         {{QStringLiteral("W"), 50 - AdvanceOf(QStringLiteral("W")) / 2},
          {QStringLiteral("M"), 100 - AdvanceOf(QStringLiteral("M")) / 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPlaced(Read(Doc(c.body)), c.placed);
    }
}

// A character beyond the 16-bit range is one character: an x each places
// it whole, every later character at its own x, and our export writes it
// and reads it back.
TEST(SvgTextPlaces, CharactersBeyondTheBasicPlaneArePlacedWhole) {
    const QString smile = QString::fromUcs4(U"\U0001F600"), clef = QString::fromUcs4(U"\U0001D11E");
    const QByteArray body = QByteArray("<text x=\"10 40 70 100\" y=\"20\"") + kFont + ">a" + smile.toUtf8() + "b" +
                            clef.toUtf8() + "</text>";
    const TRead r = Read(Doc(body));
    ExpectPlaced(r, {{QStringLiteral("a"), 10}, {smile, 40}, {QStringLiteral("b"), 70}, {clef, 100}});
    TVecDataList objects;
    for (const auto& o : r.objects) {
        objects.push_back(std::make_unique<TVecData>(1));
        ASSERT_TRUE(objects.back()->Copy(*o));
        objects.back()->WindowNumber = 1;
    }
    QByteArray saved;
    TVecDraw engine;
    ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(saved, objects, 1, std::nullopt, QSize(300, 200), 2));
    const TRead back = Read(saved);
    ASSERT_EQ(back.objects.size(), 4u);
    EXPECT_EQ(back.objects[1]->Text, smile);
    EXPECT_EQ(back.objects[3]->Text, clef);
}

// Characters each placed by an x where the text before them reaches (as
// converters write a page) are one text; where the x list places them
// otherwise, or a dx moves one, each stands at its own place.
TEST(SvgTextPlaces, CharactersPlacedAlongTheirAdvancesAreOneText) {
    const QString word = QStringLiteral("Selvedge");
    const auto xList = [&](double start, double stretch, double size = 10) {
        QStringList xs;
        double x = start;
        for (const QChar c : word) {
            xs << QString::number(x, 'f', 2);
            x += AdvanceOf(QString(c), int(size)) * stretch;
        }
        return xs.join(u' ').toUtf8();
    };
    {
        SCOPED_TRACE("along the advances");
        const TRead r = Read(Doc("<text x=\"" + xList(10, 1) + "\" y=\"20\"" + kFont + ">Selvedge</text>"));
        ExpectPlaced(r, {{word, 10}});
    }
    {
        SCOPED_TRACE("with a y list on the same line");
        const TRead r = Read(Doc("<text x=\"" + xList(10, 1) + "\" y=\"20 20 20 20 20 20 20 20\"" + kFont +
                                 ">Selvedge</text>"));
        ExpectPlaced(r, {{word, 10}});
    }
    {
        SCOPED_TRACE("spread wider than the advances");
        const TRead r = Read(Doc("<text x=\"" + xList(10, 1.5) + "\" y=\"20\"" + kFont + ">Selvedge</text>"));
        ASSERT_EQ(r.objects.size(), std::size_t(word.size()));
        double x = 10;
        for (qsizetype i = 0; i < word.size(); ++i) {
            EXPECT_EQ(r.objects[std::size_t(i)]->Text, QString(word[i]));
            EXPECT_NEAR(r.objects[std::size_t(i)]->Bounds.left, x, 1.0);
            x += AdvanceOf(QString(word[i])) * 1.5;
        }
    }
    {
        SCOPED_TRACE("a line lower");
        const TRead r = Read(Doc("<text x=\"10 " + QByteArray::number(10 + AdvanceOf(QStringLiteral("S")), 'f', 2) +
                                 "\" y=\"20 40\"" + kFont + ">Se</text>"));
        ASSERT_EQ(r.objects.size(), 2u);
        EXPECT_EQ(r.objects[1]->Bounds.top - r.objects[0]->Bounds.top, 20);
    }
}

} // namespace
