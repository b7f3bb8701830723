// DXF as other programs write it, opened with File > Open on a canvas of 50
// dpi: model space only, with a word on what was left out; texts of MTEXT
// and of blocks; rotated texts drawn rotated; thickness as the extrusion it
// is and extrusion directions; lineweights; splines without knots; binary files; and
// files cut short refused whole. Positions are checked against geometry
// worked out by hand (DxfCase.h).
#include "DxfCase.h"

#include "platform/TextCodec.h"
#include "vector/core/dxf/DxfDrawings.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using dxfcase::Drawing;
using dxfcase::Header;
using dxfcase::TGroups;

class DxfFromOtherPrograms : public dxfcase::TDxfCase {};

// The open's one message names the file and tells of one text read in the
// program's own code page for want of the drawing's `page`.
// `unicode`: the page is a form of Unicode, which the texts are not in.
void ExpectToldOfOneTextInTheProgramsPage(const std::vector<platform::TMessageRequest>& requests, const QString& file,
                                          const char* page, bool unicode = false) {
    ASSERT_EQ(requests.size(), 1u);
    const QString& told = requests.back().text;
    const QString words = unicode ? QStringLiteral("1 TEXT and MTEXT not in the code page %1 that their drawing names, "
                                                   "read in %2")
                                  : QStringLiteral("1 TEXT and MTEXT in the code page %1, which the program cannot "
                                                   "read, read in %2");
    for (const QString& part : {file, words.arg(QLatin1String(page), platform::LegacyCodePage())})
        EXPECT_TRUE(told.contains(part)) << qPrintable(part) << ": " << qPrintable(told);
}

