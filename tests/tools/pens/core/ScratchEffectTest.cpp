// The scratch effect on small buffers: every pixel it changes takes the
// colour of a pixel of the unchanged design that lies on a stroke through it
// in the chosen direction, within the stroke's reach; the selection bounds
// what is written; the settings file is read clamped.
#include "tools/pens/core/ScratchEffect.h"

#include "foundation/core/Transfer.h"
#include "support/AllocationCap.h"
#include "tools/pens/core/PictureHash.h"
#include "tools/pens/core/ScratchNumberBlock.h"
#include "tools/pens/core/ScratchSelectionMasks.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int kW = 96, kH = 80;

// A design whose every pixel tells where it lies: 24 bits carry (x, y) in
// blue and green; 8 bits carry the column only (row-wise strokes suffice).
struct TScratchDesign {
    int bpp;
    std::vector<std::uint8_t> pixels;
    explicit TScratchDesign(int bytesPerPixel) : bpp(bytesPerPixel), pixels(std::size_t(kW * kH * bytesPerPixel)) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint8_t* p = At(x, y);
                p[0] = std::uint8_t(x);
                if (bpp == 3)
                    p[1] = std::uint8_t(y), p[2] = 200;
            }
    }
    std::uint8_t* At(int x, int y) { return pixels.data() + std::size_t((y * kW + x) * bpp); }
};

struct TScratchRun {
    TScratchDesign before, after;
    std::vector<std::uint8_t> selection;
};

// Runs the effect over rect (the whole design without a selection).
TScratchRun Scratch(int bpp, TScratchSettings s, TTileRect rect, std::vector<std::uint8_t> selection = {},
                std::uint32_t seed = 7) {
    TScratchRun run{TScratchDesign(bpp), TScratchDesign(bpp), std::move(selection)};
    const std::size_t stride = std::size_t(rect.Width() * bpp);
    std::vector<std::uint8_t> work(stride * std::size_t(rect.Height()));
    const auto read = [&](const TTileRect& part, std::uint8_t* rows, std::size_t rowBytes) {
        for (int y = part.top; y < part.bottom; ++y)
            std::memcpy(rows + std::size_t(y - part.top) * rowBytes, run.before.At(part.left, y),
                        std::size_t(part.Width() * bpp));
        return true;
    };
    read(rect, work.data(), stride);
    TScratchJob job;
    job.Rect = rect;
    job.BytesPerPixel = bpp;
    const TTestSelectionMask mask = SelectionBytes(run.selection, rect);
    job.Selection = mask.selection;
    job.Settings = s;
    TStrokeRandom random(seed);
    EXPECT_TRUE(RunScratch(job, work.data(), stride, random));
    for (int y = rect.top; y < rect.bottom; ++y)
        std::memcpy(run.after.At(rect.left, y), work.data() + std::size_t(y - rect.top) * stride,
                    std::size_t(rect.Width() * bpp));
    return run;
}

struct TChange {
    int x, y, fromX, fromY;
};

std::vector<TChange> Changes(TScratchRun& run) {
    std::vector<TChange> out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (std::memcmp(run.before.At(x, y), run.after.At(x, y), std::size_t(run.before.bpp)) != 0) {
                const std::uint8_t* p = run.after.At(x, y);
                out.push_back({x, y, p[0], run.before.bpp == 3 ? p[1] : y});
            }
    return out;
}

TScratchSettings With(int angle, int density, int length, int width) {
    TScratchSettings s;
    s.Angle = angle, s.Density = density, s.Length = length, s.Width = width;
    return s;
}

