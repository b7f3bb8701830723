// A DXF drawing opened with File > Open (DxfCase.h) lies on the page it was
// opened onto. Without extents in its header (as many writers leave them)
// the drawing is measured by what it draws: the tops of bulged polylines and
// the contents of turned inserts included. A drawing that still reaches past
// the page (its header's extents are smaller than what it draws, or it is
// taller than wide) is said to, and the canvas grows to hold it on Yes.
#include "DxfCase.h"
#include "vector/core/dxf/DxfDrawings.h"

#include <QPainterPath>

namespace {

using dxfcase::TGroups;

class DxfOnThePage : public dxfcase::TDxfCase {
protected:
    // How far the objects reach as the canvas draws them: curves, not their handles.
    static QRectF Reach(const TVecDataList& objects) {
        QRectF r;
        for (const auto& o : objects) {
            if (o->Kind != 1) continue;
            QPainterPath path(o->Points.front().ToPointF());
            for (std::size_t i = 1; i + 2 < o->Points.size(); i += 3)
                path.cubicTo(o->Points[i].ToPointF(), o->Points[i + 1].ToPointF(), o->Points[i + 2].ToPointF());
            r = r.isNull() ? path.boundingRect() : r.united(path.boundingRect());
        }
        return r;
    }
    // The rows of the column x that the canvas shows inked, from the top.
    int FirstInkedRow(int x) {
        for (int y = 0; y < ActiveDesign()->Bitmap()->Height; ++y)
            if (InkIn(QRectF(x, y, 0, 0)) > 0) return y;
        return -1;
    }
};

// A 250 x 150 mm drawing as a writer leaves it without extents (the header
// holds the empty ones, 1e20 and -1e20): a frame's bottom and right side, a
// polyline along y = 100 bulged up to y = 150, and a block turned by 45
// degrees that reaches past x = 250. Larger than the page, it is asked
// about; fitted (No), it comes in whole on the page, its larger side across
// the canvas.
TEST_F(DxfOnThePage, ADrawingWithoutExtentsIsFittedByWhatItDraws) {
    Start();
    TGroups g = dxfcase::Header("1e+20", "1e+20", "-1e+20", "-1e+20");
    const TGroups tables = dxfcase::Tables();
    g.insert(g.end(), tables.begin(), tables.end());
    const TGroups blocks = dxfcase::Section("BLOCKS", {"0", "BLOCK", "2", "TAG", "8", "0", "10", "0", "20", "0", "70",
                                                       "0", "3", "TAG", "0", "LINE", "10", "0", "20", "0", "11", "40",
                                                       "21", "0", "0", "ENDBLK"});
    g.insert(g.end(), blocks.begin(), blocks.end());
    const TGroups entities = dxfcase::Section(
        "ENTITIES", {"0", "LWPOLYLINE", "8", "RED", "90", "3", "70", "0", "10", "0", "20", "0", "10", "250", "20", "0",
                     "10", "250", "20", "100",
                     "0", "LWPOLYLINE", "8", "RED", "90", "2", "70", "0", "10", "0", "20", "100", "42", "-0.4", "10",
                     "250", "20", "100",
                     "0", "INSERT", "8", "RED", "2", "TAG", "10", "230", "20", "100", "50", "45"});
    g.insert(g.end(), entities.begin(), entities.end());
    g.insert(g.end(), {"0", "EOF"});
    Messages().answers = {platform::mrNo};
    TMainImageForm* design = Open(dxfcase::FileOf(g), QStringLiteral("wide.dxf"));
    ASSERT_TRUE(design);
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_TRUE(Messages().requests.front().text.contains("larger than the page")) << qPrintable(Messages().requests.front().text);
    const TVecDataList& o = Objects(*design);
    ASSERT_EQ(o.size(), 3u);
    const double w = design->Bitmap()->Width, h = design->Bitmap()->Height;
    // The drawing runs from x = 0 to 230 + 40 cos 45 and from y = 0 to the bulge's top at 150.
    const double right = 230 + 40 * std::sqrt(0.5), s = w / right;
    const QRectF reach = Reach(o);
    EXPECT_NEAR(reach.left(), 0, 0.5);
    EXPECT_NEAR(reach.top(), 0, 0.5);
    EXPECT_NEAR(reach.right(), w, 0.5);
    EXPECT_NEAR(reach.bottom(), 150 * s, 0.5);
    EXPECT_LE(reach.bottom(), h);
    // The frame's corner and the turned line's end, worked out by hand.
    EXPECT_NEAR(o[0]->Points.back().x, 250 * s, 1e-6);
    EXPECT_NEAR(o[0]->Points.back().y, 50 * s, 1e-6);
    EXPECT_NEAR(o[2]->Points.back().x, w, 1e-6);
    EXPECT_NEAR(o[2]->Points.back().y, (150 - 100 - 40 * std::sqrt(0.5)) * s, 1e-6);
    // The canvas shows the bulge's top in the first rows, and the turned line's end at the right edge.
    const int top = FirstInkedRow(int(125 * s));
    EXPECT_GE(top, 0);
    EXPECT_LE(top, 2);
    EXPECT_GT(InkIn(QRectF(w - 4, o[2]->Points.back().y - 3, 3, 6)), 0);
}

// Drawings whose header's extents (0, 0 to 100, 50) leave out part of a
// line: above the page, left of it, far below it. The user is asked; No
// leaves canvas and drawing as the extents place it; Yes grows the canvas to
// hold the whole drawing, what lay above or left of the page moved in by
// whole dots.
TEST_F(DxfOnThePage, ADrawingPastThePageIsSaidToAndTheCanvasGrowsOnYes) {
    Start();
    const struct {
        const char* name;
        double x0, y0, x1, y1;  // the line
    } drawings[] = {
        {"above.dxf", 0, 0, 100, 80},
        {"left.dxf", -30, 0, 100, 50},
        {"below.dxf", 0, 50, 100, -200},
    };
    for (const auto& d : drawings) {
        int width = 0, height = 0;  // of the canvas chosen
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(d.name) + (yes ? ": Yes" : ": No"));
            TGroups g = dxfcase::Header("0", "0", "100", "50");
            const TGroups tables = dxfcase::Tables();
            g.insert(g.end(), tables.begin(), tables.end());
            const TGroups entities = dxfcase::Section(
                "ENTITIES", {"0", "LINE", "10", dxftest::DxfNumber(d.x0), "20", dxftest::DxfNumber(d.y0), "11",
                             dxftest::DxfNumber(d.x1), "21", dxftest::DxfNumber(d.y1)});
            g.insert(g.end(), entities.begin(), entities.end());
            g.insert(g.end(), {"0", "EOF"});
            Messages().requests.clear();
            Messages().answers = {yes ? platform::mrYes : platform::mrNo};
            TMainImageForm* design = Open(dxfcase::FileOf(g), QString::fromLatin1(d.name));
            ASSERT_TRUE(design);
            // Asked once, then told of its enlargement to the page.
            ASSERT_EQ(Messages().requests.size(), 2u);
            EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral("taken as millimetres")))
                << qPrintable(Messages().requests.back().text);
            const platform::TMessageRequest& asked = Messages().requests.front();
            EXPECT_EQ(asked.buttons, platform::mbYesNo);
            EXPECT_TRUE(asked.text.contains(QString::fromLatin1(d.name))) << qPrintable(asked.text);
            EXPECT_TRUE(asked.text.contains(QStringLiteral("reaches past the page"))) << qPrintable(asked.text);
            const TVecDataList& o = Objects(*design);
            ASSERT_EQ(o.size(), 1u);
            const tagDPOINT from = o[0]->Points.front(), to = o[0]->Points.back();
            // The extents' width spans the canvas width chosen.
            const double s = (to.x - from.x) / (d.x1 - d.x0);
            if (!yes) {
                width = design->Bitmap()->Width;
                height = design->Bitmap()->Height;
                EXPECT_NEAR(s, width / 100.0, 1e-9);
                const QRectF reach = Reach(o);
                EXPECT_TRUE(reach.top() < -1 || reach.left() < -1 || reach.bottom() > height + 1)
                    << "the drawing lies on the page";
            }
            const double dx = yes ? std::max(0.0, std::ceil(-d.x0 * s)) : 0.0;
            const double dy = yes ? std::max(0.0, std::ceil((std::max(d.y0, d.y1) - 50) * s)) : 0.0;
            EXPECT_NEAR(from.x, d.x0 * s + dx, 1e-6);
            EXPECT_NEAR(from.y, (50 - d.y0) * s + dy, 1e-6);
            EXPECT_NEAR(to.y, (50 - d.y1) * s + dy, 1e-6);
            if (!yes) continue;
            const QRectF reach = Reach(o);
            EXPECT_EQ(design->Bitmap()->Width, std::max<double>(width, std::ceil(reach.right())));
            EXPECT_EQ(design->Bitmap()->Height, std::max<double>(height, std::ceil(reach.bottom())));
            EXPECT_GE(reach.left(), 0);
            EXPECT_GE(reach.top(), 0);
            // Both ends of the line are shown on the canvas.
            for (const tagDPOINT& end : {from, to})
                EXPECT_GT(InkIn(QRectF(std::clamp(end.x - 1, 0.0, reach.right() - 2),
                                       std::clamp(end.y - 1, 0.0, reach.bottom() - 2), 2, 2)),
                          0)
                    << end.x << ", " << end.y;
        }
    }
}

