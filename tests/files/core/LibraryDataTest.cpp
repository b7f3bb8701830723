// Library item files read back from bytes laid out field by field: records
// alone and whole items of both kinds, and damaged files that must give no
// entry (and cost little) rather than a half-read one.
#include "files/core/LibraryData.h"

#include "files/core/LibraryItemFixtures.h"

#include <QFile>
#include <QPoint>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace LibraryData;

// Builds item files in a temporary folder and compares what comes back with the picture, palette
// and keywords that went in. ReadItemRecord is checked for the leading record alone, ReadItemFile
// for the record plus the body. Bitmap tests call MakePicture first, because the item holds plain
// pointers to the image and palette members and its bytes are taken from them at writing time. The
// damage test starts from one good byte array and cuts or patches copies of it.
struct LibraryDataTest : ::testing::Test {
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // WriteOnly truncates, so a loop can reuse one name and still get a file holding just the new
    // bytes.
    QString Write(const char* name, const QByteArray& bytes) const {
        QFile f(Path(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return Path(name);
    }
    // A 5 x 3 picture of indices 0..4 with 5 colours in use, or its 24-bit twin.
    void MakePicture(int bits) {
        // Red rises while green falls, so no two entries are equal and a palette read back shifted
        // by one entry shows up.
        for (int i = 0; i < 256; ++i) palette.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), 40);
        // The record's colour count is taken from this value for 8-bit pictures, which is why 5 is
        // expected when the item is read.
        palette.SetUseColor(5);
        platform::RGBQUAD table[256];
        palette.GetRGBQuads(table, 256);
        image.Create(5, 3, bits, bits == 8 ? table : nullptr);
        // At 8 bits the pixel is its column number as a palette index. At 24 bits it depends on
        // both x and y: (3, 2) becomes 150, 160, 7.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.SetPixel(x, y, bits == 8 ? 0x01000000u | std::uint32_t(x) : platform::RGB(std::uint8_t(x * 50), std::uint8_t(y * 80), 7));
    }
    TUnionBitmap image;
    TPalette palette;
};

TEST_F(LibraryDataTest, KeywordsKeepOnlyWhatNoEarlierKeywordContains) {
    LibraryTag tag;
    tag.Add(QStringLiteral("dark red"));
    tag.Add(QStringLiteral("red"));       // inside "dark red": dropped
    tag.Add(QStringLiteral("red rose"));  // holds "red" but is not inside an earlier one
    tag.Add(QString());                   // the empty text is in no keyword: always added
    tag.Add(QString());
    ASSERT_EQ(tag.GetCount(), 4);
    // "red" took no slot, so the third keyword added sits at index 1.
    EXPECT_EQ(tag.Get(1), QStringLiteral("red rose"));
    EXPECT_TRUE(tag.Contains(QStringLiteral("ark")));
    EXPECT_FALSE(tag.Contains(QStringLiteral("Red")));
    // QString::contains finds the empty text in every string, so an empty search needs its own
    // answer, even with two empty keywords stored.
    EXPECT_FALSE(tag.Contains(QString()));
    // Four keywords fill indices 0 to 3; the index one past the end gives an empty text.
    EXPECT_EQ(tag.Get(4), QString());
}

TEST_F(LibraryDataTest, AnIndexedItemReadsBackWithItsRecordPictureAndColours) {
    MakePicture(8);
    tlf_fixture::TItem item;
    item.image = &image;
    item.palette = &palette;
    // Differs from the default of 160, so the test can tell a resolution that was read from one
    // that was never set. It is stored in the container's header, not in the record.
    item.dpi = 254;
    item.keywords = {QStringLiteral("paisley"), QStringLiteral("ais"), QString(), QString()};
    const QString path = Path("motif.tlf");
    ASSERT_TRUE(tlf_fixture::WriteItem(path, item));

    const std::unique_ptr<FileInfo> record = ReadItemRecord(path);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetKind(), kBitmapItem);
    EXPECT_EQ(record->Name, path);
    EXPECT_EQ(record->Width, 5);
    EXPECT_EQ(record->Height, 3);
    ASSERT_TRUE(record->Tag);
    // "ais" lies inside "paisley"; the two empty keywords both survive.
    EXPECT_EQ(record->Tag->GetCount(), 3);
    auto& bitmapRecord = static_cast<BitmapInfo&>(*record);
    EXPECT_EQ(bitmapRecord.BitCount, 8);
    EXPECT_EQ(bitmapRecord.ColorCount, 5);
    EXPECT_EQ(bitmapRecord.Version, 303);
    EXPECT_EQ(bitmapRecord.DPI, 160) << "a record read alone knows no resolution";
    ASSERT_TRUE(record->TagImage);
    // Both corners and a point between them: (129, 129) is the last pixel of the 130 x 130 tag. At
    // (10, 20) the red is 10 * 255 / 129 = 19, the green 70 + 60 = 130 and the blue 20.
    for (const QPoint p : {QPoint(0, 0), QPoint(10, 20), QPoint(129, 129)}) {
        const std::uint32_t rgb = item.tagColour(p.x(), p.y());
        EXPECT_EQ(TagPicture(*record->TagImage).pixel(p) & 0xFFFFFF, rgb) << p.x();
        // A COLORREF keeps red in its lowest byte, while tagColour and QImage keep blue there, so
        // the channels are swapped for this comparison.
        EXPECT_EQ(record->TagImage->GetPixel(p.x(), p.y()),
                  platform::RGB(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)));
    }

    const std::unique_ptr<LibData> whole = ReadItemFile(path);
    auto* bitmap = dynamic_cast<LibraryBitmapData*>(whole.get());
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(bitmap->Image && bitmap->Image->IsCreated());
    EXPECT_EQ(bitmap->Image->BitsPerPixel, 8);
    EXPECT_EQ(bitmap->Image->GetPixel(4, 2) & 0xFF, 4u);
    EXPECT_EQ(bitmap->Palette->GetColor(3), palette.GetColor(3));
    // With the container read as well, its header's resolution has replaced the record's 160.
    EXPECT_EQ(bitmap->Record().DPI, 254);
}