TEST(ScratchEffect, EveryChangedPixelComesFromAPixelOnItsStrokeWithinReach) {
    struct TCase {
        int angle;
        // Whether the offset (dx, dy) from the stroke's pixel to the changed one lies on the stroke's line.
        bool (*onLine)(int dx, int dy);
    };
    const TCase cases[] = {
        {0, [](int, int dy) { return dy == 0; }},
        {90, [](int dx, int) { return dx == 0; }},
        // Upper left to lower right, and upper right to lower left (rounding allows one pixel).
        {45, [](int dx, int dy) { return std::abs(dx - dy) <= 1; }},
        {135, [](int dx, int dy) { return std::abs(dx + dy) <= 1; }},
        {30, [](int dx, int dy) { return std::abs(dy - dx * std::tan(std::numbers::pi / 6)) <= 1.5; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.angle);
        TScratchRun run = Scratch(3, With(c.angle, 5, 12, 2), {0, 0, kW, kH});
        const std::vector<TChange> changes = Changes(run);
        EXPECT_GT(changes.size(), std::size_t(kW * kH / 10));
        for (const TChange& ch : changes) {
            const int dx = ch.x - ch.fromX, dy = ch.y - ch.fromY;
            // Stroke ends are cut toward zero, so a stroke reaching past the top
            // or left edge bends by a pixel; away from them it is straight.
            if (ch.fromX >= 12 && ch.fromY >= 12) {
                ASSERT_TRUE(c.onLine(dx, dy)) << ch.x << "," << ch.y << " from " << ch.fromX << "," << ch.fromY;
            }
            // Both extents stay below Length: strokes never carry a colour laid down by another.
            ASSERT_LT(std::hypot(dx, dy), 12.0 + 1.5);
        }
    }
}

TEST(ScratchEffect, LengthOneChangesNothingOnEitherPathAndDepth) {
    std::vector<std::uint8_t> all(std::size_t(40 * 30), 1);
    for (int bpp : {1, 3}) {
        TScratchRun whole = Scratch(bpp, With(0, 5, 1, 1), {0, 0, kW, kH});
        EXPECT_TRUE(Changes(whole).empty());
        TScratchRun masked = Scratch(bpp, With(60, 5, 1, 1), {10, 20, 50, 50}, all);
        EXPECT_TRUE(Changes(masked).empty());
    }
}

// Without a selection a horizontal stroke covers x - r1 .. x + r2 - 1, with one
// x - r1 .. x + r2: at Length 2 (extents 0 or 1) colour then also moves right.
TEST(ScratchEffect, OnlyASelectionLetsAStrokeReachItsForwardEnd) {
    for (int bpp : {1, 3}) {
        SCOPED_TRACE(bpp);
        TScratchRun whole = Scratch(bpp, With(0, 5, 2, 1), {0, 0, kW, kH});
        int rightward = 0, leftward = 0;
        for (const TChange& ch : Changes(whole))
            (ch.x > ch.fromX ? rightward : leftward)++;
        EXPECT_EQ(rightward, 0);
        EXPECT_GT(leftward, 100);

        std::vector<std::uint8_t> all(std::size_t(kW * kH), 1);
        TScratchRun selected = Scratch(bpp, With(0, 5, 2, 1), {0, 0, kW, kH}, all);
        rightward = 0;
        for (const TChange& ch : Changes(selected))
            rightward += ch.x > ch.fromX;
        EXPECT_GT(rightward, 100);
    }
}

TEST(ScratchEffect, StrokesStayInsideTheSelectionButStartAnywhereInItsBounds) {
    // A diamond inside the rectangle 20..70 x 10..60.
    const TTileRect rect{20, 10, 70, 60};
    std::vector<std::uint8_t> diamond(std::size_t(rect.Width() * rect.Height()));
    const auto inside = [&](int x, int y) { return std::abs(x - 45) + std::abs(y - 35) < 25; };
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            diamond[std::size_t((y - rect.top) * rect.Width() + x - rect.left)] = inside(x, y);
    for (int angle : {0, 90, 45, 120}) {
        SCOPED_TRACE(angle);
        TScratchRun run = Scratch(3, With(angle, 5, 20, 3), rect, diamond);
        const std::vector<TChange> changes = Changes(run);
        EXPECT_GT(changes.size(), 100u);
        bool fromOutside = false;
        for (const TChange& ch : changes) {
            ASSERT_TRUE(inside(ch.x, ch.y)) << ch.x << "," << ch.y;
            fromOutside |= !inside(ch.fromX, ch.fromY);
            ASSERT_TRUE(ch.fromX >= rect.left && ch.fromX < rect.right && ch.fromY >= rect.top && ch.fromY < rect.bottom);
        }
        // Colours from just outside the outline are smeared into it.
        EXPECT_TRUE(fromOutside);
    }
}

TEST(ScratchEffect, DensityIsTheShareOfScratchedGroups) {
    // Width 1: every pixel is a group; with Length 30 nearly every scratched
    // pixel changes its neighbours, so the changed share follows the density.
    const auto share = [](int density) {
        std::size_t changed = 0;
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            TScratchRun run = Scratch(3, With(90, density, 2, 1), {0, 0, kW, kH}, {}, seed);
            changed += Changes(run).size();
        }
        return double(changed) / (3.0 * kW * kH);
    };
    const double one = share(1), five = share(5);
    EXPECT_GT(five, 3.0 * one);
    EXPECT_GT(one, 0.0);
}

