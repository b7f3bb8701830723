/*
 * Paints colour books and user libraries onto sheets and looks at single pixels to see that each
 * colour lies where the layout puts it. Book sheets are painted from an open file whose head has
 * been read, user sheets from a list in memory. Both stack their sheets in one tall image with the
 * first at the bottom, so the tests work out chip centres from the lowest sheet upward. Sheet
 * counts and picture file names are checked on their own, without painting.
 */
#include "colour/core/LibrarySheets.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TScratchDir;

namespace {

// Colour i of a run: a distinct colour for each i below 4096.
TColorData RunColour(int i) {
    // Red and green count in steps of 16 and blue moves on after each 256 colours. Colour 299 is
    // 176, 32, 45. Red stops at 240, so no colour of the run can be mistaken for white paper.
    TColorData c;
    c.SetUserColor(0, 0, 0, std::uint8_t(16 * (i % 16)), std::uint8_t(16 * ((i / 16) % 16)), std::uint8_t(i / 256 * 40 + 5),
                   std::nullopt, QStringLiteral("C%1").arg(i));
    return c;
}

TColorList ColourRun(int count) {
    TColorList list;
    for (int i = 0; i < count; ++i)
        list.push_back(RunColour(i));
    return list;
}

// The comparison is exact, so the point must lie inside the chip, clear of borders and text; the
// tests use chip centres.
bool Shows(const QImage& image, QPoint at, const TColorData& c) {
    return image.pixelColor(at) == QColor(c.Red, c.Green, c.Blue);
}

constexpr int kW = 1250, kH = 1700;

} // namespace

TEST(LibrarySheets, SheetCountsFollowTheStartPageAndTheLayout) {
    // start counts book pages of seven colours from 1, while pages limits the number of sheets.
    struct Case { int count, size, start, pages, sheets; };
    const Case cases[] = {
        {300, 0, 1, 5, 3},     // 140 + 140 + 20
        {300, 0, 1, 2, 2},     // the page count limits
        {300, 1, 1, 99, 9},    // 35 a sheet
        {300, 0, 21, 5, 2},    // from colour 140: 140 + 20
        {300, 0, 41, 5, 1},    // from colour 280
        {300, 0, 43, 5, 1},    // page 43 holds colours 294 to 299
        {300, 0, 44, 5, 0},    // past the end
        {300, 0, 0, 5, 0},     // no page 0
        {300, 0, 1, 0, 0},     // nothing asked for
        {0, 0, 1, 1, 0},       // no colours
    };
    for (const Case& c : cases) {
        TBookHead head;
        head.Count = c.count;
        TBookSheetRequest request;
        request.SizeIndex = c.size;
        request.StartPage = c.start;
        request.PageCount = c.pages;
        // The first colour is (start - 1) * 7: start 21 gives 140, which leaves 160 colours or two
        // sheets of 140. Start 44 gives 301, past the 300 there are.
        EXPECT_EQ(BookSheetCount(head, request), c.sheets) << c.count << " " << c.start << " " << c.pages;
    }
    EXPECT_EQ(UserSheetCount(101, 1), 2);
    EXPECT_EQ(UserSheetCount(101, 2), 3);
    EXPECT_EQ(UserSheetCount(101, 0), 1);
    // An empty user library still gets one sheet, where an empty book gets none.
    EXPECT_EQ(UserSheetCount(0, 0), 1);
}

