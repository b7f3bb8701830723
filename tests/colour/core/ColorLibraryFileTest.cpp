/*
 * Builds colour library files byte by byte, feeds them to the user-library and book readers, and
 * compares what the writer and the record replacer leave on disk with expected bytes. The helpers
 * append records to a TBytes, while ReadUser and ReadBook put such bytes into a scratch file and
 * hand back the list and the result code. The first 32-bit value of a file decides how the rest is
 * read: as a count of older records, or as a version with a count after it. The tests share no
 * state and can run in any order.
 */
#include "colour/core/ColorLibraryFile.h"
#include "foundation/core/ErrorLog.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TBytes;
using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

// One record of layout 2 without texts or tags, as the writer lays it out.
TBytes& Layout2Head(TBytes& b, std::uint16_t infor, std::uint8_t r, std::uint8_t g, std::uint8_t bl) {
    // The fixed part takes 53 bytes: 17 of integer fields, four colour bytes in the order blue,
    // green, red, zero, and four doubles.
    b.u32(1).u8(0).u16(infor).u16(0).u8(0).u8(0).u16(0).u16(0).u16(0).bytes({bl, g, r, 0});
    // The components come again as doubles, here in the order red, green, blue, with 999.0 in the
    // fourth place.
    b.f64(r).f64(g).f64(bl).f64(999.0);
    return b;
}

// The stored length counts the closing zero: "Ab" is written as 3, 'A', 'b', 0, eight bytes in
// all.
TBytes& Utf16Text(TBytes& b, const char* text) {
    const QString t = QString::fromUtf8(text);
    b.u16(std::uint16_t(t.size() + 1));
    for (QChar c : t)
        b.u16(c.unicode());
    return b.u16(0);
}

// A legacy record: 22-byte name, old information word, page, number, colour.
TBytes& LegacyRecord(TBytes& b, const QByteArray& name, std::uint32_t oldInfor, std::uint16_t page,
                     std::uint8_t number, std::uint8_t r, std::uint8_t g, std::uint8_t bl) {
    // A short name is filled up with zeros, so "Rose" gets 18 of them and the fields behind it
    // keep their offsets. The std::min keeps the fill count from going below zero for a longer
    // name, which is cut. The whole record is 33 bytes.
    b.raw(name.left(22)).fill(0, int(22 - std::min<qsizetype>(22, name.size())));
    return b.u32(oldInfor).u16(page).u8(number).bytes({bl, g, r, 0});
}

// The scratch folder belongs to this call, so the list has to hold everything by the time it
// returns. Without a code pointer a refused file looks the same as an empty library; tests that
// care about the difference pass one.
TColorList ReadUser(const QByteArray& bytes, std::uint32_t* code = nullptr) {
    TScratchDir dir;
    const QString path = dir.file("lib.ucl");
    WriteAll(path, bytes);
    TColorList out;
    const std::uint32_t c = ReadUserColorLibrary(path, out);
    if (code)
        *code = c;
    return out;
}

// Same steps as ReadUser through the book reader, which takes a first value of 500 as a version
// and not as a count.
TColorList ReadBook(const QByteArray& bytes, std::uint32_t* code = nullptr) {
    TScratchDir dir;
    const QString path = dir.file("book.pcl");
    WriteAll(path, bytes);
    TColorList out;
    const std::uint32_t c = ReadColorBook(path, out);
    if (code)
        *code = c;
    return out;
}

TColorData NamedUserColour(const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    TColorData c;
    // No file name is given, so one found after a save was put there by the writer.
    c.SetUserColor(0, 0, 0, r, g, b, std::nullopt, QString::fromUtf8(name));
    return c;
}

} // namespace

