// The widget-free parts of opening and stamping: final extensions, the pen's
// swept rows, the colour steps of loading and the design reader's checks.
#include "colour/core/Palette.h"
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DesignWriter.h"
#include "image/window/core/DocumentNames.h"
#include "image/window/core/LoadedColours.h"
#include "image/window/core/PenSweep.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The extension is looked for only after the last slash or backslash, so dots in folder names do
// not count. A name without one gets the new extension appended.
TEST(FinalExtension, OnlyTheLastExtensionOfTheNameChanges) {
    struct Case {
        const char* name;
        const char* result;
    } cases[] = {{"a.tfc.d/x.tfc", "a.tfc.d/x.jpg"}, {"a.tfc.d/x", "a.tfc.d/x.jpg"}, {"plain", "plain.jpg"},
                 {"two.tex.tfc", "two.tex.jpg"}, {"C:\\a.b\\name", "C:\\a.b\\name.jpg"}};
    for (const Case& c : cases) EXPECT_EQ(ReplaceFinalExtension(c.name, ".jpg"), c.result) << c.name;
    // The extension comes back in lower case with its dot, so callers can compare it directly.
    EXPECT_EQ(FinalExtension("Photo.PNG"), ".png");
    EXPECT_EQ(FinalExtension("dir.x/none"), "");
}

// Runs SweepPen and keeps its result: for each image row the first and last covered column, both
// inclusive. The buffers start at 12345 so that a test can tell an untouched row from a written
// one.
struct TSweepRows {
    std::vector<std::int32_t> left, right;
    TPenRowRange range;
    TSweepRows(int x1, int y1, int x2, int y2, int w, bool square, int width = 100, int height = 100)
        : left(std::size_t(height), 12345), right(std::size_t(height), 12345) {
        range = SweepPen(x1, y1, x2, y2, w, square, width, height, left.data(), right.data());
    }
    // Rows outside the returned range are not the stroke's.
    int Width(int y) const {
        // A negative right edge counts as an empty row. The range test comes first, because rows
        // outside it may still hold 12345 and would give a false width.
        if (y < range.top || y > range.bottom || right[std::size_t(y)] < 0) return 0;
        return right[std::size_t(y)] - left[std::size_t(y)] + 1;
    }
};

TEST(PenSweep, DiscsAndSquaresHaveTheirShape) {
    const TSweepRows round5(50, 50, 50, 50, 5, false);
    std::vector<int> widths;
    for (int y = 47; y <= 53; ++y) widths.push_back(round5.Width(y));
    // The disc covers rows 48 to 52, two either side of the centre, and loses one pixel at both
    // ends of its first and last row.
    EXPECT_EQ(widths, (std::vector<int>{0, 3, 5, 5, 5, 3, 0}));
    EXPECT_EQ(round5.left[50], 48);

    // An even pen cannot be centred: width 4 at 50 runs from 50 - 2 = 48 to 51, one pixel more on
    // the low side.
    const TSweepRows square4(50, 50, 50, 50, 4, true);
    for (int y = 48; y <= 51; ++y) {
        EXPECT_EQ(square4.left[std::size_t(y)], 48);
        EXPECT_EQ(square4.right[std::size_t(y)], 51);
    }
    EXPECT_EQ(square4.Width(47), 0);
    EXPECT_EQ(square4.Width(52), 0);

    const TSweepRows dot(10, 10, 10, 10, 1, false);
    EXPECT_EQ(dot.Width(10), 1);
    EXPECT_EQ(dot.left[10], 10);
    EXPECT_EQ(dot.Width(9) + dot.Width(11), 0);
}

