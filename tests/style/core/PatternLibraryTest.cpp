// The pattern library: its file round trip, damage, deletion and selection,
// and the zoom that fits a picture into a thumbnail.
#include "platform/File.h"
#include "style/core/PatternLibrary.h"
#include "support/AllocationCap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Drives the pattern library through adding, saving, loading, deleting and selecting, and reads
// the saved bytes directly to pin the file layout. The pictures are 24-bit, with each byte set to
// value + x + y modulo 256, so a shifted row or column changes what is read back. The damaged
// files are made by altering a good one or by building the bytes by hand, and they are read
// through an open file handle.
std::unique_ptr<TSelvanBitmap> Picture(int w, int h, std::uint8_t value) {
    auto b = std::make_unique<TSelvanBitmap>();
    EXPECT_TRUE(b->Create(w, h, 24, nullptr));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x) b->PixelRow(y)[x] = std::uint8_t(value + x + y);
    return b;
}

TEST(PatternLibrary, FileRoundTripKeepsOrderAndDropsTheSelection) {
    testsupport::TScratchDir scratch;
    const QString path = PatternLibraryPath(scratch.path());
    TPatternLibraryModel library;
    ASSERT_TRUE(library.AddImagePattern(*Picture(10, 20, 7)));
    library.AddColorPattern(0x00336699);
    library.SelectPattern(1);
    ASSERT_TRUE(library.SaveLibraryFile(path));

    const QByteArray bytes = testsupport::ReadAll(path);
    // The file is a 4-byte count, then one 19-byte record per pattern: bits at 0, width at 2,
    // height at 6, kind at 10, colour at 14 and the selected flag at 18. An image record is
    // followed by a 4-byte block length and the block; a colour record has neither. The check
    // keeps the reads up to offset 26 inside the file.
    ASSERT_GE(bytes.size(), 4 + 19 + 4 + 19);
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    EXPECT_EQ(platform::GetLE32(b), 2u);
    EXPECT_EQ(platform::GetLE16(b + 4), 24);
    EXPECT_EQ(platform::GetLE32(b + 6), 10u);
    EXPECT_EQ(platform::GetLE32(b + 10), 20u);
    EXPECT_EQ(platform::GetLE32(b + 14), 0u);
    const std::uint32_t block = platform::GetLE32(b + 23);
    // The block length is checked against the file size before the second record is located from
    // it.
    ASSERT_EQ(bytes.size(), qsizetype(4 + 19 + 4 + block + 19));
    const std::uint8_t* colour = b + 4 + 19 + 4 + block;
    EXPECT_EQ(platform::GetLE32(colour + 10), 1u);
    EXPECT_EQ(platform::GetLE32(colour + 14), 0x00336699u);
    EXPECT_EQ(colour[18], 1) << "the selection is stored";

    TPatternLibraryModel read;
    // A pattern already there must go: the count after loading is 2, not 3.
    read.AddColorPattern(1);
    ASSERT_TRUE(read.LoadLibraryFile(path));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.ImageCount(), 1);
    EXPECT_EQ(read.ColorCount(), 1);
    EXPECT_EQ(read.SelectedIndex(), -1) << "no pattern is selected after reading";
    EXPECT_EQ(read.Item(1).Color, 0x00336699);
    const TSelvanBitmap& picture = *read.Item(0).Bitmap;
    EXPECT_EQ(picture.Width, 10);
    EXPECT_EQ(picture.Height, 20);
    // The last byte of the last row: 10 pixels take 30 bytes, so index 29 in row 19 holds 7 + 29 +
    // 19 = 55.
    EXPECT_EQ(picture.PixelRow(19)[29], std::uint8_t(7 + 29 + 19));
    EXPECT_TRUE(read.Changed()) << "loading clears the library first";
}

