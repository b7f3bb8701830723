// The older texture blocks a .jqd file may carry: 8-bit names before
// version 302, and the oldest block (before version 200) with the weave's
// cells stored in each entry, behind a legacy container.
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/TestSupport.h"
#include "textile/core/JacquardFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::TBytes;

// A 22-byte 8-bit name field: the text, zero bytes after it when shorter.
QByteArray NarrowField(const QByteArray& text) {
    QByteArray field = text.left(22);
    field.append(22 - field.size(), '\0');
    return field;
}

// A current container of `version` written by our own writer: a 6 x 4 picture of index 7.
QByteArray Container(const QString& path, std::uint16_t version) {
    TUnionBitmap layer;
    platform::RGBQUAD quads[256] = {};
    EXPECT_TRUE(layer.Create(6, 4, 8, quads));
    layer.FillRect(7, 0, 0, 6, 4);
    TPalette palette;
    palette.SetNormal(7, 1, 2, 3);
    SelvanFileHeader h;
    h.Number = version;
    h.BitsPerPixel = 8;
    h.Resolution = 100;
    h.Width = 6;
    h.Height = 4;
    TSelvanBitmap tag;
    MakeSelvanTag(layer, tag, TSelvanRect{0, 0, 6, 4});
    {
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        EXPECT_TRUE(SaveToSelvanFile(file, palette, h, tag, &layer));
    }
    return testsupport::ReadAll(path);
}

struct TRead {
    std::uint32_t code = 1;
    std::unique_ptr<TUnionBitmap> image = std::make_unique<TUnionBitmap>();
    std::vector<tagTexureData> entries;
};

TRead Read(const QString& path, const QByteArray& bytes) {
    EXPECT_TRUE(testsupport::WriteAll(path, bytes));
    TRead r;
    TPalette palette;
    SelvanFileHeader header;
    r.code = ReadJacquardFile(path, palette, *r.image, header, r.entries);
    return r;
}

// Versions 200 to 301 keep 22 bytes of 8-bit text for each name; 302 on, 22 UTF-16 units.
TEST(JacquardOldFiles, NamesAre8BitBeforeVersion302) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.jqd"));
    const QByteArray accented("Cr\xEApe de Chine", 14);  // a byte above 127 in the legacy code page
    const QByteArray full("twenty-two bytes long!", 22);  // fills its field without a zero
    // Version 301: two 48-byte entries.
    TBytes narrow;
    narrow.raw(Container(path, 301)).u8(2);
    narrow.u8(1).u8(2).raw(NarrowField(accented)).raw(NarrowField("3")).u8(3).u8(5);
    narrow.u8(0).u8(1).raw(NarrowField(full)).raw(NarrowField(full)).u8(1).u8(9);
    TRead r = Read(path, narrow.data);
    ASSERT_EQ(r.code, 0u);
    EXPECT_EQ(r.image->Width, 6);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].Kind, 1);
    EXPECT_EQ(r.entries[0].Group, 2);
    EXPECT_EQ(r.entries[0].Name, platform::DecodeLegacy(accented));
    EXPECT_EQ(r.entries[0].BitName, QStringLiteral("3"));
    EXPECT_EQ(r.entries[0].Orientation, 3);
    EXPECT_EQ(r.entries[0].Zoom, 5);
    EXPECT_EQ(r.entries[1].Name, QString::fromLatin1(full));
    EXPECT_EQ(r.entries[1].Zoom, 9);
    EXPECT_EQ(r.entries[1].Used, 1);

    // The same entries read as UTF-16 at 302 need 92 bytes each: the 48-byte block is cut short.
    QByteArray as302 = narrow.data;
    const QByteArray container302 = Container(path, 302);
    as302.replace(0, Container(path, 301).size(), container302);
    EXPECT_NE(Read(path, as302).code, 0u);
    // A 301 block cut inside its last entry is refused.
    EXPECT_NE(Read(path, narrow.data.left(narrow.data.size() - 3)).code, 0u);
}

// A legacy container ("S", "V", version 150, raw rows) of a 5 x 3 picture.
QByteArray LegacyContainer() {
    TBytes b;
    b.bytes({'S', 'V', 150, 0}).fill(0, 80 * 100).u16(10);
    QByteArray records(225 * 8, '\0');
    for (int i = 0; i < 225; ++i) records[i * 8 + 4] = char(i);
    b.raw(records).u32(0).u16(200).u16(5).u16(3);
    for (int i = 0; i < 15; ++i) b.u8(std::uint8_t(4 + i));
    return b.data;
}

// Before version 200 an entry names its texture and weave by index and
// carries the weave's cells, which are skipped.
TEST(JacquardOldFiles, TheOldestBlockSkipsTheCellsAndNamesTheWeaveByIndex) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("oldest.jqd"));
    TBytes b;
    b.raw(LegacyContainer()).u8(0xAA).u8(2);
    // Kind, group, texture index, weave index, name, width x height, cells, orientation.
    b.u8(0).u8(1).u8(6).u8(4).raw(NarrowField("8 x 8")).u16(3).u16(2).fill(1, 6).u8(2);
    b.u8(2).u8(0).u8(0).u8(0).raw(NarrowField("lace")).u16(0).u16(0).u8(1);
    TRead r = Read(path, b.data);
    ASSERT_EQ(r.code, 0u);
    EXPECT_EQ(r.image->Width, 5);
    EXPECT_EQ(r.image->Height, 3);
    ASSERT_EQ(r.entries.size(), 2u);
    const tagTexureData& first = r.entries[0];
    EXPECT_EQ(first.Group, 1);
    EXPECT_EQ(first.ItemIndex, 6);
    EXPECT_EQ(first.BitIndex, 4);
    EXPECT_EQ(first.Name, QStringLiteral("8 x 8"));
    EXPECT_EQ(first.BitName, QStringLiteral("5"));
    EXPECT_EQ(first.Zoom, 3);
    EXPECT_EQ(first.Orientation, 2) << "the cells were not skipped by width x height";
    EXPECT_EQ(r.entries[1].Kind, 2);
    EXPECT_EQ(r.entries[1].BitName, QStringLiteral("1"));
    EXPECT_EQ(r.entries[1].Orientation, 1);

    // Cells stated beyond the file's end, or a block cut before an entry's orientation, are refused.
    TBytes hostile;
    hostile.raw(LegacyContainer()).u8(0).u8(1).u8(0).u8(0).u8(0).u8(0).raw(NarrowField("x")).u16(0x7FFF).u16(0x7FFF).u8(0);
    EXPECT_NE(Read(path, hostile.data).code, 0u);
    EXPECT_NE(Read(path, b.data.left(b.data.size() - 1)).code, 0u);
}

} // namespace