// The walk keeps the lines around the current one aside instead of reading
// the design again; these pictures were made by the walk that read it, on a
// noise design, so any change of what is drawn where shows.
TEST(ScratchEffect, SeededRunsGiveTheKnownPictures) {
    constexpr int w = 157, h = 123;
    struct TCase {
        int angle, density, length, width;
        bool selection;
        std::uint64_t indexed, full;
    };
    const TCase cases[] = {
        {0, 3, 3, 3, false, 0xfd62d07743441770ull, 0xb8049d2c654ffb9eull},
        {0, 5, 17, 2, true, 0x1f16bfede7d1f480ull, 0x85fd467cdb38d002ull},
        {10, 4, 50, 1, false, 0x9b4edec214b9198cull, 0x223386ccfe534248ull},
        {30, 3, 3, 3, false, 0x8cd50a1692ef8d07ull, 0xfb81bf9344b5589cull},
        {30, 5, 20, 4, true, 0x9d2e2d47e4a8c080ull, 0x29ec1bf38a510327ull},
        {44, 5, 9, 2, false, 0xe568b4a061f7afeeull, 0xfdbdc073f190fb7dull},
        {45, 3, 12, 3, true, 0x4897a73dcbb7358dull, 0x6d1aece0f4245517ull},
        {60, 5, 50, 7, false, 0x0db4b6f8065a62bbull, 0x418d0c029590d6d6ull},
        {90, 3, 3, 3, false, 0x164a5bdf313c17eaull, 0x906d086ebcc787afull},
        {90, 5, 25, 1, true, 0x90c8d29bf49d99dcull, 0x0ec64d4a6cda8badull},
        {120, 2, 30, 2, false, 0x21d40069d87893b7ull, 0xc1f98a1dccf061feull},
        {135, 5, 8, 5, true, 0x3e57d307d95e7b3full, 0xa85d10b655c39c15ull},
        {136, 4, 40, 3, false, 0x0fad4a34a2e5c333ull, 0x0f859f228716bfe5ull},
        {150, 5, 11, 1, true, 0x470bf7bf29d8e50bull, 0x17550442a4189501ull},
        {179, 5, 50, 30, false, 0x1af2b2ebcbd9c499ull, 0x0210c7ea6f8106d1ull},
    };
    // A selection is read as bytes over the rectangle, and as the bits of a
    // mask reaching past it on every side: the pictures are the same.
    for (const TCase& c : cases)
        for (int bpp : {1, 3})
            for (int form = 0; form < (c.selection ? 2 : 1); ++form) {
                SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", " << bpp << " bytes"
                                                << (form ? ", bit mask" : ""));
                std::vector<std::uint8_t> design(std::size_t(w * h * bpp));
                TStrokeRandom noise(99);
                for (std::uint8_t& b : design)
                    b = std::uint8_t(noise.Next(256));
                const TTileRect rect = c.selection ? TTileRect{13, 7, 141, 110} : TTileRect{0, 0, w, h};
                std::vector<std::uint8_t> selection;
                if (c.selection)
                    for (int y = rect.top; y < rect.bottom; ++y)
                        for (int x = rect.left; x < rect.right; ++x)
                            selection.push_back(std::abs(x - 77) + std::abs(y - 58) < 50);
                const std::size_t stride = std::size_t(rect.Width() * bpp);
                std::vector<std::uint8_t> work(stride * std::size_t(rect.Height()));
                for (int y = rect.top; y < rect.bottom; ++y)
                    std::memcpy(work.data() + std::size_t(y - rect.top) * stride,
                                design.data() + std::size_t((y * w + rect.left) * bpp), stride);
                const TTestSelectionMask mask = form ? SelectionBits(selection, rect, 5) : SelectionBytes(selection, rect);
                TScratchJob job;
                job.Rect = rect;
                job.BytesPerPixel = bpp;
                job.Selection = mask.selection;
                job.Settings = With(c.angle, c.density, c.length, c.width);
                TStrokeRandom random(std::uint32_t(c.angle * 7 + c.length));
                ASSERT_TRUE(RunScratch(job, work.data(), stride, random));
                EXPECT_EQ(PictureHash(work.data(), work.size()), bpp == 1 ? c.indexed : c.full);
            }
}

