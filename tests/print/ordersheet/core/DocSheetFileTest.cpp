// The order-sheet file: what a new sheet writes, every kind written and read
// back field for field, older versions read, hostile files refused.
#include "SheetFixtures.h"

#include "print/ordersheet/core/DocCounters.h"
#include "print/ordersheet/core/DocStream.h"

#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using sheetfixture::TBytes;

namespace {

// The cast is unchecked, so T must match the kind stored at that index. An index past the end
// throws from at() instead of reading outside the list.
template <class T> T& At(TSvDocSheet& sheet, std::size_t index) { return static_cast<T&>(*sheet.Elements.at(index)); }

TEST(DocSheetFile, NewSheetIsThirtyEightBytes) {
    TSvDocSheet sheet;
    // Version 7, no elements, resolution 160, then the page rectangle, two bytes and two numbers:
    // 4 + 4 + 4 + 16 + 1 + 1 + 4 + 4 = 38. Other tests below count on this size to find the first
    // element.
    const QByteArray expected = TBytes().i32(7).i32(0).i32(160).rect(0, 0, 1216, 1728).u8(0).u8(0).i32(0).i32(-1).data;
    EXPECT_EQ(sheet.FileBytes(), expected);
    EXPECT_EQ(expected.size(), 38);
}

TEST(DocSheetFile, EveryKindReadsBackFieldForField) {
    auto sheet = sheetfixture::EveryKindSheet();
    const QByteArray first = sheet->FileBytes();
    TSvDocSheet read;
    ASSERT_TRUE(read.LoadFromBytes(first));
    ASSERT_EQ(read.Elements.size(), 18u);
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_EQ(read.Elements[i]->Kind, sheet->Elements[i]->Kind) << i;
    // The writer writes every field, so equal bytes mean every field came back.
    EXPECT_EQ(read.FileBytes(), first);

    // Equal bytes would not show two fields swapped alike in reader and writer, so values are also
    // checked under their own names.
    EXPECT_EQ(read.Title, "Spring order");
    EXPECT_EQ(read.Resolution, 200);
    EXPECT_EQ(read.ItemCount, 4);
    EXPECT_EQ(read.SheetFlag, 7);
    EXPECT_EQ(At<TSvDocLine>(read, 0).BorderColor, 0x445566);
    EXPECT_EQ(At<TSvDocLine>(read, 0).LineType, 2);
    EXPECT_EQ(At<TSvDocColorChip>(read, 2).ChipName, "Red");
    ASSERT_TRUE(At<TSvDocSignature>(read, 3).Pad);
    EXPECT_EQ(At<TSvDocSignature>(read, 3).Pad->Handle.Width, 91);  // inset 5: 100 - 9
    auto& number = At<TSvDocNumber>(read, 4);
    // A font stored with the element must come back as the element's own, not as one shared from
    // elsewhere.
    ASSERT_TRUE(number.OwnsFont());
    EXPECT_EQ(number.GetFont()->Name, "DejaVu Serif");
    EXPECT_FALSE(number.DecimalMode);
    EXPECT_TRUE(number.NoPrint);
    EXPECT_EQ(At<TSvDocFormula>(read, 5).Expression, "F1+F2");
    EXPECT_TRUE(At<TSvDocFormula>(read, 5).KeepExpression);
    EXPECT_EQ(At<TSvDocDate>(read, 6).ValueText, "2026-12-27");
    EXPECT_EQ(At<TSvDocEdit>(read, 8).Texts[3], "ZH");
    EXPECT_TRUE(At<TSvDocMemo>(read, 9).OwnsValueFont());
    EXPECT_EQ(At<TSvDocMemo>(read, 9).GetFont()->Charset, 1);
    auto& image = At<TSvDocImage>(read, 10);
    ASSERT_TRUE(image.Picture);
    EXPECT_EQ(image.Picture->Handle.BitsPerPixel, 8);
    EXPECT_EQ(image.TextAlign, 7);
    auto& input = At<TSvDocInput>(read, 11);
    ASSERT_TRUE(input.Field);
    EXPECT_EQ(input.Field->Kind, dkNumber);
    // The parent has to be the input that was just read, because a field's place is worked out
    // from its parent's rectangle.
    EXPECT_EQ(input.Field->Parent, &input);
    auto& chart = At<TSvDocChart>(read, 12);
    // The edges are uneven on purpose of the check: dividing 400 by four would give 100 for the
    // first one, so 90 shows that edges are read and not worked out again. Four columns with 12
    // cells make three rows.
    EXPECT_EQ(chart.ColumnEdges, (std::vector<std::int32_t>{0, 90, 200, 300, 400}));
    EXPECT_EQ(chart.Cells.size(), 12u);
    EXPECT_EQ(At<TSvDocArrow>(read, 13).PointC, QPoint(150, 150));
    EXPECT_EQ(At<TSvDocArrow>(read, 13).Texts[4], "e");
    EXPECT_EQ(At<TSvDocSheafImage>(read, 14).FileName, "pattern.tfc");
    EXPECT_EQ(At<TSvDocSheafLine>(read, 17).PointB, QPoint(300, 1005));
}

TEST(DocSheetFile, PicturesKeepTheirPixels) {
    for (int depth : {8, 24}) {
        auto sheet = std::make_unique<TSvDocSheet>();
        auto image = std::make_unique<TSvDocTextImage>(sheet.get(), TDocRect{0, 0, 50, 50});
        image->Picture = sheetfixture::Picture(13, 7, depth, 40);
        sheet->Append(std::move(image));
        TSvDocSheet read;
        ASSERT_TRUE(read.LoadFromBytes(sheet->FileBytes())) << depth;
        const TSelvanBitmap& a = *At<TSvDocTextImage>(*sheet, 0).Picture;
        const TSelvanBitmap& b = *At<TSvDocTextImage>(read, 0).Picture;
        // Compares the pixel bytes and leaves out what pads a row to a multiple of four: 13 of 16
        // bytes at depth 8, 39 of 40 at depth 24.
        for (int y = 0; y < 7; ++y)
            EXPECT_EQ(std::memcmp(a.PixelRow(y), b.PixelRow(y), std::size_t(13 * depth / 8)), 0) << depth << " " << y;
    }
}

TEST(DocSheetFile, RowsThatDoNotShrinkAreStoredRaw) {
    // A 1 x 1 picture: four bytes of rows, which zlib cannot beat.
    TSvDocSheet sheet;
    auto image = std::make_unique<TSvDocTextImage>(&sheet, TDocRect{0, 0, 5, 5});
    // One pixel of depth 24 takes three bytes, padded to four.
    image->Picture = sheetfixture::Picture(1, 1, 24, 1);
    sheet.Append(std::move(image));
    const QByteArray bytes = sheet.FileBytes();
    // ... element header (18), value (4), depth 24, width 1, height 1, L = 4, the row.
    const QByteArray tail = TBytes().i32(0).u16(24).i32(1).i32(1).i32(4).data;
    EXPECT_EQ(bytes.mid(38 + 18, tail.size()), tail);
    // 38 for the sheet, 18 for the element header, 18 for the value and picture fields and 4 for
    // the row make 78 bytes, so nothing follows the raw row.
    EXPECT_EQ(bytes.size(), 38 + 18 + tail.size() + 4);
}

TEST(DocSheetFile, VersionFourLayoutsRead) {
    TBytes f;
    // Version 4 with five elements. The sheet record has no item count yet, which is why ItemCount
    // reads as -1 below.
    f.sheet(4, 5);
    f.header(9, 0, 0, 100, 20).u8(0).u8(4).text("old text").text("field").i32(2);               // edit, old layout
    f.header(10, 0, 30, 100, 90).u8(0).u8(0).text("Title").text("memo").i32(15);                  // memo without tab order
    f.header(5, 0, 100, 50, 120, 1, 0x0000FF).u8(0).u8(5).i32(7).i32(2).u8(0).u8(1).text("").text("3.5");  // number
    f.header(14, 0, 0, 60, 60).u8(0).u8(4).text("Hem").i32(0xFF).u8(0).rect(0, 0, 50, 50);       // arrow, old layout
    f.header(15, 0, 0, 40, 40).i32(11).i32(12345).u16(0);                                         // sheaf image, old layout
    TSvDocSheet sheet;
    ASSERT_TRUE(sheet.LoadFromBytes(f.data));
    EXPECT_EQ(sheet.ItemCount, -1);
    auto& edit = At<TSvDocEdit>(sheet, 0);
    EXPECT_EQ(edit.Texts[0], "old text");
    EXPECT_EQ(edit.FieldName, "field");
    EXPECT_EQ(edit.EntryIndex, 2);
    // The record holds no entry index, so the element keeps -1. The edit above has one in its old
    // layout and keeps 2.
    EXPECT_EQ(At<TSvDocMemo>(sheet, 1).EntryIndex, -1);
    EXPECT_EQ(At<TSvDocMemo>(sheet, 1).CaptionHeight, 15);
    EXPECT_EQ(At<TSvDocNumber>(sheet, 2).EntryIndex, -1);
    EXPECT_EQ(At<TSvDocNumber>(sheet, 2).BorderColor, 0x0000FF);
    EXPECT_EQ(At<TSvDocArrow>(sheet, 3).Texts[0], "Hem");
    EXPECT_EQ(At<TSvDocArrow>(sheet, 3).PointB, QPoint(50, 50));
    // Of the two numbers in the old record the first is kept as StoredValue.
    EXPECT_EQ(At<TSvDocSheafImage>(sheet, 4).StoredValue, 11);
    // Reading the number with serial 7 raises the counter shared by the program, so that a number
    // made later gets a serial of its own.
    EXPECT_EQ(ordersheet::NumberCounter, 7);
    // Written back as version 7 with every field, and read again the same.
    const QByteArray again = sheet.FileBytes();
    // The writer writes version 7 whatever version was read. The bytes therefore differ from the
    // input, and the second reading is compared with this first writing.
    EXPECT_EQ(again.left(4), TBytes().i32(7).data);
    TSvDocSheet reread;
    ASSERT_TRUE(reread.LoadFromBytes(again));
    EXPECT_EQ(reread.FileBytes(), again);
}

TEST(DocSheetFile, EmptyTextsKeepTheirDefaults) {
    TBytes f;
    // The closing zero is the length of an empty text. Reading it must not wipe the caption that
    // the label's constructor set.
    f.sheet(7, 1).header(8, 0, 0, 10, 10).u8(0).u8(4).i32(0);
    TSvDocSheet sheet;
    ASSERT_TRUE(sheet.LoadFromBytes(f.data));
    EXPECT_EQ(At<TSvDocLabel>(sheet, 0).Caption, "Label");
}

TEST(DocSheetFile, EightBitTextsSurviveByteForByte) {
    TSvDocSheet sheet;
    auto edit = std::make_unique<TSvDocEdit>(&sheet, 4, TDocRect{0, 0, 10, 10}, QByteArray());
    // These bytes are not valid UTF-8, so decoding them as such on the way to the file or back
    // would change them. Texts have to pass as plain bytes.
    const QByteArray text("caf\xe9 \xa9\x80\xff", 8);
    edit->SetText(text);
    sheet.Append(std::move(edit));
    TSvDocSheet read;
    ASSERT_TRUE(read.LoadFromBytes(sheet.FileBytes()));
    EXPECT_EQ(At<TSvDocEdit>(read, 0).Texts[0], text);
}

TEST(DocSheetFile, CountersContinueAfterTheHighestSerial) {
    auto sheet = sheetfixture::EveryKindSheet();
    // The serial is set by hand to a value above the count of numbers in the sheet, so a counter
    // that merely counted elements would not reach 7.
    static_cast<TSvDocNumber&>(*sheet->Elements[4]).Serial = 7;
    const QByteArray bytes = sheet->FileBytes();
    TSvDocSheet read;
    ASSERT_TRUE(read.LoadFromBytes(bytes));
    EXPECT_EQ(ordersheet::NumberCounter, 7);
    TSvDocNumber next(&read, 5, {}, 0, false, {});
    EXPECT_EQ(next.Serial, 8);
    // Clear sets the shared counter back to 0, although the separate number above still holds
    // serial 8.
    read.Clear();
    EXPECT_EQ(ordersheet::NumberCounter, 0);
}

// Each hostile file must be refused and leave the sheet empty.
struct THostile {
    const char* name;
    QByteArray bytes;
};

std::vector<THostile> HostileFiles() {
    std::vector<THostile> cases;
    // Starts a version 7 sheet with one element whose header is in order, so that the cases built
    // on it fail by what comes after the header.
    auto element = [](int kind) { return TBytes().sheet(7, 1).header(kind, 0, 0, 10, 10); };
    // The kinds in use run from 1 to 18, so 0 and 19 are the nearest values outside.
    cases.push_back({"kind 0", element(0).data});
    cases.push_back({"kind 19", element(19).data});
    cases.push_back({"input holding a signature",
                     element(12).u8(0).u8(4).i32(0).u8(0).text("c").i32(0).u8(0).header(4, 0, 0, 5, 5).data.left(-1)});
    {
        // The input's own fields are complete, and the fault is the kind of the field inside it: 8
        // is a label, which takes no value.
        TBytes f = element(12);
        f.u8(0).u8(4).i32(0).u8(0).text("c").i32(0).u8(0).u8(8).rect(0, 0, 5, 5).u8(0).u8(4).i32(0);
        cases.push_back({"input holding a label", f.data});
    }
    // Columns come before rows in the record. A count of zero or less must be refused before it
    // sizes the edges or cells.
    cases.push_back({"chart of 0 columns", element(13).u8(0).u8(4).i32(1).i32(0).i32(1).i32(0).u8(0).data});
    cases.push_back({"chart of -3 rows", element(13).u8(0).u8(4).i32(1).i32(2).i32(-3).i32(0).u8(0).data});
    {
        // A chart of one column and one row, whose single cell is a kind that a chart may not
        // hold.
        TBytes f = element(13);
        f.u8(0).u8(4).i32(1).i32(1).i32(1).i32(0).u8(0).u8(2).rect(0, 0, 5, 5).i32(0).u8(1);
        cases.push_back({"chart cell of kind 2", f.data});
    }
    // 1000 * 1000 cells are announced with no cell bytes behind them, so the counts must be
    // weighed against what the file still holds.
    cases.push_back({"chart of a million cells",
                     element(13).u8(0).u8(4).i32(1).i32(1000).i32(1000).i32(0).u8(0).data});
    // The length is 15 below the int32 maximum, so adding it to a read position above 15 in 32
    // bits would overflow. It has to be compared with the bytes left.
    cases.push_back({"text longer than the file", element(8).u8(0).u8(4).i32(0x7FFFFFF0).data});
    cases.push_back({"element count beyond the bytes", TBytes().sheet(7, 0x7FFFFFFF).data});
    // 65536 * 32768 = 2147483648, one more than an int32 can hold.
    cases.push_back({"picture of 2^31 pixels", element(17).i32(0).u16(24).i32(65536).i32(32768).i32(4).i32(0).data});
    // About 4.6e18 pixels still fit in 64 signed bits, but three bytes for each make about 1.4e19,
    // which does not.
    cases.push_back({"picture whose byte count overflows",
                     element(17).i32(0).u16(24).i32(0x7FFFFFFF).i32(0x7FFFFFFF).i32(4).i32(0).data});
    // The length of 16 is right for 2 * 2 pixels of four bytes, which leaves the depth as the
    // reason to refuse.
    cases.push_back({"picture of depth 32", element(17).i32(0).u16(32).i32(2).i32(2).i32(16).data});
    // The size asks for 4000 * 4000 = 16000000 bytes of rows, and the packed block is three bytes
    // long.
    cases.push_back({"zlib block claiming too much", element(17).i32(0).u16(8).i32(4000).i32(4000)
                         .data + QByteArray(1024, '\0') + TBytes().i32(3).u8(0x78).u8(0x9c).u8(0).data});
    // Twenty bytes end inside the page rectangle, after three numbers and the first two edges.
    cases.push_back({"truncated sheet record", TBytes().sheet(7, 0).data.left(20)});
    // The page's size bounds the form picture made of it.
    cases.push_back({"page of 2e9 by 2e9 units", TBytes().sheetOf(7, 0, 160, 2000000000, 2000000000).data});
    cases.push_back({"page larger than the largest paper", TBytes().sheetOf(7, 0, 160, 20000, 10000).data});
    cases.push_back({"page of no resolution", TBytes().sheetOf(7, 0, 0, 1216, 1728).data});
    cases.push_back({"page of a negative resolution", TBytes().sheetOf(7, 0, -160, 1216, 1728).data});
    cases.push_back({"page of no width", TBytes().sheetOf(7, 0, 160, 0, 1728).data});
    return cases;
}

// Elements whose geometry reaches far outside their page, written as the
// program's writer writes whatever it holds.
std::vector<THostile> FarElements() {
    std::vector<THostile> cases;
    // The maker is a plain function pointer, so the lambdas passed below cannot capture, and they
    // name the base pointer as their return type to match it. The sheet lives for one call, and
    // its bytes are taken before it goes.
    const auto one = [&](const char* name, std::unique_ptr<TSvDocElement> (*make)(TSvDocSheet*)) {
        TSvDocSheet sheet;
        sheet.Append(make(&sheet));
        cases.push_back({name, sheet.FileBytes()});
    };
    one("label box at the int32 ends", [](TSvDocSheet* s) -> std::unique_ptr<TSvDocElement> {
        return std::make_unique<TSvDocLabel>(s, 4, TDocRect{INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX}, "x");
    });
    one("box far right of the page", [](TSvDocSheet* s) -> std::unique_ptr<TSvDocElement> {
        // The box is just 10 units wide, so its place is refused here and not its size.
        return std::make_unique<TSvDocBox>(s, 0, TDocRect{100000, 10, 100010, 20}, 1);
    });
    one("arrow pointing at the int32 end", [](TSvDocSheet* s) -> std::unique_ptr<TSvDocElement> {
        // The arrow's rectangle lies within the page. Its second point alone reaches out, so
        // checking Rect is not enough.
        return std::make_unique<TSvDocArrow>(s, 1, TDocRect{10, 10, 50, 50}, QPoint(10, 10), QPoint(INT32_MAX, 50),
                                             QPoint(), 4, "a", 0);
    });
    one("sheaf line ending far below", [](TSvDocSheet* s) -> std::unique_ptr<TSvDocElement> {
        return std::make_unique<TSvDocSheafLine>(s, 0, TDocRect{10, 10, 50, 50}, QPoint(10, 10), QPoint(20, -900000000), 0);
    });
    one("input field at the int32 ends inside its input", [](TSvDocSheet* s) -> std::unique_ptr<TSvDocElement> {
        auto input = std::make_unique<TSvDocInput>(s, 3, TDocRect{100, 600, 400, 630}, 0, 1, "c", 12, 2);
        // The field looks valid in its own coordinates, but 100 + 2147483597 = 2147483697 is past
        // the int32 maximum of 2147483647. The parent's offset must be added in a wider type.
        input->Field = std::make_unique<TSvDocNumber>(input.get(), 5, TDocRect{0, 0, INT32_MAX - 50, 30}, 0, false, "n");
        return input;
    });
    one("chart edge past its page", [](TSvDocSheet* s) -> std::unique_ptr<TSvDocElement> {
        auto chart = std::make_unique<TSvDocChart>(s, 4, TDocRect{100, 700, 500, 800}, 3, 2, 0, false, 6);
        // The chart's rectangle stays inside the page while an inner edge leaves it, so the edges
        // need a check of their own.
        chart->ColumnEdges[1] = 2000000000;
        return chart;
    });
    return cases;
}

TEST(DocSheetFile, HostileFilesAreRefused) {
    for (const THostile& hostile : HostileFiles()) {
        TSvDocSheet sheet;
        // The sheet holds a box beforehand, so a refused load must also drop what was there. With
        // an empty sheet the second check would pass by itself.
        sheet.Append(std::make_unique<TSvDocBox>(&sheet, 0, TDocRect{}, 1));
        EXPECT_FALSE(sheet.LoadFromBytes(hostile.bytes)) << hostile.name;
        EXPECT_TRUE(sheet.Elements.empty()) << hostile.name;
    }
}

TEST(DocSheetFile, ElementsFarOutsideTheirPageAreRefused) {
    for (const THostile& hostile : FarElements()) {
        // Empty bytes would be refused as well, so this makes sure that the writer produced a file
        // and the geometry is what gets tested.
        ASSERT_FALSE(hostile.bytes.isEmpty()) << hostile.name;
        TSvDocSheet sheet;
        EXPECT_FALSE(sheet.LoadFromBytes(hostile.bytes)) << hostile.name;
        EXPECT_TRUE(sheet.Elements.empty()) << hostile.name;
    }
}

// Pages up to the largest paper (A0) at their resolution, either way up, read
// and make their form; a unit more does not read.
TEST(DocSheetFile, PagesUpToTheLargestPaperRead) {
    struct TPage {
        std::int32_t resolution, right, bottom;
        bool reads;
    };
    // A0 is 841 x 1189 mm, and 841 / 25.4 * 160 = 5297.6, rounded up to 5298. Resolution 600 reads
    // and 601 does not. The last page is within A0 at 200 but is refused too: it has 62004526
    // pixels, against 39682020 for the largest one that reads.
    const TPage pages[] = {{160, 5298, 7490, true},  {160, 7490, 5298, true},   {160, 5299, 7490, false},
                           {160, 5298, 7491, false}, {100, 3312, 4682, true},   {100, 3313, 4682, false},
                           {600, 4000, 5000, true},  {601, 1216, 1728, false}, {200, 6623, 9362, false}};
    for (const TPage& page : pages) {
        const QByteArray bytes = TBytes().sheetOf(7, 0, page.resolution, page.right, page.bottom).data;
        TSvDocSheet sheet;
        EXPECT_EQ(sheet.LoadFromBytes(bytes), page.reads) << page.resolution << " " << page.right << "x" << page.bottom;
        // Reading is not enough for an accepted page: the form picture at its full size has to be
        // made as well.
        if (page.reads) {
            EXPECT_TRUE(sheet.RenderForm()) << page.right << "x" << page.bottom;
            sheet.FreeForm();
        }
    }
}

TEST(DocSheetFile, EveryTruncationIsRefused) {
    const QByteArray whole = sheetfixture::EveryKindSheet()->FileBytes();
    // Tries every seventh length, starting with the empty file. Since n stays below the full size,
    // at least one byte is missing each time.
    for (qsizetype n = 0; n < whole.size(); n += 7) {
        TSvDocSheet sheet;
        EXPECT_FALSE(sheet.LoadFromBytes(whole.left(n))) << n;
        EXPECT_TRUE(sheet.Elements.empty()) << n;
    }
}

TEST(DocSheetFile, SaveAndLoadThroughFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("order.fst");
    auto sheet = sheetfixture::EveryKindSheet();
    ASSERT_TRUE(sheet->SaveToFile(path));
    TSvDocSheet read;
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.FileBytes(), sheet->FileBytes());
    // A missing file and a folder that cannot take one.
    EXPECT_FALSE(read.LoadFromFile(dir.filePath("missing.fst")));
    // The sheet held the elements of the earlier load, and a file that cannot be opened empties it
    // just as a refused one does.
    EXPECT_TRUE(read.Elements.empty());
    // Saving does not create missing folders: it reports failure and leaves nothing behind.
    EXPECT_FALSE(sheet->SaveToFile(dir.filePath("no/such/folder/order.fst")));
    EXPECT_FALSE(QFile::exists(dir.filePath("no/such/folder/order.fst")));
}

} // namespace