TEST(PenSweep, ASlantedStrokeStaysBetweenItsSideEdges) {
    const int w = 9;
    const TSweepRows band(20, 20, 70, 60, w, false);
    const double dx = 50, dy = 40, length = std::sqrt(dx * dx + dy * dy);
    // The rows stop short of the stroke's ends at 20 and 60, where the round caps make the span
    // narrower. In between, a slanted band is cut at an angle, so a row is at least as wide as the
    // pen.
    for (int y = 26; y <= 54; ++y) {
        // Every pixel of the row lies within half a pen (plus rounding) of the centre line.
        for (int x : {band.left[std::size_t(y)], band.right[std::size_t(y)]}) {
            // Distance of a point from a line through (20, 20): the cross product with the
            // direction (50, 40), divided by its length of about 64.03. The limit is 4.5 + 1 =
            // 5.5.
            const double distance = std::fabs(dy * (x - 20) - dx * (y - 20)) / length;
            EXPECT_LE(distance, w / 2.0 + 1.0) << x << "," << y;
        }
        EXPECT_GE(band.Width(y), w) << y;
    }
    // Rows away from the stroke are not touched.
    EXPECT_EQ(band.left[5], 12345);
    EXPECT_EQ(band.left[90], 12345);
}

TEST(PenSweep, RowsOutsideTheImageAreNeverWritten) {
    // The buffers have exactly one entry per image row, so a stroke running from row -20 to row 30
    // must be clipped before anything is stored. The returned range may still reach past the
    // image.
    std::vector<std::int32_t> left(10, 777), right(10, 777);
    const TPenRowRange range = SweepPen(-5, -20, 3, 30, 7, false, 10, 10, left.data(), right.data());
    EXPECT_LE(range.top, 0);
    EXPECT_GE(range.bottom, 9);
    for (int y = 0; y < 10; ++y) EXPECT_NE(left[std::size_t(y)], 777);
}

TEST(LoadedColours, UsedCountAndShift) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(8, 2, 8, nullptr));
    image.FillRect(0x01000000, 0, 0, 8, 2);
    TPalette palette;
    palette.SetUseColor(17);
    ASSERT_TRUE(FindUsedColor(image, palette, false));
    // Index 0 does not count as a used colour, so the 17 set before survives.
    EXPECT_EQ(palette.GetUseColor(), 17);  // only index 0: unchanged
    image.SetPixel(3, 1, 0x01000009);
    image.SetPixel(4, 1, 0x010000FF);
    ASSERT_TRUE(FindUsedColor(image, palette, true));
    EXPECT_EQ(image.GetPixel(3, 1), 11u);
    EXPECT_EQ(image.GetPixel(4, 1), 1u);  // 255 + 2 wraps
    // The count is the highest index after the shift, 9 + 2 = 11. Pixel 255 has become 1 and does
    // not raise it.
    EXPECT_EQ(palette.GetUseColor(), 11);
}

// A minimal design of one 8-bit layer with the vector marker set.
class TOneLayer : public TDesignSource {
public:
    TOneLayer() {
        image.Create(16, 8, 8, nullptr);
        image.FillRect(0x01000005, 0, 0, 16, 8);
    }
    TUnionBitmap* CurrentBitmap() override { return &image; }
    const TPalette& DesignPalette() const override { return palette; }
    // The 120 given here is the resolution that the reader test expects back in the header.
    TCanvasInfor DesignCanvas() const override { return TCanvasInfor{cstUser, 0, 120, 16, 8}; }
    int LayerCount() const override { return 1; }
    std::unique_ptr<TUnionBitmap> Composition() override { return nullptr; }
    // This fails and Composition gives null, yet the writes below return 0: a design of one layer
    // needs neither.
    bool SaveLayers(platform::TFile&, std::uint16_t) override { return false; }
    // The 1 is the marker that a vector section follows and 0xAB stands for its content. The
    // reader consumes the marker itself, so the callback's first byte is 0xAB.
    bool SaveVectors(platform::TFile& file, std::uint16_t, const TSelvanRect*) override { return file.WriteU8(1) && file.WriteU8(0xAB); }
    TUnionBitmap image;
    TPalette palette;
};

