// Library items written by the program and read back by its reader: a new
// item from a design (indexed and full colour, whole or a selection), the
// keywords changed in place, and failed writes that must leave the library
// as it was.
#include "files/core/LibraryItemWrite.h"

#include "colour/core/Palette.h"
#include "foundation/core/CanvasInfor.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace LibraryData;

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct LibraryItemWriteTest : ::testing::Test {
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A 20 x 10 design: indices 10 + x / 5 (four colours, none of them at
    // the front of the palette), or a 24-bit picture of x and y.
    void MakeDesign(int bits) {
        for (int i = 0; i < 256; ++i) palette.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 3));
        palette.SetUseColor(20);
        platform::RGBQUAD table[256];
        palette.GetRGBQuads(table, 256);
        ASSERT_TRUE(image.Create(20, 10, bits, bits == 8 ? table : nullptr));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                image.SetPixel(x, y, bits == 8 ? platform::COLORREF(10 + x / 5)
                                               : platform::RGB(std::uint8_t(x * 12), std::uint8_t(y * 25), 99));
        canvas.DPI = 200;
        canvas.Width = 20;
        canvas.Height = 10;
    }
    // The colour the design shows at (x, y), as 0x00BBGGRR.
    std::uint32_t DesignColour(int x, int y) {
        const platform::COLORREF c = image.GetPixel(x, y);
        return image.BitsPerPixel == 8 ? palette.GetColor(int(c)) & 0xFFFFFF : c;
    }
    TUnionBitmap image;
    TPalette palette;
    TCanvasInfor canvas;
};

TEST(LibraryItemRules, KeywordLinesAndTheTagsPlace) {
    EXPECT_EQ(KeywordLines(QStringLiteral("rose\n\n \nleaf\r\n  two\n")),
              QStringList({QStringLiteral("rose"), QStringLiteral("leaf"), QStringLiteral("  two")}));
    EXPECT_TRUE(KeywordLines(QString()).isEmpty());
    struct Case {
        int w, h;
        TTagPlace place;
    };
    const Case cases[] = {
        {260, 130, {0, 32, 130, 65}},  // wide: full width, centred down
        {130, 260, {32, 0, 65, 130}},  // tall: full height, centred across
        {50, 50, {0, 0, 130, 130}},    // square: fills the tag (equal ratios fit the height)
        {300, 7, {0, 63, 130, 3}},
        {0, 40, {0, 0, 0, 0}},         // nothing to fit
    };
    for (const Case& c : cases) {
        const TTagPlace p = FitTagRect(c.w, c.h);
        EXPECT_EQ(p.x, c.place.x) << c.w << " x " << c.h;
        EXPECT_EQ(p.y, c.place.y) << c.w << " x " << c.h;
        EXPECT_EQ(p.width, c.place.width) << c.w << " x " << c.h;
        EXPECT_EQ(p.height, c.place.height) << c.w << " x " << c.h;
    }
}

// The selection's rectangle is what the item keeps, at both depths, with the
// design's colours; an indexed item counts the colours its packed palette holds.
TEST_F(LibraryItemWriteTest, ASelectionSavedAsAnItemReadsBackWithItsPixelsAndRecord) {
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        MakeDesign(bits);
        const TSelvanRect selection{3, 2, 13, 7};
        const QString path = Path(bits == 8 ? "indexed.tlf" : "full.tlf");
        const TBitmapItemSource source{&image, &palette, &canvas, &selection};
        ASSERT_EQ(SaveBitmapItem(path, source, {QStringLiteral("stripe"), QStringLiteral("blue")}), 0u);

        const std::unique_ptr<LibData> item = ReadItemFile(path);
        ASSERT_TRUE(item);
        auto* bitmap = dynamic_cast<LibraryBitmapData*>(item.get());
        ASSERT_TRUE(bitmap);
        const BitmapInfo& record = bitmap->Record();
        EXPECT_EQ(record.Width, 10);
        EXPECT_EQ(record.Height, 5);
        EXPECT_EQ(record.BitCount, bits);
        EXPECT_EQ(record.Version, 303);
        ASSERT_TRUE(record.Tag);
        EXPECT_EQ(record.Tag->GetCount(), 2);
        EXPECT_EQ(record.Tag->Get(1), QStringLiteral("blue"));
        EXPECT_EQ(bitmap->Header.Width, 10);
        EXPECT_EQ(bitmap->Header.Height, 5);
        EXPECT_EQ(bitmap->Header.CanvasType, 5);
        EXPECT_EQ(bitmap->Header.Resolution, 200);
        ASSERT_TRUE(bitmap->Image && bitmap->Image->IsCreated());
        ASSERT_EQ(bitmap->Image->Width, 10);
        ASSERT_EQ(bitmap->Image->Height, 5);
        if (bits == 8) {
            // Columns 3..12 hold indices 10, 11 and 12: the packed palette
            // counts those three and its first entry.
            EXPECT_EQ(record.ColorCount, bitmap->Palette->GetUseColor());
            EXPECT_EQ(record.ColorCount, 4);
        } else {
            EXPECT_EQ(record.ColorCount, 0);
        }
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 10; ++x) {
                const platform::COLORREF c = bitmap->Image->GetPixel(x, y);
                const std::uint32_t shown = bits == 8 ? bitmap->Palette->GetColor(int(c)) & 0xFFFFFF : c;
                ASSERT_EQ(shown, DesignColour(x + 3, y + 2)) << x << ", " << y;
            }
        // The tag shows the picture, not the white around a fitted picture.
        ASSERT_TRUE(record.TagImage);
        const std::uint8_t* middle = record.TagImage->PixelRow(65) + 65 * 3;
        EXPECT_FALSE(middle[0] == 0xFF && middle[1] == 0xFF && middle[2] == 0xFF);
    }
}

