/*
 * Checks how the work-area library is stored and read back, and the pictures made from its items.
 * Item makes entries, and CurrentFile puts together the bytes of the current layout by hand, so
 * that Save is compared with something other than itself. The same bytes, whole, cut short or
 * altered, are then given to ReadWALibraryFile or Merge, and an older container layout is written
 * field by field for the same purpose. Two tests work without files, on the tag mosaic and on the
 * size of the placing picture.
 */
#include "tools/workarea/core/WorkAreaLibrary.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "platform/Region.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using platform::TRegion;
using testsupport::TBytes;

namespace {

// The region covers exactly w by h, so it agrees with the stored size. Every tag byte has the same
// shade, which makes the tag an even grey that can be recognised in a mosaic.
std::unique_ptr<TWAItem> Item(int w, int h, std::uint8_t shade) {
    auto item = std::make_unique<TWAItem>();
    item->RegionData = TRegion::FromRect(0, 0, w, h).ToRegionData();
    item->Width = w;
    item->Height = h;
    std::fill(item->Tag.begin(), item->Tag.end(), shade);
    return item;
}

// The current layout built from the table, independent of the writer.
QByteArray CurrentFile(const std::vector<const TWAItem*>& items, const QByteArray& fileTag = QByteArray(32000, '\xFF')) {
    TBytes b;
    // The head is 4 bytes, 32000 of file tag and 2 of count, so the count lies at offset 32004 and
    // the items start at 32006. Each item is its region size, the region, width, height and tag.
    b.u32(100).raw(fileTag).u16(std::uint16_t(items.size()));
    for (const TWAItem* item : items) {
        b.u32(item->RegionSize()).raw(item->RegionData).i32(item->Width).i32(item->Height);
        b.raw(QByteArray(reinterpret_cast<const char*>(item->Tag.data()), int(item->Tag.size())));
    }
    return b.data;
}

// Compares contents field by field, since a read item is a different object from the saved one.
bool SameItem(const TWAItem& a, const TWAItem& b) {
    return a.RegionData == b.RegionData && a.Width == b.Width && a.Height == b.Height && a.Tag == b.Tag;
}

} // namespace

TEST(WorkAreaLibrary, EmptyLibraryIsHeaderOnly) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("empty.wal");
    TWALibrary library;
    ASSERT_EQ(library.Save(path), 0u);
    const QByteArray bytes = testsupport::ReadAll(path);
    ASSERT_EQ(bytes.size(), 32006);
    // White file tag: 240 pixel bytes of 0xFF in every 320-byte row.
    QByteArray row(240, '\xFF');
    // A row is 80 pixels of 3 bytes, then 80 zero bytes up to 320; a hundred such rows make the
    // 32000 bytes of the tag.
    row.append(QByteArray(80, '\0'));
    QByteArray tag;
    for (int y = 0; y < 100; ++y)
        tag.append(row);
    EXPECT_EQ(bytes, TBytes().u32(100).raw(tag).u16(0).data);
}

TEST(WorkAreaLibrary, WritesAndReadsItemsByteForByte) {
    testsupport::TScratchDir dir;
    TWALibrary library;
    library.Items.push_back(Item(200, 300, 0x40));
    library.Items.push_back(Item(7, 9, 0x80));
    library.Modified = true;
    const QString path = dir.file("two.wal");
    ASSERT_EQ(library.Save(path), 0u);
    EXPECT_FALSE(library.Modified);
    const QByteArray bytes = testsupport::ReadAll(path);
    const QByteArray expected = CurrentFile({library.Items[0].get(), library.Items[1].get()});
    ASSERT_EQ(bytes.size(), expected.size());
    // CurrentFile uses a plain 0xFF file tag while Save writes a mosaic of the items, so the
    // comparison starts at the count.
    EXPECT_EQ(bytes.mid(32004), expected.mid(32004));  // count and items; the mosaic is checked below

    TWALibrary other;
    // The item already present shows that Merge appends: it stays at index 0 and the file's two
    // follow in file order.
    other.Items.push_back(Item(1, 1, 0));
    ASSERT_EQ(other.Merge(path), 0u);
    ASSERT_EQ(other.Items.size(), 3u);
    EXPECT_TRUE(SameItem(*other.Items[1], *library.Items[0]));
    EXPECT_TRUE(SameItem(*other.Items[2], *library.Items[1]));
    EXPECT_TRUE(other.Modified);

    // Only the selected entry, when not saving all.
    ASSERT_EQ(library.Save(path, {1}), 0u);
    TWAItems read;
    ASSERT_EQ(ReadWALibraryFile(path, read), 0u);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(SameItem(*read[0], *library.Items[1]));
    // A single item gets one cell that fills the whole 80 x 100 picture, so even the last pixel
    // has its shade.
    const QImage one = MakeTagMosaic({library.Items[1].get()});
    EXPECT_EQ(one.pixelColor(79, 99), QColor(0x80, 0x80, 0x80));
}

