// The DXF reader on drawings written by ezdxf (every entity kind, blocks
// inserted moved, scaled, turned and nested, every release ezdxf writes),
// checked against ezdxf's own outlines, and on small hand-made files for the
// rules of the tables, colours, texts and splines and for hostile files.
#include "vector/core/dxf/DxfColours.h"
#include "vector/core/dxf/DxfCurves.h"
#include "vector/core/dxf/DxfLimits.h"
#include "vector/core/dxf/DxfReader.h"
#include "vector/core/dxf/DxfDrawings.h"
#include "platform/TextCodec.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

using dxftest::ExpectAlong;

class DxfFromEzdxf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir;
        written_ = dxftest::WriteDrawings(folder_->path());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // Reads NAME.dxf fitted as its expectations say and compares every object.
    static void ExpectAsEzdxf(const QString& name) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(written_);
        const QJsonObject expected = dxftest::Expected(folder_->filePath(name + ".json"));
        const dxftest::TFit fit(expected);
        TDxfReading how;
        how.windowNumber = 3;
        how.canvasWidth = expected["canvas"].toInt();
        how.faceName = QStringLiteral("DejaVu Sans");
        TVecDataList objects;
        TDxfRefusal why = TDxfRefusal::None;
        ASSERT_TRUE(ReadDxfFile(folder_->filePath(name + ".dxf"), how, objects, &why)) << int(why);
        const QJsonArray wanted = expected["objects"].toArray();
        ASSERT_EQ(objects.size(), std::size_t(wanted.size()));
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            const QJsonObject w = wanted[i].toObject();
            const TVecData& o = *objects[std::size_t(i)];
            SCOPED_TRACE(QStringLiteral("object %1, %2").arg(i).arg(w["type"].toString()).toStdString());
            EXPECT_EQ(o.WindowNumber, 3);
            EXPECT_FALSE(o.Selected);
            if (w.contains("colour")) {
                EXPECT_EQ(o.PenColor, platform::COLORREF(w["colour"].toInt()));
            }
            if (w["type"] == "TEXT" || w["type"] == "MTEXT") {
                ExpectText(o, w, fit);
                continue;
            }
            EXPECT_EQ(o.Kind, 1);
            EXPECT_EQ(o.Points.size(), std::size_t(3 * o.Count + 1));
            EXPECT_EQ(o.PointFlags.size(), std::size_t((o.Points.size() + 7) / 8));
            if (w.contains("closed")) {
                EXPECT_EQ(o.Closed, w["closed"].toBool());
            }
            if (w.contains("width")) {
                EXPECT_DOUBLE_EQ(o.PenWidth, w["width"].toDouble());
            }
            if (w.contains("style")) {
                EXPECT_EQ(o.DashStyle, w["style"].toInt());
            }
            if (w.contains("filled")) {
                EXPECT_TRUE(o.Fill);
                EXPECT_EQ(o.FillColor, o.PenColor);
            }
            ExpectAlong(o, dxftest::Mapped(fit, w["points"].toArray()), 0.2 * fit.scale);
            // The bounds hold the control points.
            for (const tagDPOINT& p : o.Points) {
                EXPECT_LE(o.Bounds.left, p.x + 1);
                EXPECT_GE(o.Bounds.right, p.x - 1);
            }
        }
    }
    // A text stands on its baseline: its top left is where its cell ends
    // below the baseline's start (or, given its end, the start a width
    // before it), and its box runs along the text by its width and up by its height.
    static void ExpectText(const TVecData& o, const QJsonObject& w, const dxftest::TFit& fit) {
        EXPECT_EQ(o.Kind, 4);
        EXPECT_EQ(o.Text, w["text"].toString());
        EXPECT_EQ(o.Count, o.Text.size());
        EXPECT_EQ(o.Font.lfHeight, w["height"].toInt());
        EXPECT_EQ(o.Font.lfEscapement, w["escapement"].toInt());
        EXPECT_EQ(QString::fromUtf16(o.Font.lfFaceName), QStringLiteral("DejaVu Sans"));
        const double t = o.Font.lfEscapement / 10.0 * std::numbers::pi / 180, h = o.Font.lfHeight;
        const tagDPOINT d{std::cos(t), -std::sin(t)}, down{std::sin(t), std::cos(t)};
        const bool fromEnd = w.contains("baselineEnd");
        const QJsonArray at = fromEnd ? w["baselineEnd"].toArray() : w["baseline"].toArray();
        const tagDPOINT p = fit.Map(at[0].toDouble(), at[1].toDouble());
        // The width from whichever side of the box runs more along the text.
        const double width = std::abs(std::cos(t)) >= std::abs(std::sin(t))
                                 ? (o.Bounds.right - o.Bounds.left + h * std::sin(t)) / std::cos(t)
                                 : (o.Bounds.top - o.Bounds.bottom - h * std::cos(t)) / std::sin(t);
        if (fromEnd) {
            EXPECT_GT(width, h);
        }
        const tagDPOINT start{p.x - (fromEnd ? width : 0) * d.x, p.y - (fromEnd ? width : 0) * d.y};
        const double below = (o.Bounds.left - start.x) * down.x + (o.Bounds.top - start.y) * down.y;
        EXPECT_GE(below, -1.5);
        EXPECT_LE(below, 0.35 * h + 1.5);
        EXPECT_LE(std::abs((o.Bounds.left - start.x) * d.x + (o.Bounds.top - start.y) * d.y), 1.5);
        EXPECT_NEAR(o.Bounds.right, o.Bounds.left + width * std::cos(t) - h * std::sin(t), 2);
        EXPECT_NEAR(o.Bounds.bottom, o.Bounds.top - width * std::sin(t) - h * std::cos(t), 2);
    }
    static QTemporaryDir* folder_;
    static bool written_;
};

QTemporaryDir* DxfFromEzdxf::folder_ = nullptr;
bool DxfFromEzdxf::written_ = false;

TEST_F(DxfFromEzdxf, EveryEntityKindRunsAlongEzdxfsOwnOutline) { ExpectAsEzdxf(QStringLiteral("entities")); }

TEST_F(DxfFromEzdxf, EveryEntityOfAnInsertedBlockIsItsOwnObjectPlacedByTheInsert) {
    ExpectAsEzdxf(QStringLiteral("blocks"));
}