TEST(ColorLibraryFile, WritesCurrentLayoutByteForByte) {
    TScratchDir dir;
    const QString path = dir.file("mine.ucl");
    // The list cannot be const: saving also changes the colours in memory.
    TColorList colours{NamedUserColour("Ab", 10, 20, 30)};
    ASSERT_EQ(WriteUserColorLibrary(path, colours), 0u);

    TBytes want;
    want.i32(501).i32(1);
    // 0x4000 marks a user colour, 0x1000 a colour name and 0x2000 a file name. The two texts
    // follow the record in that order, colour name first.
    Layout2Head(want, 0x4000 | 0x1000 | 0x2000, 10, 20, 30);
    Utf16Text(want, "Ab");
    Utf16Text(want, path.toUtf8().constData());
    EXPECT_EQ(ReadAll(path), want.data);
    // The colour in memory names the file too, and reads back equal.
    ASSERT_TRUE(colours[0].GetFileName());
    EXPECT_EQ(*colours[0].GetFileName(), path);
    TColorList back;
    ASSERT_EQ(ReadUserColorLibrary(path, back), 0u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(*back[0].GetColorName(), QStringLiteral("Ab"));
    EXPECT_EQ(back[0].GetColor(), colours[0].GetColor());
}

TEST(ColorLibraryFile, SavingUnderTwoNamesLeavesTheSecondNamed) {
    TScratchDir dir;
    TColorList colours{NamedUserColour("x", 1, 2, 3)};
    ASSERT_EQ(WriteUserColorLibrary(dir.file("a.ucl"), colours), 0u);
    ASSERT_EQ(WriteUserColorLibrary(dir.file("b.ucl"), colours), 0u);
    TColorList back;
    ASSERT_EQ(ReadUserColorLibrary(dir.file("a.ucl"), back), 0u);
    // The second save changes the names in memory only; a.ucl on disk still carries its own path.
    EXPECT_EQ(*back[0].GetFileName(), dir.file("a.ucl"));
    EXPECT_EQ(*colours[0].GetFileName(), dir.file("b.ucl"));
}

TEST(ColorLibraryFile, EmptyLibraryIsOneZeroAndReadsEmptyInBothReaders) {
    TScratchDir dir;
    const QString path = dir.file("new.ucl");
    ASSERT_EQ(WriteEmptyColorLibrary(path), 0u);
    EXPECT_EQ(ReadAll(path), TBytes().i32(0).data);
    // The stale entry shows that a reader empties the caller's list even when the file brings no
    // colours.
    TColorList out{NamedUserColour("stale", 0, 0, 0)};
    EXPECT_EQ(ReadUserColorLibrary(path, out), 0u);
    EXPECT_TRUE(out.empty());
    out.push_back(NamedUserColour("stale", 0, 0, 0));
    EXPECT_EQ(ReadColorBook(path, out), 0u);
    EXPECT_TRUE(out.empty());
    // A current head with count 0 is an empty library too.
    EXPECT_TRUE(ReadUser(TBytes().i32(501).i32(0).data).empty());
}

TEST(ColorLibraryFile, LegacyRecordsOfBothSizes) {
    TBytes b;
    b.i32(2);
    // Old kind 3 in the user range (16..127): user colour; a name filling all 22 bytes.
    LegacyRecord(b, "ABCDEFGHIJKLMNOPQRSTUV", 0x13, 7, 4, 200, 100, 50);
    // Old kind 6 protected (128 and up): 133 bytes with code and book name.
    LegacyRecord(b, "book", 0x86, 2, 3, 1, 2, 3);
    // Both texts sit in fixed fields of 50 bytes, which is where the extra 100 bytes of a 133-byte
    // record come from.
    b.raw(QByteArray("19-1234")).fill(0, 50 - 7).raw(QByteArray("Cotton")).fill(0, 50 - 6);
    ASSERT_EQ(b.data.size(), 4 + 33 + 133);
    std::uint32_t code = 1;
    const TColorList out = ReadUser(b.data, &code);
    ASSERT_EQ(code, 0u);
    ASSERT_EQ(out.size(), 2u);

    EXPECT_EQ(*out[0].GetColorName(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"));
    // 0x13 splits into the low digit 3, kept as the kind, and a value in the user range, which
    // becomes 0x4000. The name adds 0x1000.
    EXPECT_EQ(out[0].GetInforWord(), 0x4000 | 0x1000 | 3);
    EXPECT_EQ(out[0].GetPage(), 7);  // legacy colours keep their kind and page: no old-kind conversion
    EXPECT_EQ(out[0].GetNumber(), 4);
    // GetColor has red in the low byte: 200, 100, 50 are 0xC8, 0x64, 0x32 and read from the top as
    // 0x3264C8.
    EXPECT_EQ(out[0].GetColor(), 0x3264C8u);
    // A legacy record stores no doubles, so the reader fills Values from the colour bytes and puts
    // 999.0 in the fourth.
    EXPECT_EQ(out[0].Values[0], 200.0);
    EXPECT_EQ(out[0].Values[3], 999.0);
    EXPECT_FALSE(out[0].GetFileName());

    // 0x86 is 134, past 128, so the protect bit 0x8000 joins the user and name bits, with 6 left
    // as the kind.
    EXPECT_EQ(out[1].GetInforWord(), 0x8000 | 0x4000 | 0x1000 | 6);
    ASSERT_NE(out[1].GetAdditional().FindTag(TAG_BOOK_CODE), nullptr);
    ASSERT_NE(out[1].GetAdditional().FindTag(TAG_BOOK_OF_COLOR), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(out[1].GetAdditional().FindTag(TAG_BOOK_CODE)->Data.data()), "19-1234");
    EXPECT_STREQ(reinterpret_cast<const char*>(out[1].GetAdditional().FindTag(TAG_BOOK_OF_COLOR)->Data.data()), "Cotton");
    // Seven characters and the closing zero, which the string comparisons above rely on.
    EXPECT_EQ(out[1].GetAdditional().FindTag(TAG_BOOK_CODE)->Count, 8u);
}

TEST(ColorLibraryFile, LegacyLibrarySavedAgainKeepsItsNames) {
    TBytes b;
    LegacyRecord(b.i32(1), "Rose", 0x10, 0, 0, 255, 0, 128);
    TColorList colours = ReadUser(b.data);
    ASSERT_EQ(colours.size(), 1u);
    TScratchDir dir;
    ASSERT_EQ(WriteUserColorLibrary(dir.file("again.ucl"), colours), 0u);
    TColorList back;
    ASSERT_EQ(ReadUserColorLibrary(dir.file("again.ucl"), back), 0u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(*back[0].GetColorName(), QStringLiteral("Rose"));
}

TEST(ColorLibraryFile, TheTwoReadersTellTheHeadsApart) {
    // 500 in the user window is the count of 500 legacy records; a book reader
    // takes it as version 500 with a count and layout-1 records.
    TBytes legacy500;
    legacy500.i32(500);
    // The cast wraps the red value after 255; only the number of records counts here.
    for (int i = 0; i < 500; ++i)
        LegacyRecord(legacy500, "c", 1, 0, 0, std::uint8_t(i), 0, 0);
    EXPECT_EQ(ReadUser(legacy500.data).size(), 500u);

    TBytes book500;
    book500.i32(500).i32(2);
    for (int i = 0; i < 2; ++i)
        book500.u16(0x10).u16(0).u8(0).bytes({1, 2, 3, 0}).u16(0).u16(0);  // user colour, both texts empty
    const TColorList fromBook = ReadBook(book500.data);
    ASSERT_EQ(fromBook.size(), 2u);
    EXPECT_EQ(fromBook[0].GetInforWord(), 0x4000);  // no texts, no name flags
    EXPECT_FALSE(fromBook[0].GetColorName());

    // Below 500, a book's first value is its count of layout-1 records.
    TBytes bookOld;
    // The information word 3 lies below the user range, so no text lengths follow and the record
    // ends after nine bytes.
    bookOld.i32(1).u16(3).u16(5).u8(1).bytes({0, 0, 0, 0});
    EXPECT_EQ(ReadBook(bookOld.data).size(), 1u);

    // 501 and 502 are current files for both.
    for (std::int32_t version : {501, 502}) {
        TBytes cur;
        Layout2Head(cur.i32(version).i32(1), 0, 1, 2, 3);
        EXPECT_EQ(ReadUser(cur.data).size(), 1u) << version;
        EXPECT_EQ(ReadBook(cur.data).size(), 1u) << version;
    }
}

TEST(ColorLibraryFile, RecordMarkAfterATaglessRecordIsNotATagBlock) {
    TBytes b;
    b.i32(501).i32(2);
    Layout2Head(b, 0, 1, 1, 1);
    Layout2Head(b, 0, 2, 2, 2);
    // The second record opens with the 32-bit value 1, right where tags of the first could stand.
    // A reader that took it for tags would lose its place and miss the second colour.
    const TColorList out = ReadUser(b.data);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].GetAdditional().Empty());
    EXPECT_EQ(out[1].Red, 2);
}

// Hostile and cut files: refused with the read error, never a partial list.
TEST(ColorLibraryFile, DamagedFilesAreRefusedWhole) {
    // The inner call returns the same buffer, so the two records are appended one after the other
    // behind a single head.
    TBytes two;
    Layout2Head(Layout2Head(two.i32(501).i32(2), 0, 1, 1, 1), 0, 2, 2, 2);
    TBytes legacy;
    LegacyRecord(LegacyRecord(legacy.i32(2), "a", 1, 0, 0, 0, 0, 0), "b", 6, 0, 0, 0, 0, 0);  // second is kind 6: 133 bytes
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"short first value", QByteArray("\x01\x02", 2)},
        {"current head without count", TBytes().i32(501).data},
        {"count beyond the bytes left", TBytes().i32(501).i32(0x7FFFFFFF).data},
        {"legacy count beyond the bytes left", TBytes().i32(400).fill(0, 33).data},
        {"file ends inside the last record", two.data.left(two.data.size() - 1)},
        {"legacy kind-6 record cut short", legacy.data.left(legacy.data.size() - 10)},
        {"text length past the end", Utf16Text(Layout2Head(TBytes().i32(501).i32(1), 0x1000, 0, 0, 0), "x").data.left(60)},
        {"tag of unknown type", Layout2Head(TBytes().i32(501).i32(1), 0, 0, 0, 0).u8(0xFF).i32(1).u16(5).u16(9).u32(1).u8(0).data},
    };
    for (const Case& c : cases) {
        std::uint32_t code = 0;
        EXPECT_TRUE(ReadUser(c.bytes, &code).empty()) << c.what;
        EXPECT_EQ(code, ERR_FILE_READ) << c.what;
    }
    std::uint32_t code = 0;
    // The book reader has to hold the count against the bytes left too: 1000 records are promised
    // and none follow.
    EXPECT_TRUE(ReadBook(TBytes().i32(501).i32(1000).data, &code).empty());
    EXPECT_EQ(code, ERR_FILE_READ);
    TColorList out;
    // A file that cannot be opened has its own code, apart from the read error for bad content.
    EXPECT_EQ(ReadUserColorLibrary(QStringLiteral("/nonexistent/x.ucl"), out), ERR_FILE_OPEN);
}