// The walk as plainly as it can be written: a decision at every pixel, every
// stroke drawn by the line rule pixel by pixel in the walk's order, colours
// read from an untouched copy of the design. The engine reorders the work
// (decisions first, shapes as spans, the column walk band by band) and must
// end with the same pixels.
void PlainScratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random) {
    const TScratchSettings s = job.Settings.Clamped();
    const TTileRect r = job.Rect;
    const int bpp = job.BytesPerPixel;
    const std::vector<std::uint8_t> design(work, work + stride * std::size_t(r.Height()));
    const auto selected = [&](int x, int y) { return job.Selection.Selected(x, y); };
    const auto put = [&](int x, int y, const std::uint8_t* c) {
        std::memcpy(work + std::size_t(y - r.top) * stride + std::size_t((x - r.left) * bpp), c, std::size_t(bpp));
    };
    const auto point = [&](int x, int y, const std::uint8_t* c) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom && (!job.Selection || selected(x, y)))
            put(x, y, c);
    };
    // Horizontal and vertical runs: both ends with a selection, the last one left out without.
    const auto run = [&](int x1, int y1, int x2, int y2, const std::uint8_t* c) {
        const int end = job.Selection ? 1 : 0;
        if (x1 == x2) {
            for (int y = std::min(y1, y2); y < std::max(y1, y2) + end; ++y)
                point(x1, y, c);
        } else {
            for (int x = std::min(x1, x2); x < std::max(x1, x2) + end; ++x)
                point(x, y1, c);
        }
    };
    const auto line = [&](int x1, int y1, int x2, int y2, const std::uint8_t* c) {
        if (x1 == x2 || y1 == y2) {
            run(x1, y1, x2, y2, c);
            return;
        }
        const double m = double(y2 - y1) / double(x2 - x1);
        if (std::fabs(m) > 1) {
            for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
                point(int(std::trunc(x1 + (y - y1) / m + 0.5)), y, c);
        } else {
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                point(x, int(std::trunc(y1 + (x - x1) * m + 0.5)), c);
        }
    };
    TTransfer turn;
    turn.rotation((long double)s.Angle * std::numbers::pi_v<long double> * (1.0L / 180.0L));
    int r1 = random.Next(s.Length), r2 = random.Next(s.Length), count = 0;
    bool on = true;
    const auto visit = [&](int x, int y) {
        if (count == s.Width) {
            count = 0;
            on = random.Next(10) < s.Density;
            if (on) {
                r1 = random.Next(s.Length);
                r2 = random.Next(s.Length);
            }
        }
        ++count;
        if (!on)
            return;
        const std::uint8_t* c = design.data() + std::size_t(y - r.top) * stride + std::size_t((x - r.left) * bpp);
        if (s.Angle == 0) {
            run(x - r1, y, x + r2, y, c);
        } else if (s.Angle == 90) {
            run(x, y - r1, x, y + r2, c);
        } else {
            long double ax, ay, bx, by;
            turn.convert2(-r1, 0, ax, ay);
            turn.convert2(r2, 0, bx, by);
            line(int(std::trunc(x + ax)), int(std::trunc(y + ay)), int(std::trunc(x + bx)), int(std::trunc(y + by)), c);
        }
    };
    if (s.Angle >= 45 && s.Angle <= 135) {
        for (int y = r.top; y < r.bottom; y += r2 + 1) {
            count = 0;
            for (int x = r.left; x < r.right; ++x)
                visit(x, y);
        }
    } else {
        for (int x = r.left; x < r.right; x += r2 + 1) {
            count = 0;
            for (int y = r.top; y < r.bottom; ++y)
                visit(x, y);
        }
    }
}

