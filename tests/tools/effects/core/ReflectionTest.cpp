#include "tools/effects/core/Reflection.h"

#include "image/SelvanBitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::COLORREF;

struct TShape {
    int mode, side;
};

// Draw Reflection over (10, 20)-(30, 40): a vertical axis halves it into
// 10 x 20 parts, a horizontal one into 20 x 10.
std::unique_ptr<TReflection> Halves(int mode, int side) {
    auto r = std::make_unique<TReflection>();
    // Geometry only: no image, so no copies.
    r->Init(nullptr, nullptr, TRect{10, 20, 30, 40}, mode, false, side, side);
    return r;
}

COLORREF PatternValue(int bits, int x, int y) {
    if (bits == 1) return COLORREF((x * 3 + y) % 5 == 0);
    if (bits == 8) return COLORREF(2 + (x * 7 + y * 13) % 240);
    return platform::RGB(x * 5, y * 7, (x + y) * 3);
}

std::unique_ptr<TUnionBitmap> Patterned(int w, int h, int bits, const RGBQUAD* palette) {
    auto b = std::make_unique<TUnionBitmap>();
    EXPECT_TRUE(b->Create(w, h, bits, palette));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->SetPixel(x, y, PatternValue(bits, x, y));
    return b;
}

std::vector<RGBQUAD> GreyPalette() {
    std::vector<RGBQUAD> p(256);
    for (int i = 0; i < 256; ++i) p[std::size_t(i)] = RGBQUAD{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
    return p;
}

} // namespace

TEST(Reflection, SetUpLaysOutTheWorkingPartItsMirrorAndTheCanvas) {
    struct Case {
        int mode, side;
        bool getImage;
        TRect source, work, full;
        int canvasW, canvasH;
    };
    const Case cases[] = {
        // Odd width: the last column belongs to neither half.
        {2, 1, false, {0, 0, 11, 6}, {0, 0, 5, 6}, {0, 0, 10, 6}, 10, 6},
        {2, 2, false, {0, 0, 11, 6}, {5, 0, 10, 6}, {0, 0, 10, 6}, 10, 6},
        {1, 0, false, {2, 3, 8, 12}, {2, 3, 8, 7}, {2, 3, 8, 11}, 6, 8},
        {1, 3, false, {2, 3, 8, 12}, {2, 7, 8, 11}, {2, 3, 8, 11}, 6, 8},
        // Get Image: the whole source works, the mirror lies beyond the far edge.
        {2, 1, true, {4, 2, 10, 9}, {4, 2, 10, 9}, {4, 2, 16, 9}, 12, 7},
        {2, 2, true, {4, 2, 10, 9}, {4, 2, 10, 9}, {-2, 2, 10, 9}, 12, 7},
        {1, 0, true, {4, 2, 10, 9}, {4, 2, 10, 9}, {4, 2, 10, 16}, 6, 14},
        {1, 3, true, {4, 2, 10, 9}, {4, 2, 10, 9}, {4, -5, 10, 9}, 6, 14},
    };
    for (const Case& c : cases) {
        TReflection r;
        r.Init(nullptr, nullptr, c.source, c.mode, c.getImage, c.side, c.side);
        const std::string at = std::to_string(c.mode) + "/" + std::to_string(c.side) + (c.getImage ? " get" : "");
        EXPECT_EQ(r.WorkRect, c.work) << at;
        EXPECT_EQ(r.FullRect, c.full) << at;
        EXPECT_EQ(r.CanvasWidth, c.canvasW) << at;
        EXPECT_EQ(r.CanvasHeight, c.canvasH) << at;
        EXPECT_EQ(r.WorkWidth, c.work.Width()) << at;
        EXPECT_EQ(r.WorkHeight, c.work.Height()) << at;
    }
}