namespace {

// One record of each kind whose layout changed, laid out as a file of
// `version` holds it; every field read must land where the layout says.
QByteArray VersionedFile(int version) {
    TBytes f;
    f.sheet(version, 6);
    f.header(5, 0, 0, 50, 20).u8(0).u8(3).i32(4).i32(2).u8(1).u8(0).text("qty").text("2.50");
    // The entry index of a number or formula is stored from version 6 on, and KeepExpression
    // follows it from version 7. Reading either too early would shift the records after it.
    if (version >= 6) f.i32(1);
    f.header(6, 0, 30, 50, 50).u8(0).u8(4).i32(9).text("F4").i32(1).u8(0).u8(1).text("sum").text("7.0");
    if (version >= 6) f.i32(2);
    if (version >= 7) f.u8(1);
    f.header(9, 0, 60, 50, 80).u8(0).u8(5);
    // From version 6 the edit starts with its entry index and field name, followed by five
    // language texts. Before that it had one text, then the field name, then the index.
    if (version >= 6)
        f.i32(3).text("article").text("KR").text("EN").text("").text("ZH").text("");
    else
        f.text("KR").text("article").i32(3);
    f.header(10, 0, 90, 50, 150).u8(0).u8(0).text("Notes").text("line").i32(14);
    // From version 5 the memo adds its entry index and a font of its own for the value.
    if (version >= 5) f.i32(4).u8(1).u8(0).i32(0xFF).text("Serif").i32(12).u8(1);
    f.header(14, 0, 0, 60, 60).u8(0).u8(4);
    // The arrow's texts moved from the front, where there was one, to the end, where there are
    // five.
    if (version >= 6)
        f.i32(0xAA).u8(6).rect(1, 2, 30, 40).i32(55).i32(40).text("Hem").text("").text("").text("").text("JA");
    else
        f.text("Hem").i32(0xAA).u8(6).rect(1, 2, 30, 40).i32(55).i32(40);
    // Version 5 puts two bytes before the value and a file name after it, where older files have a
    // second number.
    if (version >= 5)
        f.header(15, 0, 0, 40, 40).u8(0).u8(4).i32(11).text("p.tfc").u16(0);
    else
        f.header(15, 0, 0, 40, 40).i32(11).i32(-7).u16(0);
    return f.data;
}

TEST(DocSheetFile, EveryVersionReadsItsLayout) {
    for (int version = 1; version <= 7; ++version) {
        TSvDocSheet sheet;
        ASSERT_TRUE(sheet.LoadFromBytes(VersionedFile(version))) << version;
        ASSERT_EQ(sheet.Elements.size(), 6u) << version;
        EXPECT_EQ(sheet.ItemCount, version >= 5 ? 3 : -1) << version;
        const auto& number = At<TSvDocNumber>(sheet, 0);
        EXPECT_EQ(number.ValueText, "2.50");
        EXPECT_EQ(number.EntryIndex, version >= 6 ? 1 : -1) << version;
        const auto& formula = At<TSvDocFormula>(sheet, 1);
        EXPECT_EQ(formula.Expression, "F4");
        EXPECT_EQ(formula.EntryIndex, version >= 6 ? 2 : -1) << version;
        EXPECT_EQ(formula.KeepExpression, version >= 7) << version;
        const auto& edit = At<TSvDocEdit>(sheet, 2);
        EXPECT_EQ(edit.Texts[0], "KR") << version;
        EXPECT_EQ(edit.Texts[1], version >= 6 ? "EN" : "") << version;
        EXPECT_EQ(edit.FieldName, "article") << version;
        // The edit carries its index in both layouts, so 3 is expected for each version, unlike
        // the number and formula above.
        EXPECT_EQ(edit.EntryIndex, 3) << version;
        const auto& memo = At<TSvDocMemo>(sheet, 3);
        EXPECT_EQ(memo.CaptionHeight, 14);
        EXPECT_EQ(memo.EntryIndex, version >= 5 ? 4 : -1) << version;
        EXPECT_EQ(memo.OwnsValueFont(), version >= 5) << version;
        const auto& arrow = At<TSvDocArrow>(sheet, 4);
        EXPECT_EQ(arrow.ArrowColor, 0xAA) << version;
        EXPECT_EQ(arrow.PointC, QPoint(55, 40)) << version;
        EXPECT_EQ(arrow.Texts[4], version >= 6 ? "JA" : "") << version;
        const auto& sheaf = At<TSvDocSheafImage>(sheet, 5);
        EXPECT_EQ(sheaf.StoredValue, 11);
        EXPECT_EQ(sheaf.FileName, version >= 5 ? "p.tfc" : "") << version;
        // Written back as version 7 with every field, read again alike.
        TSvDocSheet again;
        // Fields that an old version lacks are written with their defaults, so the version 7 copy
        // is complete and must reproduce itself.
        ASSERT_TRUE(again.LoadFromBytes(sheet.FileBytes())) << version;
        EXPECT_EQ(again.FileBytes(), sheet.FileBytes()) << version;
    }
}

} // namespace