// A book of 300 colours on "Small" sheets: the first sheet lies lowest, book
// pages run down each sheet column, the last sheet holds the last 20 colours
// and nothing after them.
TEST(LibrarySheets, BookSheetsPlaceEachColourOnItsPage) {
    TScratchDir dir;
    const QString path = dir.file("book.pcl");
    TColorList colours = ColourRun(300);
    ASSERT_EQ(WriteUserColorLibrary(path, colours), 0u);
    platform::TFile file(path, platform::TFileMode::Read);
    TBookHead head;
    // Painting goes on from the place where reading the head left the file.
    ASSERT_TRUE(ReadBookHead(file, head));
    TBookSheetRequest request;
    request.StartPage = 1;
    request.PageCount = 5;
    request.Sheet = QSize(kW, kH);
    request.TagIds = {0};
    request.BookName = QStringLiteral("Test");
    const QImage image = PaintBookSheets(file, head, request);
    ASSERT_EQ(image.size(), QSize(kW, 3 * kH));

    // The layout's own arithmetic: 10 x 14 chips, book pages of 7 stacked twice.
    const int L = int(1.5 * ((7 * image.logicalDpiY()) / 72));
    // Margins, gaps and text lines come off first and the chips share the rest. With L at 13 a
    // chip is 111 wide and 99 high.
    const int CW = (kW - 48 - 9 * 10) / 10, CH = (kH - 100 - (14 + 2) * L) / 14;
    const int SX = CW + 10, SY = CH + L;
    // j is the book page on the sheet and k the place on that page. The first ten pages fill the
    // upper half and the next ten the lower, so page 10, place 3 is column 0, row 10. Each half
    // has one text line above it, hence (b + 1) * L.
    auto centre = [&](int sheet, int j, int k) {
        const int top = (2 - sheet) * kH, c = j % 10, b = j / 10, r = b * 7 + k;
        return QPoint(SX * c + 24 + CW / 2, top + 50 + SY * r + (b + 1) * L + CH / 2);
    };
    EXPECT_TRUE(Shows(image, centre(0, 0, 0), colours[0]));
    EXPECT_TRUE(Shows(image, centre(0, 0, 6), colours[6]));
    EXPECT_TRUE(Shows(image, centre(0, 1, 0), colours[7]));
    EXPECT_TRUE(Shows(image, centre(0, 10, 3), colours[73]));   // the second book page of the first column
    EXPECT_TRUE(Shows(image, centre(1, 0, 0), colours[140]));
    // The third sheet starts at colour 280; page 2, place 5 adds 19 and reaches the last one, 299.
    EXPECT_TRUE(Shows(image, centre(2, 2, 5), colours[299]));
    EXPECT_EQ(image.pixelColor(centre(2, 2, 6)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(centre(2, 3, 0)), QColor(Qt::white));

    // From page 3 on, one sheet: colour 14 comes first.
    platform::TFile again(path, platform::TFileMode::Read);
    // The file is opened anew because the first painting has already read through its records.
    ASSERT_TRUE(ReadBookHead(again, head));
    request.StartPage = 3;
    request.PageCount = 1;
    const QImage from3 = PaintBookSheets(again, head, request);
    ASSERT_EQ(from3.height(), kH);
    const int top = 0;
    EXPECT_EQ(from3.pixelColor(24 + CW / 2, top + 50 + L + CH / 2), QColor(colours[14].Red, colours[14].Green, colours[14].Blue));
}

TEST(LibrarySheets, BookSheetsRefuseWhatTheyCannotLayOut) {
    TScratchDir dir;
    const QString path = dir.file("book.pcl");
    TColorList colours = ColourRun(10);
    ASSERT_EQ(WriteUserColorLibrary(path, colours), 0u);
    TBookSheetRequest request;
    // The margins take 100 of the 200 pixels in height, and 16 text lines need more than what is
    // left, so no height remains for the chips.
    request.Sheet = QSize(200, 200);   // too small for 14 rows of chips
    platform::TFile file(path, platform::TFileMode::Read);
    TBookHead head;
    ASSERT_TRUE(ReadBookHead(file, head));
    EXPECT_TRUE(PaintBookSheets(file, head, request).isNull());
    // A book whose records end early.
    head.Count = 20;
    request.Sheet = QSize(kW, kH);
    platform::TFile cut(path, platform::TFileMode::Read);
    TBookHead ignored;
    // Read only to move the file past its head; the changed head is the one passed on.
    ASSERT_TRUE(ReadBookHead(cut, ignored));
    EXPECT_TRUE(PaintBookSheets(cut, head, request).isNull());
}

TEST(LibrarySheets, UserSheetsHoldTheirChipsRowByRow) {
    const TColorList colours = ColourRun(101);
    for (int layoutIndex : {1, 2}) {
        const QImage image = PaintUserLibrarySheets(colours, layoutIndex, QSize(kW, kH), QStringLiteral("/x/a.ucl"));
        const TUserSheetLayout l = UserSheetLayout(layoutIndex);
        const int n = UserSheetCount(101, layoutIndex);
        ASSERT_EQ(image.height(), n * kH);
        auto centre = [&](int index) {
            // k counts sheets from 1 and the first lies lowest, so sheet k starts (n - k) sheet
            // heights from the top.
            const int k = index / l.PerSheet() + 1, place = index % l.PerSheet();
            const int c = place % l.Columns, r = place / l.Columns, top = (n - k) * kH;
            return QPoint(c * l.ColumnPitch + (l.ChipLeft + l.ChipRight) / 2,
                          top + (l.ChipTop + l.ChipBottom) / 2 + r * l.RowPitch);
        };
        // The first two chips, the start of the second row, both sides of the step to the second
        // sheet, and the last colour.
        for (int i : {0, 1, l.Columns, l.PerSheet() - 1, l.PerSheet(), 100})
            EXPECT_TRUE(Shows(image, centre(i), colours[std::size_t(i)])) << layoutIndex << " " << i;
    }
    // No colours: one sheet, title and footer only.
    const QImage empty = PaintUserLibrarySheets({}, 0, QSize(kW, kH), QStringLiteral("/x/a.ucl"));
    ASSERT_EQ(empty.height(), kH);
    EXPECT_EQ(empty.pixelColor(74, 107), QColor(Qt::white));
    EXPECT_TRUE(PaintUserLibrarySheets(colours, 0, QSize(0, kH), QString()).isNull());
}

TEST(LibrarySheets, PicturePathsTakeTheFiltersExtensionOnce) {
    struct Case { const char* typed; int filter; const char* path; };
    const Case cases[] = {
        {"/t/sheet", 1, "/t/sheet.bmp"}, {"/t/sheet", 2, "/t/sheet.jpg"}, {"/t/sheet.JPG", 2, "/t/sheet.JPG"},
        {"/t/sheet.png", 2, "/t/sheet.png.jpg"}, {"/t/sheet", 9, "/t/sheet.tif"}, {"/t/sheet", 0, "/t/sheet"},
        {"/t/sheet", 10, "/t/sheet"},
    };
    // Filters count from 1, so 0 and 10 lie outside the list and leave the path alone. An
    // extension of the chosen type is accepted in either case, while another type's stays as part
    // of the name.
    for (const Case& c : cases)
        EXPECT_EQ(SheetPicturePath(QString::fromLatin1(c.typed), c.filter), QString::fromLatin1(c.path)) << c.typed;
    EXPECT_EQ(SheetPictureFormat(5).Format, 75);
    EXPECT_EQ(SheetPictureFormat(2).Quality, 2);
}
