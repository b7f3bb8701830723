/*
 * Builds small colour table files byte by byte, reads them through the table classes and checks
 * the pages, codes and nearest colours that come out. Damaged, missing and older layouts go
 * through the same path, since a load may fail and still leave the pages read before the fault.
 * The printer guide needs no file: its colours are computed from page, lightness and column. The
 * last cases read the delivered data, which they find through an environment variable, and load
 * the whole set of tables into their global pointers, which must be freed afterwards.
 */
#include "colour/ColorTable.h"
#include "colour/PrinterColor.h"
#include "colour/SearchColor.h"
#include "colour/core/Palette.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using testsupport::TBytes;
using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

// One colour entry as StandardFile writes it; the fields are in file order, with a zero byte added
// between code and red.
struct TStd { std::uint16_t number, code; std::uint8_t r, g, b; };

// Returns a file of a 6-byte head, then 4 bytes for each page and 8 for each entry. The counts are
// taken from the vectors, so a damaged file has to be made by cutting the result.
QByteArray StandardFile(const std::vector<std::pair<std::uint16_t, std::vector<TStd>>>& pages) {
    TBytes f;
    f.ascii("CL").u16(100).u16(std::uint16_t(pages.size()));
    for (const auto& [number, entries] : pages) {
        f.u16(number).u16(std::uint16_t(entries.size()));
        for (const auto& e : entries)
            f.u16(e.number).u16(e.code).u8(0).u8(e.r).u8(e.g).u8(e.b);
    }
    return f.data;
}

} // namespace

// Test answers 2 for an exact match, 1 when the candidate becomes the best so far and 0 when the
// old best stays. The distance is the sum of the three channel differences; on equal sums the
// smaller largest difference wins. The object remembers its best, so the order of the calls
// matters.
TEST(SearchColor, TieBreaks) {
    TSearchColor a(100, 100, 100);
    EXPECT_EQ(a.Test(0, 0, 0), 1);
    EXPECT_EQ(a.Test(101, 101, 100), 1);
    EXPECT_EQ(a.Test(102, 100, 100), 0);  // same sum, larger single distance
    EXPECT_EQ(a.Test(100, 101, 101), 0);  // same sum and largest: first stays
    EXPECT_EQ(a.Test(100, 100, 100), 2);

    TSearchColor b(100, 100, 100);
    EXPECT_EQ(b.Test(102, 100, 100), 1);
    // Both candidates have the sum 2, but the largest difference falls from 2 to 1, so the later
    // one wins.
    EXPECT_EQ(b.Test(101, 101, 100), 1);
    // The best so far is sum 2, largest 1: a candidate one nearer wins, an equal one does not.
    TSearchColor nearer = b, equal = b;
    EXPECT_EQ(nearer.Test(101, 100, 100), 1);
    EXPECT_EQ(equal.Test(100, 101, 101), 0);
}

