/*
 * Pins down the bytes in which a TColorData is stored, in file layouts 0, 1 and 2 and in the
 * clipboard block, and the rules it keeps in memory for flags, texts, tags, comparison and
 * copying. The helpers pass records through a scratch file, because saving and loading work on an
 * open file. Expected bytes are built by hand and not taken from the writer, so a change that
 * alters writer and reader alike still fails. Old records must be migrated on reading and damaged
 * ones refused.
 */
#include "colour/core/ColorData.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using testsupport::ReadAll;
using testsupport::TBytes;
using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

QByteArray SaveRecord(const TColorData& c, int layout) {
    TScratchDir dir;
    const QString path = dir.file("rec.bin");
    {
        // The inner block closes the file before ReadAll opens the same path, so the whole record
        // is on disk by then.
        platform::TFile f(path, platform::TFileMode::CreateAlways);
        EXPECT_TRUE(c.SaveToHandle(f, layout));
    }
    return ReadAll(path);
}

// Reads one record from bytes; `left` receives the bytes after the record.
bool LoadRecord(TColorData& c, const QByteArray& bytes, int layout, qint64* left = nullptr) {
    TScratchDir dir;
    const QString path = dir.file("rec.bin");
    WriteAll(path, bytes);
    platform::TFile f(path, platform::TFileMode::Read);
    // A load may stop before the end of the file; the position it leaves behind tells how many
    // bytes the record took.
    const bool ok = c.LoadFromHandle(f, layout);
    if (left)
        *left = f.Size() - f.Position();
    return ok;
}

TColorData RoundTrip(const TColorData& c, int layout) {
    TColorData back;
    EXPECT_TRUE(LoadRecord(back, SaveRecord(c, layout), layout));
    return back;
}

} // namespace

TEST(ColorData, NewColourDefaults) {
    TColorData c;
    EXPECT_EQ(c.GetInforWord(), 0);
    EXPECT_EQ(c.GetPage(), 0);
    EXPECT_EQ(c.GetColor(), 0u);
    // 999.0 marks a value that is not set.
    for (double v : c.Values)
        EXPECT_EQ(v, 999.0);
    EXPECT_EQ(c.GetColorName(), nullptr);
    EXPECT_TRUE(c.GetAdditional().Empty());
    // The size without names and tags; the clipboard test below adds its items to this 68.
    EXPECT_EQ(c.GetDataSize(), 68u);
}

TEST(ColorData, SettersKeepProtectBitAndClearTexts) {
    TColorData c;
    // A null QString is a name that is present but empty, and its flag is set. Only std::nullopt
    // means no name at all.
    c.SetUserColor(0, 3, 4, 1, 2, 3, QString("f"), QString());
    EXPECT_EQ(c.GetInforWord(), COLOR_USER | COLOR_HAS_FILE | COLOR_HAS_NAME);
    ASSERT_NE(c.GetColorName(), nullptr);
    EXPECT_TRUE(c.GetColorName()->isEmpty());
    c.SetProtect(true);
    c.SetNormal(10, 20, 30);
    EXPECT_EQ(c.GetProtect(), 1);
    // GetInfor leaves out the protect bit, so it is 0 although the colour is still protected.
    EXPECT_EQ(c.GetInfor(), 0);
    EXPECT_EQ(c.GetFileName(), nullptr);
    // Red is the low byte: 10, 20, 30 are 0x0A, 0x14, 0x1E, packed as 0x1E140A.
    EXPECT_EQ(c.GetColor(), 0x1E140Au);
    EXPECT_EQ(c.Values[0], 10.0);
    EXPECT_EQ(c.Values[3], 999.0);
}

TEST(ColorData, Layout2BytesAndRoundTrip) {
    TColorData c;
    c.SetUserColor(0, 7, 9, 0x11, 0x22, 0x33, std::nullopt, QString("Red"));
    c.SetProtect(true);
    c.Reserved1 = 0x0102;
    const char name[] = "Book";
    c.GetAdditional().AddTag(101, 2, 5, name);
    const QByteArray bytes = SaveRecord(c, 2);

    // 0xC000 is the protect bit 0x8000 with the user bit 0x4000. The colour is written blue first,
    // then the channels again as doubles, with 999.0 for the unused fourth. The name is UTF-16 and
    // its count of 4 includes the terminating zero. The missing file name takes no bytes; the tag
    // block opens with 0xFF and its count.
    TBytes expect;
    expect.u32(1).u8(0).u16(0xC000 | COLOR_HAS_NAME).u16(7).u8(9).u8(0).u16(0x0102).u16(0).u16(0)
        .bytes({0x33, 0x22, 0x11, 0}).f64(0x11).f64(0x22).f64(0x33).f64(999.0)
        .u16(4).u16('R').u16('e').u16('d').u16(0)
        .u8(0xFF).u32(1).u16(101).u16(2).u32(5).ascii("Book").u8(0);
    EXPECT_EQ(bytes.toHex(), expect.data.toHex());

    const TColorData back = RoundTrip(c, 2);
    EXPECT_TRUE(back.IsEqual(c));
    EXPECT_EQ(back.GetProtect(), 1);
    EXPECT_EQ(*back.GetColorName(), "Red");
    ASSERT_NE(back.GetAdditional().FindTag(101), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(back.GetAdditional().FindTag(101)->Data.data()), "Book");
}