TEST(WorkAreaLibrary, MoreItemsThanTheCountHoldsAreRefusedAndTheFileKept) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("full.wal");
    ASSERT_TRUE(testsupport::WriteAll(path, "old"));
    TWALibrary library;
    library.Items.push_back(Item(3, 3, 0x10));
    library.Modified = true;
    // The one item chosen 65,536 times: one past what 16 bits count.
    QString why;
    // Parentheses make this 65,536 indices that are all 0; braces would make a list of two
    // numbers. The file keeping its old bytes shows that the count is refused before anything in
    // it is replaced.
    EXPECT_EQ(library.Save(path, std::vector<int>(kMaxLibraryItems + 1, 0), &why), ERR_FILE_WRITE);
    EXPECT_TRUE(why.contains(QStringLiteral("65535"))) << why.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("old"));
    // Nothing was saved, so the library must still count as changed.
    EXPECT_TRUE(library.Modified);
}

TEST(WorkAreaLibrary, MosaicCellsInRowsOfCeilSqrt) {
    TWAItems items;
    std::vector<const TWAItem*> view;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Item(1, 1, std::uint8_t(10 * (i + 1))));
        view.push_back(items.back().get());
    }
    // Five items need ceil(sqrt(5)) = 3 cells to a row, hence 80 / 3 = 26 and 100 / 3 = 33 after
    // truncation. The points below sit on cell edges: (52, 32) is in the last line of the first
    // row and (0, 33) in the first line of the second.
    const QImage m = MakeTagMosaic(view);  // cells of 26 x 33, three to a row
    // One channel is enough, as the tags are grey.
    auto grey = [&](int x, int y) { return m.pixelColor(x, y).red(); };
    EXPECT_EQ(grey(0, 0), 10);
    EXPECT_EQ(grey(26, 0), 20);
    EXPECT_EQ(grey(52, 32), 30);
    EXPECT_EQ(grey(0, 33), 40);
    EXPECT_EQ(grey(26, 33), 50);
    EXPECT_EQ(grey(52, 33), 255);  // no sixth item
    EXPECT_EQ(grey(79, 0), 255);   // 78 and 79 lie beyond the third cell
}

TEST(WorkAreaLibrary, HostileFilesAreRefusedAndTheLibraryKeepsItsItems) {
    testsupport::TScratchDir dir;
    const auto item = Item(4, 4, 0x11);
    const QByteArray good = CurrentFile({item.get()});
    // The damaged files are mostly cut from a good one. Keeping 32006 bytes, the region size, the
    // region and 2 more ends halfway through the four-byte width. Replacing the count with 60000
    // promises items that do not follow. Sizes and counts that the file cannot hold give the same
    // code as a file that ends early, while version 303 has a code of its own.
    struct Case {
        const char* name;
        QByteArray bytes;
        std::uint32_t code;
    } cases[] = {
        {"newer container", TBytes().u8('S').u8('V').u16(303).fill(0, 28).data, 0xC0000017},
        {"ends inside the width", good.left(32006 + 4 + int(item->RegionSize()) + 2), 0x40000104},
        {"region count beyond the file", TBytes().raw(good.left(32006)).u32(0xFFFFFFF0).fill(0, 24012).data,
         0x40000104},
        {"count beyond the file", TBytes().raw(good.left(32004)).u16(60000).raw(good.mid(32006)).data, 0x40000104},
        {"short header", QByteArray(10, 'x'), 0x40000104},
    };
    for (const auto& c : cases) {
        const QString path = dir.file("bad.wal");
        ASSERT_TRUE(testsupport::WriteAll(path, c.bytes));
        TWALibrary library;
        library.Items.push_back(Item(2, 2, 0x22));
        // The item and the flag are set before the merge, so a failed one can be seen to change
        // neither.
        library.Modified = true;
        EXPECT_EQ(library.Merge(path), c.code) << c.name;
        ASSERT_EQ(library.Items.size(), 1u) << c.name;
        EXPECT_EQ(library.Items[0]->Width, 2) << c.name;
        EXPECT_TRUE(library.Modified) << c.name;
    }
    TWALibrary library;
    // A file that is absent has a different code from one that is cut short.
    EXPECT_EQ(library.Merge(dir.file("missing.wal")), 0x40000102u);
}