TEST(ColorTable, StandardReadAndLookups) {
    TScratchDir dir;
    const QString path = dir.file("Standard.svc");
    // Entry 259 is 256 + 3, so its low byte is the same as the number of the entry after it, and a
    // search for 3 on page 10 stops at 259 first. Page number 20 occurs twice, with entry 3 only
    // on the second of the two.
    WriteAll(path, StandardFile({
        {10, {{1, 5, 10, 10, 10}, {259, 12345, 200, 0, 0}, {3, 12, 0, 0, 200}}},
        {20, {{1, 7, 50, 50, 50}, {2, 8, 51, 50, 50}}},
        {20, {{3, 9, 1, 2, 3}}},
    }));
    TStandardColor t(path);
    ASSERT_EQ(t.PageCount(), 3);
    std::uint16_t pageNumber = 0;
    const auto* e = t.GetPageColor(0, 1, pageNumber);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(pageNumber, 10);
    EXPECT_EQ(t.GetCodeText(*e), "12345");
    // The page holds positions 0 to 2; one past the end gives null, not the next page's first
    // entry.
    EXPECT_EQ(t.GetPageColor(0, 3, pageNumber), nullptr);
    // Codes are padded with zeros to four digits, while a longer one such as 12345 is shown whole.
    EXPECT_EQ(t.GetCodeText(*t.GetPageColor(0, 0, pageNumber)), "0005");

    // Entry number compared on its low 8 bits; pages with the same number all searched.
    EXPECT_EQ(t.GetColorName(10, 3), "12345");
    EXPECT_EQ(t.GetColorName(20, 3), "0009");
    EXPECT_EQ(t.GetColorName(30, 1), "");

    int page = 0, pos = 0;
    EXPECT_TRUE(t.FindCode("0012", page, pos));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(pos, 2);
    // The search needs the code as it is displayed, padding included. A miss also sets the page to
    // -1, so the position found before is not left standing.
    EXPECT_FALSE(t.FindCode("12", page, pos));
    EXPECT_EQ(page, -1);

    // An entry's colour as a bitmap's three bytes, blue first.
    const TRGBTriple rgb = t.GetColorRGB(0, 2);
    EXPECT_EQ(rgb.rgbtBlue, 200);
    EXPECT_EQ(rgb.rgbtGreen, 0);
    EXPECT_EQ(rgb.rgbtRed, 0);
    const TRGBTriple none = t.GetColorRGB(0, 3);   // past the page: black
    EXPECT_EQ(none.rgbtBlue + none.rgbtGreen + none.rgbtRed, 0);
    // 15 lies between the page numbers 10 and 20 and gives index 1, the first page numbered 20. 99
    // is above every number in the file and gives index 0.
    EXPECT_EQ(t.FindPage(15), 1);
    EXPECT_EQ(t.FindPage(99), 0);

    ASSERT_TRUE(t.FindColor(50, 50, 50, page, pos));
    EXPECT_EQ(page, 1);
    EXPECT_EQ(pos, 0);
    // No entry is exactly (190, 0, 0); the nearest is (200, 0, 0), at distance 10.
    ASSERT_TRUE(t.FindColor(190, 0, 0, page, pos));
    EXPECT_EQ(pos, 1);
    const TStandardColorEntry* entry = t.GetPageColor(0, 1, pageNumber);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Red, 200);
    EXPECT_EQ(entry->Blue, 0);
}

// Failed loads must leave a table that can still be asked: it has no pages, or only those read
// whole, and searches in an empty one just fail.
TEST(ColorTable, MissingUnsignedShortAndUnopenable) {
    TScratchDir dir;
    TStandardColor missing(dir.file("none.svc"));
    EXPECT_EQ(missing.PageCount(), 0);
    int page = 0, pos = 0;
    EXPECT_FALSE(missing.FindColor(1, 2, 3, page, pos));
    EXPECT_EQ(page, -1);

    WriteAll(dir.file("other.svc"), TBytes().ascii("XX").u16(1).u16(1).data);
    TStandardColor other(dir.file("other.svc"));
    EXPECT_EQ(other.PageCount(), 0);

    // Short: the second page claims more entries than the file holds.
    QByteArray bytes = StandardFile({{1, {{1, 1, 1, 1, 1}}}, {2, {{1, 2, 2, 2, 2}, {2, 3, 3, 3, 3}}}});
    // The whole file has 6 + 12 + 20 = 38 bytes, and the cut takes the last entry's colour. The
    // second page is then dropped altogether, although its first entry is complete, and the first
    // page stays.
    WriteAll(dir.file("short.svc"), bytes.left(bytes.size() - 3));
    TStandardColor shortTable(dir.file("short.svc"));
    EXPECT_EQ(shortTable.PageCount(), 1);
    EXPECT_FALSE(shortTable.LoadFromFile());

    // A huge page count in a tiny file stops at once.
    WriteAll(dir.file("huge.svc"), TBytes().ascii("CL").u16(1).u16(65535).u16(1).u16(65535).data);
    // The file is 10 bytes long but claims 65535 pages with 65535 entries on the first, so the
    // counts cannot be relied on for the amount of data.
    TStandardColor huge(dir.file("huge.svc"));
    EXPECT_EQ(huge.PageCount(), 0);

    const QString folder = dir.file("folder.svc");
    QDir().mkpath(folder);
    // A path that cannot be opened as a file fails to load and holds no page.
    TStandardColor unopenable(folder);
    EXPECT_EQ(unopenable.PageCount(), 0);
    EXPECT_FALSE(unopenable.LoadFromFile());
}