TEST(Reflection, MirrorPointMapsTheWorkingPartAndMarksTheRestNegative) {
    struct Case {
        TShape shape;
        QPoint in, out;
    };
    const Case cases[] = {
        // Vertical axis at x = 10, working part (10, 20)-(20, 40).
        {{2, 1}, {0, 0}, {10, 20}},
        {{2, 1}, {10, 5}, {20, 25}},   // on the axis: the far edge
        {{2, 1}, {11, 5}, {-1, 25}},   // one across the axis
        {{2, 1}, {3, 21}, {13, -1}},   // below the working part
        {{2, 1}, {-2, 3}, {8, 23}},    // left of the canvas is not clamped
        // Working part (20, 20)-(30, 40) on the right.
        {{2, 2}, {10, 5}, {20, 25}},   // on the axis: the near edge
        {{2, 2}, {9, 5}, {-1, 25}},
        {{2, 2}, {19, 5}, {29, 25}},
        {{2, 2}, {12, -3}, {22, 17}},
        // Horizontal axis at y = 10, working part (10, 20)-(30, 30) on top.
        {{1, 0}, {5, 10}, {15, 30}},
        {{1, 0}, {5, 11}, {15, -1}},
        {{1, 0}, {21, 3}, {-1, 23}},
        // Working part (10, 30)-(30, 40) below.
        {{1, 3}, {5, 10}, {15, 30}},
        {{1, 3}, {5, 9}, {15, -1}},
        {{1, 3}, {5, 19}, {15, 39}},
        // Pairs without a rule.
        {{0, 1}, {5, 5}, {-1, -1}},
        {{2, 0}, {5, 5}, {-1, -1}},
        {{1, 1}, {5, 5}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const auto r = Halves(c.shape.mode, c.shape.side);
        EXPECT_EQ(r->MirrorPoint(c.in), c.out) << c.shape.mode << "/" << c.shape.side << " at " << c.in.x() << ","
                                              << c.in.y();
        // On the working part the mapping is one shift.
        if (c.out.x() >= 0 && c.out.y() >= 0) {
            EXPECT_EQ(c.in + r->ImageOffset(), c.out) << c.shape.mode << "/" << c.shape.side;
        }
    }
    EXPECT_EQ(Halves(2, 1)->GetMirrorPoint(0, 7), QPoint(20, 7));  // the canvas's right edge
    EXPECT_EQ(Halves(1, 3)->GetMirrorPoint(4, 3), QPoint(4, 17));
}

TEST(Reflection, RectanglesAreLimitedToTheWorkingPart) {
    struct Case {
        TShape shape;
        TRect in, out;
        QPoint offset;
    };
    const Case mirror[] = {
        // Starting in the mirror half with the right side working: the cut-off width is the offset.
        {{2, 2}, {6, 2, 14, 8}, {20, 22, 24, 28}, {4, 0}},
        {{2, 1}, {-12, 2, 4, 5}, {10, 22, 14, 25}, {2, 0}},
        {{2, 1}, {5, -3, 15, 25}, {15, 17, 20, 40}, {0, 0}},
        {{1, 3}, {2, 5, 8, 15}, {12, 30, 18, 35}, {0, 5}},
        // Below the axis the left edge is taken as mapped.
        {{1, 3}, {25, 12, 28, 14}, {-5, 32, 30, 34}, {0, 0}},
    };
    for (const Case& c : mirror) {
        const auto r = Halves(c.shape.mode, c.shape.side);
        TRect out;
        QPoint offset(9, 9);
        EXPECT_EQ(r->MirrorRect(out, offset, c.in), c.offset);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(out, c.out) << c.shape.mode << "/" << c.shape.side;
    }
    const Case clamp[] = {
        {{2, 1}, {-3, -2, 15, 25}, {-3, 0, 10, 20}, {}},  // a left edge below 0 stays
        {{2, 2}, {4, -1, 25, 22}, {10, 0, 20, 20}, {}},
        {{1, 0}, {-1, -1, 25, 15}, {0, 0, 20, 10}, {}},
        {{1, 3}, {-1, 4, 25, 25}, {0, 10, 20, 20}, {}},
    };
    for (const Case& c : clamp) {
        TRect out;
        Halves(c.shape.mode, c.shape.side)->ClampItemRect(out, c.in);
        EXPECT_EQ(out, c.out) << c.shape.mode << "/" << c.shape.side;
    }
    // The working half's edge: excluded on the left side, a zero-width part on the right.
    TRect out{1, 1, 1, 1};
    EXPECT_FALSE(Halves(2, 1)->ClipToWorkingSide(out, {10, 0, 15, 5}));
    EXPECT_EQ(out, (TRect{1, 1, 1, 1}));
    EXPECT_TRUE(Halves(2, 1)->ClipToWorkingSide(out, {4, 0, 15, 5}));
    EXPECT_EQ(out, (TRect{4, 0, 10, 5}));
    EXPECT_TRUE(Halves(2, 2)->ClipToWorkingSide(out, {3, 0, 10, 5}));
    EXPECT_EQ(out, (TRect{10, 0, 10, 5}));
    EXPECT_FALSE(Halves(1, 3)->ClipToWorkingSide(out, {0, 2, 5, 9}));
    EXPECT_TRUE(Halves(1, 0)->ClipToWorkingSide(out, {0, 2, 5, 19}));
    EXPECT_EQ(out, (TRect{0, 2, 5, 10}));
}

TEST(Reflection, SourceCopiesKeepTheDepthAndPalette) {
    const std::vector<RGBQUAD> grey = GreyPalette();
    for (int bits : {8, 24}) {
        auto image = Patterned(40, 30, bits, bits == 8 ? grey.data() : nullptr);
        auto mask = Patterned(40, 30, bits == 8 ? 8 : 1, bits == 8 ? grey.data() : nullptr);
        TReflection r;
        ASSERT_TRUE(r.Init(image.get(), mask.get(), {3, 4, 17, 12}, 2, false, 1, 1));
        ASSERT_TRUE(r.SavedImage && r.SavedMask);
        EXPECT_EQ(r.SavedImage->BitsPerPixel, bits);
        EXPECT_EQ(r.SavedMask->BitsPerPixel, bits == 8 ? 8 : 1);
        EXPECT_EQ(r.Palette != nullptr, bits == 8);
        if (bits == 8) {
            EXPECT_EQ(r.Palette[200].rgbRed, grey[200].rgbRed);
            EXPECT_EQ(r.Palette[255].rgbGreen, grey[255].rgbGreen);
        }
        EXPECT_EQ(r.SavedImage->Width, 14);
        EXPECT_EQ(r.SavedImage->Height, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 14; ++x) {
                ASSERT_EQ(r.SavedImage->GetPixel(x, y), image->GetPixel(x + 3, y + 4)) << bits;
                ASSERT_EQ(r.SavedMask->GetPixel(x, y), mask->GetPixel(x + 3, y + 4)) << bits;
            }
    }
}

TEST(Reflection, ApplyWritesTheMirrorBesideTheWorkingPartOnly) {
    const std::vector<RGBQUAD> grey = GreyPalette();
    struct Case {
        int bits;
        bool withMask;
        TShape shape;
        bool getImage;
        TRect source;
    };
    const Case cases[] = {
        {8, true, {2, 1}, false, {4, 2, 25, 12}},   {8, false, {2, 2}, false, {4, 2, 24, 12}},
        {24, true, {1, 0}, false, {4, 2, 24, 13}},  {24, false, {1, 3}, false, {4, 2, 24, 12}},
        {8, true, {1, 3}, true, {4, 12, 20, 20}},   {24, true, {2, 2}, true, {15, 3, 25, 9}},
    };
    for (const Case& c : cases) {
        const RGBQUAD* palette = c.bits == 8 ? grey.data() : nullptr;
        const int maskBits = c.bits == 8 ? 8 : 1;
        auto image = Patterned(40, 30, c.bits, palette);
        auto original = Patterned(40, 30, c.bits, palette);
        auto mask = Patterned(40, 30, maskBits, palette);
        auto originalMask = Patterned(40, 30, maskBits, palette);
        TReflection r;
        ASSERT_TRUE(r.Init(image.get(), c.withMask ? mask.get() : nullptr, c.source, c.shape.mode, c.getImage,
                           c.shape.side, c.shape.side));
        ASSERT_TRUE(r.ApplyToImage(*image, c.withMask ? mask.get() : nullptr));
        const TRect w = r.WorkRect, f = r.FullRect;
        // Where each pixel's value comes from: across the working part's edge inside the mirror.
        const auto from = [&](int x, int y) {
            const bool inMirror = x >= f.left && x < f.right && y >= f.top && y < f.bottom &&
                                  !(x >= w.left && x < w.right && y >= w.top && y < w.bottom);
            if (!inMirror) return QPoint(x, y);
            if (c.shape.mode == 2) return QPoint(x >= w.right ? 2 * w.right - 1 - x : 2 * w.left - 1 - x, y);
            return QPoint(x, y >= w.bottom ? 2 * w.bottom - 1 - y : 2 * w.top - 1 - y);
        };
        const std::string at = std::to_string(c.bits) + (c.withMask ? " mask " : " ") + std::to_string(c.shape.mode) +
                               "/" + std::to_string(c.shape.side);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const QPoint s = from(x, y);
                ASSERT_EQ(image->GetPixel(x, y), original->GetPixel(s.x(), s.y())) << at << " " << x << "," << y;
                const QPoint m = c.withMask ? s : QPoint(x, y);
                ASSERT_EQ(mask->GetPixel(x, y), originalMask->GetPixel(m.x(), m.y())) << at << " " << x << "," << y;
            }
    }
    // A mirror that would leave the image is refused, nothing written.
    auto image = Patterned(40, 30, 24, nullptr);
    TReflection r;
    ASSERT_TRUE(r.Init(image.get(), nullptr, {2, 3, 12, 9}, 2, true, 2, 2));
    EXPECT_FALSE(r.ApplyToImage(*image, nullptr));
    EXPECT_EQ(image->GetPixel(0, 3), PatternValue(24, 0, 3));
}

