// Row access to the selection and to a floating window: what is selected,
// what is erased and how a window's pixels and coverage are written.
#include "tools/workarea/core/WorkAreaItr.h"

#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using platform::TRegion;

namespace {

// A design whose pixel (x, y) is 10 * y + x (8 bits) or the colour
// (x, y, 7) as blue, green, red bytes (24 bits), with an optional layer mask.
struct TItrDesign {
    TItrDesign(int bits, int w, int h, bool layer = false) {
        EXPECT_TRUE(image->Create(w, h, bits, nullptr));
        EXPECT_TRUE(image->BeginScanLine());
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = image->GetScanLine(y);
            for (int x = 0; x < w; ++x) {
                if (bits == 8) row[x] = std::uint8_t(10 * y + x);
                else row[3 * x] = std::uint8_t(x), row[3 * x + 1] = std::uint8_t(y), row[3 * x + 2] = 7;
            }
            image->SetScanLine(y);
        }
        image->EndScanLine();
        current = image.get();
        area.BitDepth = bits;
        if (layer) {
            layerMask = std::make_unique<TUnionBitmap>();
            EXPECT_TRUE(layerMask->Create(w, h, bits == 8 ? 8 : 1, nullptr));
            layerMask->BeginScanLine();
            for (int y = 0; y < h; ++y) layerMask->FillSpan(y, 0, w, 0);  // all painted
            layerMask->EndScanLine();
        }
    }
    std::unique_ptr<TUnionBitmap> image = std::make_unique<TUnionBitmap>();
    std::unique_ptr<TUnionBitmap> layerMask;
    TUnionBitmap* current = nullptr;
    TSvWorkArea area{current};
};

template <class Itr>
std::vector<int> Selected(Itr& itr, const MCWindow& w) {
    std::vector<int> out;
    for (int y = 0; y < w.height; ++y) {
        itr.getScanLine(y);
        for (int x = 0; x < w.width; ++x) out.push_back(itr.isInArea(x) ? 1 : 0);
    }
    return out;
}

} // namespace

TEST(WorkAreaItr, SelectionTestFollowsTheMaskAtItsOffset) {
    for (int bits : {8, 24}) {
        TItrDesign d(bits, 12, 8);
        d.area.SetRectangle({3, 2, 6, 4});
        // A window from (2, 1) to (7, 5): its first column lies left of the
        // selection, its first and last rows above and below its mask.
        MCWindow w;
        w.SetRect(2, 1, 7, 5);
        std::unique_ptr<WAItr> itr;
        if (bits == 8) itr = std::make_unique<WAItr_8>(d.image.get(), nullptr, &d.area, &w);
        else itr = std::make_unique<WAItr_24>(d.image.get(), nullptr, &d.area, &w);
        ASSERT_TRUE(itr->startScanLine()) << bits;
        const std::vector<int> want = {0, 0, 0, 0, 0,  //
                                       0, 1, 1, 1, 0,  //
                                       0, 1, 1, 1, 0,  //
                                       0, 0, 0, 0, 0};
        EXPECT_EQ(Selected(*itr, w), want) << bits;
        itr->stopScanLine();
    }
}