// Paper-space entities stay out of the design; the user is told what the
// import left out, by kind.
TEST_F(DxfFromOtherPrograms, OnlyModelSpaceComesInAndWhatWasLeftOutIsTold) {
    Start();
    const QByteArray dxf = Drawing({"0", "LINE", "8", "RED", "10", "0", "20", "0", "11", "100", "21", "50",
                                    "0", "LINE", "67", "1", "10", "0", "20", "50", "11", "100", "21", "0",
                                    "0", "HATCH", "8", "0", "0", "HATCH", "8", "0", "0", "DIMENSION", "8", "0",
                                    "0", "SPLINE", "71", "5", "73", "6", "72", "12", "40", "0", "40", "0", "40", "0",
                                    "40", "0", "40", "0", "40", "0", "40", "1", "40", "1", "40", "1", "40", "1", "40",
                                    "1", "40", "1", "10", "0", "20", "0", "10", "20", "20", "40", "10", "40", "20", "0",
                                    "10", "60", "20", "40", "10", "80", "20", "0", "10", "100", "20", "40"});
    TMainImageForm* design = Open(dxf, QStringLiteral("paper.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0]->Points.front(), Map(*design, 0, 0));
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString told = Messages().requests.back().text;
    for (const char* part : {"paper.dxf", "2 HATCH", "1 DIMENSION", "1 SPLINE", "1 in paper space"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(part))) << part << ": " << qPrintable(told);
}

// A TEXT taller than the program's fonts stays out of the design, and the
// user is told of it with the rest of what was left out.
TEST_F(DxfFromOtherPrograms, ATextTallerThanTheFontsIsLeftOutAndTold) {
    Start();
    const QByteArray dxf = Drawing({"0", "LINE", "10", "0", "20", "0", "11", "100", "21", "50",
                                    "0", "TEXT", "10", "10", "20", "10", "40", "70000", "1", "Tall"});
    TMainImageForm* design = Open(dxf, QStringLiteral("tall.dxf"));
    ASSERT_TRUE(design);
    ASSERT_GE(Scale(*design), 1.0);  // 70,000 drawing units stand taller than 65,536 dots
    EXPECT_EQ(Objects(*design).size(), 1u);
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString told = Messages().requests.back().text;
    for (const char* part : {"tall.dxf", "1 TEXT"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(part))) << part << ": " << qPrintable(told);
}

// MTEXT lines, and the TEXT and MTEXT of a block placed by its insert.
TEST_F(DxfFromOtherPrograms, TextsOfMtextAndOfBlocksComeIn) {
    Start();
    const QByteArray dxf = Drawing(
        {"0", "MTEXT", "8", "RED", "10", "10", "20", "45", "40", "4", "71", "1", "1", "{\\fArial|b0;Warp}\\PWeft",
         "0", "INSERT", "2", "TAG", "10", "50", "20", "20", "41", "2", "42", "2"},
        {"0", "BLOCK", "2", "TAG", "8", "0", "10", "0", "20", "0", "70", "0", "3", "TAG",
         "0", "TEXT", "10", "1", "20", "1", "40", "2", "1", "In",
         "0", "MTEXT", "10", "0", "20", "5", "40", "2", "71", "7", "1", "Up", "0", "ENDBLK"});
    TMainImageForm* design = Open(dxf, QStringLiteral("texts.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 4u);
    const double s = Scale(*design);
    const struct {
        const char* text;
        double x, y;       // the text's first baseline point in drawing units
        double height;     // in drawing units
    } wanted[] = {{"Warp", 10, 45 - 4, 4}, {"Weft", 10, 45 - 4 - 4 * 5 / 3.0, 4}, {"In", 52, 22, 4}, {"Up", 50, 30, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(wanted[i].text);
        EXPECT_EQ(o[i]->Kind, 4);
        EXPECT_EQ(o[i]->Text, QString::fromLatin1(wanted[i].text));
        EXPECT_NEAR(o[i]->Font.lfHeight, wanted[i].height * s, 1);
        const tagDPOINT at = Map(*design, wanted[i].x, wanted[i].y);
        EXPECT_NEAR(o[i]->Bounds.left, at.x, 1);
        // The text stands on its baseline: the cell ends below it by the descent.
        EXPECT_GE(o[i]->Bounds.top, at.y);
        EXPECT_LE(o[i]->Bounds.top, at.y + 0.35 * wanted[i].height * s);
    }
    EXPECT_EQ(o[0]->PenColor, 0x0000FFu);
}

// A text turned by 90 degrees runs up the design from its insertion point.
TEST_F(DxfFromOtherPrograms, RotatedTextsAreDrawnRotated) {
    Start();
    TMainImageForm* design = Open(Drawing({"0", "TEXT", "62", "1", "10", "20", "20", "10", "40", "5", "50", "90", "1",
                                           "MMMM"}),
                                  QStringLiteral("turned.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0]->Font.lfEscapement, 900);
    const tagDPOINT at = Map(*design, 20, 10);
    const double h = 5 * Scale(*design);
    // Up and to the left of the insertion point; nothing to its right.
    EXPECT_GT(InkIn(QRectF(QPointF(at.x - h, at.y - 4 * h), QPointF(at.x, at.y))), 0);
    EXPECT_EQ(InkIn(QRectF(QPointF(at.x + 2, at.y - 4 * h), QPointF(at.x + 4 * h, at.y + h))), 0);
    EXPECT_EQ(InkIn(QRectF(QPointF(at.x - h, at.y + 2), QPointF(at.x + 4 * h, at.y + 2 * h))), 0);
}

// Thickness is a height of extrusion, not a pen width; 2D entities lie in
// the plane their extrusion direction gives.
TEST_F(DxfFromOtherPrograms, ThicknessAndExtrusionKeepTheDrawingsGeometry) {
    Start();
    const QByteArray dxf = Drawing({"0", "LINE", "39", "5", "10", "0", "20", "25", "11", "100", "21", "25",
                                    "0", "CIRCLE", "10", "-30", "20", "25", "40", "10", "210", "0", "220", "0", "230", "-1",
                                    "0", "CIRCLE", "10", "-70", "20", "-31.25", "40", "10", "210", "0", "220", "0.6", "230",
                                    "0.8"});
    TMainImageForm* design = Open(dxf, QStringLiteral("extruded.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    const double s = Scale(*design);
    EXPECT_EQ(o[0]->PenWidth, 1.0);
    EXPECT_EQ(ShownColour(int(50 * s), int(25 * s) - 4), 0xFFFFFFu);
    const auto expectBox = [&](const TVecData& c, double cx, double cy, double rx, double ry) {
        const tagDPOINT lo = Map(*design, cx - rx, cy + ry), hi = Map(*design, cx + rx, cy - ry);
        EXPECT_NEAR(c.Bounds.left, lo.x, 1.5);
        EXPECT_NEAR(c.Bounds.top, lo.y, 1.5);
        EXPECT_NEAR(c.Bounds.right, hi.x, 1.5);
        EXPECT_NEAR(c.Bounds.bottom, hi.y, 1.5);
    };
    expectBox(*o[1], 30, 25, 10, 10);  // seen from below: x turned over
    expectBox(*o[2], 70, 25, 10, 8);   // a tilted plane: the circle seen as an ellipse
}

// Lineweights (hundredths of a millimetre) become pen widths at the design's
// 50 dpi, at least a dot: the entity's own, its layer's, the insert's for
// "by block"; the default and "by block" outside a block keep the thinnest
// pen. Worked out by hand: a weight w is w / 2540 * 50 dots.
TEST_F(DxfFromOtherPrograms, LineweightsBecomePenWidthsAtTheDesignsResolution) {
    Start();
    const auto line = [](double y, const char* weight, const char* layer = "0") {
        TGroups g = {"0", "LINE", "8", layer, "10", "0", "20", dxftest::DxfNumber(y), "11", "100", "21", dxftest::DxfNumber(y)};
        if (weight) g.insert(g.end(), {"370", weight});
        return g;
    };
    const struct {
        const char* name;
        TGroups line;
        double width;
    } cases[] = {
        {"its own 2.11 mm", line(45, "211"), 211 / 2540.0 * 50},
        {"its own 1 mm", line(40, "100"), 100 / 2540.0 * 50},
        {"its own 0.13 mm: at least a dot", line(35, "13"), 1},
        {"none: its layer's 1.58 mm", line(30, nullptr, "WIDE"), 158 / 2540.0 * 50},
        {"by layer", line(25, "-1", "WIDE"), 158 / 2540.0 * 50},
        {"out of range: its layer's", line(20, "99999", "WIDE"), 158 / 2540.0 * 50},
        {"the default", line(15, "-3", "WIDE"), 1},
        {"by block outside a block", line(10, "-2", "WIDE"), 1},
        {"by block inside a block: the insert's 2 mm", {}, 200 / 2540.0 * 50},
        {"by layer inside a block", {}, 158 / 2540.0 * 50},
        {"by block in a block inserted by block: the outer insert's 1.5 mm", {}, 150 / 2540.0 * 50},
    };
    TGroups entities;
    for (const auto& c : cases) entities.insert(entities.end(), c.line.begin(), c.line.end());
    entities.insert(entities.end(), {"0", "INSERT", "2", "LINES", "370", "200", "10", "0", "20", "0",
                                     "0", "INSERT", "2", "OUTER", "370", "150", "10", "0", "20", "0"});
    const TGroups block = {"0", "BLOCK", "2", "LINES", "10", "0", "20", "0", "70", "0", "3", "LINES",
                           "0", "LINE", "370", "-2", "10", "0", "20", "5", "11", "100", "21", "5",
                           "0", "LINE", "8", "WIDE", "10", "0", "20", "0", "11", "100", "21", "0", "0", "ENDBLK",
                           "0", "BLOCK", "2", "OUTER", "10", "0", "20", "0", "70", "0", "3", "OUTER",
                           "0", "INSERT", "2", "INNER", "370", "-2", "10", "0", "20", "0", "0", "ENDBLK",
                           "0", "BLOCK", "2", "INNER", "10", "0", "20", "0", "70", "0", "3", "INNER",
                           "0", "LINE", "370", "-2", "10", "0", "20", "2", "11", "100", "21", "2", "0", "ENDBLK"};
    const TGroups wide = {"0", "LAYER", "2", "WIDE", "62", "5", "6", "CONTINUOUS", "370", "158"};
    TMainImageForm* design = Open(Drawing(entities, block, true, wide), QStringLiteral("weights.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), std::size(cases));
    for (std::size_t i = 0; i < o.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(o[i]->PenWidth, cases[i].width, 1e-9);
    }
    // Drawn as wide as that: the 4-dot line covers five rows or so, the one-dot line two at most.
    const auto rowsAcross = [&](double y) {
        const tagDPOINT at = Map(*design, 50, y);
        return InkIn(QRectF(QPointF(at.x, at.y - 6), QPointF(at.x, at.y + 6)));
    };
    EXPECT_GE(rowsAcross(45), 4);
    EXPECT_LE(rowsAcross(35), 2);
}

// A spline without knots whose control points make no whole cubic pieces
// is the clamped uniform B-spline of its degree.
TEST_F(DxfFromOtherPrograms, SplinesWithoutKnotsAreReadAsUniformBSplines) {
    Start();
    TMainImageForm* design = Open(Drawing({"0", "SPLINE", "70", "8", "71", "3", "73", "5", "10", "0", "20", "0", "10",
                                           "25", "20", "50", "10", "50", "20", "0", "10", "75", "20", "50", "10", "100",
                                           "20", "0"}),
                                  QStringLiteral("spline.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 1u);
    ASSERT_EQ(o[0]->Count, 2);
    // The knots 0 0 0 0 0.5 1 1 1 1: the first piece runs P0, P1, (P1 + P2) / 2
    // to (P1 + 2 P2 + P3) / 4, the curve ends on P4.
    const tagDPOINT want[] = {Map(*design, 0, 0), Map(*design, 25, 50), Map(*design, 37.5, 25), Map(*design, 50, 25)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(o[0]->Points[std::size_t(i)].x, want[i].x, 1e-6) << i;
        EXPECT_NEAR(o[0]->Points[std::size_t(i)].y, want[i].y, 1e-6) << i;
    }
    EXPECT_NEAR(o[0]->Points[6].x, Map(*design, 100, 0).x, 1e-6);
}

// A binary DXF (here written by ezdxf) reads as its text form does.
TEST_F(DxfFromOtherPrograms, BinaryDrawingsAreRead) {
    Start();
    ASSERT_TRUE(dxftest::WriteDrawings(Scratch(QStringLiteral("drawings")), {QStringLiteral("binary")}));
    for (const char* release : {"R12", "R2000"}) {
        SCOPED_TRACE(release);
        TMainImageForm* design = Open(Scratch(QStringLiteral("drawings/binary-%1.dxf").arg(release)));
        ASSERT_TRUE(design);
        const TVecDataList& o = Objects(*design);
        ASSERT_EQ(o.size(), 2u);
        EXPECT_EQ(o[0]->Points.front(), Map(*design, 0, 0));
        EXPECT_EQ(o[0]->Points.back(), Map(*design, 100, 50));
        EXPECT_EQ(o[0]->PenColor, 0x0000FFu);
        const tagDPOINT lo = Map(*design, 40, 35), hi = Map(*design, 60, 15);
        EXPECT_NEAR(o[1]->Bounds.left, lo.x, 1);
        EXPECT_NEAR(o[1]->Bounds.top, lo.y, 1);
        EXPECT_NEAR(o[1]->Bounds.right, hi.x, 1);
        EXPECT_NEAR(o[1]->Bounds.bottom, hi.y, 1);
    }
}

// Texts of drawings made under other code pages (written here by ezdxf, the
// header naming the page) come in as they were written; a drawing whose
// code page the program cannot read comes in with its texts in the
// program's own, and the user is told.
TEST_F(DxfFromOtherPrograms, TextsComeInByTheDrawingsCodePageAndOneThatCannotBeReadIsTold) {
    Start();
    ASSERT_TRUE(dxftest::WriteDrawings(Scratch(QStringLiteral("drawings")), {QStringLiteral("codepages")}));
    QFile list(Scratch(QStringLiteral("drawings/codepages.json")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QJsonArray drawings = QJsonDocument::fromJson(list.readAll()).array();
    for (const char* name : {"codepage-R12-cp1251.dxf", "codepage-R2000-cp932.dxf"}) {
        SCOPED_TRACE(name);
        const auto made = std::find_if(drawings.begin(), drawings.end(), [&](const QJsonValue& d) {
            return d.toObject()["file"].toString() == QLatin1String(name);
        });
        ASSERT_NE(made, drawings.end());
        TMainImageForm* design = Open(Scratch(QStringLiteral("drawings/") + QLatin1String(name)));
        ASSERT_TRUE(design);
        const TVecDataList& o = Objects(*design);
        ASSERT_EQ(o.size(), 2u);
        EXPECT_EQ(o[1]->Kind, 4);
        EXPECT_EQ(o[1]->Text.toStdString(), made->toObject()["text"].toString().toStdString());
        // Its code page is not told (its enlargement to the page may be).
        for (const platform::TMessageRequest& told : Messages().requests)
            EXPECT_FALSE(told.text.contains(QStringLiteral("code page"))) << qPrintable(told.text);
        Messages().requests.clear();
    }
    TGroups unread = Header("0", "0", "100", "50");
    unread.insert(unread.begin() + 4, {"9", "$DWGCODEPAGE", "3", "ANSI_9999"});
    unread.insert(unread.end(), {"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "10", "10", "20", "20", "40", "5", "1",
                                 "\xC9t\xE9", "0", "ENDSEC", "0", "EOF"});
    TMainImageForm* design = Open(dxfcase::FileOf(unread), QStringLiteral("unread.dxf"));
    ASSERT_TRUE(design);
    ASSERT_EQ(Objects(*design).size(), 1u);
    EXPECT_EQ(Objects(*design)[0]->Text.toStdString(), platform::DecodeLegacy(QByteArray("\xC9t\xE9")).toStdString());
    ExpectToldOfOneTextInTheProgramsPage(Messages().requests, QStringLiteral("unread.dxf"), "ANSI_9999");
}

// A text holding bytes its drawing's 8-bit code page leaves undefined, or
// a character of two bytes cut off at its end, comes in read in that page:
// the letters the page has are kept, each byte it lacks is marked, and the
// user is told. An MTEXT whose chunks split a character between them comes
// in whole, untold. The whole text came in the program's own code page
// ("Καλη" as "Êáëç").
TEST_F(DxfFromOtherPrograms, ATextHoldingBytesItsCodePageLacksKeepsTheLettersThePageHas) {
    Start();
    const QChar mark = QChar::ReplacementCharacter;
    const struct {
        const char* page;
        const char* text;  // bytes the page does not all hold
        QString read;
        const char* chunk;
        const char* tail;  // of an MTEXT, which the page holds
        QString mtext;
    } cases[] = {
        {"ANSI_1253", "\xCA\xE1\xEB\xE7\xD2", QStringLiteral("Καλη") + mark, "\xEA\xE1", "\xEB\xE7",
         QStringLiteral("καλη")},
        {"DOS932", "\x82\xA0\x82", QStringLiteral("あ") + mark, "ab\x82", "\xA0" "cd", QStringLiteral("abあcd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Messages().requests.clear();
        TGroups g = Header("0", "0", "100", "50");
        g.insert(g.begin() + 4, {"9", "$DWGCODEPAGE", "3", c.page});
        g.insert(g.end(), {"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "10", "10", "20", "40", "40", "5", "1", c.text,
                           "0", "MTEXT", "10", "10", "20", "20", "40", "5", "3", c.chunk, "1", c.tail, "0", "ENDSEC",
                           "0", "EOF"});
        const QString name = QStringLiteral("lacking-%1.dxf").arg(QLatin1String(c.page));
        TMainImageForm* design = Open(dxfcase::FileOf(g), name);
        ASSERT_TRUE(design);
        const TVecDataList& o = Objects(*design);
        ASSERT_EQ(o.size(), 2u);
        EXPECT_EQ(o[0]->Text.toStdString(), c.read.toStdString());
        EXPECT_EQ(o[1]->Text.toStdString(), c.mtext.toStdString());
        ASSERT_EQ(Messages().requests.size(), 1u);
        const QString told = Messages().requests.back().text;
        for (const QString& part : {name, QStringLiteral("1 TEXT and MTEXT holding characters the code page %1 of "
                                                         "their drawing lacks, each shown as ")
                                                  .arg(QLatin1String(c.page)) +
                                              mark})
            EXPECT_TRUE(told.contains(part)) << qPrintable(part) << ": " << qPrintable(told);
    }
}

// A drawing of R2007 or later ($ACADVER AC1021 on) holds its texts in
// UTF-8, whatever code page it names: one whose MTEXT splits a character
// between two chunks, and holds a text with a stray byte, comes in with
// every valid text as it was written, and the user is told of the one text
// that is not UTF-8, read in the program's own code page. Every text came
// in its 8-bit code page without a word ("GrÃ¼ÃŸe").
TEST_F(DxfFromOtherPrograms, ADrawingOfR2007OnComesInTextByTextInUtf8) {
    Start();
    const std::string greeting = QStringLiteral("Grüße").toStdString(), city = QStringLiteral("Köln").toStdString();
    TGroups g = Header("0", "0", "100", "50");
    g.insert(g.begin() + 4, {"9", "$ACADVER", "1", "AC1027", "9", "$DWGCODEPAGE", "3", "ANSI_1252"});
    g.insert(g.end(), {"0", "SECTION", "2", "ENTITIES", "0", "MTEXT", "10", "10", "20", "40", "40", "5", "3",
                       greeting.substr(0, 3), "1", greeting.substr(3), "0", "TEXT", "10", "10", "20", "25", "40", "5",
                       "1", city, "0", "TEXT", "10", "10", "20", "10", "40", "5", "1", "Gr\xFC\xDF", "0", "ENDSEC",
                       "0", "EOF"});
    TMainImageForm* design = Open(dxfcase::FileOf(g), QStringLiteral("release.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0]->Text.toStdString(), greeting);
    EXPECT_EQ(o[1]->Text.toStdString(), city);
    EXPECT_EQ(o[2]->Text.toStdString(), platform::DecodeLegacy(QByteArray("Gr\xFC\xDF")).toStdString());
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString told = Messages().requests.back().text;
    for (const QString& part : {QStringLiteral("release.dxf"),
                                QStringLiteral("1 TEXT and MTEXT not in UTF-8, which drawings of their release "
                                               "AC1027 hold texts in, read in %1")
                                    .arg(platform::LegacyCodePage())})
        EXPECT_TRUE(told.contains(part)) << qPrintable(part) << ": " << qPrintable(told);
}

// Writers name a form of Unicode (UTF-16 as ANSI_1200, UTF-8, UTF-7) as
// the code page of 8-bit drawings that hold UTF-8 or their own page: a
// text in UTF-8 comes in as it was written, one in the program's own code
// page too, and the user is told of that one, read in the program's page.
// Under UTF-8 and UTF-7 its accented letters came in as replacement
// characters without a word.
TEST_F(DxfFromOtherPrograms, TextsOfADrawingNamingAFormOfUnicodeComeInAsTheyAreStored) {
    Start();
    const QString words = QStringLiteral("Grüße aus Köln");
    const std::string own = platform::EncodeLegacy(words).toStdString();
    for (const char* page : {"ANSI_1200", "UTF8", "UTF-8", "UTF-7", "ANSI_65001"}) {
        SCOPED_TRACE(page);
        Messages().requests.clear();
        TGroups g = Header("0", "0", "100", "50");
        g.insert(g.begin() + 4, {"9", "$DWGCODEPAGE", "3", page});
        g.insert(g.end(), {"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "10", "10", "20", "40", "40", "5", "1",
                           words.toStdString(), "0", "TEXT", "10", "10", "20", "20", "40", "5", "1", own, "0", "ENDSEC",
                           "0", "EOF"});
        const QString name = QStringLiteral("unicode-%1.dxf").arg(QLatin1String(page));
        TMainImageForm* design = Open(dxfcase::FileOf(g), name);
        ASSERT_TRUE(design);
        const TVecDataList& o = Objects(*design);
        ASSERT_EQ(o.size(), 2u);
        EXPECT_EQ(o[0]->Text.toStdString(), words.toStdString());
        EXPECT_EQ(o[1]->Text.toStdString(), platform::DecodeLegacy(QByteArray::fromStdString(own)).toStdString());
        ExpectToldOfOneTextInTheProgramsPage(Messages().requests, name, page, true);
    }
}

// A file cut short, inside a group or after an entity, is refused whole
// with a message naming it; no design opens.
TEST_F(DxfFromOtherPrograms, AFileCutShortIsRefusedWhole) {
    Start();
    const TGroups lines = {"0", "LINE", "10", "0", "20", "0", "11", "100", "21", "50",
                           "0", "LINE", "10", "0", "20", "50", "11", "100", "21", "0"};
    QByteArray insideGroup = Drawing(lines, {}, false);
    insideGroup += "0\nLINE\n10\n";
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("after-entity.dxf"), Drawing(lines, {}, false)},
                                      std::pair{QStringLiteral("inside-group.dxf"), insideGroup}}) {
        SCOPED_TRACE(name.toStdString());
        Messages().requests.clear();
        const TMainImageForm* before = ActiveDesign();
        EXPECT_EQ(Open(bytes, name), nullptr);
        ASSERT_FALSE(Messages().requests.empty());
        const QString text = Messages().requests.back().text;
        EXPECT_TRUE(text.contains(name)) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("ends in the middle"))) << qPrintable(text);
        EXPECT_EQ(ActiveDesign(), before);
    }
}

} // namespace
