// Row copies between tiled and plain images, and merges inside an area:
// every differing row is found wherever it differs (any tile of a row, any
// band, the narrow last tiles), at 24 and 1 bits, and a merge inside an
// area is the whole merge there and nothing elsewhere.
#include "N3DFixtures.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/N3DImages.h"

#include <gtest/gtest.h>

namespace {

// Three tiles across and down, the last ones 40 pixels.
constexpr int kSide = 1000;

COLORREF Weave(int x, int y, int bits) {
    return bits == 1 ? ((x * 7 + y * 3) % 5 == 0 ? 0xFFFFFF : 0) : RGB(x % 251, y % 241, (x + y) % 239);
}

void Fill(TUnionBitmap& tiled, int bits) {
    ASSERT_TRUE(tiled.Create(kSide, kSide, bits, nullptr));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) tiled.SetPixel(x, y, Weave(x, y, bits));
}

// A pixel as both kinds of image read it: at 1 bit the tiled one answers
// the bit, the plain one its colour.
std::uint32_t Value(COLORREF c, int bits) { return bits == 1 ? (c & 0xFFFFFF) != 0 : c & 0xFFFFFF; }

bool Alike(TUnionBitmap& tiled, const TSelvanBitmap& plain) {
    const int bits = tiled.BitsPerPixel;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (Value(tiled.GetPixel(x, y), bits) != Value(plain.GetPixel(x, y), bits)) return false;
    return true;
}

TEST(N3DImages, EveryRowThatDiffersIsFoundAndCopiedWhicheverTileItIsIn) {
    const QPoint places[] = {{0, 0}, {479, 10}, {480, 479}, {999, 480}, {500, 960}, {999, 999}};
    for (const int bits : {24, 1}) {
        TUnionBitmap tiled;
        Fill(tiled, bits);
        TSelvanBitmap plain;
        ASSERT_TRUE(n3dimages::Fit(plain, kSide, kSide, bits));
        ASSERT_TRUE(n3dimages::Copy(plain, tiled));
        ASSERT_TRUE(Alike(tiled, plain));
        QRect none;
        ASSERT_TRUE(n3dimages::UpdateRows(plain, tiled, none));
        EXPECT_TRUE(none.isEmpty()) << bits;
        for (const QPoint& p : places) {
            SCOPED_TRACE(testing::Message() << bits << " bits at " << p.x() << "," << p.y());
            const COLORREF other = bits == 1 ? (Weave(p.x(), p.y(), 1) ? 0 : 0xFFFFFF) : RGB(1, 2, 3);
            tiled.SetPixel(p.x(), p.y(), other);
            QRect rows;
            ASSERT_TRUE(n3dimages::UpdateRows(plain, tiled, rows));
            EXPECT_EQ(rows, QRect(0, p.y(), kSide, 1));
            EXPECT_TRUE(Alike(tiled, plain)) << "into the plain image";
            plain.SetPixel(p.x(), p.y(), Weave(p.x(), p.y(), bits));
            bool changed = false;
            ASSERT_TRUE(n3dimages::Update(tiled, plain, changed));
            EXPECT_TRUE(changed);
            EXPECT_TRUE(Alike(tiled, plain)) << "into the tiled image";
            changed = false;
            ASSERT_TRUE(n3dimages::Update(tiled, plain, changed));
            EXPECT_FALSE(changed) << "nothing left to copy";
        }
    }
}

TEST(N3DImages, AMergeInsideAnAreaIsTheWholeMergeThereAndNothingElsewhere) {
    constexpr int kWidth = 70, kHeight = 9;
    TSelvanBitmap target, source, mask;
    ASSERT_TRUE(target.Create(kWidth, kHeight, 24, nullptr) && source.Create(kWidth, kHeight, 24, nullptr) &&
                mask.Create(kWidth, kHeight, 1, nullptr));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            target.SetPixel(x, y, RGB(200, x, y));
            source.SetPixel(x, y, RGB(10, 3 * x, 7 * y));
            // Whole free and whole kept mask bytes, and mixed ones.
            mask.SetPixel(x, y, (x / 8) % 3 == 1 || ((x / 8) % 3 == 2 && (x + y) % 3 == 0) ? 0xFFFFFF : 0);
        }
    const QRect areas[] = {{0, 0, kWidth, kHeight}, {3, 1, 29, 5}, {8, 0, 16, 9}, {61, 7, 20, 5}, {5, 4, 1, 1}};
    for (const int density : {100, 40}) {
        TSelvanBitmap whole;
        ASSERT_TRUE(whole.Create(kWidth, kHeight, 24, nullptr));
        target.CopyTo(whole);
        T3CP::MergePlain(whole, source, mask, density);
        for (const QRect& area : areas) {
            SCOPED_TRACE(testing::Message() << density << "% in " << area.x() << "," << area.y() << " " << area.width()
                                            << "x" << area.height());
            TSelvanBitmap part;
            ASSERT_TRUE(part.Create(kWidth, kHeight, 24, nullptr));
            target.CopyTo(part);
            T3CP::MergePlain(part, source, mask, density, area);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(part.GetPixel(x, y), area.contains(x, y) ? whole.GetPixel(x, y) : target.GetPixel(x, y))
                        << x << "," << y;
        }
    }
}

} // namespace