// Runs the walk and the plain walk over the same noise in `rect` of a design
// w x h (the rows a few bytes longer than the rectangle's) and expects the
// same pixels and the same numbers taken; `strips` as RunScratch takes it.
void ExpectThePlainWalksPixels(const TScratchSettings& s, int bpp, const TTileRect& rect,
                               const std::vector<std::uint8_t>& selection, std::uint32_t seed, int strips = 0) {
    const std::size_t stride = std::size_t(rect.Width() * bpp) + 5;
    std::vector<std::uint8_t> plain(stride * std::size_t(rect.Height()));
    TStrokeRandom noise(std::uint32_t(s.Angle + 5));
    for (std::uint8_t& b : plain)
        b = std::uint8_t(noise.Next(256));
    std::vector<std::uint8_t> walked = plain;
    TScratchJob job;
    job.Rect = rect;
    job.BytesPerPixel = bpp;
    const TTestSelectionMask mask = SelectionBytes(selection, rect);
    job.Selection = mask.selection;
    job.Settings = s;
    TStrokeRandom random(seed), same(seed);
    PlainScratch(job, plain.data(), stride, random);
    ASSERT_TRUE(RunScratch(job, walked.data(), stride, same, strips));
    std::size_t differ = 0;
    for (int y = 0; y < rect.Height(); ++y)
        differ += std::memcmp(plain.data() + std::size_t(y) * stride, walked.data() + std::size_t(y) * stride,
                              std::size_t(rect.Width() * bpp)) != 0;
    EXPECT_EQ(differ, 0u) << "rows differ";
    // Both walks took the same random numbers.
    EXPECT_EQ(random.Next(1 << 30), same.Next(1 << 30));
}

// Designs large enough for several bands of rows and blocks of columns, with
// strokes near every edge and far from them; every angle whose rounding lands
// on pixel borders (multiples of 15 degrees) and some between.
TEST(ScratchEffect, TheWalkEndsWithThePixelsOfThePlainWalk) {
    struct TCase {
        int angle, density, length, width;
        bool selection;
    };
    const TCase cases[] = {
        {0, 3, 3, 3, false},   {0, 5, 50, 1, true},   {1, 5, 7, 2, false},  {15, 4, 20, 3, false},
        {30, 3, 3, 3, false},  {30, 5, 24, 4, true},  {44, 5, 2, 1, false}, {45, 4, 9, 2, true},
        {60, 5, 50, 7, false}, {75, 3, 13, 1, false}, {90, 3, 3, 3, false}, {90, 5, 31, 1, true},
        {105, 5, 6, 5, false}, {120, 2, 30, 2, true}, {135, 5, 8, 3, false}, {136, 4, 40, 3, false},
        {150, 5, 11, 1, true}, {165, 5, 17, 6, false}, {179, 5, 50, 30, false}, {33, 5, 1, 1, false},
    };
    constexpr int w = 331, h = 297;
    for (const TCase& c : cases)
        for (int bpp : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", length " << c.length << ", " << bpp << " bytes");
            const TTileRect rect = c.selection ? TTileRect{21, 9, 318, 290} : TTileRect{0, 0, w, h};
            std::vector<std::uint8_t> selection;
            if (c.selection)
                for (int y = rect.top; y < rect.bottom; ++y)
                    for (int x = rect.left; x < rect.right; ++x)
                        selection.push_back(std::abs(x - 160) + std::abs(y - 150) < 140 || (x / 7 + y / 5) % 3 == 0);
            ExpectThePlainWalksPixels(With(c.angle, c.density, c.length, c.width), bpp, rect, selection,
                                      std::uint32_t(c.angle * 3 + c.length));
        }
}

// The column walk writes a whole group away from the edges of its band and
// of the design as one list of pixels, made for each pair of extents and the
// width: every length and width it is made for, at the angles whose shapes
// have columns of one row, of several rows (136) and rows of several columns
// (0, 179), both depths, over a design of several bands and blocks, whole or
// (without a selection) a rectangle away from 0, 0.
TEST(ScratchEffect, TheColumnWalksGroupsEndWithThePixelsOfThePlainWalkForEveryLengthAndWidth) {
    const TTileRect rects[] = {{0, 0, 331, 530}, {7, 13, 300, 290}};
    for (int angle : {0, 30, 44, 136, 150, 179})
        for (int length = 1; length <= 12; ++length)
            for (int bpp : {1, 3}) {
                const int width = 1 + (length + angle) % 7;
                const TTileRect& rect = rects[std::size_t(length % 2)];
                SCOPED_TRACE(testing::Message() << "angle " << angle << ", length " << length << ", width " << width
                                                << ", " << bpp << " bytes, left " << rect.left);
                ExpectThePlainWalksPixels(With(angle, 4, length, width), bpp, rect, {},
                                          std::uint32_t(angle * 13 + length * 5 + bpp));
            }
}