TEST(ColorData, Layout2EmptyPresentNameIsCountOne) {
    TColorData c;
    c.SetUserColor(0, 0, 0, 0, 0, 0, std::nullopt, QString());
    const QByteArray bytes = SaveRecord(c, 2);
    // The fixed part is 53 bytes: 17 up to the colour, 4 for the colour and 32 for four doubles.
    // An empty name adds a count of 1 and its two-byte terminator, which keeps it distinct from a
    // missing one.
    ASSERT_EQ(bytes.size(), 53 + 4);
    EXPECT_EQ(bytes.mid(53).toHex(), QByteArray("01000000"));
}

TEST(ColorData, Layout1DropsProtectAndKeepsUserTexts) {
    TColorData c;
    c.SetUserColor(0, 2, 3, 200, 100, 50, QString("caf\u00e9"), QString("N"));
    c.SetProtect(true);
    const QByteArray bytes = SaveRecord(c, 1);
    TBytes expect;
    // In this layout the user flag is 0x10, and the texts are 8-bit with a length that leaves out
    // the terminator. The flags for file and name are not in the word; they come back from the
    // texts on reading.
    expect.u16(0x10).u16(2).u8(3).bytes({50, 100, 200, 0}).u16(4).bytes({'c', 'a', 'f', 0xE9}).u16(1).ascii("N");
    EXPECT_EQ(bytes.toHex(), expect.data.toHex());
    const TColorData back = RoundTrip(c, 1);
    EXPECT_EQ(back.GetInforWord(), COLOR_USER | COLOR_HAS_FILE | COLOR_HAS_NAME);
    EXPECT_EQ(*back.GetFileName(), QString("caf\u00e9"));
    EXPECT_EQ(back.GetProtect(), 0);
}

TEST(ColorData, Layout1ColourBookName) {
    TColorData c;
    c.SetNormal(1, 2, 3);
    c.Infor = ckColorBook;
    const char text[] = "Red";
    c.GetAdditional().AddTag(101, 2, 4, text);
    const QByteArray bytes = SaveRecord(c, 1);
    // The fixed part takes 9 bytes. The tag counts 4 elements with its zero, but only the 3
    // letters are written.
    EXPECT_EQ(bytes.mid(9).toHex(), QByteArray("0300526564"));
    const TColorData back = RoundTrip(c, 1);
    ASSERT_NE(back.GetAdditional().FindTag(101), nullptr);
    EXPECT_EQ(back.GetAdditional().FindTag(101)->Type, 2);
    ASSERT_NE(back.GetAdditional().FindTag(101), nullptr);
    // Reading puts the terminator back, so the count is 4 again.
    EXPECT_EQ(back.GetAdditional().FindTag(101)->Count, 4u);

    // A UTF-16 name of a colour book is written as 8-bit text.
    TColorData u;
    u.Infor = ckColorBook;
    const char16_t wide[] = u"Blue";
    u.GetAdditional().AddTag(101, 6, 5, wide);
    EXPECT_EQ(SaveRecord(u, 1).mid(9), TBytes().u16(4).ascii("Blue").data);
}

// An id added again answers with its newer tag; a tag without a
// terminating zero is no text.
TEST(ColorData, TagTextAndType) {
    TAdditionalColorData tags;
    const char book[] = "Book";
    const char other[] = "Other";
    const std::uint8_t raw[3] = {'a', 'b', 'c'};
    tags.AddTag(101, 2, 5, book);
    tags.AddTag(101, 2, 6, other);
    // Three bytes without a closing zero: the text is null, while the type is still reported.
    tags.AddTag(102, 1, 3, raw);
    // The four zero bytes end at once as text, so this tag answers with an empty string and not
    // with null.
    tags.AddTag(103, 4, 1, "\0\0\0\0");
    struct TCase { std::uint16_t id; const char* text; std::uint16_t type; };
    const TCase cases[] = {{101, "Other", 2}, {102, nullptr, 1}, {103, "", 4}, {999, nullptr, 0}};
    for (const TCase& c : cases) {
        const auto* text = reinterpret_cast<const char*>(tags.GetTagText(c.id));
        if (c.text)
            EXPECT_STREQ(text, c.text) << c.id;
        else
            EXPECT_EQ(text, nullptr) << c.id;
        EXPECT_EQ(tags.GetTagType(c.id), c.type) << c.id;
    }
}