TEST_F(DxfFromEzdxf, EveryReleaseEzdxfWritesReadsAlike) {
    for (const char* release : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"})
        ExpectAsEzdxf(QStringLiteral("release-%1").arg(release));
}

// A binary drawing reads as its text form does, in both forms of group
// codes; one cut short inside a group is refused.
TEST(DxfBinary, ABinaryDrawingReadsAsItsTextAndOneCutShortIsRefused) {
    QTemporaryDir folder;
    ASSERT_TRUE(dxftest::WriteDrawings(folder.path(), {QStringLiteral("binary")}));
    TDxfReading how;
    how.canvasWidth = 400;
    for (const char* release : {"R12", "R2000"}) {
        SCOPED_TRACE(release);
        const QString binary = folder.filePath(QStringLiteral("binary-%1.dxf").arg(release));
        TVecDataList fromBinary, fromText;
        ASSERT_TRUE(ReadDxfFile(binary, how, fromBinary));
        ASSERT_TRUE(ReadDxfFile(folder.filePath(QStringLiteral("text-%1.dxf").arg(release)), how, fromText));
        ASSERT_EQ(fromBinary.size(), 2u);
        ASSERT_EQ(fromBinary.size(), fromText.size());
        for (std::size_t i = 0; i < fromText.size(); ++i) {
            EXPECT_EQ(fromBinary[i]->Points, fromText[i]->Points);
            EXPECT_EQ(fromBinary[i]->PenColor, fromText[i]->PenColor);
        }
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TVecDataList none;
        TDxfRefusal why = TDxfRefusal::None;
        EXPECT_FALSE(ReadDxf(bytes.left(bytes.size() * 3 / 4), how, none, &why));
        EXPECT_EQ(why, TDxfRefusal::CutOff);
        EXPECT_TRUE(none.empty());
    }
}

// ---- Hand-made files ----------------------------------------------------

// A file from its groups, code and value in turn.
QByteArray Dxf(const std::vector<std::string>& groups) {
    std::string text;
    for (const std::string& g : groups) text += g + "\r\n";
    return QByteArray::fromStdString(text);
}

// A drawing from (0, 0) to (100, 100) with a solid line type, the layers
// "0" (colour 7), "RED" (1) and "OFF" (-5, switched off), and `entities`.
QByteArray Drawing(const std::vector<std::string>& entities, const std::vector<std::string>& tables = {}) {
    std::vector<std::string> g = {"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "0", "20", "0",
                                  "9", "$EXTMAX", "10", "100", "20", "100", "0", "ENDSEC",
                                  "0", "SECTION", "2", "TABLES",
                                  "0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "CONTINUOUS", "73", "0",
                                  "0", "LTYPE", "2", "DASHED", "73", "2", "0", "LTYPE", "2", "DOTTED", "73", "3",
                                  "0", "ENDTAB",
                                  "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "0", "62", "7", "6", "CONTINUOUS",
                                  "0", "LAYER", "2", "RED", "62", "1", "6", "DASHED",
                                  "0", "LAYER", "2", "OFF", "62", "-5", "6", "CONTINUOUS"};
    g.insert(g.end(), tables.begin(), tables.end());
    g.insert(g.end(), {"0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"});
    g.insert(g.end(), entities.begin(), entities.end());
    g.insert(g.end(), {"0", "ENDSEC", "0", "EOF"});
    return Dxf(g);
}

TVecDataList Read(const QByteArray& bytes, int canvasWidth = 100, bool* ok = nullptr) {
    TDxfReading how;
    how.canvasWidth = canvasWidth;
    TVecDataList objects;
    TDxfRefusal why = TDxfRefusal::None;
    const bool read = ReadDxf(bytes, how, objects, &why);
    if (ok) *ok = read;
    else EXPECT_TRUE(read) << int(why);
    return objects;
}

TEST(DxfReader, TheLargerExtentSpansTheCanvasWidthAndYIsTurnedOver) {
    struct TCase {
        const char *minX, *minY, *maxX, *maxY;
        int canvas;
        double x, y;           // a drawing point
        double canvasX, canvasY;
    };
    const TCase cases[] = {
        {"0", "0", "200", "100", 2000, 200, 0, 2000, 1000},   // wide: scale 10
        {"0", "0", "100", "200", 2000, 100, 0, 1000, 2000},   // tall: also fitted to the width
        {"10", "20", "110", "70", 1000, 10, 70, 0, 0},        // the top-left corner to the origin
        {"10", "20", "110", "70", 1000, 110, 10, 1000, 600},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.canvasX);
        const TVecDataList o = Read(Dxf({"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", c.minX, "20", c.minY,
                                         "9", "$EXTMAX", "10", c.maxX, "20", c.maxY, "0", "ENDSEC",
                                         "0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", dxftest::DxfNumber(c.x), "20",
                                         dxftest::DxfNumber(c.y), "11", "0", "21", "0", "0", "ENDSEC", "0", "EOF"}),
                                    c.canvas);
        ASSERT_EQ(o.size(), 1u);
        EXPECT_NEAR(o[0]->Points[0].x, c.canvasX, 1e-9);
        EXPECT_NEAR(o[0]->Points[0].y, c.canvasY, 1e-9);
    }
}

TEST(DxfReader, ADrawingWithoutHeaderOrTablesTakesItsExtentsFromItsCoordinates) {
    // Writers that do not measure leave the extents inverted: the same as none.
    for (const bool inverted : {false, true}) {
        std::vector<std::string> g;
        if (inverted)
            g = {"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "1e20", "20", "1e20", "9", "$EXTMAX",
                 "10", "-1e20", "20", "-1e20", "0", "ENDSEC"};
        g.insert(g.end(), {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "10", "20", "10", "11", "60", "21", "35",
                           "0", "ENDSEC", "0", "EOF"});
        const TVecDataList o = Read(Dxf(g), 500);
        ASSERT_EQ(o.size(), 1u);
        EXPECT_EQ(o[0]->Points[0], tagDPOINT(0, 250));
        EXPECT_EQ(o[0]->Points[3], tagDPOINT(500, 0));
        EXPECT_EQ(o[0]->PenColor, 0u);
        EXPECT_EQ(o[0]->DashStyle, 0);
    }
}

// Without extents in the header the figures decide the scale: a note whose
// line runs far past them keeps its size and lets the line span the canvas;
// a drawing of texts alone is fitted to what they reach.
TEST(DxfReader, ADrawingWithoutExtentsIsScaledToItsFiguresNotItsTexts) {
    const std::string note(300, 'M');
    const std::vector<std::string> text = {"0", "TEXT", "10", "0", "20", "25", "40", "1", "1", note};
    std::vector<std::string> g = {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "0", "20", "0", "11", "100",
                                  "21", "50"};
    g.insert(g.end(), text.begin(), text.end());
    g.insert(g.end(), {"0", "ENDSEC", "0", "EOF"});
    const TVecDataList o = Read(Dxf(g), 500);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]->Points[0], tagDPOINT(0, 250));
    EXPECT_EQ(o[0]->Points[3], tagDPOINT(500, 0));
    EXPECT_EQ(o[1]->Font.lfHeight, 5);

    std::vector<std::string> alone = {"0", "SECTION", "2", "ENTITIES"};
    alone.insert(alone.end(), text.begin(), text.end());
    alone.insert(alone.end(), {"0", "ENDSEC", "0", "EOF"});
    const TVecDataList texts = Read(Dxf(alone), 500);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Bounds.left, 0);
    // Near the width: the font's size is held in whole dots.
    EXPECT_NEAR(texts[0]->Bounds.right, 500, 100);
}

