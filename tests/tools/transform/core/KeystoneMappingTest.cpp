// The reproportion's pull and perspective: the distance range and default,
// the pull's corner mapping (unchanged corners, a narrowed frame, a layer's
// transparency) and the perspective along the X axis against pixels worked
// out by hand from its line quantities.
#include "tools/transform/core/KeystoneMapping.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace perspective_repro_test {

// 8-bit pixel (x, y) = 10 + 10 * y + x.
struct TPicture {
    TPicture(int w, int h, bool withLayer = false) {
        EXPECT_TRUE(image->Create(w, h, 8, nullptr));
        image->BeginScanLine();
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = image->GetScanLine(y);
            for (int x = 0; x < w; ++x) row[x] = std::uint8_t(10 + 10 * y + x);
            image->SetScanLine(y);
        }
        image->EndScanLine();
        if (withLayer) {
            layerMask = std::make_unique<TUnionBitmap>();
            EXPECT_TRUE(layerMask->Create(w, h, 8, nullptr));
            layerMask->BeginScanLine();
            for (int y = 0; y < h; ++y) layerMask->FillSpan(y, 0, w, 0);
            layerMask->EndScanLine();
        }
    }
    TReproLayer Layer() {
        TReproLayer l;
        l.bitmap = image.get();
        l.layerMask = layerMask.get();
        return l;
    }
    static int Read(TUnionBitmap& b, int x, int y) {
        b.BeginScanLine();
        const int v = b.GetScanLine(y)[x];
        b.EndScanLine();
        return v;
    }
    int At(int x, int y) { return Read(*image, x, y); }
    std::unique_ptr<TUnionBitmap> image = std::make_unique<TUnionBitmap>();
    std::unique_ptr<TUnionBitmap> layerMask;
};

TEST(PerspectiveRepro, DistanceRangeAndDefault) {
    const TDistanceRange r = DistanceRange(45, 101);
    EXPECT_EQ(r.minimum, 35);
    EXPECT_EQ(r.maximum, 75);
    EXPECT_EQ(PerspectiveDefaultDistance(45, 400, 300), 183);
    EXPECT_EQ(DistanceRange(45, 300).minimum, 106);
    EXPECT_EQ(PerspectiveDefaultDistance(45, 1000, 100), 214);
    EXPECT_LT(DistanceRange(45, 100).maximum, 214);  // out of range: the window falls back to the minimum
}

TEST(PerspectiveRepro, XAxisUpwardMatchesTheLinesByHand) {
    TPicture p(20, 12);
    TPerspective persp;
    persp.axis = paX;
    persp.angle = 45;
    persp.distance = 7;  // a = 7, b = 7/3: ten lines, from row 9 up to row 0
    ASSERT_TRUE(PerspectiveRepro(p.Layer(), {0, 0, 10, 10}, persp));
    // Line 0 is the base row itself, 9.9 pixels to each side; offsets 0 0 1 1 2 2 3 3 4 4.
    EXPECT_EQ(p.At(5, 9), 10 + 90 + 5);
    EXPECT_EQ(p.At(14, 9), 10 + 90 + 9);  // spills right of the window
    EXPECT_EQ(p.At(0, 9), 10 + 90 + 3);
    // Line 7 (row 2) takes source row 4, offsets 0 1 2 3 4.
    EXPECT_EQ(p.At(9, 2), 10 + 40 + 9);
    EXPECT_EQ(p.At(1, 2), 10 + 40 + 1);
    EXPECT_EQ(p.At(0, 2), 1);
    // Line 9 (row 0) takes source row 0, offsets 0 1 2 4.
    EXPECT_EQ(p.At(8, 0), 10 + 9);
    EXPECT_EQ(p.At(2, 0), 10 + 1);
    EXPECT_EQ(p.At(9, 0), 1);
    EXPECT_EQ(p.At(15, 0), 10 + 15);  // outside the window and the lines: untouched
    // No axis: the window is only cleared.
    TPicture q(20, 12);
    persp.axis = paNone;
    ASSERT_TRUE(PerspectiveRepro(q.Layer(), {0, 0, 10, 10}, persp));
    EXPECT_EQ(q.At(5, 5), 1);
    EXPECT_EQ(q.At(10, 5), 10 + 50 + 10);
}

TEST(PullRepro, CornersMapThePictureByTheirEdges) {
    // Corners where they started: columns take 0, 0, 1, 2 (the last source column dropped).
    TPicture p(10, 6);
    TPullCorners same{{{{2, 1}, {6, 1}, {6, 5}, {2, 5}}}};
    ASSERT_TRUE(PullRepro(p.Layer(), {2, 1, 6, 5}, same));
    EXPECT_EQ(p.At(2, 1), 10 + 10 + 2);
    EXPECT_EQ(p.At(3, 1), 10 + 10 + 2);
    EXPECT_EQ(p.At(4, 1), 10 + 10 + 3);
    EXPECT_EQ(p.At(5, 1), 10 + 10 + 4);
    EXPECT_EQ(p.At(5, 4), 10 + 30 + 4);  // row 3 of 4 takes source row trunc(3 x 3 / 4) = 2
    // The right edge pulled to half the width: the rest of the window is background.
    TPicture q(10, 6, true);
    TPullCorners narrow{{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}};
    ASSERT_TRUE(PullRepro(q.Layer(), {0, 0, 8, 4}, narrow));
    const int columns[4] = {0, 1, 3, 5};  // trunc(7 x / 4)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(q.At(x, 0), 10 + columns[x]) << x;
    for (int x = 4; x < 8; ++x) {
        EXPECT_EQ(q.At(x, 2), 1);
        EXPECT_EQ(TPicture::Read(*q.layerMask, x, 2), 255);
    }
    EXPECT_EQ(TPicture::Read(*q.layerMask, 1, 1), 0);
    EXPECT_EQ(q.At(8, 0), 10 + 8);
}

} // namespace perspective_repro_test