TEST(ColorData, OldKindsMigrateOnRead) {
    struct Case { int kind; std::uint16_t page; int wantKind; std::uint16_t wantPage; };
    // Kind 1 becomes kind 3 with its page translated: 55 gives 27, 11 gives 20, and 14 stays 14.
    // Kind 2 becomes kind 4 and its page rises by 1000, so 5 gives 1005.
    const Case cases[] = {{1, 55, 3, 27}, {1, 11, 3, 20}, {1, 1020, 3, 167}, {1, 14, 3, 14}, {2, 5, 4, 1005}};
    for (const auto& k : cases) {
        TColorData c;
        if (k.kind == 1)
            c.SetPantone1000(k.page, 3, 1, 2, 3);
        else
            c.SetPantoneTextile(k.page, 3, 1, 2, 3);
        for (int layout : {1, 2}) {
            const TColorData back = RoundTrip(c, layout);
            EXPECT_EQ(back.GetKind(), k.wantKind) << k.page;
            EXPECT_EQ(back.GetPage(), k.wantPage) << k.page;
            EXPECT_EQ(back.GetNumber(), 3);
        }
    }
}

TEST(ColorData, Layout0Record) {
    TColorData c;
    qint64 left = -1;
    // The record is 10 bytes: word, page, number, one more byte and the colour. The extra 0x77
    // must remain unread, which left shows as 1.
    ASSERT_TRUE(LoadRecord(c, TBytes().u16(0x8003).u16(12).u8(5).u8(0).bytes({1, 2, 3, 0}).u8(0x77).data, 0, &left));
    EXPECT_EQ(c.GetInforWord(), 0x8003);
    EXPECT_EQ(c.GetPage(), 12);
    EXPECT_EQ(c.GetColor(), 0x010203u);
    EXPECT_EQ(left, 1);
}