TEST(DxfReader, GroupsAreReadByTheirCodesInWhateverOrderTheyCome) {
    // Thickness and colour after the coordinates, blanks round the values.
    const TVecDataList o = Read(Drawing({"0", "  LINE  ", "11", "20", "21", "30", "10", "10", "20", "80", "8", "RED",
                                         "39", "0.25", " 62", "5 "}));
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0]->Points, (std::vector<tagDPOINT>{{10, 20}, {10, 20}, {20, 70}, {20, 70}}));
    EXPECT_EQ(o[0]->PenColor, 0xFF0000u);
    EXPECT_DOUBLE_EQ(o[0]->PenWidth, 1.0);  // a thickness raises the line into a wall: no pen width
    EXPECT_EQ(o[0]->DashStyle, 3);  // RED's line type has two dash items
    EXPECT_EQ(o[0]->Bounds, (TVecRect{10, 20, 20, 70}));
    EXPECT_TRUE(o[0]->Round);
}

TEST(DxfReader, ColourNumbersNeverReachBeyondTheTable) {
    struct TCase {
        const char* layer;
        const char* colour;  // nullptr: none
        platform::COLORREF pen;
    };
    const TCase cases[] = {
        {"RED", nullptr, 0x0000FF}, {"RED", "256", 0x0000FF}, {"RED", "300", 0x0000FF}, {"RED", "-3", 0x0000FF},
        {"RED", "3", 0x00FF00},     {"RED", "7", 0x000000},   {"RED", "0", 0x000000},   {"0", nullptr, 0x000000},
        {"NOWHERE", nullptr, 0x000000},  // an unknown layer: the first one's
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + "/" + (c.colour ? c.colour : "-"));
        std::vector<std::string> e = {"0", "LINE", "8", c.layer, "10", "0", "20", "0", "11", "5", "21", "5"};
        if (c.colour) e.insert(e.end(), {"62", c.colour});
        const TVecDataList o = Read(Drawing(e));
        ASSERT_EQ(o.size(), 1u);
        EXPECT_EQ(o[0]->PenColor, c.pen);
    }
    EXPECT_EQ(dxf::ColourOfNumber(1), 0x0000FFu);
    EXPECT_EQ(dxf::ColourOfNumber(255), 0xFFFFFFu);
    EXPECT_EQ(dxf::ColourOfNumber(256), 0u);
    EXPECT_EQ(dxf::ColourOfNumber(-1), 0u);
}

TEST(DxfReader, TablesKeepOnlyCompleteEntriesAndSwitchedOffLayersDrawNothing) {
    // A layer whose line type is unknown is not counted, nor a style without flags.
    const TVecDataList o = Read(Drawing({"0", "LINE", "8", "OFF", "10", "0", "20", "0", "11", "5", "21", "5",
                                         "0", "TEXT", "8", "OFF", "10", "1", "20", "1", "40", "2", "1", "hidden",
                                         "0", "LINE", "8", "LOST", "10", "0", "20", "0", "11", "5", "21", "5",
                                         "0", "LINE", "6", "DOTTED", "10", "0", "20", "0", "11", "5", "21", "5"},
                                        {"0", "LAYER", "2", "LOST", "62", "3", "6", "NOSUCHTYPE"}));
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]->PenColor, 0u);   // LOST is not a layer: the first layer's colour
    EXPECT_EQ(o[1]->DashStyle, 2);   // three dash items
}

TEST(DxfReader, PolylinesNeedTwoVerticesAndCloseBackToTheirFirst) {
    const std::vector<std::string> vertices = {"0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "10", "20", "0",
                                               "0", "VERTEX", "10", "10", "20", "10", "0", "SEQEND"};
    std::vector<std::string> closed = {"0", "POLYLINE", "66", "1", "70", "129"};
    closed.insert(closed.end(), vertices.begin(), vertices.end());
    std::vector<std::string> refused = {"0", "POLYLINE", "66", "0"};
    refused.insert(refused.end(), vertices.begin(), vertices.end());
    const TVecDataList o = Read(Drawing([&] {
        std::vector<std::string> all = closed;
        all.insert(all.end(), refused.begin(), refused.end());
        all.insert(all.end(), {"0", "POLYLINE", "0", "VERTEX", "10", "1", "20", "1", "0", "SEQEND",
                               "0", "LWPOLYLINE", "90", "3", "70", "1", "10", "0", "20", "0", "10", "10", "20", "0",
                               "10", "10", "20", "10", "0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1"});
        return all;
    }()));
    ASSERT_EQ(o.size(), 3u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(o[i]->Closed);  // 129 is "closed" with a pattern flag
        EXPECT_EQ(o[i]->Count, 3);
        EXPECT_EQ(o[i]->Points.back(), o[i]->Points.front());
    }
    EXPECT_EQ(o[2]->Count, 1);  // the line after them is read
}

TEST(DxfReader, SplinesWithoutKnotsTakeTheirPointsAsCubicOnesOrAsUniformBSplines) {
    const auto spline = [](const char* flags, int points, const char* degree = "3") {
        std::vector<std::string> e = {"0", "SPLINE", "70", flags, "71", degree, "73", std::to_string(points)};
        for (int k = 1; k <= points; ++k) e.insert(e.end(), {"10", std::to_string(k * 10), "20", std::to_string(k % 2 * 40)});
        return e;
    };
    struct TCase {
        const char* flags;
        int points;
        const char* degree;
        std::vector<double> xs;  // the control points' x, when they are taken as they stand
        int count;               // else the pieces of the uniform B-spline
    };
    const TCase cases[] = {
        {"0", 8, "3", {10, 20, 30, 40, 60, 70, 80}, 2},  // each piece's repeated start dropped
        {"8", 7, "3", {10, 20, 30, 40, 50, 60, 70}, 2},
        {"8", 6, "3", {}, 3},                            // no whole pieces: knots 0 0 0 0 1/3 2/3 1 1 1 1
        {"0", 6, "3", {}, 3},
        {"8", 5, "2", {}, 3},
        {"8", 3, "3", {}, 1},                            // too few points for the degree: a quadratic
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + "/" + std::to_string(c.points));
        const TVecDataList o = Read(Drawing(spline(c.flags, c.points, c.degree)));
        ASSERT_EQ(o.size(), 1u);
        EXPECT_EQ(o[0]->Count, c.count);
        // A clamped spline starts on its first control point and ends on its last.
        EXPECT_EQ(o[0]->Points.front(), tagDPOINT(10, 60));
        EXPECT_EQ(o[0]->Points.back(), tagDPOINT(c.points * 10, 100 - c.points % 2 * 40));
        if (c.xs.empty()) continue;
        std::vector<double> xs;
        for (const tagDPOINT& p : o[0]->Points) xs.push_back(p.x);
        EXPECT_EQ(xs, c.xs);
    }
}

