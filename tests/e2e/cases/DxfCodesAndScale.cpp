// DXF as other programs write it, opened with File > Open on a canvas of 50
// dpi: MTEXT formatting codes left without their semicolon and caret codes
// keep the text around them, and a drawing without extents in its header
// is scaled to its figures, whatever the reach of a long note.
#include "DxfCase.h"

namespace {

using dxfcase::Drawing;
using dxfcase::TGroups;

class DxfCodesAndScale : public dxfcase::TDxfCase {};

// A colour code without its semicolon ends with its number, the word after
// it the text's own; ^J breaks the line; every line stands where its row
// puts it.
TEST_F(DxfCodesAndScale, CodesWithoutTheirSemicolonKeepTheTextAfterThem) {
    Start();
    const QByteArray dxf = Drawing({"0", "MTEXT", "8", "0", "10", "10", "20", "45", "40", "4", "71", "1", "1",
                                    "{\\C1Red}Warp\\PWeft^JSelvedge^Iend"});
    TMainImageForm* design = Open(dxf, QStringLiteral("codes.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    QStringList texts;
    for (const auto& object : o) texts << object->Text;
    EXPECT_EQ(texts, (QStringList{"RedWarp", "Weft", "Selvedge end"}));
    ASSERT_EQ(o.size(), 3u);
    const double s = Scale(*design);
    for (std::size_t i = 0; i < o.size(); ++i) {
        SCOPED_TRACE(i);
        // Five thirds of the height apart, the first a height below the top.
        const tagDPOINT at = Map(*design, 10, 45 - 4 - double(i) * 4 * 5 / 3);
        EXPECT_NEAR(o[i]->Bounds.left, at.x, 1);
        EXPECT_GE(o[i]->Bounds.top, at.y);
        EXPECT_LE(o[i]->Bounds.top, at.y + 0.35 * 4 * s);
    }
    EXPECT_GT(InkIn(QRectF(QPointF(10 * s, 5 * s), QPointF(40 * s, 35 * s))), 0);
}

// Without header extents a line from (0, 0) to (100, 50) spans the canvas
// and a note of 1-unit letters far longer keeps its 1-unit letters (the
// canvas is not enlarged to hold the note).
TEST_F(DxfCodesAndScale, ADrawingWithoutExtentsIsScaledToItsFigures) {
    Start();
    Messages().answers.push_back(platform::mrNo);
    TGroups g = dxfcase::Tables();
    g.insert(g.end(), {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100",
                       "21", "50", "0", "TEXT", "8", "0", "10", "0", "20", "25", "40", "1", "1",
                       std::string(300, 'M'), "0", "ENDSEC", "0", "EOF"});
    TMainImageForm* design = Open(dxfcase::FileOf(g), QStringLiteral("note.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 2u);
    const double s = Scale(*design);
    EXPECT_EQ(o[0]->Points.front(), Map(*design, 0, 0));
    EXPECT_EQ(o[0]->Points.back(), Map(*design, 100, 50));
    EXPECT_NEAR(o[1]->Font.lfHeight, s, 1);
}

// A mirrored TEXT and an MTEXT wider than its width are told as drawn
// otherwise, an ATTDEF outside a block as left out.
TEST_F(DxfCodesAndScale, TextsDrawnOtherwiseAreToldWhenTheDrawingOpens) {
    Start();
    const QByteArray dxf = Drawing({"0", "TEXT", "8", "0", "10", "10", "20", "10", "40", "4", "71", "2", "1", "Rib",
                                    "0", "MTEXT", "8", "0", "10", "10", "20", "45", "40", "4", "41", "10", "1",
                                    "Herringbone twill", "0", "ATTDEF", "8", "0", "10", "10", "20", "30", "40", "4",
                                    "1", "Tag", "2", "TAG"});
    TMainImageForm* design = Open(dxf, QStringLiteral("otherwise.dxf"));
    ASSERT_TRUE(design);
    ASSERT_FALSE(Messages().requests.empty());
    const QString told = Messages().requests.back().text;
    for (const char* part : {"otherwise.dxf", "1 ATTDEF", "1 mirrored TEXT, drawn unmirrored",
                             "1 MTEXT wrapped at a width or in columns, drawn unwrapped"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(part))) << part << ": " << qPrintable(told);
}

// An MTEXT's colour, height and font codes, drawn without them, and a
// drawing that names no units enlarged to the page (100 units taken as
// millimetres, over the 21 cm of A4) are told when it opens, the
// enlargement in per cent; a drawing that names its units is told of its
// enlargement in them.
TEST_F(DxfCodesAndScale, FormattingCodesAndAnEnlargementWithoutUnitsAreToldWhenTheDrawingOpens) {
    Start();
    const QByteArray dxf = Drawing({"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100", "21", "50", "0", "MTEXT",
                                    "8", "0", "10", "10", "20", "45", "40", "4", "1", "{\\C1;\\H2x;\\fArial|b1;Warp}"});
    TMainImageForm* design = Open(dxf, QStringLiteral("codes.dxf"));
    ASSERT_TRUE(design);
    ASSERT_EQ(Objects(*design).size(), 2u);
    EXPECT_EQ(Objects(*design)[1]->Text, QStringLiteral("Warp"));
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString told = Messages().requests.back().text;
    // Dots a unit against the dots of a millimetre at 50 dpi.
    const long percent = std::lround(Scale(*design) / (50 / 25.4) * 100);
    ASSERT_GT(percent, 200);
    for (const QString& part : {QStringLiteral("codes.dxf"),
                                QStringLiteral("1 MTEXT with colour, height or font codes, drawn without them"),
                                QStringLiteral("its units, which it does not name, taken as millimetres, drawn at %1% "
                                               "of that size to fit the page")
                                    .arg(percent)})
        EXPECT_TRUE(told.contains(part)) << qPrintable(part) << ": " << qPrintable(told);

    Messages().requests.clear();
    TGroups inMillimetres = dxfcase::Header("0", "0", "100", "50");
    inMillimetres.insert(inMillimetres.begin() + 4, {"9", "$INSUNITS", "70", "4"});
    inMillimetres.insert(inMillimetres.end(), {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "0", "20", "0", "11",
                                               "100", "21", "50", "0", "ENDSEC", "0", "EOF"});
    ASSERT_TRUE(Open(dxfcase::FileOf(inMillimetres), QStringLiteral("millimetres.dxf")));
    ASSERT_EQ(Messages().requests.size(), 1u) << "the drawing in millimetres came in enlarged without a word";
    EXPECT_TRUE(Messages().requests.back().text.contains(
        QStringLiteral("millimetres.dxf was opened without what the program does not draw of it, or with it drawn "
                       "otherwise: drawn at %1% of its own size to fit the page.")
            .arg(percent)))
        << qPrintable(Messages().requests.back().text);
}

} // namespace
