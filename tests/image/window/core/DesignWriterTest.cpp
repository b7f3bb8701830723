/*
 * Saves designs with WriteDesignFile, reads them back with LoadFromSelvanFile and compares the
 * header, the pixels and the bytes after the image. TFakeDesign supplies what the writer asks for,
 * with different pixel patterns for the current bitmap and the composition, and marker bytes for
 * the layer and vector sections. The failing saves check the error code, and one also checks that
 * the earlier file survives.
 */
#include "image/window/core/DesignWriter.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/UnionBitmap.h"
#include "image/UnionTestSupport.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using platform::TFile;
using platform::TFileMode;

// A design of 8-bit layers; the composite is a pattern of its own so the
// test sees which image was written.
class TFakeDesign : public TDesignSource {
public:
    // The palette is filled from the same colours as the 8-bit bitmap's table, so the two agree. A
    // 24-bit bitmap gets no table.
    TFakeDesign(int layers, int bits) : layers_(layers) {
        platform::RGBQUAD quads[256] = {};
        for (int i = 0; i < 256; ++i) quads[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
        for (int i = 0; i < 256; ++i) palette.SetNormal(i, quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue);
        current.Create(532, 40, bits, bits == 8 ? quads : nullptr);
        uniontest::WritePattern(current, 1);
        canvas.SizeType = cstUser;
        canvas.DPI = 150;
        canvas.Width = 1;  // the header takes the bitmap's size instead
        canvas.Height = 1;
    }
    TUnionBitmap* CurrentBitmap() override { return &current; }
    const TPalette& DesignPalette() const override { return palette; }
    TCanvasInfor DesignCanvas() const override { return canvas; }
    int LayerCount() const override { return layers_; }
    // More than one layer forces the block; keepsBlock lets a test ask for it with a single layer.
    bool KeepsLayerBlock() const override { return keepsBlock || layers_ > 1; }
    // Builds a new image the caller owns, with the current bitmap's size and depth but pattern 2
    // in place of 1. Null means the image could not be created.
    std::unique_ptr<TUnionBitmap> Composition() override {
        auto image = std::make_unique<TUnionBitmap>();
        platform::RGBQUAD quads[256] = {};
        current.GetColors(0, 256, quads);
        if (!image->Create(current.Width, current.Height, current.BitsPerPixel, quads)) return nullptr;
        uniontest::WritePattern(*image, 2);
        return image;
    }
    // The version is recorded before the failure is decided, so it is set even when the save
    // fails. With failLayers nothing is written.
    bool SaveLayers(TFile& file, std::uint16_t version) override {
        savedVersion = version;
        return !failLayers && file.Write("LAYERS", 6);
    }
    // The single zero byte is an empty vector section and ends each file the tests read back.
    bool SaveVectors(TFile& file, std::uint16_t, const TSelvanRect*) override {
        const std::uint8_t none = 0;
        return file.Write(&none, 1);
    }

    TUnionBitmap current;
    TPalette palette;
    TCanvasInfor canvas;
    bool failLayers = false;
    bool keepsBlock = false;
    std::uint16_t savedVersion = 0;

private:
    int layers_;
};

// Reads the container back and returns what follows it.
QByteArray ReadBack(const QString& path, SelvanFileHeader& header, TUnionBitmap& image, std::int8_t kind) {
    // Loading leaves the position just behind the image, so size minus position is the length of
    // the layer and vector sections. The checks are EXPECT because ASSERT needs a function
    // returning void.
    TFile in(path, TFileMode::Read);
    TPalette palette;
    EXPECT_EQ(LoadFromSelvanFile(in, palette, header, nullptr, true, kind, &image), 0u);
    QByteArray rest(int(in.Size() - in.Position()), '\0');
    EXPECT_TRUE(in.Read(rest.data(), std::size_t(rest.size())));
    return rest;
}

// GoogleTest builds a new fixture for each test, so no test sees another's directory object.
struct DesignWriterTest : ::testing::Test {
    testsupport::TScratchDir dir;
};

TEST_F(DesignWriterTest, SingleLayerDesignReplacesALongerFile) {
    TFakeDesign design(1, 8);
    const QString path = dir.file("design.tex");
    // The new file holds 532 * 40 = 21,280 bytes of pixels plus its header and sections, far less
    // than this. ReadBack reads to the end of the file, so old bytes left behind would show up in
    // the rest.
    ASSERT_TRUE(testsupport::WriteAll(path, QByteArray(2'000'000, 'x')));
    ASSERT_EQ(WriteDesignFile(design, path, 1, 3), 0u);

    SelvanFileHeader header;
    TUnionBitmap image;
    const QByteArray rest = ReadBack(path, header, image, 1);
    EXPECT_EQ(rest, QByteArray("\0\0", 2));  // no layers, then an empty vector section
    EXPECT_EQ(header.Number, GetCurrentFileVersion(1));
    EXPECT_EQ(header.Width, 532);
    EXPECT_EQ(header.Height, 40);
    EXPECT_EQ(header.BitsPerPixel, 8);
    EXPECT_EQ(header.Resolution, 150);
    EXPECT_EQ(header.CanvasType, cstUser);
    EXPECT_EQ(header.Mode, 3);
    EXPECT_EQ(uniontest::ReadAllRows(image), uniontest::ReadAllRows(design.current));
    // Hidden files are listed too, so a leftover working file would fail this.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"design.tex"});
}

TEST_F(DesignWriterTest, LayeredDesignWritesTheCompositeAndItsLayers) {
    TFakeDesign design(3, 24);
    const QString path = dir.file("design.tfc");
    ASSERT_EQ(WriteDesignFile(design, path, 2, 0), 0u);
    SelvanFileHeader header;
    TUnionBitmap image;
    const QByteArray rest = ReadBack(path, header, image, 2);
    // Flag byte 1, the six marker bytes, then the empty vector section. The length is spelled out
    // because the constructor would otherwise stop at the zero byte.
    EXPECT_EQ(rest, QByteArray("\1LAYERS\0", 8));
    EXPECT_EQ(design.savedVersion, header.Number);
    EXPECT_EQ(header.BitsPerPixel, 24);
    // Pattern 2 comes from Composition(), so this fails if the current layer's pattern 1 was
    // written.
    EXPECT_EQ(uniontest::ReadAllRows(image), uniontest::PatternRows(image, 2));
}

// One layer whose name the image alone would lose: its image, then its block.
TEST_F(DesignWriterTest, ASingleLayerKeepingItsBlockWritesItsImageAndTheBlock) {
    TFakeDesign design(1, 8);
    design.keepsBlock = true;
    const QString path = dir.file("named.tex");
    ASSERT_EQ(WriteDesignFile(design, path, 1, 0), 0u);
    SelvanFileHeader header;
    TUnionBitmap image;
    EXPECT_EQ(ReadBack(path, header, image, 1), QByteArray("\1LAYERS\0", 8));
    EXPECT_EQ(design.savedVersion, header.Number);
    // Keeping the block does not switch the image to the composition: the pixels are still the
    // layer's own.
    EXPECT_EQ(uniontest::ReadAllRows(image), uniontest::ReadAllRows(design.current));
}

TEST_F(DesignWriterTest, AFailedSaveKeepsTheOriginalAndReportsTheWriteError) {
    TFakeDesign design(3, 8);
    // Three layers make the writer ask for the layer block, which then fails. In the file that
    // block follows the image, so the error comes late in the save.
    design.failLayers = true;
    const QString path = dir.file("keep.tex");
    const QByteArray original("the user's design");
    ASSERT_TRUE(testsupport::WriteAll(path, original));
    EXPECT_EQ(WriteDesignFile(design, path, 1, 0), ERR_FILE_WRITE);
    // The old bytes must be intact, not merely a file of that name, and the listing below allows
    // no second file.
    EXPECT_EQ(testsupport::ReadAll(path), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.tex"});
}

TEST_F(DesignWriterTest, AFolderThatIsNotThereCannotBeWritten) {
    // The folder is not created on the way, and the code is the one for opening, distinct from the
    // write error above.
    TFakeDesign design(1, 8);
    EXPECT_EQ(WriteDesignFile(design, dir.file("missing/design.tex"), 1, 0), ERR_FILE_OPEN);
}

} // namespace