TEST(DxfReader, BSplinesAreCutAtTheirKnotsIntoExactCubicPieces) {
    // A cubic of one piece with clamped knots is its own Bezier curve; a
    // quadratic of two pieces raised to cubic keeps its shape at the joint.
    std::vector<tagDPOINT> cubic;
    ASSERT_TRUE(dxf::SplineToBezier(3, {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}, cubic));
    EXPECT_EQ(cubic, (std::vector<tagDPOINT>{{0, 0}, {1, 2}, {3, 2}, {4, 0}}));
    ASSERT_TRUE(dxf::SplineToBezier(2, {{0, 0}, {2, 2}, {4, 0}, {6, 2}}, {0, 0, 0, 1, 2, 2, 2}, cubic));
    ASSERT_EQ(cubic.size(), 7u);
    EXPECT_EQ(cubic[0], tagDPOINT(0, 0));
    EXPECT_NEAR(cubic[3].x, 3, 1e-12);  // the joint halfway between points 2 and 3
    EXPECT_NEAR(cubic[3].y, 1, 1e-12);
    EXPECT_EQ(cubic[6], tagDPOINT(6, 2));
    // Knots that do not fit the points, or that fall back, make nothing.
    EXPECT_FALSE(dxf::SplineToBezier(3, {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, {0, 0, 0, 1, 1, 1}, cubic));
    EXPECT_FALSE(dxf::SplineToBezier(3, {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, {0, 0, 0, 0, 1, 1, 0.5, 1}, cubic));
    EXPECT_FALSE(dxf::SplineToBezier(4, {{0, 0}, {1, 2}, {3, 2}, {4, 0}, {5, 5}}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, cubic));
}

TEST(DxfReader, TextsStandOnTheirBaselineWhereTheirAlignmentPutsIt) {
    // Extents (0, 0) to (100, 100) on 100 dots: a drawing point (x, y) lands at (x, 100 - y).
    struct TCase {
        std::vector<std::string> groups;
        double x, y;   // where the baseline's start, centre (0.5) or end (1) lies
        double along;
        std::int32_t height;
        std::int32_t escapement;
    } cases[] = {
        {{"10", "10", "20", "90", "40", "5"}, 10, 10, 0, 5, 0},                                  // at the first point
        {{"10", "10", "20", "90", "11", "40", "21", "60", "72", "2", "40", "5"}, 40, 40, 1, 5, 0},  // right: ends there
        {{"10", "10", "20", "90", "11", "30", "21", "60", "72", "1", "40", "5"}, 30, 40, 0.5, 5, 0},
        {{"10", "10", "20", "90", "11", "30", "21", "60", "73", "2", "40", "4"}, 30, 42, 0, 4, 0},   // middle of the height
        {{"10", "10", "20", "90", "11", "30", "21", "60", "73", "3", "40", "4"}, 30, 44, 0, 4, 0},   // its top there
        {{"10", "10", "20", "90", "11", "30", "21", "60", "72", "4", "40", "4"}, 30, 42, 0.5, 4, 0},  // its middle there
        {{"10", "50", "20", "50", "40", "6", "50", "90"}, 50, 50, 0, 6, 900},                   // turned up the page
        {{"10", "50", "20", "50", "40", "6", "50", "-30"}, 50, 50, 0, 6, -300},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " along " << c.along);
        std::vector<std::string> e = {"0", "TEXT", "1", "Rib"};
        e.insert(e.end(), c.groups.begin(), c.groups.end());
        const TVecDataList o = Read(Drawing(e));
        ASSERT_EQ(o.size(), 1u);
        EXPECT_EQ(o[0]->Kind, 4);
        EXPECT_EQ(o[0]->Font.lfHeight, c.height);
        EXPECT_EQ(o[0]->Font.lfEscapement, c.escapement);
        // The top left lies where the cell ends below the baseline, the
        // box runs along the text by its width and up by its height.
        const double t = c.escapement / 10.0 * std::numbers::pi / 180;
        const double w = c.along == 0 ? 0.0 : o[0]->Bounds.right - o[0]->Bounds.left;
        const tagDPOINT d{std::cos(t), -std::sin(t)}, down{std::sin(t), std::cos(t)};
        const tagDPOINT start{c.x - c.along * w * d.x, c.y - c.along * w * d.y};
        const double below = (o[0]->Bounds.left - start.x) * down.x + (o[0]->Bounds.top - start.y) * down.y;
        EXPECT_GE(below, -1);
        EXPECT_LE(below, 0.35 * c.height + 1);
        EXPECT_LE(std::abs((o[0]->Bounds.left - start.x) * d.x + (o[0]->Bounds.top - start.y) * d.y), 1);
    }
    const TVecDataList empty = Read(Drawing({"0", "TEXT", "1", "", "10", "10", "20", "90", "11", "30", "21", "60",
                                             "72", "4", "40", "6"}));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->Font.lfHeight, 6);
    EXPECT_EQ(empty[0]->Count, 0);
}

