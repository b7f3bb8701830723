// A pattern fill drawn only where it meets the target: an object reaching
// beyond the picture being drawn gets the pixels of the part drawn, the same
// as those of its whole pattern, and a hostile object (bounds near the
// coordinate limit, a tile scaled to billions of pixels, text advances beyond
// any canvas) draws at once in little memory.
#include "image/SelvanBitmap.h"
#include "support/BoundedRun.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/WordList.h"
#include "vector/core/render/VecPatternFill.h"
#include "vector/core/render/VecRender.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <functional>

namespace {

// A closed path of four straight segments with its corners on (l, t) and (r, b), filled
// with a 13 x 7 tile whose every pixel differs from its neighbours.
std::unique_ptr<TVecData> PatternedSquare(double l, double t, double r, double b, std::int32_t angle = 0) {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    o->Count = 4;
    // Four straight segments, the control points on the sides.
    const tagDPOINT corners[] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    for (int i = 0; i < 4; ++i) {
        const tagDPOINT a = corners[i], z = corners[i + 1];
        o->Points.push_back(a);
        o->Points.push_back({a.x + (z.x - a.x) / 3, a.y + (z.y - a.y) / 3});
        o->Points.push_back({a.x + 2 * (z.x - a.x) / 3, a.y + 2 * (z.y - a.y) / 3});
    }
    o->Points.push_back(corners[4]);
    o->PointFlags.assign(2, 0);
    o->Closed = true;
    o->Fill = false;
    o->PenWidth = 0;
    o->Antialias = false;
    o->PatternFill = true;
    o->Winding = true;
    o->PatternAngle = angle;
    o->PatternX = -5;
    o->PatternY = 3;
    o->PatternScaleX = 150;
    o->PatternScaleY = 100;
    o->PatternImage = std::make_unique<TSelvanBitmap>();
    EXPECT_TRUE(o->PatternImage->Create(13, 7, 24, nullptr));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) o->PatternImage->SetPixel(x, y, std::uint32_t(x * 19 | y * 37 << 8 | (x + y) * 11 << 16));
    o->CalcBoundRect();
    return o;
}

// The object drawn on a white target of `size`, the image moved by `shift`.
QImage Drawn(TVecData& o, QSize size, QPoint shift) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(shift);
    TVecRenderer(painter, {}, {}).Draw(o);
    return image;
}

TEST(VecPatternBound, ThePartDrawnMatchesTheWholePattern) {
    struct TCase {
        const char* name;
        double l, t, r, b;
        std::int32_t angle;
    };
    // The target is 100 x 80 at the origin; each object reaches beyond it.
    for (const TCase c : {TCase{"over the top left", -40, -30, 70, 60, 0}, TCase{"over the bottom right", 60, 50, 170, 140, 0},
                          TCase{"over every side", -50, -50, 150, 130, 0}, TCase{"turned tile", -40, -30, 70, 60, 30},
                          TCase{"turned over the bottom right", 60, 50, 170, 140, 200}}) {
        SCOPED_TRACE(c.name);
        auto bounded = PatternedSquare(c.l, c.t, c.r, c.b, c.angle);
        const QImage part = Drawn(*bounded, QSize(100, 80), QPoint(0, 0));
        EXPECT_FALSE(bounded->PatternWork) << "an object beyond the target keeps no picture of its whole box";
        // The same object inside a larger target: its whole pattern, kept.
        auto whole = PatternedSquare(c.l, c.t, c.r, c.b, c.angle);
        const QImage all = Drawn(*whole, QSize(400, 400), QPoint(150, 150));
        ASSERT_TRUE(whole->PatternWork);
        const QImage want = all.copy(150, 150, 100, 80);
        int differing = 0;
        QPoint first;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                if (part.pixel(x, y) != want.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y() << ": " << std::hex
                                << part.pixel(first) << " for " << want.pixel(first);
        const QPoint inside((std::max(c.l, 0.0) + std::min(c.r, 100.0)) / 2, (std::max(c.t, 0.0) + std::min(c.b, 80.0)) / 2);
        EXPECT_NE(part.pixel(inside) & 0xFFFFFF, 0xFFFFFFu) << "the pattern shows";
    }
}

// Each object drawn on a 160 x 90 target in a child that may add 256 MB and
// take 1 s: before, the first made a mask of 2^50 bits or painted one for
// seconds (found by the design window's vector block fuzz target), the second
// scaled its tile to 849 MB (the motif fuzz targets).
TEST(VecPatternBound, HostileObjectsDrawAtOnceInLittleMemory) {
    constexpr double kFar = kMaxObjectCoordinate - 10;
    struct TCase {
        const char* name;
        std::function<std::unique_ptr<TVecData>()> make;
        bool shows;  // the pattern shows at the target's centre
    };
    const TCase cases[] = {
        {"bounds near the coordinate limit", [&] { return PatternedSquare(-kFar, -kFar, kFar, kFar); }, true},
        {"turned, near the limit", [&] { return PatternedSquare(-kFar, -kFar, kFar, kFar, 45); }, true},
        {"a thin object of the limit's length", [&] { return PatternedSquare(-kFar, 30, kFar, 60); }, true},
        {"a tile scaled to billions of pixels", [] {
             auto o = PatternedSquare(0, 0, 160, 90);
             o->PatternScaleX = o->PatternScaleY = 2000000;
             return o;
         }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TBoundedResult run = testsupport::RunBounded(
            [&] {
                auto o = c.make();
                // Fewer than 96 rows: Qt fills such a target on the calling
                // thread (its fill threads are not in the child after a fork).
                const QImage image = Drawn(*o, QSize(160, 90), QPoint(0, 0));
                const bool white = (image.pixel(80, 45) & 0xFFFFFF) == 0xFFFFFF;
                return white == c.shows ? 1 : 0;
            },
            testsupport::kHostileInputBytes, testsupport::kHostileInputSeconds);
        EXPECT_FALSE(run.timedOut);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 0);
        // A tile that would scale beyond 4,096 x 4,096 pixels is never made
        // (under the child's cap its allocation would fail all the same).
        EXPECT_EQ(PatternTileShows(*c.make()), c.shows);
    }
}

// Advances and gaps read from a file that add up beyond any canvas keep the
// text's box inside the coordinate limit (found by the design window's vector
// block fuzz target: a float-to-int conversion of 1.27e21).
TEST(VecPatternBound, TextAdvancesBeyondAnyCanvasKeepTheBoxInsideTheLimit) {
    auto text = std::make_unique<TVecData>(1);
    text->Kind = 5;
    text->BoxLeft = 10;
    text->BoxTop = 40;
    text->Lines = std::make_unique<TWordList>();
    auto line = std::make_unique<TLineTextBox>();
    for (const float gap : {1.0f, 3.0e15f, 1.0f}) {
        auto w = std::make_unique<TWordData>();
        w->Char[0] = u'x';
        w->CharLength = 1;
        w->Advance = 400000;
        w->CharGap = gap;
        line->Items.push_back(std::move(w));
    }
    text->Lines->LineList.push_back(std::move(line));
    FitTextBoxBounds(*text);
    EXPECT_EQ(text->Bounds.right, kMaxObjectCoordinate);
    EXPECT_TRUE(ObjectWithinCoordinateLimit(*text));
}

} // namespace