// A textile entry has two code numbers where a standard one has one. They are joined by a hyphen
// and only the second is padded to four digits, so 11 and 601 give "11-0601", and "19-052" finds
// nothing.
TEST(ColorTable, TextileCodes) {
    TScratchDir dir;
    TBytes f;
    f.ascii("CL").u16(1).u16(1).u16(5).u16(2);
    f.u16(1).u16(11).u16(601).u8(0).bytes({1, 2, 3});
    f.u16(2).u16(19).u16(52).u8(0).bytes({4, 5, 6});
    WriteAll(dir.file("Textile.svc"), f.data);
    TTextileColor t(dir.file("Textile.svc"));
    std::uint16_t pn = 0;
    EXPECT_EQ(t.GetCodeText(*t.GetPageColor(0, 0, pn)), "11-0601");
    int page = 0, pos = 0;
    EXPECT_TRUE(t.FindCode("19-0052", page, pos));
    EXPECT_EQ(pos, 1);
    EXPECT_FALSE(t.FindCode("19-052", page, pos));
}

// The same two entries are written in four layouts, which differ in the head, the bytes after each
// colour and the range of the colour values. The reader has to tell them apart by the signature
// and the number after it.
TEST(ColorTable, PantoneGenerations) {
    TScratchDir dir;
    struct Case { bool signature; std::uint16_t version; int filler; bool sixBit; };
    const Case cases[] = {{true, 300, 0, false}, {true, 200, 20, true}, {true, 250, 12, true}, {false, 0, 0, true}};
    for (const auto& c : cases) {
        TBytes f;
        if (c.signature)
            f.ascii("CL").u16(c.version);
        else
            f.u32(0);
        // The head takes four bytes with or without a signature, so the page count starts at the
        // same offset in all layouts.
        f.u16(1).u16(7).u16(2);
        // entry 1 with a name, entry 2 with a number
        f.u16(1).u16(0x8009);
        // Without a signature, 12 more bytes lie between the code and the colour.
        if (!c.signature)
            f.fill(0, 12);
        f.u8(0).bytes({63, 32, 1});
        // The filler is not zero, so a reader that skips too few bytes would show it in the name
        // or in the next entry.
        f.fill(0xEE, c.filler);
        f.ascii("Warm Gr\xe9y");
        f.u16(2).u16(42);
        if (!c.signature)
            f.fill(0, 12);
        f.u8(0).bytes({10, 20, 30});
        f.fill(0xEE, c.filler);
        WriteAll(dir.file("Thousand.ptc"), f.data);
        TPantone1000 t(dir.file("Thousand.ptc"));
        ASSERT_EQ(t.PageCount(), 1) << c.version;
        ASSERT_EQ(t.Pages[0].Colors.size(), 2u);
        const auto& e = t.Pages[0].Colors[0];
        // In 0x8009 the high bit says that a name follows and the rest is its length, 9
        // characters. The name is stored in Latin-1, where the byte E9 is the accented e.
        EXPECT_EQ(t.GetCodeText(e), QString("Warm Gr\u00e9y"));
        // Six-bit values are stretched to the full range: 63 becomes 255, 32 becomes 130 and 1
        // becomes 4. Multiplying by four alone would leave 63 at 252.
        EXPECT_EQ(e.Red, c.sixBit ? 255 : 63);
        EXPECT_EQ(e.Green, c.sixBit ? 130 : 32);
        EXPECT_EQ(e.Blue, c.sixBit ? 4 : 1);
        EXPECT_EQ(t.GetCodeText(t.Pages[0].Colors[1]), "0042");
        int page = 0, pos = 0;
        // Names are found regardless of case, the accented letter included in the text.
        EXPECT_TRUE(t.FindCode("warm gr\u00e9y", page, pos));
        EXPECT_EQ(t.GetColorName(7, 2), "0042");
    }

    for (const Case& c : {Case{true, 300, 0, false}, Case{true, 200, 20, true}, Case{false, 0, 0, true}}) {
        TBytes f;
        if (c.signature)
            f.ascii("CL").u16(c.version);
        else
            f.u32(0);
        f.u16(1).u16(1005).u16(1).u16(4).u16(19).u16(52);
        // The textile layout without a signature has 8 extra bytes here, not the 12 of the table
        // above.
        if (!c.signature)
            f.fill(0, 8);
        f.u8(0).bytes({63, 0, 0});
        f.fill(0, c.filler);
        WriteAll(dir.file("Textile.ptc"), f.data);
        TPantoneTextile t(dir.file("Textile.ptc"));
        ASSERT_EQ(t.PageCount(), 1);
        EXPECT_EQ(t.GetColorName(1005, 4), "19-0052");
        EXPECT_EQ(t.Pages[0].Colors[0].Red, c.sixBit ? 255 : 63);
    }
}