// A TEXT or an MTEXT line taller than the program's fonts is left out and
// counted by its entity, as every part the program does not draw; the user's
// message names it and the file.
TEST(DxfReader, TextsTallerThanTheFontLimitAreLeftOutAndTold) {
    TDxfReading how;
    how.canvasWidth = 100;
    TVecDataList objects;
    TDxfLeftOut leftOut;
    TDxfRefusal why = TDxfRefusal::None;
    ASSERT_TRUE(ReadDxf(Drawing({"0", "TEXT", "1", "Tall", "10", "10", "20", "10", "40", "70000",
                                 "0", "MTEXT", "1", "Tall\\PTaller", "10", "10", "20", "50", "40", "70000",
                                 "0", "TEXT", "1", "Kept", "10", "10", "20", "90", "40", "5"}),
                        how, objects, &why, &leftOut));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->Text, QStringLiteral("Kept"));
    EXPECT_EQ(leftOut, (TDxfLeftOut{{"TEXT", 1}, {"MTEXT", 1}}));
    const QString told = DxfLeftOutText(leftOut, QStringLiteral("tall.dxf"));
    EXPECT_TRUE(told.contains(QStringLiteral("tall.dxf"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("1 TEXT"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("1 MTEXT"))) << told.toStdString();
}

// MTEXT codes: a value ends at its semicolon, or without one at the end of
// its group, the next code or the text's end (a number where its number
// ends), so the text after it stays;
// caret codes are the characters they stand for (a TEXT reads a line end
// as a space); the texts' lines each become a text object.
TEST(DxfReader, FormattingAndCaretCodesKeepTheTextAroundThem) {
    const struct {
        const char* entity;
        const char* text;
        std::vector<QString> lines;
    } cases[] = {
        {"MTEXT", "{\\C1Red}\\PNext line", {"Red", "Next line"}},
        {"MTEXT", "{\\C1;Red} and {\\H2x;big}", {"Red and big"}},
        {"MTEXT", "\\C1Kept\\PKept; here", {"Kept", "Kept; here"}},
        {"MTEXT", "{\\fArial|b1Bold\\PWarp}\\PWeft", {"Warp", "Weft"}},
        {"MTEXT", "\\S1^2;\\H3", {"1/2"}},
        {"MTEXT", "Warp^JWeft^M^JSelvedge", {"Warp", "Weft", "Selvedge"}},
        {"MTEXT", "A^IB x^ 2 y^2", {"A B x^2 y^2"}},
        {"TEXT", "Rib^JCord^IA^ 1", {"Rib Cord A^1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TVecDataList o =
            Read(Drawing({"0", c.entity, "10", "10", "20", "90", "40", "5", "1", c.text}));
        std::vector<QString> lines;
        for (const auto& object : o) lines.push_back(object->Text);
        EXPECT_EQ(lines, c.lines);
    }
}

// The codes that take a number (colour, true colour, height, tracking,
// oblique angle, width, alignment) end where their number ends, with or
// without the "x" of a factor and a semicolon: the words written right
// after it are the text's own, as ezdxf reads them.
TEST(DxfReader, NumberCodesOfMultiLineTextsEndWithTheirNumber) {
    const std::vector<std::string> texts = {
        "{\\C1invidunt ut labore} et {\\C5;dolore}",
        "\\C1Lost\\PKept",
        "{\\H2.5xbig} {\\H12tall} {\\W0.8;wide} {\\W1.2xwider}",
        "\\T1.2xtracked \\Q15slanted \\Q-10.5;back \\A1centred",
        "\\c16711680true colour \\c255;blue",
        "{\\C1 diam} nonumy",
    };
    // ezdxf's reading of the same texts, one line of tab-separated lines each.
    QProcess python;
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import sys\nfrom ezdxf.tools.text import plain_mtext\n"
                                    "for t in sys.argv[1:]: print('\\t'.join(plain_mtext(t, split=True)))")};
    for (const std::string& t : texts) args << QString::fromStdString(t);
    python.start(QStringLiteral("/usr/bin/python3"), args);
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList expected = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(expected.size(), qsizetype(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        const TVecDataList o = Read(Drawing({"0", "MTEXT", "10", "10", "20", "90", "40", "5", "1", texts[i]}));
        QStringList lines;
        for (const auto& object : o) lines << object->Text;
        EXPECT_EQ(lines.join(u'\t'), expected[qsizetype(i)]);
    }
}

// Texts keep their blanks: an MTEXT's chunks of 250 characters (group 3)
// that begin or end with the blank between two words, a TEXT's indent.
// Codes, numbers and names around them are read without their blanks.
TEST(DxfReader, TextsKeepTheBlanksAtTheEdgesOfTheirValues) {
    const struct {
        std::vector<std::string> entity;
        const char* text;
    } cases[] = {
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "5", "3", "Lorem ipsum ", "3", "dolor sit", "1", " amet"},
         "Lorem ipsum dolor sit amet"},
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "5", "3", "diam", "1", " nonumy"}, "diam nonumy"},
        {{"0", "TEXT", "10", "10", "20", "90", "40", "5", "1", "   three leading blanks"}, "   three leading blanks"},
        {{"  0", "TEXT ", " 10", " 10 ", "20", "90  ", "  40", "5", "8", " RED ", "1", "Rib"}, "Rib"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TVecDataList o = Read(Drawing(c.entity));
        ASSERT_EQ(o.size(), 1u);
        EXPECT_EQ(o[0]->Text, QString::fromLatin1(c.text));
    }
    // The padded layer name is the layer's: its colour.
    EXPECT_EQ(Read(Drawing(cases[3].entity))[0]->PenColor, 0x0000FFu);
    // The indent takes its room: the text starts at its point, three blanks wide before its first letter.
    const TVecDataList indented = Read(Drawing(cases[2].entity)), plain = Read(Drawing(
        {"0", "TEXT", "10", "10", "20", "90", "40", "5", "1", "three leading blanks"}));
    EXPECT_EQ(indented[0]->Bounds.left, plain[0]->Bounds.left);
    EXPECT_GT(indented[0]->Bounds.right, plain[0]->Bounds.right);
}

// What the reader draws otherwise than the drawing says, and a model-space
// ATTDEF it leaves out, are told in the import's notice; what it draws as
// the drawing says is not.
TEST(DxfReader, TextsDrawnOtherwiseAreToldInTheNotice) {
    const std::string longLine(40, 'M');
    const struct {
        std::vector<std::string> entity;
        const char* told;  // nullptr: nothing to tell
    } cases[] = {
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "2", "41", "20", "1", longLine},
         "1 MTEXT wrapped at a width or in columns, drawn unwrapped"},
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "2", "41", "20", "75", "1", "76", "2", "1", "Warp"},
         "1 MTEXT wrapped at a width or in columns"},
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "2", "41", "20", "1", "Warp"}, nullptr},
        {{"0", "TEXT", "10", "10", "20", "50", "11", "90", "21", "50", "72", "5", "40", "3", "1", "Rib"},
         "1 TEXT fitted between two points, drawn at its own width"},
        {{"0", "TEXT", "10", "10", "20", "50", "11", "90", "21", "50", "72", "3", "40", "3", "1", "Rib"}, nullptr},
        {{"0", "TEXT", "10", "10", "20", "50", "40", "3", "71", "2", "1", "Rib"}, "1 mirrored TEXT, drawn unmirrored"},
        {{"0", "TEXT", "10", "10", "20", "50", "40", "3", "71", "4", "1", "Rib"}, "1 mirrored TEXT"},
        {{"0", "ATTDEF", "10", "10", "20", "50", "40", "3", "1", "Rib", "2", "TAG"}, "1 ATTDEF"},
        // Colour (by number and true colour), height and font codes are drawn without.
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "2", "1", "{\\C1;Warp}"},
         "1 MTEXT with colour, height or font codes, drawn without them"},
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "2", "1", "\\c16711680;Warp"}, "1 MTEXT with colour"},
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "2", "3", "Twill ", "1", "{\\H2x;Warp}"}, "1 MTEXT with colour"},
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "2", "1", "{\\fArial|b1|i0;Warp}\\Fromans.shx;Weft"},
         "1 MTEXT with colour"},
        {{"0", "MTEXT", "10", "10", "20", "90", "40", "2", "1", "Warp\\PWeft \\\\H"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity[1] + " " + c.entity.back());
        std::vector<std::string> e = c.entity;
        e.insert(e.end(), {"0", "LINE", "10", "0", "20", "0", "11", "100", "21", "100"});
        TDxfReading how;
        how.canvasWidth = 100;
        TVecDataList objects;
        TDxfLeftOut leftOut;
        ASSERT_TRUE(ReadDxf(Drawing(e), how, objects, nullptr, &leftOut));
        const QString told = DxfLeftOutText(leftOut, QStringLiteral("a.dxf"));
        if (!c.told) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
            continue;
        }
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.told))) << told.toStdString();
    }
}

// ---- Code pages ------------------------------------------------------------

// A drawing whose header names its code page ($DWGCODEPAGE), then `entities`.
QByteArray InCodePage(const char* codePage, const std::vector<std::string>& entities) {
    std::vector<std::string> g = {"0", "SECTION", "2", "HEADER"};
    if (codePage) g.insert(g.end(), {"9", "$DWGCODEPAGE", "3", codePage});
    g.insert(g.end(), {"9", "$EXTMIN", "10", "0", "20", "0", "9", "$EXTMAX", "10", "100", "20", "100", "0", "ENDSEC",
                       "0", "SECTION", "2", "ENTITIES"});
    g.insert(g.end(), entities.begin(), entities.end());
    g.insert(g.end(), {"0", "ENDSEC", "0", "EOF"});
    return Dxf(g);
}

