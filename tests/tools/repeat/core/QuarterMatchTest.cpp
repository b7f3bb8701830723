// The match steps against what they are meant to show: the rearranged unit
// read as bands or columns moved cyclically, for every drop of small odd and
// even units, and undone exactly by the back step.
#include "tools/repeat/core/QuarterMatch.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::COLORREF;

std::int32_t WrapIndex(std::int32_t v, std::int32_t m) { return ((v % m) + m) % m; }

// Unit pixel (i, j) of what a forward step must give, by the rule the tool
// shows: Normal moves the whole unit by its larger halves; Hor puts the
// bottom band first and the top band HorzDrop right of it; Ver puts the right
// column first and the left column VertDrop below it.
std::pair<int, int> Expected(const TQuarterMatch& m, int w, int h, int i, int j) {
    const int hw = w / 2, hh = h / 2, rw = w - hw, rh = h - hh;
    switch (m.Kind) {
    case qmNormal:
        return {WrapIndex(i - rw, w), WrapIndex(j - rh, h)};
    case qmHorizontal:
        if (j < rh)
            return {WrapIndex(i - rw, w), j + hh};
        return {WrapIndex(i - (m.HorzDrop - hw), w), j - rh};
    default:
        if (i < rw)
            return {i + hw, WrapIndex(j - rh, h)};
        return {i - rw, WrapIndex(j - (m.VertDrop - hh), h)};
    }
}

struct TUnitDesign {
    TUnitDesign(int bits, TTileRect unit) : unit(unit) {
        EXPECT_TRUE(image.Create(unit.right + 3, unit.bottom + 2, bits, nullptr));
        EXPECT_TRUE(mask.Create(image.Width, image.Height, 1, nullptr));
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x) {
                image.SetPixel(x, y, Colour(x, y));
                mask.SetPixel(x, y, (x * 3 + y) % 5 == 0);
            }
    }
    COLORREF Colour(int x, int y) const {
        const int n = x + 37 * y;
        return image.BitsPerPixel == 8 ? COLORREF(n % 251) : COLORREF(0x10000 * (n % 199) + 0x100 * (n % 7) + 3);
    }
    TTileRect unit;
    TUnionBitmap image, mask;
};

TEST(QuarterMatch, AForwardStepShowsTheEdgesInTheMiddleAndTheBackStepUndoesIt) {
    const TTileRect units[] = {{2, 1, 10, 7}, {3, 2, 12, 9}, {0, 0, 1, 5}, {1, 0, 6, 1}, {0, 0, 7, 6}};
    for (int bits : {8, 24})
        for (const TTileRect& u : units)
            for (int kind : {qmNormal, qmHorizontal, qmVertical}) {
                const int w = u.Width(), h = u.Height();
                const int drops = kind == qmNormal ? 1 : kind == qmHorizontal ? w : h;
                for (int drop = 0; drop < drops; ++drop) {
                    const TQuarterMatch m{kind, kind == qmHorizontal ? drop : 0, kind == qmVertical ? drop : 0};
                    SCOPED_TRACE(testing::Message() << bits << " bits, kind " << kind << ", unit " << w << "x" << h
                                                    << ", drop " << drop);
                    TUnitDesign d(bits, u);
                    ASSERT_TRUE(MatchRepeatQuarters(m, true, u, d.image, &d.mask, nullptr));
                    TUnitDesign original(bits, u);
                    for (int j = 0; j < h; ++j)
                        for (int i = 0; i < w; ++i) {
                            const auto [si, sj] = Expected(m, w, h, i, j);
                            ASSERT_EQ(d.image.GetPixel(u.left + i, u.top + j),
                                      original.image.GetPixel(u.left + si, u.top + sj)) << i << "," << j;
                            // The layer's mask travels with its pixels.
                            ASSERT_EQ(d.mask.GetPixel(u.left + i, u.top + j),
                                      original.mask.GetPixel(u.left + si, u.top + sj)) << i << "," << j;
                        }
                    // Nothing beside the unit moved.
                    EXPECT_EQ(d.image.GetPixel(u.right, u.bottom), original.image.GetPixel(u.right, u.bottom));
                    ASSERT_TRUE(MatchRepeatQuarters(m, false, u, d.image, &d.mask, nullptr));
                    for (int y = 0; y < d.image.Height; ++y)
                        for (int x = 0; x < d.image.Width; ++x) {
                            ASSERT_EQ(d.image.GetPixel(x, y), original.image.GetPixel(x, y)) << x << "," << y;
                            ASSERT_EQ(d.mask.GetPixel(x, y), original.mask.GetPixel(x, y)) << x << "," << y;
                        }
                }
            }
}