TEST(ColorLibraryFile, ReplacingARecordKeepsTheRestAndTheLayout) {
    TScratchDir dir;
    const QString path = dir.file("book.pcl");
    // A version-500 book: layout-1 records, with a trailing byte no reader looks at.
    TBytes b;
    b.i32(500).i32(3);
    // Each record is nine bytes: information word, page, number and four colour bytes.
    for (std::uint8_t i = 0; i < 3; ++i)
        b.u16(0).u16(i).u8(i).bytes({i, i, i, 0});
    b.u8(0xEE);
    WriteAll(path, b.data);
    TColorData colour;
    colour.SetUserColor(0, 9, 9, 7, 8, 9, QString(), QStringLiteral("n"));
    // Record numbers count from 0, so this replaces the middle one.
    ASSERT_EQ(ReplaceLibraryRecord(path, 1, colour), 0u);
    TBytes want;
    want.i32(500).i32(3).u16(0).u16(0).u8(0).bytes({0, 0, 0, 0});
    // The new record is 14 bytes in place of nine: an empty file name of length 0, then the name
    // of length 1 without a closing zero. The record behind it and the trailing 0xEE must
    // therefore move by five bytes.
    want.u16(0x10).u16(9).u8(9).bytes({9, 8, 7, 0}).u16(0).u16(1).ascii("n");
    want.u16(0).u16(2).u8(2).bytes({2, 2, 2, 0}).u8(0xEE);
    EXPECT_EQ(ReadAll(path), want.data);
    // With three records, 3 is the first number past the end; the refusal must leave the file as
    // it was.
    EXPECT_EQ(ReplaceLibraryRecord(path, 3, colour), ERR_FILE_READ);
    EXPECT_EQ(ReadAll(path), want.data);
}

TEST(ColorLibraryFile, TypedNamesGetTheExtension) {
    struct Case {
        const char* typed;
        bool caseMatters;
        const char* file;
    } cases[] = {
        {"warm", true, "warm.ucl"},
        {"warm.ucl", true, "warm.ucl"},
        {"warm.UCL", true, "warm.UCL.ucl"},
        {"warm.UCL", false, "warm.UCL"},
    };
    // The extension is added unless the typed name already ends in it. Where case matters,
    // "warm.UCL" does not count as having it and gets a second one.
    for (const Case& c : cases)
        EXPECT_EQ(UserLibraryPath(QStringLiteral("/f"), QString::fromUtf8(c.typed), c.caseMatters),
                  QStringLiteral("/f/") + QString::fromUtf8(c.file))
            << c.typed;
}