// A design opened into a layer stack as the document does, keeping the
// vector section's first byte.
struct TOpenedDesign {
    explicit TOpenedDesign(const QString& path) {
        target.bitmap = stack.CurrentBitmap;
        target.palette = &palette;
        target.layers = &stack;
        // The callback holds this object's address, so a TOpenedDesign must stay where it was
        // built and not be copied or moved.
        target.readVectors = [this](platform::TFile& file) {
            std::uint8_t b = 0;
            const bool ok = file.ReadU8(b);
            vectorByte = b;
            return ok;
        };
        result = ReadDesignFile(path, 1, target, read);
    }
    TImageViewState view;
    // The stack is built from view, so view has to be declared before it.
    TLayerStack stack{view};
    TPalette palette;
    TDesignTarget target;
    TDesignRead read;
    // -1 lies outside the range of a byte and shows that the vector callback was not called; a
    // failed read leaves 0.
    int vectorByte = -1;
    std::uint32_t result = 0;
};

TEST(DesignReader, ReadsTheVectorSectionAfterTheImage) {
    testsupport::TScratchDir dir;
    TOneLayer design;
    ASSERT_EQ(WriteDesignFile(design, dir.file("v.tex"), 1, 2), 0u);
    const TOpenedDesign opened(dir.file("v.tex"));
    ASSERT_EQ(opened.result, 0u);
    EXPECT_TRUE(opened.read.hadVectors);
    EXPECT_EQ(opened.vectorByte, 0xAB);
    // The last pixel of the 16 x 8 image proves that the picture was read to its end before the
    // vector section.
    EXPECT_EQ(opened.stack.CurrentBitmap->GetPixel(15, 7), 5u);
    EXPECT_EQ(opened.read.header.Resolution, 120);
}

TEST(DesignReader, AModeOneDesignOfBlankTilesReadsWhole) {
    // Saved with option 1 (no tile stored) and never drawn on, its tiled
    // block holds only blank flags: the whole document reads, image as
    // background, and the vector section after it is found.
    testsupport::TScratchDir dir;
    TOneLayer design;
    // Creating the bitmap again replaces the filled 16 x 8 image with one that nothing is drawn
    // on.
    ASSERT_TRUE(design.image.Create(37, 23, 8, nullptr));
    ASSERT_EQ(WriteDesignFile(design, dir.file("blank.tex"), 1, 1), 0u);
    const TOpenedDesign opened(dir.file("blank.tex"));
    ASSERT_EQ(opened.result, 0u);
    EXPECT_EQ(opened.read.header.Mode, 1);
    EXPECT_EQ(opened.stack.CurrentBitmap->Width, 37);
    EXPECT_EQ(opened.stack.CurrentBitmap->Height, 23);
    EXPECT_EQ(opened.stack.CurrentBitmap->GetPixel(36, 22), kDefaultBackColor & 0xFF);
    EXPECT_TRUE(opened.read.hadVectors);
    EXPECT_EQ(opened.vectorByte, 0xAB);
}

TEST(DesignReader, AWorkAreaItemIsAMaskPicture) {
    TOneLayer design;
    const QRegion inside = QRegion(2, 2, 4, 4);
    // The picture covers the rectangle, so its (0, 0) is design pixel (1, 1), outside the region,
    // and its (1, 1) is design pixel (2, 2), inside. As a mask, inside is 0 and outside 255.
    const auto picture = CopyDesignArea(design.image, QRect(1, 1, 6, 6), &inside, design.palette, true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixel(0, 0), 255u);
    EXPECT_EQ(picture->GetPixel(1, 1), 0u);
    const auto cut = CopyDesignArea(design.image, QRect(1, 1, 6, 6), &inside, design.palette, false);
    // Without the mask flag the pixels inside keep their index 5 and those outside become entry 1.
    EXPECT_EQ(cut->GetPixel(0, 0), 1u);
    EXPECT_EQ(cut->GetPixel(1, 1), 5u);
}

} // namespace