// SetCode takes page, lightness and column, all counted from 0. Pages 0 to 35 and 37 to 72 have 15
// columns, page 36 between them has 7; the numbers run on through all pages from 1.
TEST(PrinterColor, CodesAndNumbers) {
    TPrinterColor p;
    p.SetCode(0, 0, 0);
    EXPECT_EQ(p.Hue, 0.0);
    EXPECT_EQ(p.Saturation, 1.0);
    EXPECT_EQ(p.Lightness, 0.0);
    p.SetCode(0, 35, 0);
    EXPECT_DOUBLE_EQ(p.Lightness, 1.0);
    // Column 0 of page 36 is a grey: its saturation is 0 and its hue is 999, outside the 360
    // degrees. Column 3 of the same page has a real hue again.
    p.SetCode(36, 17, 0);
    EXPECT_EQ(p.Hue, 999.0);
    EXPECT_EQ(p.Saturation, 0.0);
    EXPECT_DOUBLE_EQ(p.Lightness, 17 * 0.85 / 35 + 0.025);
    p.SetCode(36, 0, 3);
    EXPECT_EQ(p.Hue, 120.0);
    EXPECT_EQ(p.Saturation, 0.05);
    p.SetCode(37, 11, 14);
    // A page of 15 columns covers a part of the circle: 36 pages of 15 make 540 steps, and step 14
    // is about 9.33 degrees.
    EXPECT_NEAR(p.Hue, 14.0 * 360 / 540, 1e-12);
    EXPECT_NEAR(p.Saturation, 0.15, 1e-12);
    EXPECT_DOUBLE_EQ(p.Lightness, 0.975);

    struct N { int page, light, column, number; };
    // Page 1, column 2 is 15 + 2 + 1 = 18. Page 36 starts at 541 and page 37 at 548, so page 72,
    // column 14 is 548 + 35 * 15 + 14 = 1087.
    for (const N& n : {N{1, 0, 2, 18}, N{36, 0, 6, 547}, N{37, 0, 0, 548}, N{72, 0, 14, 1087}}) {
        p.SetCode(std::uint16_t(n.page), std::uint16_t(n.light), std::uint16_t(n.column));
        EXPECT_EQ(p.GetNumber(), n.number);
    }

    // The number is split back into page and column: 17 / 15 gives page 1, remainder 2. The text
    // counts from 1 and reads page-column:lightness, here with lightness 4 shown as 5.
    EXPECT_EQ(TPrinterColor::GetCodeText(18, 4), "2-3:5");
    EXPECT_EQ(TPrinterColor::GetCodeText(547, 35), "37-7:36");
    EXPECT_EQ(TPrinterColor::GetCodeText(548, 0), "38-1:1");
    EXPECT_EQ(TPrinterColor::GetCodeText(541, 0), "37-1:1");

    int page = 0, light = 0, column = 0;
    // FindCode wants two digits in each part, unlike the text GetCodeText returns, and its results
    // count from 1. They must be reduced by 1 before they go into SetCode.
    ASSERT_TRUE(TPrinterColor::FindCode("02-03:05", page, light, column));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(light, 5);
    EXPECT_EQ(column, 3);
    // In turn: column above 7 on page 37, lightness above 12 from page 38 on, missing padding,
    // page above 73, page 0, a letter for a digit, and no text.
    for (const char* bad : {"37-08:01", "38-01:13", "2-3:5", "74-01:01", "00-01:01", "05-12:0x", ""})
        EXPECT_FALSE(TPrinterColor::FindCode(bad, page, light, column)) << bad;
    EXPECT_TRUE(TPrinterColor::FindCode("37-07:36", page, light, column));
    EXPECT_TRUE(TPrinterColor::FindCode("73-15:12", page, light, column));
}