TEST(WorkAreaLibrary, ContainerOfVersion300AndDepth8IsTheCurrentLayout) {
    testsupport::TScratchDir dir;
    const auto item = Item(3, 5, 0x33);
    QByteArray bytes = CurrentFile({item.get()});
    // The first bytes look like a container header of depth 8: still the current layout.
    QByteArray head = TBytes().u8('S').u8('V').u16(300).fill(0, 12).u16(8).fill(0, 14).data;
    // The head is 32 bytes long and replaces as many, so the count and the items keep their
    // offsets. It overwrites the leading 100 as well, and the file must still be read.
    bytes.replace(0, 32, head);
    const QString path = dir.file("looks-old.wal");
    ASSERT_TRUE(testsupport::WriteAll(path, bytes));
    TWAItems read;
    ASSERT_EQ(ReadWALibraryFile(path, read), 0u);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Width, 3);
}

TEST(WorkAreaLibrary, ReadsTheOldContainerLayout) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("old.wal");
    const QByteArray region1 = TRegion::FromRect(0, 0, 12, 6).ToRegionData();
    // An ellipse needs more than one rectangle, so the reader has to go by the stored region size
    // to find what follows.
    const QByteArray region2 = TRegion::FromEllipse({0, 0, 9, 9}).ToRegionData();
    auto header = [](std::int32_t w, std::int32_t h) {
        SelvanFileHeader hd;
        hd.Number = 300;
        hd.Width = w;
        hd.Height = h;
        // The version is 300 here too, as in the test before; the depth of 24 instead of 8 is what
        // marks the old layout.
        hd.BitsPerPixel = 24;
        return hd;
    };
    auto writeOld = [&](bool damageSecond) {
        // The order of writes is the layout: header, item count, palette, depth, file tag, then
        // for each item its region size, region and container. CreateAlways lets the second call
        // replace the file of the first.
        platform::TFile out(path, platform::TFileMode::CreateAlways);
        const auto head = header(0, 0).ToBytes();
        ASSERT_TRUE(out.Write(head.data(), head.size()));
        ASSERT_TRUE(out.WriteU16(2));
        TPalette palette;
        ASSERT_TRUE(palette.SaveToHandle(out, 1));
        ASSERT_TRUE(out.WriteU16(24));
        const QByteArray fileTag(24000, '\x7F');
        ASSERT_TRUE(out.Write(fileTag.constData(), fileTag.size()));
        int index = 0;
        for (const QByteArray* region : {&region1, &region2}) {
            ASSERT_TRUE(out.WriteU32(std::uint32_t(region->size())));
            ASSERT_TRUE(out.Write(region->constData(), region->size()));
            TUnionBitmap image;
            ASSERT_TRUE(image.Create(12, 6, 24, nullptr));
            image.FillRect(0x00FF00, 0, 0, 12, 6);
            TSelvanBitmap tag;
            MakeSelvanTag(image, tag, TSelvanRect{0, 0, 12, 6});
            // The first item is written whole, so the reader has already taken one in when it
            // meets the damage.
            if (damageSecond && index == 1) {
                ASSERT_TRUE(out.Write("SV", 2));  // a container cut short
                break;
            }
            ASSERT_TRUE(SaveToSelvanFile(out, palette, header(12, 6), tag, &image));
            ++index;
        }
    };
    writeOld(false);
    TWAItems read;
    ASSERT_EQ(ReadWALibraryFile(path, read), 0u);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->RegionData, region1);
    EXPECT_EQ(read[1]->RegionData, region2);
    EXPECT_EQ(read[0]->Width, 12);
    EXPECT_EQ(read[0]->Height, 6);
    // The tag came from the container: green in blue-green-red order.
    EXPECT_EQ(read[0]->Tag[0], 0);
    EXPECT_EQ(read[0]->Tag[1], 255);

    // A damaged second container fails the whole file: the first item is not kept.
    writeOld(true);
    TWALibrary library;
    EXPECT_NE(library.Merge(path), 0u);
    EXPECT_TRUE(library.Items.empty());
}

TEST(WorkAreaLibrary, ThePlacingPictureFitsTheDesign) {
    // The stored size is the file's claim: 40,000 x 40,000 is shown at most
    // as large as the design, in proportion; a size of 0 is one pixel.
    struct TCase {
        std::int32_t width, height;
        int designWidth, designHeight;
        QSize shown;
    };
    // 40000 x 40000 is bound by the design's height, giving 480 x 480. 1000 x 100 is halved to 500
    // x 50, and 41 x 30 already fits and is not enlarged. INT32_MAX x 1 shrinks to 640 wide, where
    // the height would fall far below one pixel and is held at 1.
    const TCase cases[] = {
        {40000, 40000, 640, 480, {480, 480}},
        {41, 30, 640, 480, {41, 30}},
        {1000, 100, 500, 500, {500, 50}},
        {0, -5, 640, 480, {1, 1}},
        {INT32_MAX, 1, 640, 480, {640, 1}},
    };
    for (const TCase& c : cases) {
        TWAItem item;
        item.Width = c.width;
        item.Height = c.height;
        EXPECT_EQ(item.PlacingSize(c.designWidth, c.designHeight), c.shown) << c.width << " x " << c.height;
    }
}