// Straight down without a selection the row walk writes a row's groups stroke
// by stroke, a group's colours as whole moves a row of the stroke: every width
// from one pixel to past 16 bytes a group at both depths, short and long
// strokes, over the whole design and a rectangle away from 0, 0.
TEST(ScratchEffect, TheStraightDownWalkEndsWithThePixelsOfThePlainWalkForEveryWidth) {
    const TTileRect rects[] = {{0, 0, 331, 297}, {7, 13, 300, 290}};
    for (int width = 1; width <= 17; ++width)
        for (int length : {3, 2 + width % 11})
            for (int bpp : {1, 3}) {
                const TTileRect& rect = rects[std::size_t((width + length) % 2)];
                SCOPED_TRACE(testing::Message() << "length " << length << ", width " << width << ", " << bpp
                                                << " bytes, left " << rect.left);
                ExpectThePlainWalksPixels(With(90, 4, length, width), bpp, rect, {},
                                          std::uint32_t(width * 7 + length * 3 + bpp));
            }
}

// The column walk writes strips of rows side by side, each on whichever
// thread takes it: a strip that wrote a stroke out of the walk's order, or
// a pixel of another strip's rows, or read a colour another strip had
// already written, would end with other pixels. A design tall enough for
// several strips a thread and several bands a strip, several blocks of
// columns wide, one strip to one a row; strokes short and longer than a
// strip is tall (their margins then reach past the next strip), with and
// without a selection (every stroke then written pixel by pixel).
TEST(ScratchEffect, TheColumnWalkEndsWithThePixelsOfThePlainWalkForEveryCountOfStrips) {
    struct TCase {
        int angle, length, width;
        bool selection;
    };
    const TCase cases[] = {
        {30, 3, 3, false}, {150, 12, 2, false}, {0, 9, 4, false}, {179, 40, 1, false}, {20, 5, 3, true},
    };
    const TTileRect rect{3, 2, 293, 1302};
    for (const TCase& c : cases)
        for (int strips : {1, 2, 3, 7, 40, 200, rect.Height()})
            for (int bpp : {1, 3}) {
                if (bpp == 1 && strips != 7)
                    continue;  // the depth changes no strip's rows
                SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", length " << c.length << ", " << strips
                                                << " strips, " << bpp << " bytes");
                std::vector<std::uint8_t> selection;
                if (c.selection)
                    for (int y = rect.top; y < rect.bottom; ++y)
                        for (int x = rect.left; x < rect.right; ++x)
                            selection.push_back((x / 9 + y / 4) % 3 != 0);
                ExpectThePlainWalksPixels(With(c.angle, 5, c.length, c.width), bpp, rect, selection,
                                          std::uint32_t(c.angle + strips), strips);
            }
}

// A design no taller than a group takes no decision after the first: every
// scan line goes on with it, so at a low density every column is scratched,
// many more groups than a block of the column walk makes room for at first.
// Several blocks wide, on one strip and on a strip a row (the blocks then
// decided ahead, each making its own room).
TEST(ScratchEffect, AColumnWalkThatScratchesMoreThanItsShareEndsWithThePixelsOfThePlainWalk) {
    for (int height : {1, 3})
        for (int strips : {1, 3})
            for (int bpp : {1, 3}) {
                SCOPED_TRACE(testing::Message() << height << " rows, " << strips << " strips, " << bpp << " bytes");
                ExpectThePlainWalksPixels(With(30, 1, 3, 3), bpp, TTileRect{0, 0, 1500, height}, {},
                                          std::uint32_t(height + bpp), strips);
            }
}