// Only the keyword section changes; everything before and after it stays byte for byte.
TEST_F(LibraryItemWriteTest, ChangingTheKeywordsKeepsEveryOtherByte) {
    MakeDesign(8);
    const QString path = Path("motif.tlf");
    const TBitmapItemSource source{&image, &palette, &canvas, nullptr};
    ASSERT_EQ(SaveBitmapItem(path, source, {QStringLiteral("old")}), 0u);
    const QByteArray before = Bytes(path);
    ASSERT_EQ(ChangeItemKeywords(path, {QStringLiteral("new one"), QString(), QStringLiteral("two")}), 0u);
    const QByteArray after = Bytes(path);
    const int oldWords = 4 + 4 + 2 * 3;
    const int newWords = 4 + (4 + 2 * 7) + 4 + (4 + 2 * 3);
    ASSERT_EQ(after.size(), before.size() - oldWords + newWords);
    EXPECT_EQ(after.left(16), before.left(16));
    EXPECT_EQ(after.mid(16 + newWords), before.mid(16 + oldWords));
    const std::unique_ptr<FileInfo> record = ReadItemRecord(path);
    ASSERT_TRUE(record && record->Tag);
    EXPECT_EQ(record->Tag->GetCount(), 3);
    EXPECT_EQ(record->Tag->Get(2), QStringLiteral("two"));
    // No keywords at all: the count 0 and nothing else.
    ASSERT_EQ(ChangeItemKeywords(path, {}), 0u);
    EXPECT_EQ(Bytes(path).size(), before.size() - oldWords + 4);
}

// A write that fails replaces nothing: the old item stays whole and no half
// file is left under the name; a file that is no item is not rewritten.
TEST_F(LibraryItemWriteTest, FailedWritesLeaveTheLibraryAsItWas) {
    MakeDesign(24);
    const QString path = Path("kept.tlf");
    const TBitmapItemSource source{&image, &palette, &canvas, nullptr};
    ASSERT_EQ(SaveBitmapItem(path, source, {}), 0u);
    const QByteArray before = Bytes(path);
    BitmapInfo record;
    EXPECT_EQ(SaveItemFile(path, record, [](platform::TFile&) { return false; }), kItemWriteFailed);
    EXPECT_EQ(Bytes(path), before);
    // Beneath a file rather than a folder.
    EXPECT_EQ(SaveBitmapItem(path + "/inside.tlf", source, {}), kItemWriteFailed);
    const TSelvanRect empty{4, 4, 4, 9};
    const TBitmapItemSource nothing{&image, &palette, &canvas, &empty};
    EXPECT_EQ(SaveBitmapItem(Path("empty.tlf"), nothing, {}), kItemWriteFailed);
    EXPECT_FALSE(QFile::exists(Path("empty.tlf")));
    QFile junk(Path("junk.tlf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(40, '\x07'));
    junk.close();
    EXPECT_EQ(ChangeItemKeywords(Path("junk.tlf"), {QStringLiteral("x")}), kItemWriteFailed);
    EXPECT_EQ(Bytes(Path("junk.tlf")), QByteArray(40, '\x07'));
}

} // namespace