TEST(ColorData, TagBlockMarkerAndOldIds) {
    // Layout 2 record without texts, followed by a tag block starting with 0x32,
    // holding an id of 300 (low byte 44) and old id 21.
    TBytes rec;
    rec.u32(1).u8(0).u16(0).u16(0).u8(0).u8(0).u16(0).u16(0).u16(0).bytes({0, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        rec.f64(999.0);
    const QByteArray fixed = rec.data;
    // After the marker 0x32 only the low byte of an id counts: 300 is 0x12C and becomes 0x2C, or
    // 44. The old id 21 is turned into 101.
    rec.u8(0x32).u32(2).u16(300).u16(1).u32(1).u8(9).u16(21).u16(2).u32(2).ascii("A").u8(0);
    TColorData c;
    ASSERT_TRUE(LoadRecord(c, rec.data, 2));
    ASSERT_EQ(c.GetAdditional().Count(), 2);
    EXPECT_EQ(c.GetAdditional().Tag(0).Id, 44);
    EXPECT_EQ(c.GetAdditional().Tag(1).Id, 101);

    // Any other byte is left for the next record.
    qint64 left = 0;
    ASSERT_TRUE(LoadRecord(c, fixed + QByteArray(1, 0x07), 2, &left));
    EXPECT_EQ(left, 1);
    // The same object held two tags from the load above, so reading a record replaces the tags and
    // does not add to them.
    EXPECT_TRUE(c.GetAdditional().Empty());
}

TEST(ColorData, DamagedRecordsFail) {
    TBytes rec;
    rec.u32(1).u8(0).u16(0).u16(0).u8(0).u8(0).u16(0).u16(0).u16(0).bytes({0, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        rec.f64(999.0);
    // These bytes load well on their own, so the tag cases below fail because of what is appended
    // to them.
    const QByteArray fixed = rec.data;
    TColorData c;
    // 30 bytes end inside the fixed part of 53.
    EXPECT_FALSE(LoadRecord(c, fixed.left(30), 2));
    // Unknown tag type.
    EXPECT_FALSE(LoadRecord(c, fixed + TBytes().u8(0xFF).u32(1).u16(1).u16(9).u32(1).u8(0).data, 2));
    // Tag count claiming far more than the file holds.
    EXPECT_FALSE(LoadRecord(c, fixed + TBytes().u8(0xFF).u32(0xFFFFFFF0).data, 2));
    // Element count past the end.
    EXPECT_FALSE(LoadRecord(c, fixed + TBytes().u8(0xFF).u32(1).u16(1).u16(4).u32(1000).u32(0).data, 2));
    // Layout 1 name longer than the file.
    EXPECT_FALSE(LoadRecord(c, TBytes().u16(0x10).u16(0).u8(0).bytes({0, 0, 0, 0}).u16(50).ascii("abc").data, 1));
}

// Clipboard blocks whose colour holds two tags of one id, in one tag item or
// in two: one tag per id is kept (the later one), so the colour written and
// read again equals itself and a repeated paste is recognised.
TEST(ColorData, ClipboardTagsOfOneIdKeepTheLaterAndSurviveAWriteAndARead) {
    // One tag is 11 bytes: id 2, type 2, count 4, two letters and the zero. The item sizes below
    // rest on this.
    const auto tag = [](testsupport::TBytes& b, const char* text) {
        b.u16(101).u16(2).u32(3).ascii(text).u8(0);
    };
    testsupport::TBytes oneItem;
    // The block starts with its number of items; each item is an id, a size and that many bytes.
    oneItem.u32(2).u16(9).u32(4).bytes({1, 2, 3, 0});
    // One tag item with both tags: 4 bytes for the tag count and 2 times 11 for the tags, 26 in
    // all.
    oneItem.u16(12).u32(4 + 2 * 11).u32(2);
    tag(oneItem, "ab");
    tag(oneItem, "cd");
    testsupport::TBytes twoItems;
    twoItems.u32(3).u16(9).u32(4).bytes({1, 2, 3, 0});
    for (const char* text : {"ab", "cd"}) {
        twoItems.u16(12).u32(4 + 11).u32(1);
        tag(twoItems, text);
    }
    for (const QByteArray& block : {oneItem.data, twoItems.data}) {
        TColorData read;
        ASSERT_EQ(read.ReadFromBuffer(reinterpret_cast<const std::uint8_t*>(block.constData()), std::size_t(block.size())),
                  std::size_t(block.size()));
        ASSERT_EQ(read.GetAdditional().Count(), 1);
        EXPECT_STREQ(reinterpret_cast<const char*>(read.GetAdditional().Tag(0).Data.data()), "cd");
        // WriteToBuffer is given no length, so the buffer must have the size that GetDataSize
        // reports.
        std::vector<std::uint8_t> written(read.GetDataSize());
        ASSERT_EQ(read.WriteToBuffer(written.data()), written.size());
        TColorData again;
        ASSERT_EQ(again.ReadFromBuffer(written.data(), written.size()), written.size());
        EXPECT_TRUE(again.IsEqual(read));
        // Compared both ways, because IsEqual looks only at the tags of the object it is called
        // on.
        EXPECT_TRUE(read.IsEqual(again));
    }
    // Added tags follow the same rule; a tag of another id stays beside it.
    TColorData c;
    c.GetAdditional().AddTag(101, 2, 3, "ab");
    c.GetAdditional().AddTag(7, 1, 1, "x");
    c.GetAdditional().AddTag(101, 2, 3, "cd");
    ASSERT_EQ(c.GetAdditional().Count(), 2);
    // The newer tag takes the place of the old one, ahead of id 7, and is not moved to the end.
    EXPECT_EQ(c.GetAdditional().Tag(0).Id, 101);
    EXPECT_STREQ(reinterpret_cast<const char*>(c.GetAdditional().Tag(0).Data.data()), "cd");
}

TEST(ColorData, IsEqualComparesRgb) {
    TColorData a, b;
    a.Red = 10;
    b.Red = 20;
    EXPECT_FALSE(a.IsEqual(b));
    b.Red = 10;
    EXPECT_TRUE(a.IsEqual(b));
    a.SetUserColor(0, 0, 0, 1, 1, 1, std::nullopt, QString("x"));
    b.SetUserColor(0, 0, 0, 1, 1, 1, std::nullopt, QString("y"));
    EXPECT_FALSE(a.IsEqual(b));
    b.SetUserColor(0, 0, 0, 1, 1, 1, std::nullopt, QString("x"));
    EXPECT_TRUE(a.IsEqual(b));
    const char t[] = "t";
    a.GetAdditional().AddTag(5, 1, 1, t);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(b.IsEqual(a)); // tags of the other list are not looked at
}

TEST(ColorData, OldRecordAndOldInfor) {
    TColorData c;
    const std::uint8_t rec[8] = {0, 63, 32, 0, 0, 0, 0, 0};
    c.SetOldRecord(rec);
    // Old channels run to 63 and are stretched to the full range: 63 gives 255 and 32 gives 130.
    EXPECT_EQ(c.GetRed(), 255);
    EXPECT_EQ(c.GetGreen(), 130);
    EXPECT_EQ(c.GetBlue(), 0);
    const std::uint8_t rec5[8] = {5, 1, 1, 1, 9, 0, 4, 0};
    c.SetOldRecord(rec5);
    // An old record of kind 5 is not taken over: word and page are both 0.
    EXPECT_EQ(c.GetInforWord(), 0);
    EXPECT_EQ(c.GetPage(), 0);
    const std::uint8_t rec1[8] = {1, 0, 0, 0, 11, 0, 4, 0};
    c.SetOldRecord(rec1);
    EXPECT_EQ(c.GetKind(), 3);
    // Old records go through the same page translation as files do: page 11 of kind 1 becomes page
    // 20 of kind 3.
    EXPECT_EQ(c.GetPage(), 20);

    // The low four bits stay. 0x10 becomes the user bit 0x4000, and 0x80 sets the protect bit and
    // the user bit together, so 0x85 gives 0xC005.
    const std::pair<std::uint16_t, std::uint16_t> infor[] = {{5, 5}, {0x13, 0x4003}, {0x85, 0xC005}};
    for (auto [in, out] : infor) {
        c.SetOldInfor(in);
        EXPECT_EQ(c.GetInforWord(), out);
    }
}

TEST(ColorData, ClipboardBlockRoundTripAndDamage) {
    TColorData c;
    c.SetUserColor(0, 6, 7, 8, 9, 10, QString("file"), QString("name"));
    c.Reserved3 = 0xBEEF;
    const char16_t wide[] = u"B";
    c.GetAdditional().AddTag(101, 6, 2, wide);
    const std::uint32_t size = c.GetDataSize();
    // Each text item has 6 bytes of header and 10 for four UTF-16 letters with their zero. The tag
    // item has 6 of header, 4 for the count, 8 of tag header and 4 of data. Together that makes
    // 122.
    EXPECT_EQ(size, 68u + (6 + 10) + (6 + 10) + (6 + 4 + 8 + 4));
    std::vector<std::uint8_t> buf(size);
    ASSERT_EQ(c.WriteToBuffer(buf.data()), size);
    EXPECT_EQ(platform::GetLE32(buf.data()), 11u);

    TColorData back;
    EXPECT_EQ(back.ReadFromBuffer(buf.data(), buf.size()), size);
    EXPECT_TRUE(back.IsEqual(c));
    EXPECT_EQ(back.Reserved3, 0xBEEF);
    EXPECT_EQ(*back.GetFileName(), "file");

    // Every truncation fails and leaves the colour as it was.
    for (std::size_t cut = 0; cut < size; ++cut) {
        TColorData d;
        // A known colour is set first, so a failed read that had already changed some fields would
        // show.
        d.SetNormal(1, 2, 3);
        ASSERT_EQ(d.ReadFromBuffer(buf.data(), cut), 0u) << cut;
        EXPECT_EQ(d.GetColor(), 0x030201u);
        EXPECT_EQ(d.GetAdditional().Count(), 0);
    }
    // An item whose size differs from its field is refused.
    TBytes bad;
    bad.u32(1).u16(2).u32(4).u32(0);
    TColorData d;
    EXPECT_EQ(d.ReadFromBuffer(reinterpret_cast<const std::uint8_t*>(bad.data.constData()), bad.data.size()), 0u);
}

TEST(ColorData, AssignIsDeep) {
    TColorData a;
    a.SetUserColor(0, 1, 2, 3, 4, 5, QString("f"), std::nullopt);
    const char t[] = "x";
    a.GetAdditional().AddTag(1, 1, 1, t);
    TColorData b;
    b.Assign(a);
    // Resetting the source drops its own texts; the copy must still have the file name and the
    // tag.
    a.SetNormal(0, 0, 0);
    EXPECT_EQ(*b.GetFileName(), "f");
    EXPECT_EQ(b.GetAdditional().Count(), 1);
    EXPECT_EQ(b.GetInforWord(), COLOR_USER | COLOR_HAS_FILE);

    TColorData book;
    book.SetPantoneColor2(b);
    EXPECT_EQ(book.GetKind(), ckColorBook);
    // Type 7 is no valid tag type, so AddTag refuses it and returns false.
    EXPECT_FALSE(book.GetAdditional().AddTag(1, 7, 1, t));
}
