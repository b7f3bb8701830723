// DXF as newer CAD programs and damaged files hold it, opened with File >
// Open (DxfCase.h): a multi-line text keeps its place, size and direction
// whatever column data follow it and whatever its extrusion; names of
// layers, blocks and styles up to 255 characters; every ENTITIES section of
// a file that holds several, and every section after one without its ENDSEC.
#include "DxfCase.h"

namespace {

using dxfcase::Drawing;
using dxfcase::TGroups;

class DxfTextsNamesSections : public dxfcase::TDxfCase {
protected:
    // The text's baseline starts at the drawing's (x, y), at that height in
    // drawing units, along the x axis; the canvas shows ink along it.
    void ExpectTextAt(const TMainImageForm& design, const TVecData& o, double x, double y, double height) {
        const double s = Scale(design);
        EXPECT_EQ(o.Kind, 4);
        EXPECT_NEAR(o.Font.lfHeight, height * s, 1);
        EXPECT_EQ(o.Font.lfEscapement, 0);
        const tagDPOINT at = Map(design, x, y);
        EXPECT_NEAR(o.Bounds.left, at.x, 1);
        EXPECT_GE(o.Bounds.top, at.y);
        EXPECT_LE(o.Bounds.top, at.y + 0.35 * height * s);
        EXPECT_GT(InkIn(QRectF(QPointF(at.x, at.y - height * s), QPointF(at.x + 2 * height * s, at.y))), 0);
    }
};

// The column data that newer writers put after "101 Embedded Object" use the
// codes of the insertion point, the direction, the height and the spacing
// for their own values; the text is placed by its own groups. A text seen
// from below (extrusion 0, 0, -1) keeps its insertion point, which is in the
// drawing's coordinates, not mirrored into its plane.
TEST_F(DxfTextsNamesSections, MultiLineTextsKeepTheirPlaceBeforeColumnDataAndUnderAnyExtrusion) {
    Start();
    const QByteArray dxf = Drawing(
        {"0", "MTEXT", "8", "0", "10", "10", "20", "45", "40", "4", "71", "1", "1", "Warp\\PWeft",
         "101", "Embedded Object", "70", "1", "10", "1", "20", "0", "11", "10", "21", "45", "40", "60", "41", "20",
         "42", "30", "43", "10", "71", "2", "72", "1", "44", "3", "45", "1", "73", "0", "74", "0", "46", "0",
         "0", "MTEXT", "8", "RED", "10", "60", "20", "25", "40", "5", "71", "1", "210", "0", "220", "0", "230", "-1",
         "1", "Loom"});
    TMainImageForm* design = Open(dxf, QStringLiteral("columns.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    {
        SCOPED_TRACE("before the column data");
        EXPECT_EQ(o[0]->Text, QStringLiteral("Warp"));
        ExpectTextAt(*design, *o[0], 10, 45 - 4, 4);
        EXPECT_EQ(o[1]->Text, QStringLiteral("Weft"));
        ExpectTextAt(*design, *o[1], 10, 45 - 4 - 4 * 5 / 3.0, 4);
    }
    {
        SCOPED_TRACE("seen from below");
        EXPECT_EQ(o[2]->Text, QStringLiteral("Loom"));
        ExpectTextAt(*design, *o[2], 60, 25 - 5, 5);
        EXPECT_EQ(o[2]->PenColor, 0x0000FFu);
    }
}

// Names as long as DXF allows (255 characters) are read: the line takes the
// colour of its long-named layer, the insert draws its long-named block,
// the text its long-named style's height. One longer refuses the drawing
// with a message that says why.
TEST_F(DxfTextsNamesSections, NamesOfUpTo255CharactersAreRead) {
    Start();
    const TMainImageForm* before = ActiveDesign();
    const QByteArray tooLong = Drawing({"0", "LINE", "10", "0", "20", "0", "11", "100", "21", "50"}, {}, true,
                                       {"0", "LAYER", "2", std::string(256, 'L'), "62", "3", "6", "CONTINUOUS"});
    EXPECT_EQ(Open(tooLong, QStringLiteral("too-long.dxf")), nullptr);
    ASSERT_FALSE(Messages().requests.empty());
    const QString text = Messages().requests.back().text;
    EXPECT_TRUE(text.contains(QStringLiteral("too-long.dxf"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("more than 255 characters"))) << qPrintable(text);
    EXPECT_EQ(ActiveDesign(), before);

    const std::string layer(255, 'L'), block(200, 'B'), style(120, 'S');
    const TGroups layers = {"0", "LAYER", "2", layer, "62", "3", "6", "CONTINUOUS"};
    const TGroups styles = {"0", "TABLE", "2", "STYLE", "0", "STYLE", "2", style, "40", "6", "41", "1", "50", "0",
                            "71", "0", "0", "ENDTAB"};
    TGroups tables = layers;
    tables.insert(tables.end(), {"0", "ENDTAB"});
    tables.insert(tables.end(), styles.begin(), styles.end());
    tables.insert(tables.end(), {"0", "TABLE", "2", "LAYER"});
    const TGroups blocks = {"0", "BLOCK", "2", block, "8", "0", "10", "0", "20", "0", "70", "0", "3", block,
                            "0", "LINE", "10", "0", "20", "0", "11", "40", "21", "0", "0", "ENDBLK"};
    const QByteArray dxf = Drawing({"0", "LINE", "8", layer, "10", "0", "20", "40", "11", "100", "21", "40",
                                    "0", "INSERT", "2", block, "10", "20", "20", "10",
                                    "0", "TEXT", "7", style, "10", "50", "20", "25", "40", "1", "1", "Twill"},
                                   blocks, true, tables);
    TMainImageForm* design = Open(dxf, QStringLiteral("long-names.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0]->PenColor, 0x00FF00u);
    EXPECT_EQ(o[1]->Points.front(), Map(*design, 20, 10));
    EXPECT_EQ(o[1]->Points.back(), Map(*design, 60, 10));
    EXPECT_NEAR(o[2]->Font.lfHeight, 6 * Scale(*design), 1);
    // The canvas shows the line in its layer's green.
    const tagDPOINT mid = Map(*design, 50, 40);
    EXPECT_TRUE(ShowsNear(int(mid.x), int(mid.y), 0x00FF00));
}

// A damaged file with three ENTITIES sections: the entities of each come
// in, in file order, and the canvas draws them.
TEST_F(DxfTextsNamesSections, EveryEntitiesSectionOfADamagedFileIsRead) {
    Start();
    QByteArray dxf = Drawing({"0", "LINE", "8", "RED", "10", "0", "20", "45", "11", "100", "21", "45"}, {}, false);
    dxf += dxfcase::FileOf({"0", "ENDSEC"});
    dxf += dxfcase::FileOf(dxfcase::Section("ENTITIES", {"0", "LINE", "8", "RED", "10", "0", "20", "25", "11", "100",
                                                         "21", "25"}));
    dxf += dxfcase::FileOf(dxfcase::Section("ENTITIES", {"0", "CIRCLE", "8", "RED", "10", "50", "20", "10", "40",
                                                         "5"}));
    dxf += dxfcase::FileOf({"0", "EOF"});
    TMainImageForm* design = Open(dxf, QStringLiteral("sections.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    const auto expectAt = [&](const tagDPOINT& p, double x, double y) {
        EXPECT_NEAR(p.x, Map(*design, x, y).x, 1e-9);
        EXPECT_NEAR(p.y, Map(*design, x, y).y, 1e-9);
    };
    expectAt(o[0]->Points.front(), 0, 45);
    expectAt(o[1]->Points.front(), 0, 25);
    expectAt(o[1]->Points.back(), 100, 25);
    const tagDPOINT top = Map(*design, 50, 15);
    EXPECT_NEAR(o[2]->Bounds.top, top.y, 1.5);
    for (double y : {45.0, 25.0}) {
        const tagDPOINT at = Map(*design, 30, y);
        EXPECT_TRUE(ShowsNear(int(at.x), int(at.y), 0xFF0000)) << "the line at y = " << y;
    }
    EXPECT_TRUE(ShowsNear(int(top.x), int(top.y), 0xFF0000)) << "the circle's top";
}

// A damaged file whose TABLES and OBJECTS sections lack their ENDSEC: each
// ends where the next section begins, so the layers colour the line red,
// the block's insert comes in and the second ENTITIES section's circle too,
// and the notice tells of the two sections. The TABLES section hid the
// BLOCKS, and the OBJECTS section the circle, without a word.
TEST_F(DxfTextsNamesSections, ASectionWithoutItsEndsecEndsWhereTheNextBegins) {
    Start();
    TGroups g = dxfcase::Header("0", "0", "100", "50");
    TGroups tables = dxfcase::Tables();
    tables.resize(tables.size() - 2);  // no ENDSEC
    g.insert(g.end(), tables.begin(), tables.end());
    const TGroups blocks = dxfcase::Section("BLOCKS", {"0", "BLOCK", "2", "TAG", "8", "0", "10", "0", "20", "0", "70",
                                                       "0", "3", "TAG", "0", "LINE", "8", "RED", "10", "0", "20", "0",
                                                       "11", "50", "21", "0", "0", "ENDBLK"});
    g.insert(g.end(), blocks.begin(), blocks.end());
    const TGroups first =
        dxfcase::Section("ENTITIES", {"0", "LINE", "8", "RED", "10", "0", "20", "45", "11", "100", "21", "45", "0",
                                      "INSERT", "8", "0", "2", "TAG", "10", "0", "20", "25"});
    g.insert(g.end(), first.begin(), first.end());
    g.insert(g.end(), {"0", "SECTION", "2", "OBJECTS", "0", "DICTIONARY", "5", "C"});  // no ENDSEC
    const TGroups second = dxfcase::Section("ENTITIES", {"0", "CIRCLE", "8", "RED", "10", "50", "20", "10", "40", "5"});
    g.insert(g.end(), second.begin(), second.end());
    g.insert(g.end(), {"0", "EOF"});
    TMainImageForm* design = Open(dxfcase::FileOf(g), QStringLiteral("unended.dxf"));
    ASSERT_TRUE(design);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0]->PenColor, 0x0000FFu) << "the layers were not read";
    EXPECT_EQ(o[1]->Points.front(), Map(*design, 0, 25)) << "the block was not inserted";
    EXPECT_EQ(o[1]->Points.back(), Map(*design, 50, 25));
    EXPECT_NEAR(o[2]->Bounds.top, Map(*design, 50, 15).y, 1.5) << "the second ENTITIES section was not read";
    EXPECT_TRUE(ShowsNear(int(Map(*design, 30, 45).x), int(Map(*design, 30, 45).y), 0xFF0000));
    ASSERT_EQ(Messages().requests.size(), 1u);
    const QString told = Messages().requests.front().text;
    EXPECT_TRUE(told.contains(QStringLiteral("unended.dxf")) &&
                told.contains(QStringLiteral("2 section(s) without their ENDSEC, read up to the next section")))
        << qPrintable(told);
}

} // namespace
