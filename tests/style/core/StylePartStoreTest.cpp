// The parts kept for the style illustration and the file they make.
#include "style/core/StyleGarments.h"
#include "style/core/StylePartStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stylestore;
using namespace stylegarments;

namespace {
// InitStyleDataFileHeader runs first so that it can't overwrite the fields set below. Only the
// part and garment kind vary between calls; the other codes are the same in every header, so the
// later checks on Division and Belt can't tell which part supplied them.
stylefile::TStyleDataFileHeader Part(int part, int kind) {
    stylefile::TStyleDataFileHeader h;
    stylefile::InitStyleDataFileHeader(h);
    h.PartKind = std::uint8_t(part);
    h.Division = 2;
    h.GarmentKind = std::uint8_t(kind);
    h.TopType = 3;
    h.Silhouette = 11;
    h.Sleeve = 4;
    h.BottomSilhouette = 53;
    h.Belt = 2;
    return h;
}
// x marks the object, so a test can tell front from back after reading. The four points are one
// curve piece whose control points lie on its ends, which makes it a straight line.
TVecDataList OneObject(double x) {
    TVecDataList list;
    auto o = std::make_unique<TVecData>(7);
    o->Kind = 1;
    o->Points = {{x, 0}, {x, 0}, {x + 5, 5}, {x + 5, 5}};
    list.push_back(std::move(o));
    return list;
}
} // namespace

TEST(StylePartStore, ACompleteTopIsWrittenAndReadBackFieldForField) {
    TStoredParts store;
    EXPECT_FALSE(StorePart(store, Part(spNone, 1), {}, {}));
    ASSERT_TRUE(StorePart(store, Part(spTopWhole, 1), OneObject(1), OneObject(2)));
    EXPECT_FALSE(TopComplete(store));
    ASSERT_TRUE(StorePart(store, Part(spTopSilhouette, 1), OneObject(3), {}));
    ASSERT_TRUE(StorePart(store, Part(spBottomBelt, 11), OneObject(4), {}));  // bottom incomplete: left out
    EXPECT_TRUE(TopComplete(store));
    EXPECT_FALSE(BottomComplete(store));
    EXPECT_EQ(store.header.Division, 2);
    // The belt was stored last with garment kind 11, yet the top's kind must still be 1.
    EXPECT_EQ(store.header.TopGarmentKind, 1);
    EXPECT_EQ(store.header.Belt, 2);

    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    picture.setPixel(0, 0, qRgb(200, 100, 50));
    stylefile::TIllustDocument made;
    ASSERT_EQ(MakeIllustration(store, picture, 2022, 9, made), 0u);
    testsupport::TScratchDir dir;
    const QString path = dir.file("look.sti");
    ASSERT_EQ(stylefile::WriteIllustFile(path, made), 0u);
    stylefile::TIllustDocument read;
    ASSERT_EQ(stylefile::ReadIllustFile(path, read), 0u);
    // Bits 0 and 3 stand for the two top parts. parts[3] is the whole top, as its back object has
    // the x of 2 given above; the incomplete bottom sets no bit.
    EXPECT_EQ(read.header.PartMask, 1 | 8);
    EXPECT_EQ(read.header.Year, 2022);
    EXPECT_EQ(read.header.Seasons, 9);
    ASSERT_TRUE(read.parts[3]);
    EXPECT_EQ(read.parts[3]->front.size(), 1u);
    EXPECT_EQ(read.parts[3]->back.size(), 1u);
    EXPECT_EQ(read.parts[3]->back[0]->Points[0].x, 2);
    EXPECT_FALSE(read.parts[5]);
    EXPECT_EQ(read.imageWidth, 30);
    EXPECT_EQ(read.image, made.image);
    // The top-left pixel sits in the last stored row, blue first.
    const std::size_t last = std::size_t(19) * std::size_t((30 * 3 + 3) & ~3);
    // A row of 30 pixels takes 90 bytes, padded to 92, so the last of the 20 rows starts at 19 *
    // 92 = 1748. Blue is there and red two bytes on.
    EXPECT_EQ(read.image[last], 50);
    EXPECT_EQ(read.image[last + 2], 200);
    EXPECT_EQ(read.preview.size(), std::size_t(stylefile::kPreviewBytes));
}

// With false the prefix goes before the file name, not the folder, and a name that already has it
// gets a second one, so a caller must not pass a result back in. With true the path is returned as
// it is.
TEST(StylePartStore, IllustrationNamesGetTheUserPrefixEachTime) {
    EXPECT_EQ(IllustFileName(QStringLiteral("/a/look.sti"), false), QStringLiteral("/a/USER_Illustlook.sti"));
    EXPECT_EQ(IllustFileName(QStringLiteral("/a/USER_Illustlook.sti"), false),
              QStringLiteral("/a/USER_IllustUSER_Illustlook.sti"));
    EXPECT_EQ(IllustFileName(QStringLiteral("/a/look.sti"), true), QStringLiteral("/a/look.sti"));
}