// A 250 x 150 mm drawing (its extents in the header) on a page 210 mm wide
// at 50 dpi: the user is asked, the sizes named. No fits it to the page
// (250 mm across 210); Yes keeps its own size, 250 mm at 50 dpi, and the
// canvas grows to hold it.
TEST_F(DxfOnThePage, ADrawingLargerThanThePageKeepsItsOwnSizeOnYes) {
    Start();
    TGroups g = dxfcase::Header("0", "0", "250", "150");
    const TGroups tables = dxfcase::Tables();
    g.insert(g.end(), tables.begin(), tables.end());
    const TGroups entities = dxfcase::Section(
        "ENTITIES", {"0", "LWPOLYLINE", "8", "RED", "90", "4", "70", "1", "10", "0", "20", "0", "10", "250", "20", "0",
                     "10", "250", "20", "150", "10", "0", "20", "150"});
    g.insert(g.end(), entities.begin(), entities.end());
    g.insert(g.end(), {"0", "EOF"});
    const double own = 50 / 25.4;  // dots per millimetre
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Messages().requests.clear();
        Messages().answers = {yes ? platform::mrYes : platform::mrNo};
        TMainImageForm* design = Open(dxfcase::FileOf(g), QString::fromLatin1(yes ? "own.dxf" : "fitted.dxf"));
        ASSERT_TRUE(design);
        ASSERT_EQ(Messages().requests.size(), 1u) << "a drawing larger than the page came in without a word";
        const QString asked = Messages().requests.front().text;
        EXPECT_TRUE(asked.contains("larger than the page") && asked.contains("250.0 x 150.0 mm")) << qPrintable(asked);
        EXPECT_EQ(Messages().requests.front().buttons, platform::mbYesNo);
        const TVecDataList& o = Objects(*design);
        ASSERT_EQ(o.size(), 1u);
        const QRectF reach = Reach(o);
        const int width = design->Bitmap()->Width;
        if (!yes) {
            EXPECT_NEAR(reach.width(), width, 0.5) << "fitted, the drawing does not span the page";
            EXPECT_LT(width, 250 * own) << "the page grew";
            continue;
        }
        EXPECT_NEAR(reach.width(), 250 * own, 0.5) << "the drawing is not 250 mm wide at 50 dpi";
        EXPECT_NEAR(reach.height(), 150 * own, 0.5) << "the drawing is not 150 mm high at 50 dpi";
        EXPECT_GE(width, std::ceil(reach.right())) << "the canvas does not hold the drawing";
        EXPECT_GE(reach.left(), -0.5);
        EXPECT_GE(reach.top(), -0.5);
        EXPECT_GT(InkIn(QRectF(reach.right() - 2, reach.center().y() - 2, 3, 4)), 0) << "the right side is not shown";
    }
}