// Texts of drawings written by ezdxf in the code pages of other systems
// read as ezdxf reads them back: characters the page lacks come as
// \U+XXXX escapes, and Shift-JIS writes some characters with a backslash
// for their second byte. Nothing is told.
TEST(DxfCodePages, TextsOfDrawingsInOtherCodePagesReadAsEzdxfReadsThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(dxftest::WriteDrawings(folder.path(), {QStringLiteral("codepages")}));
    QFile list(folder.filePath(QStringLiteral("codepages.json")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QJsonArray drawings = QJsonDocument::fromJson(list.readAll()).array();
    ASSERT_EQ(drawings.size(), 24);
    TDxfReading how;
    how.canvasWidth = 100;
    for (const auto& d : drawings) {
        const QJsonObject drawing = d.toObject();
        SCOPED_TRACE(drawing["file"].toString().toStdString());
        TVecDataList objects;
        TDxfLeftOut leftOut;
        ASSERT_TRUE(ReadDxfFile(folder.filePath(drawing["file"].toString()), how, objects, nullptr, &leftOut));
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(objects[1]->Text.toStdString(), drawing["text"].toString().toStdString());
        EXPECT_TRUE(leftOut.empty()) << DxfLeftOutText(leftOut, QStringLiteral("a.dxf")).toStdString();
    }
}

// Code page names of DOS, Korea, ISO and Shift-JIS as other writers spell
// them, read in the Windows forms of the East Asian pages (NEC's signs, a
// backslash a backslash); a UTF-8 file reads as UTF-8 whatever its header
// names (every drawing from R2007 on names the page it was made under);
// without a name, and with one the program cannot read, texts come in the
// program's own code page, and only the texts that page may have misread
// are told.
TEST(DxfCodePages, TheHeadersCodePageReadsTheTextsAndOneThatCannotBeReadIsTold) {
    const QString own = platform::LegacyCodePage();
    const struct {
        const char* codePage;
        const char* entity;
        const char* bytes;
        QString text;
        int told;  // TEXT and MTEXT told as read in the program's own code page
    } cases[] = {
        {"DOS866", "TEXT", "\x8F\xE0\xA8\xA2\xA5\xE2", QStringLiteral("Привет"), 0},
        {"dos932", "TEXT", "\x87\x40\x83\x5C\\U+2713", QStringLiteral("①ソ✓"), 0},
        {"KSC5601", "TEXT", "\xC7\xD1\\U+00E9", QStringLiteral("한é"), 0},
        {"ISO8859-7", "MTEXT", "\xEA\xE1\xEB\xE7", QStringLiteral("καλη"), 0},
        {"ANSI_1251", "TEXT", "Привет", QStringLiteral("Привет"), 0},
        {nullptr, "TEXT", "\xE9t\xE9", platform::DecodeLegacy(QByteArray("\xE9t\xE9")), 0},
        {"ANSI_9999", "TEXT", "\xE9t\xE9", platform::DecodeLegacy(QByteArray("\xE9t\xE9")), 1},
        {"ANSI_9999", "MTEXT", "\xE9t\xE9", platform::DecodeLegacy(QByteArray("\xE9t\xE9")), 1},
        {"ANSI_9999", "TEXT", "plain \\U+00E9", QStringLiteral("plain é"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.codePage ? c.codePage : "none") + " " + c.entity + " " + c.text.toStdString());
        TDxfReading how;
        how.canvasWidth = 100;
        TVecDataList objects;
        TDxfLeftOut leftOut;
        ASSERT_TRUE(ReadDxf(InCodePage(c.codePage, {"0", c.entity, "10", "10", "20", "50", "40", "5", "1", c.bytes,
                                                    "0", "LINE", "10", "0", "20", "0", "11", "100", "21", "100"}),
                            how, objects, nullptr, &leftOut));
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(objects[0]->Text.toStdString(), c.text.toStdString());
        const QString told = DxfLeftOutText(leftOut, QStringLiteral("a.dxf"));
        if (c.told == 0) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
            continue;
        }
        EXPECT_TRUE(told.contains(QStringLiteral("a.dxf"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("%1 TEXT and MTEXT in the code page %2, which the program cannot read, "
                                                 "read in %3")
                                      .arg(c.told)
                                      .arg(QString::fromLatin1(c.codePage), own)))
            << told.toStdString();
    }
}

// A header naming a form of Unicode (UTF-16, UTF-32, UTF-8, UTF-7 by any
// of their names) over an 8-bit file: a text of valid UTF-8 reads as
// UTF-8, another in the program's own code page, told as read so.
TEST(DxfCodePages, TextsUnderAFormOfUnicodeReadAsUtf8WhereTheyAreElseInTheProgramsOwnTold) {
    const QString words = QStringLiteral("Grüße aus Köln");
    const std::string utf8 = words.toStdString(), own = platform::EncodeLegacy(words).toStdString();
    ASSERT_FALSE(QByteArrayView(own.data(), qsizetype(own.size())).isValidUtf8());
    for (const char* page :
         {"UTF-16", "ANSI_1200", "utf-16le", "UTF-16BE", "UTF-32", "UTF8", "utf-8", "UTF-7", "UTF_8", "ANSI_65001",
          "ANSI_65000", "ANSI_12000"}) {
        SCOPED_TRACE(page);
        TDxfReading how;
        how.canvasWidth = 100;
        TVecDataList objects;
        TDxfLeftOut leftOut;
        ASSERT_TRUE(ReadDxf(InCodePage(page, {"0", "TEXT", "10", "10", "20", "50", "40", "5", "1", utf8, "0", "MTEXT",
                                              "10", "10", "20", "20", "40", "5", "1", own}),
                            how, objects, nullptr, &leftOut));
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(objects[0]->Text.toStdString(), utf8);
        EXPECT_EQ(objects[1]->Text.toStdString(), platform::DecodeLegacy(QByteArray::fromStdString(own)).toStdString());
        const QString told = DxfLeftOutText(leftOut, QStringLiteral("a.dxf"));
        EXPECT_TRUE(told.contains(QStringLiteral("1 TEXT and MTEXT not in the code page %1 that their drawing names, "
                                                 "read in %2")
                                      .arg(QLatin1String(page), platform::LegacyCodePage())))
            << told.toStdString();
    }
}

// A text holding bytes that the 8-bit page its header names leaves
// undefined, or a character cut off at its end, is read in that page all
// the same: the letters it has are kept, each byte it lacks is marked
// U+FFFD, and the text is told. The whole text came in the program's own
// code page ("Καλη" as "Êáëç"). The chunks of an MTEXT are one text, a
// character split between two read whole.
TEST(DxfCodePages, ATextHoldingBytesItsNamedPageLacksKeepsTheLettersThePageHasAndIsTold) {
    const auto own = [](const char* bytes) { return platform::DecodeLegacy(QByteArray(bytes)); };
    const QChar mark = QChar::ReplacementCharacter;
    const struct {
        const char* codePage;
        std::vector<std::string> groups;  // of the entity after its name
        QString text;
        bool told;
    } cases[] = {
        {"ANSI_1253", {"1", "\xCA\xE1\xEB\xE7\xD2"}, QStringLiteral("Καλη") + mark, true},
        {"ANSI_1253", {"1", "\xEA\xD2\xE1"}, QStringLiteral("κ") + mark + QStringLiteral("α"), true},
        {"ANSI_1253", {"1", "\xEA\xE1\xEB"}, QStringLiteral("καλ"), false},
        {"ANSI_1255", {"1", "\xF9\xDB"}, QStringLiteral("ש") + mark, true},
        {"DOS932", {"1", "\x82\xA0\x82"}, QStringLiteral("あ") + mark, true},
        {"DOS932", {"1", "\x82\xA0\xFF" "a"}, QStringLiteral("あ") + mark + QStringLiteral("a"), true},
        {"DOS932", {"1", "\x82\xA0"}, QStringLiteral("あ"), false},
        {"ANSI_1252", {"1", "\xE9\x81"}, own("\xE9\x81"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.codePage) + " " + c.text.toStdString());
        std::vector<std::string> entity = {"0", "TEXT", "10", "10", "20", "50", "40", "5"};
        entity.insert(entity.end(), c.groups.begin(), c.groups.end());
        TDxfReading how;
        how.canvasWidth = 100;
        TVecDataList objects;
        TDxfLeftOut leftOut;
        ASSERT_TRUE(ReadDxf(InCodePage(c.codePage, entity), how, objects, nullptr, &leftOut));
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->Text.toStdString(), c.text.toStdString());
        const QString told = DxfLeftOutText(leftOut, QStringLiteral("a.dxf"));
        EXPECT_EQ(told.contains(QStringLiteral("1 TEXT and MTEXT holding characters the code page %1 of their drawing "
                                               "lacks, each shown as ")
                                    .arg(QLatin1String(c.codePage)) +
                                mark),
                  c.told)
            << told.toStdString();
        EXPECT_EQ(told.isEmpty(), !c.told) << told.toStdString();
    }
    // An MTEXT's chunks split inside a character of two bytes, in two pages and in UTF-8.
    for (const char* page : {"DOS932", "ANSI_65001", "UTF-8"}) {
        SCOPED_TRACE(page);
        const bool shiftJis = std::string_view(page) == "DOS932";
        const std::string whole = shiftJis ? "ab\x82\xA0" "cd" : "ab\xC3\xA9" "cd";
        TDxfReading how;
        how.canvasWidth = 100;
        TVecDataList objects;
        TDxfLeftOut leftOut;
        ASSERT_TRUE(ReadDxf(InCodePage(page, {"0", "MTEXT", "10", "10", "20", "50", "40", "5", "3", whole.substr(0, 3),
                                              "1", whole.substr(3)}),
                            how, objects, nullptr, &leftOut));
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->Text, shiftJis ? QStringLiteral("abあcd") : QStringLiteral("abécd"));
        EXPECT_TRUE(leftOut.empty()) << DxfLeftOutText(leftOut, QStringLiteral("a.dxf")).toStdString();
    }
}