TEST(PatternLibrary, EmptyMissingAndDamagedFiles) {
    testsupport::TScratchDir scratch;
    const QString path = scratch.file(QStringLiteral("PatternLibrary.cpl"));
    TPatternLibraryModel empty;
    ASSERT_TRUE(empty.SaveLibraryFile(path));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray(4, '\0'));

    TPatternLibraryModel library;
    library.AddColorPattern(5);
    EXPECT_FALSE(library.LoadLibraryFile(scratch.file(QStringLiteral("missing.cpl"))));
    EXPECT_EQ(library.Count(), 1) << "a file that cannot be opened leaves the library as it was";

    TPatternLibraryModel two;
    // The colour comes first, so at most one whole pattern precedes the damage in the image
    // pattern.
    two.AddColorPattern(1);
    ASSERT_TRUE(two.AddImagePattern(*Picture(3, 3, 0)));
    ASSERT_TRUE(two.SaveLibraryFile(path));
    const QByteArray good = testsupport::ReadAll(path);
    QByteArray huge = good, truncated = good.left(good.size() - 3), giant = good;
    // Byte 3 is the top byte of the little-endian count, which turns 2 into 0x7F000002.
    huge[3] = char(0x7F);
    giant[4 + 19 + 2 + 3] = char(0x7F);  // the image pattern's width
    for (const QByteArray& bad : {huge, truncated, giant}) {
        ASSERT_TRUE(testsupport::WriteAll(path, bad));
        platform::TFile file(path, platform::TFileMode::Read);
        TPatternLibraryModel read;
        EXPECT_FALSE(read.ReadFromHandle(file));
        EXPECT_LE(read.Count(), 1) << "what was read before the damage stays";
    }
}

TEST(PatternLibrary, AHugePictureBehindATinyBlockIsRefusedBeforeItIsMade) {
    testsupport::TScratchDir scratch;
    const QString path = scratch.file(QStringLiteral("PatternLibrary.cpl"));
    // One image pattern of 4000 x 4000 whose block claims 10 bytes.
    QByteArray bytes(4 + 19 + 4 + 10, '\0');
    auto* b = reinterpret_cast<std::uint8_t*>(bytes.data());
    // The kind at offset 14 stays 0, an image. The 10 bytes the block claims are in the file, so
    // the refusal cannot come from a short file.
    platform::PutLE32(b, 1);
    platform::PutLE16(b + 4, 24);
    platform::PutLE32(b + 6, 4000);
    platform::PutLE32(b + 10, 4000);
    platform::PutLE32(b + 23, 10);
    ASSERT_TRUE(testsupport::WriteAll(path, bytes));
    platform::TFile file(path, platform::TFileMode::Read);
    TPatternLibraryModel library;
    // The picture would take 4000 x 4000 x 3 = 48,000,000 bytes, far above this cap of 4 MiB.
    testsupport::TAllocationCap cap(4u << 20);
    EXPECT_FALSE(library.ReadFromHandle(file));
    EXPECT_EQ(cap.Refused(), 0) << "the picture was asked for, " << cap.Largest() << " bytes";
    EXPECT_EQ(library.Count(), 0);
}

TEST(PatternLibrary, DeleteAndSelect) {
    TPatternLibraryModel library;
    for (int c = 1; c <= 5; ++c) library.AddColorPattern(c);
    // An index out of range deletes nothing and leaves the changed mark unset, as the five
    // additions did.
    library.DeletePattern(-1);
    EXPECT_FALSE(library.Changed());
    // Index 3 holds colour 4. Deleting index 1 moves it to index 2, and the selection must follow
    // it there.
    library.SelectPattern(3);
    library.DeletePattern(1);
    ASSERT_EQ(library.Count(), 4);
    EXPECT_EQ(library.Item(1).Color, 3);
    EXPECT_EQ(library.SelectedIndex(), 2);
    EXPECT_TRUE(library.Changed());
    library.SelectPattern(99);
    EXPECT_EQ(library.SelectedIndex(), -1);
    library.Clear();
    EXPECT_EQ(library.Count(), 0);
    EXPECT_EQ(library.ColorCount(), 0);
}

TEST(PatternLibrary, FitZoomIntoTheThumbnailBox) {
    struct TCase { int w, h, in, out, width, height; };
    // Zoom goes in whole steps and sizes round down: 400 / 6 gives 66, while 400 / 5 = 80 would be
    // wider than the box. For 20 x 20 a factor of 3 gives 60, and 4 would give 80. A zero width
    // yields a size of 0 x 0, whatever the height.
    const TCase cases[] = {
        {400, 300, 1, 6, 66, 50},
        {20, 20, 3, 1, 60, 60},
        {66, 81, 1, 1, 66, 81},
        {0, 0, 1, 1, 0, 0},
        {0, 500, 1, 1, 0, 0},
    };
    for (const TCase& c : cases) {
        const TFitZoom z = FitZoom(c.w, c.h, 66, 81);
        EXPECT_EQ(z.in, c.in) << c.w << "x" << c.h;
        EXPECT_EQ(z.out, c.out) << c.w << "x" << c.h;
        EXPECT_EQ(z.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(z.height, c.height) << c.w << "x" << c.h;
    }
}

} // namespace