// Drawings that name their units ($INSUNITS) are measured in them: one
// larger than the 210 mm page in its own units is asked about with its size
// in millimetres, and Yes brings it in at that size at 50 dpi, however
// small its numbers; one smaller than the page comes in fitted, told by how
// much that enlarged it (it came without a word); one larger than the
// largest canvas comes in fitted, told by how much.
TEST_F(DxfOnThePage, ADrawingNamingItsUnitsIsMeasuredInThem) {
    Start();
    enum TOpen { Asked, Enlarged, Told };
    const struct {
        const char* name;
        const char* units;        // $INSUNITS
        double width, height;     // of the frame, in drawing units
        double millimetres;       // of a unit
        TOpen open;
    } drawings[] = {
        {"inches", "1", 20, 10, 25.4, Asked},       {"feet", "2", 2, 1, 304.8, Asked},
        {"centimetres", "5", 30, 15, 10, Asked},    {"metres", "6", 0.3, 0.15, 1000, Asked},
        {"decimetres", "14", 1, 0.5, 100, Enlarged},   {"long-metres", "6", 60, 30, 1000, Told},
    };
    const double dotsPerMm = 50 / 25.4;
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.name);
        const std::string w = dxftest::DxfNumber(d.width), h = dxftest::DxfNumber(d.height);
        TGroups g = dxfcase::Header("0", "0", w.c_str(), h.c_str());
        g.insert(g.begin() + 4, {"9", "$INSUNITS", "70", d.units});
        const TGroups entities = dxfcase::Section(
            "ENTITIES", {"0", "LWPOLYLINE", "90", "4", "70", "1", "10", "0", "20", "0", "10", w, "20", "0", "10", w,
                         "20", h, "10", "0", "20", h});
        g.insert(g.end(), entities.begin(), entities.end());
        g.insert(g.end(), {"0", "EOF"});
        Messages().requests.clear();
        Messages().answers = {platform::mrYes};
        TMainImageForm* design = Open(dxfcase::FileOf(g), QString::fromLatin1(d.name) + ".dxf");
        ASSERT_TRUE(design);
        const double widthMm = d.width * d.millimetres, heightMm = d.height * d.millimetres;
        const QRectF reach = Reach(Objects(*design));
        const int page = design->CanvasInfor.Width;
        ASSERT_EQ(Messages().requests.size(), 1u) << "the drawing came in without a word";
        const QString said = Messages().requests.front().text;
        if (d.open == Enlarged) {
            EXPECT_EQ(Messages().requests.front().buttons, platform::mbOKOnly);
            const long percent = std::lround(page / (widthMm * dotsPerMm) * 100);
            EXPECT_TRUE(said.contains(QStringLiteral("drawn at %1% of its own size to fit the page").arg(percent)))
                << qPrintable(said);
            EXPECT_NEAR(reach.width(), page, 0.5);
            continue;
        }
        const QString size = QStringLiteral("%1 x %2 mm").arg(widthMm, 0, 'f', 1).arg(heightMm, 0, 'f', 1);
        EXPECT_TRUE(said.contains(size)) << qPrintable(said);
        if (d.open == Told) {
            EXPECT_EQ(Messages().requests.front().buttons, platform::mbOKOnly);
            EXPECT_TRUE(said.contains("larger than the largest canvas")) << qPrintable(said);
            // Two figures of the page's width over the drawing's own.
            const QString percent = QString::number(page / (widthMm * dotsPerMm) * 100, 'g', 2);
            EXPECT_TRUE(said.contains(QStringLiteral("drawn at %1% of that size").arg(percent))) << qPrintable(said);
            EXPECT_NEAR(reach.width(), page, 0.5);
            continue;
        }
        EXPECT_TRUE(said.contains("larger than the page")) << qPrintable(said);
        EXPECT_NEAR(reach.width(), widthMm * dotsPerMm, 0.5) << "the drawing is not at its own size";
        EXPECT_NEAR(reach.height(), heightMm * dotsPerMm, 0.5) << "the drawing is not at its own size";
        EXPECT_GE(design->Bitmap()->Width, std::ceil(reach.right())) << "the canvas does not hold the drawing";
    }
}

} // namespace