TEST(Reflection, TheFloatingResultIsTheWholeCanvasWithAnOpaqueOrCopiedMask) {
    const std::vector<RGBQUAD> grey = GreyPalette();
    for (bool withMask : {false, true}) {
        auto image = Patterned(40, 30, 8, grey.data());
        auto mask = Patterned(40, 30, 8, grey.data());
        TReflection r;
        // Get Image below the top edge of the image: the mirror goes above it.
        ASSERT_TRUE(r.Init(image.get(), withMask ? mask.get() : nullptr, {5, 2, 15, 8}, 1, true, 3, 3));
        TUnionBitmap floating, floatingMask;
        ASSERT_TRUE(r.MakeSubImage(floating, floatingMask));
        ASSERT_EQ(floating.Width, 10);
        ASSERT_EQ(floating.Height, 12);
        EXPECT_EQ(floating.BitsPerPixel, 8);
        EXPECT_EQ(floatingMask.BitsPerPixel, 8);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x) {
                // The working part below the axis, its flipped copy above.
                ASSERT_EQ(floating.GetPixel(x, 6 + y), image->GetPixel(5 + x, 2 + y));
                ASSERT_EQ(floating.GetPixel(x, 5 - y), image->GetPixel(5 + x, 2 + y));
                ASSERT_EQ(floatingMask.GetPixel(x, 5 - y), withMask ? mask->GetPixel(5 + x, 2 + y) : 0u);
            }
    }
}