// The quarters of a 4 x 4 unit by letter, as the cells picture them.
std::vector<char> Letters(TUnionBitmap& image) {
    std::vector<char> out;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            out.push_back(char(image.GetPixel(x, y)));
    return out;
}

TEST(QuarterMatch, QuartersReadAsTheCellsShowThem) {
    struct TCase {
        TQuarterMatch match;
        const char* rows;  // four rows of four letters after one forward step
    } cases[] = {
        {{qmNormal, 0, 0}, "DDBB" "DDBB" "CCAA" "CCAA"},
        {{qmHorizontal, 2, 0}, "DDBB" "DDBB" "AACC" "AACC"},  // the drop of half: A C below
        {{qmHorizontal, 0, 0}, "DDBB" "DDBB" "CCAA" "CCAA"},  // no drop: the normal step
        {{qmHorizontal, 1, 0}, "DDBB" "DDBB" "ACCA" "ACCA"},  // below half: A split
        {{qmHorizontal, 3, 0}, "DDBB" "DDBB" "CAAC" "CAAC"},  // above half: C split
        {{qmVertical, 0, 2}, "DDAA" "DDAA" "CCBB" "CCBB"},
        {{qmVertical, 0, 1}, "DDAA" "DDBB" "CCBB" "CCAA"},  // below half: A, B, A on the right
        {{qmVertical, 0, 3}, "DDBB" "DDAA" "CCAA" "CCBB"},  // above half: B, A, B
        {{2, 0, 0}, "AACC" "AACC" "BBDD" "BBDD"},           // not a match kind: unchanged
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.rows);
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(4, 4, 8, nullptr));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image.SetPixel(x, y, COLORREF(y < 2 ? (x < 2 ? 'A' : 'C') : (x < 2 ? 'B' : 'D')));
        ASSERT_TRUE(MatchRepeatQuarters(c.match, true, {0, 0, 4, 4}, image, nullptr, nullptr));
        EXPECT_EQ(Letters(image), std::vector<char>(c.rows, c.rows + 16));
    }
}

TEST(QuarterMatch, TwoNormalStepsGiveTheUnitBackOnlyForEvenSides) {
    for (auto [w, h, back] : {std::tuple{6, 4, true}, {5, 4, false}, {6, 5, false}}) {
        TUnitDesign d(8, {0, 0, w, h}), original(8, {0, 0, w, h});
        ASSERT_TRUE(MatchRepeatQuarters({qmNormal, 0, 0}, true, d.unit, d.image, nullptr, nullptr));
        ASSERT_TRUE(MatchRepeatQuarters({qmNormal, 0, 0}, true, d.unit, d.image, nullptr, nullptr));
        bool same = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                same = same && d.image.GetPixel(x, y) == original.image.GetPixel(x, y);
        EXPECT_EQ(same, back) << w << "x" << h;
    }
}

TEST(QuarterMatch, AUnitOutsideTheImageIsLeftAlone) {
    TUnitDesign d(24, {0, 0, 4, 4}), original(24, {0, 0, 4, 4});
    EXPECT_TRUE(MatchRepeatQuarters({qmNormal, 0, 0}, true, {2, 2, 20, 20}, d.image, nullptr, nullptr));
    for (int y = 0; y < d.image.Height; ++y)
        for (int x = 0; x < d.image.Width; ++x)
            ASSERT_EQ(d.image.GetPixel(x, y), original.image.GetPixel(x, y));
}

} // namespace