// A drawing whose header names a release from R2007 on ($ACADVER AC1021 and
// later) holds its texts in UTF-8, whatever code page it names: one that is
// not valid UTF-8 as a whole (an MTEXT chunk ending inside a character, a
// stray byte in one text) is read text by text, each valid text in UTF-8,
// and a text that is not UTF-8 in the program's own code page, told. Every
// text came in its 8-bit code page without a word ("GrÃ¼ÃŸe"). An earlier
// release's texts are in the page the header names.
TEST(DxfCodePages, ADrawingOfAUtf8ReleaseIsReadTextByTextAndATextThatIsNotUtf8IsTold) {
    const std::string greeting = QStringLiteral("Grüße").toStdString();  // "ü" splits after its first byte
    const std::string city = QStringLiteral("Köln").toStdString();
    const struct {
        const char* release;
        const char* stray;  // the bytes of a third text; nullptr for none
        bool utf8;          // the release holds its texts in UTF-8
    } cases[] = {{"AC1021", nullptr, true},  {"AC1021", "Gr\xFC\xDF", true}, {"AC1032", "x\xC3", true},
                 {"AC1024", "\xFF", true},    {"AC1018", "Gr\xFC\xDF", false}, {"AC1015", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.release) + (c.stray ? " with a stray byte" : ""));
        std::vector<std::string> g = {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", c.release,
                                      "9", "$DWGCODEPAGE", "3", "ANSI_1252", "0", "ENDSEC", "0", "SECTION", "2",
                                      "ENTITIES", "0", "MTEXT", "10", "10", "20", "50", "40", "5", "3",
                                      greeting.substr(0, 3), "1", greeting.substr(3), "0", "TEXT", "10", "10", "20",
                                      "20", "40", "5", "1", city};
        if (c.stray) g.insert(g.end(), {"0", "TEXT", "10", "10", "20", "5", "40", "5", "1", c.stray});
        g.insert(g.end(), {"0", "ENDSEC", "0", "EOF"});
        TDxfReading how;
        how.canvasWidth = 100;
        TVecDataList objects;
        TDxfLeftOut leftOut;
        ASSERT_TRUE(ReadDxf(Dxf(g), how, objects, nullptr, &leftOut));
        ASSERT_EQ(objects.size(), c.stray ? 3u : 2u);
        const auto inPage = [](const std::string& bytes) {
            return platform::TCodePage(QStringLiteral("windows-1252")).Decode(bytes.data(), qsizetype(bytes.size()));
        };
        // The split MTEXT alone keeps the file from being UTF-8 throughout.
        EXPECT_EQ(objects[0]->Text.toStdString(), c.utf8 ? greeting : inPage(greeting).toStdString());
        EXPECT_EQ(objects[1]->Text.toStdString(), c.utf8 ? city : inPage(city).toStdString());
        const QString told = DxfLeftOutText(leftOut, QStringLiteral("a.dxf"));
        if (!c.stray || !c.utf8) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
            continue;
        }
        EXPECT_EQ(objects[2]->Text.toStdString(), platform::DecodeLegacy(QByteArray(c.stray)).toStdString());
        EXPECT_TRUE(told.contains(QStringLiteral("a.dxf"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("1 TEXT and MTEXT not in UTF-8, which drawings of their release %1 "
                                                 "hold texts in, read in %2")
                                      .arg(QLatin1String(c.release), platform::LegacyCodePage())))
            << told.toStdString();
    }
}