TEST(PrinterColor, FindColor) {
    TPrinterColor p;
    int page = -2, light = -2, column = -2;
    // White occurs at full lightness under many hues, and the first place wins. Unlike FindCode,
    // FindColor counts from 0, so its results can go straight into SetCode.
    ASSERT_TRUE(p.FindColor(255, 255, 255, page, light, column));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(light, 35);
    EXPECT_EQ(column, 0);

    // A colour taken from the guide is found at its first exact position.
    p.SetCode(12, 20, 4);
    std::uint8_t r, g, b;
    p.GetRGB(r, g, b);
    // Rounding to bytes can give several places the same colour, so the colours are compared, not
    // the positions.
    ASSERT_TRUE(p.FindColor(r, g, b, page, light, column));
    TPrinterColor q;
    q.SetCode(std::uint16_t(page), std::uint16_t(light), std::uint16_t(column));
    std::uint8_t r2, g2, b2;
    q.GetRGB(r2, g2, b2);
    EXPECT_EQ(r2, r);
    EXPECT_EQ(g2, g);
    EXPECT_EQ(b2, b);
}

// The tables and the default palette delivered in data/Color read whole.
TEST(ColorTable, ShippedData) {
    const QString folder = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/data/Color";
    TStandardColor standard(folder + "/Standard.svc");
    TTextileColor textile(folder + "/Textile.svc");
    ASSERT_GT(standard.PageCount(), 0);
    ASSERT_GT(textile.PageCount(), 0);
    // A table can have pages although its file is cut short; only a true result shows that it was
    // read to the end.
    EXPECT_TRUE(standard.LoadFromFile());
    EXPECT_TRUE(textile.LoadFromFile());
    // Every code names exactly its own entry.
    for (int p = 0; p < textile.PageCount(); ++p) {
        for (int i = 0; i < int(textile.Pages[std::size_t(p)].Colors.size()); ++i) {
            int fp = -1, fi = -1;
            // A code that occurred twice would give the first entry's position and fail the
            // comparison for the second.
            ASSERT_TRUE(textile.FindCode(textile.GetCodeText(textile.Pages[std::size_t(p)].Colors[std::size_t(i)]), fp, fi));
            EXPECT_EQ(fp, p);
            EXPECT_EQ(fi, i);
        }
    }
    int fp = -1, fi = -1;
    ASSERT_TRUE(standard.FindCode("0001", fp, fi));
    EXPECT_EQ(fp, 0);

    TPalette palette;
    ASSERT_TRUE(palette.LoadFromFile(folder + "/Textile.fcr"));
    EXPECT_EQ(palette.GetColor(0), 0u);
    EXPECT_EQ(palette.GetColor(1), 0xFFFFFFu);
    EXPECT_EQ(palette.GetUseColor(), 251);
    EXPECT_GT(palette.GetColorCount(), palette.GetUseColor());
}

TEST(ColorTable, ADamagedTableIsNamedOnceAndTheOthersStillLoad) {
    TScratchDir dir;
    const QByteArray good = StandardFile({{1, {{1, 1, 1, 1, 1}}}, {2, {{1, 2, 2, 2, 2}, {2, 3, 3, 3, 3}}}});
    WriteAll(platform::JoinPath(dir.path(), QString::fromLatin1(StandardColorFileName)), good.left(good.size() - 3));
    QString error;
    // A damaged table does not make the whole call fail: the result stays true, the error text
    // names the file and the pages read whole remain usable.
    EXPECT_TRUE(CreateColorTables(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Standard.svc"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("damaged"))) << error.toStdString();
    ASSERT_NE(StandardColorTable, nullptr);
    EXPECT_EQ(StandardColorTable->PageCount(), 1);
    // No file was written for this table, yet its object exists, so it can be used without a null
    // check after the call.
    EXPECT_NE(PantoneTextileTable, nullptr);
    // Sound tables say nothing.
    WriteAll(platform::JoinPath(dir.path(), QString::fromLatin1(StandardColorFileName)), good);
    EXPECT_TRUE(CreateColorTables(dir.path(), &error));
    // The text still held the first call's message, so the call must clear it. The other tables'
    // files are absent here, and that is not reported.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The tables are global and would otherwise stay loaded for the tests that run later in the
    // same process.
    FreeColorTables();
}