// Memory running out during a walk is answered with false, as memory lacking
// before it: the tool then drops the run and the design stays as it was.
// Every allocation above 64 KB is refused once the design's buffer is held,
// among them the table of shapes for strokes to length 50, on the row walk
// and on the column walk.
TEST(ScratchEffect, MemoryRunningOutDuringTheWalkIsAnsweredWithFalse) {
    struct TCase {
        int angle, length;
    };
    for (const TCase c : {TCase{90, 50}, TCase{0, 50}}) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        constexpr int size = 3000;
        std::vector<std::uint8_t> work(std::size_t(size) * size, 0x55);
        TScratchJob job;
        job.Rect = {0, 0, size, size};
        job.BytesPerPixel = 1;
        job.Settings = With(c.angle, 5, c.length, 1);
        TStrokeRandom random(5);
        const testsupport::TAllocationCap cap(64 * 1024);
        EXPECT_FALSE(RunScratch(job, work.data(), std::size_t(size), random, 1));
        EXPECT_GT(cap.Refused(), 0);
    }
}

// A flat design's rows for a walk that holds a band of them at a time, whose
// read or write number `failAt` fails (none when negative).
class TFailingRows final : public TScratchRows {
public:
    TFailingRows(std::vector<std::uint8_t>& rows, std::size_t stride, int failAt)
        : rows_(rows), stride_(stride), failAt_(failAt) {}
    bool Read(int top, int bottom, std::uint8_t* to) override {
        if (calls_++ == failAt_)
            return false;
        std::memcpy(to, rows_.data() + std::size_t(top) * stride_, std::size_t(bottom - top) * stride_);
        return true;
    }
    bool Write(int top, int bottom, const std::uint8_t* from) override {
        if (calls_++ == failAt_)
            return false;
        std::memcpy(rows_.data() + std::size_t(top) * stride_, from, std::size_t(bottom - top) * stride_);
        ++writes_;
        return true;
    }
    int Calls() const { return calls_; }
    int Writes() const { return writes_; }

private:
    std::vector<std::uint8_t>& rows_;
    std::size_t stride_;
    int failAt_, calls_ = 0, writes_ = 0;
};

// The walks that hold a band of rows at a time (both orders, on one thread
// and on several) answer a band they could not read or write back with
// false, and lacking memory with false before any row goes back.
TEST(ScratchEffect, ABandWalkAnswersAFailedReadOrWriteAndLackingMemoryWithFalse) {
    constexpr int kSide = 1100;  // more than a million pixels: the flat walk draws on several threads
    for (const int angle : {30, 90}) {
        TScratchJob job;
        job.Rect = {0, 0, kSide, kSide};
        job.BytesPerPixel = 1;
        job.Settings = With(angle, 3, 3, 3);
        ASSERT_TRUE(ScratchGoesByBands(job));
        std::vector<std::uint8_t> rows(std::size_t(kSide) * kSide, 0x55);
        TStrokeRandom first(5);
        TFailingRows counting(rows, kSide, -1);
        ASSERT_TRUE(RunScratchByBands(job, counting, kSide, first));
        const int calls = counting.Calls();
        ASSERT_GT(counting.Writes(), 2);
        for (const int failAt : {0, 1, calls / 2, calls - 1}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << ", failing call " << failAt << " of " << calls);
            TStrokeRandom random(5);
            TFailingRows failing(rows, kSide, failAt);
            EXPECT_FALSE(RunScratchByBands(job, failing, kSide, random));
            EXPECT_LE(failing.Calls(), calls);
        }
        SCOPED_TRACE(testing::Message() << "angle " << angle << ", memory capped");
        TStrokeRandom random(5);
        TFailingRows capped(rows, kSide, -1);
        const testsupport::TAllocationCap cap(4096);
        EXPECT_FALSE(RunScratchByBands(job, capped, kSide, random));
        EXPECT_GT(cap.Refused(), 0);
        EXPECT_EQ(capped.Writes(), 0);
    }
}