// A drawing fitted to the canvas larger than its own size is told by how
// much in per cent, whatever its units: one that names none ($INSUNITS
// missing, as in R12, 0, or a number DXF gives no unit) has a unit taken as
// a millimetre at the design's resolution, and is told so; one that comes
// at its own size or smaller is not told.
TEST(DxfReader, ADrawingEnlargedToTheCanvasIsToldByHowMuchWhateverItsUnits) {
    const struct {
        const char* units;  // nullptr: no $INSUNITS
        double millimetres; // of a unit; 0 for none named
        int canvas;
        double dpi;
    } cases[] = {
        {nullptr, 0, 413, 50}, {"0", 0, 413, 50},     {"25", 0, 413, 50},    {nullptr, 0, 2000, 96},
        {nullptr, 0, 197, 50}, {nullptr, 0, 150, 50}, {"4", 1, 413, 50},     {"4", 1, 197, 50},
        {"13", 1e-3, 413, 50}, {"5", 10, 413, 50},    {"1", 25.4, 2000, 96}, {"1", 25.4, 20000, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.units ? c.units : "none") << " " << c.canvas << " " << c.dpi);
        std::vector<std::string> g = {"0", "SECTION", "2", "HEADER"};
        if (c.units) g.insert(g.end(), {"9", "$INSUNITS", "70", c.units});
        g.insert(g.end(), {"9", "$EXTMIN", "10", "0", "20", "0", "9", "$EXTMAX", "10", "100", "20", "50", "0", "ENDSEC",
                           "0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "0", "20", "0", "11", "100", "21", "50",
                           "0", "ENDSEC", "0", "EOF"});
        TDxfReading how;
        how.canvasWidth = c.canvas;
        how.dpi = c.dpi;
        TVecDataList objects;
        TDxfLeftOut leftOut;
        ASSERT_TRUE(ReadDxf(Dxf(g), how, objects, nullptr, &leftOut));
        const QString told = DxfLeftOutText(leftOut, QStringLiteral("a.dxf"));
        // 100 units over the canvas, against 100 units at the resolution.
        const double own = 100 * (c.millimetres > 0 ? c.millimetres : 1) * c.dpi / 25.4;
        const long percent = std::lround(c.canvas / own * 100);
        const QString enlarged =
            c.millimetres > 0 ? QStringLiteral("drawn at %1% of its own size to fit the page").arg(percent)
                              : QStringLiteral("its units, which it does not name, taken as millimetres, drawn at %1% "
                                               "of that size to fit the page")
                                    .arg(percent);
        EXPECT_EQ(told.contains(enlarged), percent > 100) << told.toStdString();
        EXPECT_EQ(told.isEmpty(), percent <= 100) << told.toStdString();
    }
}

TEST(DxfReader, InsertsPlaceTheirBlocksAndSkipWhatTheyCannotFind) {
    const auto withBlocks = [](const std::vector<std::string>& entities) {
        QByteArray bytes = Drawing(entities);
        const QByteArray blocks = Dxf({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "BAR", "8", "0", "10", "2",
                                       "20", "0", "70", "0", "3", "BAR", "0", "LINE", "10", "0", "20", "0", "11", "10",
                                       "21", "0", "0", "LINE", "62", "3", "10", "0", "20", "0", "11", "0", "21", "5",
                                       "0", "INSERT", "2", "BAR", "0", "ENDBLK", "0", "ENDSEC"});
        bytes.insert(bytes.indexOf("0\r\nSECTION\r\n2\r\nENTITIES"), blocks);
        return bytes;
    };
    const TVecDataList o = Read(withBlocks({"0", "INSERT", "2", "BAR", "62", "1", "10", "5", "20", "5", "41", "2",
                                            "0", "INSERT", "2", "NONE", "10", "5", "20", "5",
                                            "0", "INSERT", "2", "BAR", "8", "OFF",
                                            "0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1"}));
    // The block's two lines (its insert of itself is followed, and stops at the depth limit).
    ASSERT_GE(o.size(), 3u);
    EXPECT_EQ(o[0]->Points[0], tagDPOINT(1, 95));   // base (2, 0) onto (5, 5), twice as wide
    EXPECT_EQ(o[0]->Points[3], tagDPOINT(21, 95));
    EXPECT_EQ(o[0]->PenColor, 0x0000FFu);           // the insert's colour
    EXPECT_EQ(o[1]->PenColor, 0x00FF00u);           // the line's own
    EXPECT_EQ(o.size(), std::size_t(2 * dxf::kMaxInsertDepth + 1));
    EXPECT_EQ(o.back()->Count, 1);
    EXPECT_EQ(o.back()->Points[3], tagDPOINT(1, 99));
}

TEST(DxfReader, HostileFilesAreRefusedWholeAndCheaply) {
    std::vector<std::string> manyLayers;
    for (int i = 0; i <= dxf::kMaxLayers; ++i)
        manyLayers.insert(manyLayers.end(), {"0", "LAYER", "2", "L" + std::to_string(i), "62", "1", "6", "CONTINUOUS"});
    // Ten blocks each inserting the one before ten times: 10^10 lines from a few hundred groups.
    std::vector<std::string> bomb = {"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B0", "3", "B0",
                                     "0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1", "0", "ENDBLK"};
    for (int b = 1; b < 10; ++b) {
        bomb.insert(bomb.end(), {"0", "BLOCK", "2", "B" + std::to_string(b), "3", "B" + std::to_string(b)});
        for (int k = 0; k < 10; ++k) bomb.insert(bomb.end(), {"0", "INSERT", "2", "B" + std::to_string(b - 1)});
        bomb.insert(bomb.end(), {"0", "ENDBLK"});
    }
    bomb.insert(bomb.end(), {"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "B9", "0", "ENDSEC"});
    struct TCase {
        QByteArray bytes;
        TDxfRefusal why;
    };
    using R = TDxfRefusal;
    const TCase cases[] = {
        {Dxf({"0", "SECTION", "2", "ENTITIES", "zero", "LINE"}), R::NotANumber},      // a code that is no number
        {Dxf({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "10"}), R::CutOff},        // cut off inside a group
        {Dxf({"0", "SECTION", "2", "HEADER", "0", "ENDSEC", "0", "EOF"}), R::NoEntities},
        {Drawing({"0", "LINE", "10", "x", "20", "0", "11", "1", "21", "1"}), R::NotANumber},
        {Drawing({"0", "LINE", "10", "nan", "20", "0", "11", "1", "21", "1"}), R::NotANumber},
        {Drawing({}, manyLayers), R::TooManyLayers},
        {Drawing({}, {"0", "LAYER", "2", std::string(dxf::kMaxNameUnits + 1, 'N'), "62", "1", "6", "CONTINUOUS"}),
         R::NameTooLong},
        {Dxf(bomb), R::TooManyInserted},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bytes.left(60).toStdString());
        TVecDataList objects;
        objects.push_back(std::make_unique<TVecData>(0));
        const TVecData* kept = objects[0].get();
        TDxfReading how;
        how.canvasWidth = 100;
        TDxfRefusal why = TDxfRefusal::None;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(ReadDxf(c.bytes, how, objects, &why));
        // A runaway bomb would take minutes; the bound leaves room for the
        // sanitizers and a loaded machine.
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_EQ(why, c.why);
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0].get(), kept);
    }
    // The message names the file and the reason from the string table.
    const QString message = DxfRefusalText(TDxfRefusal::TooManyLayers, QStringLiteral("/tmp/cut.dxf"));
    EXPECT_TRUE(message.contains(QStringLiteral("/tmp/cut.dxf")));
    EXPECT_TRUE(message.contains(QStringLiteral("20,000 layers")));
}

} // namespace
