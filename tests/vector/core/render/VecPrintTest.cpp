// The layer over printed pages: one copy per repeat tile, clipped to it, at
// the printer's real scale; and a PDF page rendered back with pdftoppm
// matches the same objects drawn on a picture.
#include "vector/core/render/VecPrint.h"
#include "vector/core/render/VecRender.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

std::unique_ptr<TVecData> Square(double x, double y, double side, platform::COLORREF colour) {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    o->Count = 4;
    o->Points = {{x, y},
                 {x, y},
                 {x + side, y},
                 {x + side, y},
                 {x + side, y},
                 {x + side, y + side},
                 {x + side, y + side},
                 {x + side, y + side},
                 {x, y + side},
                 {x, y + side},
                 {x, y + side},
                 {x, y},
                 {x, y}};
    o->Closed = true;
    o->Fill = true;
    o->FillColor = colour;
    return o;
}

TVecPrintPage Page(int rows, int columns) {
    TVecPrintPage page;
    page.dotsX = page.dotsY = 200;
    page.imageDpi = 100;  // two printer dots per image pixel
    page.rows = rows;
    page.columns = columns;
    page.tile = QRect(0, 0, 50, 40);
    return page;
}

QImage Sheet() {
    QImage sheet(240, 200, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    return sheet;
}

TEST(PrintLayer, EachRepeatTileGetsACopyClippedToIt) {
    TVecDataList objects;
    // Straddles the tile's right edge: the part past x = 50 is cut off in every tile.
    objects.push_back(Square(40, 10, 20, 0x0000FF));
    QImage sheet = Sheet();
    {
        QPainter p(&sheet);
        ASSERT_TRUE(DrawLayerToPrinter(p, objects, 1, Page(2, 2)));
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            SCOPED_TRACE(r * 10 + c);
            const int left = c * 100, top = r * 80;
            EXPECT_EQ(sheet.pixel(left + 90, top + 30) & 0xFFFFFF, 0xFF0000u);
            EXPECT_EQ(sheet.pixel(left + 102, top + 30) & 0xFFFFFF, 0xFFFFFFu);
        }
    EXPECT_EQ(sheet.pixel(230, 30) & 0xFFFFFF, 0xFFFFFFu);  // no third column
}

// The painter comes clipped to the page's picture (here ending within the
// second column of tiles): every tile's copy keeps to it, the tiles before
// the picture's edge whole.
TEST(PrintLayer, TheCopiesKeepToThePaintersOwnClip) {
    TVecDataList objects;
    objects.push_back(Square(10, 10, 35, 0x0000FF));
    QImage sheet = Sheet();
    const QRect picture(0, 0, 150, 200);
    {
        QPainter p(&sheet);
        p.setClipRect(picture);
        ASSERT_TRUE(DrawLayerToPrinter(p, objects, 1, Page(2, 2)));
    }
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const int top = r * 80 + 40;
        EXPECT_EQ(sheet.pixel(22, top) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(sheet.pixel(88, top) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(sheet.pixel(122, top) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(sheet.pixel(148, top) & 0xFFFFFF, 0xFF0000u);
        // The second column's copy reaches to 190, past the picture's edge at 150.
        EXPECT_EQ(sheet.pixel(152, top) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(sheet.pixel(185, top) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(PrintLayer, MotifCopiesAreLaidAtThePrinterScale) {
    TVecDataList objects;
    auto motif = std::make_unique<TVecData>(1);
    motif->Kind = 1;
    motif->Count = 1;
    motif->Points = {{5, 20}, {15, 20}, {25, 20}, {35, 20}};
    motif->MotiveMode = 1;
    motif->MotiveCount = 2;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(Square(-2, -2, 4, 0x00FF00));
    objects.push_back(std::move(motif));
    QImage sheet = Sheet();
    {
        QPainter p(&sheet);
        ASSERT_TRUE(DrawLayerToPrinter(p, objects, 1, Page(1, 1)));
    }
    // Copies at image x 5 and 20, so printer x 10 and 40, upright and the right size.
    EXPECT_EQ(sheet.pixel(10, 40) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(sheet.pixel(40, 40) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(sheet.pixel(10, 47) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(sheet.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PrintLayer, APainterThatCannotDrawIsReported) {
    TVecDataList objects;
    objects.push_back(Square(0, 0, 10, 0));
    QPainter idle;
    EXPECT_FALSE(DrawLayerToPrinter(idle, objects, 1, Page(1, 1)));
    QImage sheet = Sheet();
    QPainter p(&sheet);
    TVecPrintPage noScale = Page(1, 1);
    noScale.imageDpi = 0;
    EXPECT_FALSE(DrawLayerToPrinter(p, objects, 1, noScale));
}

// A PDF page at 72 dots per inch rendered back with pdftoppm at 72 dpi.
TEST(PrintLayer, APdfPageShowsWhatThePictureShows) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm missing: scripts/setup.sh installs poppler-utils";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TVecDataList objects;
    objects.push_back(Square(10, 10, 30, 0x0000FF));
    objects.back()->PenWidth = 4;
    objects.back()->PenColor = 0xFF0000;
    objects.push_back(Square(45, 20, 12, 0x00C000));
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(200, 150), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        TVecPrintPage page = Page(1, 1);
        page.dotsX = page.dotsY = 72;
        page.imageDpi = 36;
        page.tile = QRect(0, 0, 100, 75);
        ASSERT_TRUE(DrawLayerToPrinter(p, objects, 1, page));
    }
    QProcess run;
    run.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                         pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QImage printed = QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(printed.isNull());
    QImage shown(printed.size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter p(&shown);
        TVecView view;
        view.scale = 2;
        TVecRenderer(p, view, {}).DrawList(objects);
    }
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor a = printed.pixelColor(x, y), b = shown.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 90)
                ++differing;
        }
    EXPECT_LT(differing, shown.width() * shown.height() / 200);
    EXPECT_EQ(printed.pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(printed.pixel(102, 52) & 0xFFFFFF, 0x00C000u);
}


// Half drops: each row (or column) of tiles is shifted by the drop more than
// the one before, counted from the sheet's first tile, and a copy pushed out
// of its cell comes in at the cell's other side, as the printed pixels do.
struct TDropCase {
    const char* name;
    int kind, drop, firstRow, firstColumn;
    std::vector<QPoint> red, white;  // printer dots of the 2 x 2 cells of 100 x 80
};

void PrintTo(const TDropCase& c, std::ostream* out) { *out << c.name; }

class PrintLayerDrops : public ::testing::TestWithParam<TDropCase> {};

TEST_P(PrintLayerDrops, TheCopiesFollowTheDrop) {
    const TDropCase& c = GetParam();
    TVecDataList objects;
    objects.push_back(Square(5, 10, 10, 0x0000FF));  // printer dots 10..30 across, 20..40 down
    TVecPrintPage page = Page(2, 2);
    page.repeatKind = c.kind;
    page.drop = c.drop;
    page.firstRow = c.firstRow;
    page.firstColumn = c.firstColumn;
    QImage sheet = Sheet();
    {
        QPainter p(&sheet);
        ASSERT_TRUE(DrawLayerToPrinter(p, objects, 1, page));
    }
    for (const QPoint& at : c.red) EXPECT_EQ(sheet.pixel(at) & 0xFFFFFF, 0xFF0000u) << at.x() << ", " << at.y();
    for (const QPoint& at : c.white) EXPECT_EQ(sheet.pixel(at) & 0xFFFFFF, 0xFFFFFFu) << at.x() << ", " << at.y();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintLayerDrops,
    ::testing::Values(
        // The second row moved 20 pixels right; the first stays.
        TDropCase{"RowsAcross", 1, 20, 0, 0, {{20, 30}, {60, 110}, {160, 110}}, {{20, 110}, {120, 110}}},
        // Moved 40 of 50: the square's right part wraps to the cell's left edge.
        TDropCase{"RowsWrapRound", 1, 40, 0, 0, {{95, 110}, {4, 110}}, {{20, 110}, {30, 110}}},
        // A page starting at the sheet's second row: its first row is dropped once, its second twice.
        TDropCase{"LaterPage", 1, 20, 1, 0, {{60, 30}, {95, 110}}, {{20, 30}, {20, 110}}},
        // The second column moved 35 of 40 down: the square wraps to the top.
        TDropCase{"ColumnsDown", 2, 35, 0, 0, {{20, 30}, {120, 18}}, {{120, 35}}}),
    [](const ::testing::TestParamInfo<TDropCase>& info) { return std::string(info.param.name); });

} // namespace