// The shortcuts the walk takes to its decisions give what the plain steps give.
TEST(StrokeRandom, TheShortcutsAgreeWithTheSteps) {
    std::vector<std::uint32_t> states = {0u, 1u, 255u, 256u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    TStrokeRandom noise(3);
    for (int i = 0; i < 2000; ++i)
        states.push_back(std::uint32_t(noise.Next(1 << 30)) * 4u + std::uint32_t(i & 3));
    for (int n : {1, 2, 3, 7, 10, 50})
        for (int k = 0; k <= n + 1; ++k) {
            // The borders of Below: the largest state below it and the state itself.
            const std::uint64_t below = TStrokeRandom::Below(n, k);
            std::vector<std::uint32_t> tried = states;
            if (below > 0 && below <= 0xFFFFFFFFu)
                tried.insert(tried.end(), {std::uint32_t(below - 1), std::uint32_t(below)});
            for (std::uint32_t state : tried)
                ASSERT_EQ(std::uint64_t(state) < below, TStrokeRandom::Scale(state, n) < k)
                    << "n " << n << ", k " << k << ", state " << state;
        }
}

// Every way of working out a block of numbers gives the steps of the sequence,
// their bits and their strokes as the plain steps give them, whichever vectors
// the processor offers (a wider one falls back to the next it has).
TEST(StrokeRandom, EveryBlockFillGivesTheNumbersBitsAndStrokesOfThePlainSteps) {
    using scratch_walk::TNumberBlock;
    struct TCase {
        std::uint32_t state;
        int density, length;
        bool every;
    };
    const TCase cases[] = {
        {0u, 3, 3, false},          {1u, 1, 1, false},          {0xFFFFFFFFu, 5, 50, false},
        {0x80000000u, 2, 7, false}, {0x7FFFFFFFu, 4, 2, false}, {123456789u, 3, 255, false},
        {42u, 3, 13, true},
    };
    auto plain = std::make_unique<TNumberBlock>(), filled = std::make_unique<TNumberBlock>();
    for (const TCase& c : cases) {
        TNumberBlock::TRule rule;
        rule.below = std::uint32_t(TStrokeRandom::Below(10, c.density));
        rule.every = c.every;
        rule.length = c.length;
        // The plain fill against the steps themselves.
        scratch_walk::FillNumberBlockPlain(*plain, c.state, rule);
        std::uint32_t state = c.state;
        for (int i = 0; i < TNumberBlock::kNumbers; ++i) {
            state = TStrokeRandom::Step(state);
            ASSERT_EQ(plain->numbers[i], state) << "number " << i;
            ASSERT_EQ((plain->bits[i / 64] >> (i % 64)) & 1, c.every || state < rule.below ? 1u : 0u) << "bit " << i;
        }
        TStrokeRandom next(c.state);
        next.Next(c.length);
        for (int i = 0; i + 2 < TNumberBlock::kNumbers; ++i) {
            TStrokeRandom after = next;
            const int r1 = after.Next(c.length), r2 = after.Next(c.length);
            ASSERT_EQ(plain->codes[i], r1 * c.length + r2) << "stroke " << i;
            next.Next(c.length);
        }
        for (int widest : {512, 256, 0}) {
            SCOPED_TRACE(testing::Message() << "state " << c.state << ", length " << c.length << ", widest " << widest);
            scratch_walk::FillNumberBlock(*filled, c.state, rule, widest);
            EXPECT_EQ(std::memcmp(filled->numbers, plain->numbers, sizeof(std::uint32_t) * TNumberBlock::kNumbers), 0);
            EXPECT_EQ(std::memcmp(filled->bits, plain->bits, sizeof plain->bits), 0);
            EXPECT_EQ(std::memcmp(filled->codes, plain->codes, sizeof(std::int32_t) * (TNumberBlock::kNumbers - 2)), 0);
        }
    }
}

TEST(ScratchSettings, FileValuesAreClampedAndMissingOnesTakeTheDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Scratch.ini"));
    TScratchSettings missing = TScratchSettings::Read(path);
    EXPECT_EQ(missing.Angle, 0);
    EXPECT_EQ(missing.Density, 3);
    EXPECT_EQ(missing.Length, 3);
    EXPECT_EQ(missing.Width, 3);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Value]\nAngle=200\nDensity=0\nLength=0\nWidth=99\n");
    f.close();
    const TScratchSettings s = TScratchSettings::Read(path);
    EXPECT_EQ(s.Angle, 179);
    EXPECT_EQ(s.Density, 1);
    EXPECT_EQ(s.Length, 1);
    EXPECT_EQ(s.Width, 30);
    ASSERT_TRUE(With(44, 2, 17, 5).Write(path));
    const TScratchSettings back = TScratchSettings::Read(path);
    EXPECT_EQ(back.Angle, 44);
    EXPECT_EQ(back.Density, 2);
    EXPECT_EQ(back.Length, 17);
    EXPECT_EQ(back.Width, 5);
}

} // namespace