TEST_F(LibraryDataTest, AFullColourItemWithAnUncompressedTagReadsBack) {
    MakePicture(24);
    tlf_fixture::TItem item;
    item.image = &image;
    item.palette = &palette;
    // The tag block is then its length, 392 * 130 = 50960, followed by the raw rows.
    item.compressTag = false;
    const QString path = Path("full.tlf");
    ASSERT_TRUE(tlf_fixture::WriteItem(path, item));
    const std::unique_ptr<LibData> whole = ReadItemFile(path);
    auto* bitmap = dynamic_cast<LibraryBitmapData*>(whole.get());
    ASSERT_TRUE(bitmap && bitmap->Image->IsCreated());
    EXPECT_FALSE(bitmap->Info->Tag) << "no keywords: no keyword list";
    EXPECT_EQ(bitmap->Image->GetPixel(3, 2), platform::RGB(150, 160, 7));
    EXPECT_EQ(TagPicture(*bitmap->Info->TagImage).pixel(7, 9) & 0xFFFFFF, item.tagColour(7, 9));
}

TEST_F(LibraryDataTest, AVectorItemWithoutObjectsIsStillAnItem) {
    tlf_fixture::TItem item;
    item.kind = 2;
    const QString path = Path("shapes.tlf");
    ASSERT_TRUE(tlf_fixture::WriteItem(path, item));
    const std::unique_ptr<LibData> whole = ReadItemFile(path);
    auto* vector = dynamic_cast<LibraryVectorData*>(whole.get());
    ASSERT_TRUE(vector);
    EXPECT_FALSE(vector->HasObjects);
    EXPECT_EQ(static_cast<VectorInfo&>(*vector->Info).Version, 180);
}

// Every cut of a good file and every lying count gives no entry; a damaged
// picture body leaves an item whose picture is empty.
TEST_F(LibraryDataTest, DamagedFilesGiveNoEntry) {
    MakePicture(8);
    tlf_fixture::TItem item;
    item.image = &image;
    item.palette = &palette;
    item.keywords = {QStringLiteral("a")};
    const QByteArray good = tlf_fixture::ItemBytes(item, Path("scratch"));
    ASSERT_FALSE(good.isEmpty());
    // The kind word and the record together, so this is also the offset of the container's first
    // byte.
    const int recordEnd = int(tlf_fixture::Le32(1).size() + tlf_fixture::Record(item).size());
    // The cuts fall in the kind word (0, 3), the mark (7), the keyword count (19), after the
    // keyword's length (24), after its one character (26), inside the tag block (30) and one byte
    // before the record's end.
    for (int cut : {0, 3, 7, 19, 24, 26, 30, recordEnd - 1}) {
        const QString path = Write("cut.tlf", good.left(cut));
        EXPECT_FALSE(ReadItemRecord(path)) << cut;
        EXPECT_FALSE(ReadItemFile(path)) << cut;
    }
    struct TLie {
        const char* name;
        int offset;
        std::uint32_t value;
    };
    // Offset 0 is the kind word, 16 the keyword count and 20 the first keyword's length.
    // 0x40000000 characters of two bytes make 0x80000000 bytes, which no longer fits a signed
    // 32-bit size.
    for (const TLie& lie : {TLie{"kind 3", 0, 3}, TLie{"kind -1", 0, 0xFFFFFFFF}, TLie{"keyword count", 16, 0x7FFFFFFF},
                            TLie{"negative count", 16, 0x80000000}, TLie{"keyword length", 20, 0x40000000},
                            TLie{"negative length", 20, 0xFFFFFFFE}}) {
        // A fresh copy for each lie, with four bytes replaced by four, so one wrong value is the
        // sole damage.
        QByteArray bad = good;
        bad.replace(lie.offset, 4, tlf_fixture::Le32(lie.value));
        const QString path = Write("lie.tlf", bad);
        EXPECT_FALSE(ReadItemRecord(path)) << lie.name;
        EXPECT_FALSE(ReadItemFile(path)) << lie.name;
    }
    // The container's signature spoilt: the item comes without a picture.
    QByteArray spoilt = good;
    spoilt[recordEnd] = 'X';
    const std::unique_ptr<LibData> whole = ReadItemFile(Write("spoilt.tlf", spoilt));
    auto* bitmap = dynamic_cast<LibraryBitmapData*>(whole.get());
    ASSERT_TRUE(bitmap);
    // A null picture and one that was never created both count as no picture, so callers must test
    // for both.
    EXPECT_FALSE(bitmap->Image && bitmap->Image->IsCreated());
    EXPECT_FALSE(ReadItemRecord(Path("missing.tlf")));
}

} // namespace