TEST(Reflection, PreviewDrawsTheWorkingPartAndItsMirrorAtTheView) {
    auto image = Patterned(40, 30, 24, nullptr);
    TReflection r;
    ASSERT_TRUE(r.Init(image.get(), nullptr, {4, 2, 24, 12}, 2, false, 2, 2));  // work (14, 2)-(24, 12)
    TSelvanBitmap view;
    ASSERT_TRUE(view.Create(30, 12, 24, nullptr));
    r.SetZoom(1.0);
    r.PaintBitmap(view);
    for (int y = 0; y < 10; ++y)
        for (int k = 0; k < 10; ++k) {
            ASSERT_EQ(view.GetPixel(10 + k, y), image->GetPixel(14 + k, 2 + y));  // working half on the right
            ASSERT_EQ(view.GetPixel(9 - k, y), image->GetPixel(14 + k, 2 + y));   // its mirror on the left
        }
    // Scrolled by 3 at zoom 2: canvas column c lands at 2 (c - 3).
    r.SetPositionX(3);
    r.SetZoom(2.0);
    r.PaintBitmap(view);
    EXPECT_EQ(view.GetPixel(2 * (12 - 3), 0), image->GetPixel(16, 2));
    EXPECT_EQ(view.GetPixel(2 * (7 - 3) + 1, 1), image->GetPixel(16, 2));

    // A repaint across the axis: the mirror on its side, the working part on the other.
    TSelvanBitmap region;
    ASSERT_TRUE(region.Create(8, 4, 24, nullptr));
    auto rdc = region.CreateDC();
    ASSERT_TRUE(rdc);
    r.RectPaint(rdc.get(), 6, 1, 8, 4, 1.0);  // canvas (6, 1)-(14, 5)
    for (int k = 0; k < 8; ++k) {
        const int c = 6 + k;
        const int column = c >= 10 ? 14 + (c - 10) : 14 + (9 - c);
        EXPECT_EQ(region.GetPixel(k, 2), image->GetPixel(column, 2 + 3)) << c;
    }

    // The axis: at canvas column W while the view starts left of it, at the
    // right edge of the canvas when scrolled by W.
    TSelvanBitmap axis;
    ASSERT_TRUE(axis.Create(40, 12, 24, nullptr));
    auto dc = axis.CreateDC();
    ASSERT_TRUE(dc);
    dc->FillRect(QRect(0, 0, 40, 12), platform::RGB(255, 255, 255));
    r.PaintAxis(dc.get(), 0, 1.0, 0, r.WorkRect);
    EXPECT_EQ(dc->GetPixel(10, 0), platform::RGB(0, 0, 0));
    EXPECT_EQ(dc->GetPixel(9, 0), platform::RGB(255, 255, 255));
    dc->FillRect(QRect(0, 0, 40, 12), platform::RGB(255, 255, 255));
    r.PaintAxis(dc.get(), 10, 2.0, 0, r.WorkRect);
    EXPECT_EQ(dc->GetPixel(20, 0), platform::RGB(0, 0, 0));
}