// The run query answers as the pixel query does, from every column to
// every end, over a selection with holes and a layer with empty pixels, in
// a window wider than the selection that starts inside a mask byte.
TEST(WorkAreaItr, SelectedRunsAgreeWithThePixelTest) {
    struct Case { int bits; bool layer; };
    for (const Case c : {Case{8, false}, Case{8, true}, Case{24, false}, Case{24, true}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, layer " << c.layer);
        TItrDesign d(c.bits, 90, 9, c.layer);
        std::mt19937 random(std::uint32_t(c.bits + c.layer));
        // A wide band with a long hole and single-pixel holes, and a nick in its top edge.
        TRegion region = TRegion::FromRect(5, 1, 83, 8).Subtracted(TRegion::FromRect(30, 2, 47, 4));
        for (int i = 0; i < 12; ++i) {
            const int x = 5 + int(random() % 78), y = 1 + int(random() % 7);
            region = region.Subtracted(TRegion::FromRect(x, y, x + 1, y + 1));
        }
        d.area.SetRegion(region.Subtracted(TRegion::FromRect(60, 1, 70, 2)));
        if (c.layer) {
            d.layerMask->BeginScanLine();
            for (int i = 0; i < 40; ++i)
                d.layerMask->FillSpan(int(random() % 9), int(random() % 90), 1 + int(random() % 3) * 6, 0xFF);
            d.layerMask->EndScanLine();
        }
        MCWindow w;
        w.SetRect(3, 0, 88, 9);
        std::unique_ptr<WAItr> itr;
        if (c.bits == 8) itr = std::make_unique<WAItr_8>(d.image.get(), d.layerMask.get(), &d.area, &w);
        else itr = std::make_unique<WAItr_24>(d.image.get(), d.layerMask.get(), &d.area, &w);
        ASSERT_TRUE(itr->startScanLine());
        for (int y = 0; y < w.height; ++y) {
            itr->getScanLine(y);
            for (int x = 0; x < w.width; ++x)
                for (int end = x; end <= w.width; ++end) {
                    int want = x;
                    while (want < end && itr->isInArea(want)) ++want;
                    ASSERT_EQ(itr->selectedRunEnd(x, end), want) << "row " << y << " from " << x << " to " << end;
                }
        }
        itr->stopScanLine();
    }
}

TEST(WorkAreaItr, LayerMaskLeavesEmptyPixelsOutAndEraseEmptiesThem) {
    for (int bits : {8, 24}) {
        TItrDesign d(bits, 12, 8, true);
        d.area.SetRectangle({2, 2, 6, 3});
        // Pixel (3, 2) is empty in the layer.
        d.layerMask->BeginScanLine();
        d.layerMask->FillSpan(2, 3, 1, 255);
        d.layerMask->EndScanLine();
        MCWindow w;
        w.SetRect(2, 2, 6, 3);
        std::unique_ptr<WAItr> itr;
        if (bits == 8) itr = std::make_unique<WAItr_8>(d.image.get(), d.layerMask.get(), &d.area, &w);
        else itr = std::make_unique<WAItr_24>(d.image.get(), d.layerMask.get(), &d.area, &w);
        itr->setBGColor(0x112233);
        ASSERT_TRUE(itr->startScanLine());
        EXPECT_EQ(Selected(*itr, w), (std::vector<int>{1, 0, 1, 1})) << bits;
        itr->getScanLine(0);
        itr->erasePixel(2);
        itr->putScanLine(0);
        itr->stopScanLine();
        // Pixel (4, 2) is the background now and empty in the layer; its neighbour kept its colour.
        if (bits == 8) {
            EXPECT_EQ(d.image->GetPixel(4, 2) & 0xFF, 1u);
            EXPECT_EQ(d.image->GetPixel(5, 2) & 0xFF, 25u);
            EXPECT_EQ(d.layerMask->GetPixel(4, 2) & 0xFF, 255u);
        } else {
            EXPECT_EQ(d.image->GetPixel(4, 2) & 0xFFFFFF, 0x112233u);
            EXPECT_NE(d.layerMask->GetPixel(4, 2) & 0xFF, 0u);
            EXPECT_EQ(d.layerMask->GetPixel(5, 2) & 0xFF, 0u);
        }
    }
}

TEST(WorkAreaItr, BackgroundTestsOfSourceAndWindow) {
    // 8 bits: index 0 is background for the source, only index 1 for a window.
    TItrDesign d(8, 4, 1);
    d.area.SetRectangle({0, 0, 4, 1});
    d.image->BeginScanLine();
    std::uint8_t* row = d.image->GetScanLine(0);
    row[0] = 0, row[1] = 1, row[2] = 2;
    d.image->SetScanLine(0);
    d.image->EndScanLine();
    MCWindow w;
    w.SetRect(0, 0, 4, 1);
    TUnionBitmap image, mask;
    ASSERT_TRUE(image.Create(4, 1, 8, nullptr));
    ASSERT_TRUE(mask.Create(4, 1, 8, nullptr));
    w.image = &image, w.mask = &mask;
    WAItr_8 source(d.image.get(), nullptr, &d.area, &w);
    WindowItr_8 window(&w);
    ASSERT_TRUE(source.startScanLine());
    ASSERT_TRUE(window.startScanLine());
    source.getScanLine(0);
    window.getScanLine(0, 0, 4);
    EXPECT_FALSE(source.isNotBGColor(0));
    EXPECT_FALSE(source.isNotBGColor(1));
    EXPECT_TRUE(source.isNotBGColor(2));
    for (int x = 0; x < 3; ++x) window.putPixel(x, source.getPixel(x));
    EXPECT_FALSE(window.isBGColor(0));
    EXPECT_TRUE(window.isBGColor(1));
    window.putScanLine(0, 0, 4);
    window.stopScanLine();
    source.stopScanLine();
    EXPECT_EQ(mask.GetPixel(0, 0) & 0xFF, 0u);  // covered
}

TEST(WorkAreaItr, ClearedFullColourWindowPixelDiffersFromTheBackgroundEverywhere) {
    MCWindow w;
    w.SetRect(0, 0, 9, 1);
    TUnionBitmap image, mask;
    ASSERT_TRUE(image.Create(9, 1, 24, nullptr));
    ASSERT_TRUE(mask.Create(9, 1, 1, nullptr));
    w.image = &image, w.mask = &mask;
    WindowItr_24 window(&w);
    window.setBGColor(0x10FF80);
    ASSERT_TRUE(window.startScanLine());
    window.getScanLine(0, 0, 9);
    const std::uint8_t pixel[3] = {0x10, 0xFF, 0x80};  // the background, stored blue first
    window.putPixel(8, pixel);
    EXPECT_TRUE(window.isBGColor(8));
    window.clearPixel(1);
    EXPECT_FALSE(window.isBGColor(1));
    window.putScanLine(0, 0, 9);
    window.stopScanLine();
    const std::uint32_t cleared = image.GetPixel(1, 0) & 0xFFFFFF;
    for (int shift : {0, 8, 16}) EXPECT_NE((cleared >> shift) & 0xFF, (0x10FF80u >> shift) & 0xFF);
    EXPECT_NE(mask.GetPixel(1, 0) & 0xFF, 0u);  // uncovered
    EXPECT_EQ(mask.GetPixel(8, 0) & 0xFF, 0u);  // covered
}

TEST(WorkAreaItr, ColumnBufferAndSamplesStayInsideTheImage) {
    // 70 columns: the second strip holds 6 loaded pixels and repeats the last.
    TItrDesign d(24, 70, 3);
    d.area.SetRectangle({0, 0, 70, 3});
    MCWindow w;
    w.SetRect(0, 0, 70, 3);
    WAItr_24 itr(d.image.get(), nullptr, &d.area, &w);
    ASSERT_TRUE(itr.startScanLine_VBuff(3));
    const std::uint8_t* p = itr.getPixel_VBuff(67, 1);  // loads the strip
    EXPECT_EQ(p[0], 67);
    EXPECT_EQ(p[1], 1);
    p = itr.getPixel_VBuff(69, 1);  // from the buffer now
    EXPECT_EQ(p[0], 69);
    p = itr.getPixel_VBuff(3, 2);
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(p[1], 2);
    // The sample at the last column and row repeats the edge pixel.
    std::uint8_t out[3];
    itr.pixelCenter(69, 2, 0.5, 0.5, out);
    EXPECT_EQ(out[0], 69);
    EXPECT_EQ(out[1], 2);
    // Inside: the mean of the four neighbours.
    itr.pixelCenter(10, 0, 0.5, 0.5, out);
    EXPECT_EQ(out[0], 10);  // trunc(10.5) then trunc(0.5 * 0 + 10)
    EXPECT_EQ(out[1], 0);
    itr.stopScanLine_VBuff();
}

TEST(WorkAreaItr, ColumnBufferThatCannotBeHadFailsCleanly) {
    TItrDesign d(24, 4, 2);
    d.area.SetRectangle({0, 0, 4, 2});
    MCWindow w;
    w.SetRect(0, 0, 4, 2);
    WAItr_24 itr(d.image.get(), nullptr, &d.area, &w);
    EXPECT_FALSE(itr.startScanLine_VBuff(1 << 30));
    // Nothing was left open: a plain start still works.
    EXPECT_TRUE(itr.startScanLine());
    itr.stopScanLine();
    EXPECT_EQ(d.image->ScanNest(), 0);
}

TEST(WorkAreaItr, StartWithoutSelectionFails) {
    TItrDesign d(8, 4, 2);
    MCWindow w;
    w.SetRect(0, 0, 4, 2);
    WAItr_8 itr(d.image.get(), nullptr, &d.area, &w);
    EXPECT_FALSE(itr.startScanLine());
    EXPECT_EQ(d.image->ScanNest(), 0);
}
