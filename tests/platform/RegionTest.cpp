/*
 * Tests platform::TRegion, a pixel set held as rectangles in bands, by setting its results against
 * answers reached another way. Block writes the stored layout by hand as the yardstick for
 * ToRegionData and the input for FromRegionData, while Pixels turns a region into a std::set so
 * that set operations can be compared with the standard algorithms. Polygon fills are compared
 * with a separate test of each pixel centre. Some tests also rebuild a region from its own
 * rectangles and expect equality, which needs one band form per pixel set. Fixed seeds make a
 * failing round repeatable.
 */
#include "platform/Region.h"
#include "support/RegionArea.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cmath>
#include <random>
#include <set>

using platform::TFillRule;
using platform::TRegion;
using platform::TRegionRect;

namespace {

// Region data block built from the layout, independent of the serializer.
QByteArray Block(const std::vector<TRegionRect>& rects, TRegionRect bounds, std::uint32_t headerSize = 32,
                 std::uint32_t type = 1, std::int64_t countOverride = -1) {
    QByteArray out;
    auto u32 = [&](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto i32 = [&](std::int32_t v) { u32(std::uint32_t(v)); };
    // An override changes the count and size fields but not the rectangles written below, so a
    // header can promise more than the block holds. A negative value means the real count.
    const std::uint32_t n = countOverride >= 0 ? std::uint32_t(countOverride) : std::uint32_t(rects.size());
    u32(headerSize);
    u32(type);
    u32(n);
    // The product is taken in 32 bits: the huge count 0x10000000 times 16 wraps to 0, so that
    // header's size field agrees with its empty body and the count itself has to be refused.
    u32(n * 16);
    i32(bounds.left), i32(bounds.top), i32(bounds.right), i32(bounds.bottom);
    for (const auto& r : rects) i32(r.left), i32(r.top), i32(r.right), i32(r.bottom);
    return out;
}

// Looks at the half-open window from lo to hi in both directions; pixels outside it are silently
// left out. The random shapes below stay within -5 to 41, so the default window holds them whole.
std::set<std::pair<int, int>> Pixels(const TRegion& r, int lo = -20, int hi = 60) {
    std::set<std::pair<int, int>> s;
    for (int y = lo; y < hi; ++y)
        for (int x = lo; x < hi; ++x)
            if (r.Contains(x, y)) s.insert({x, y});
    return s;
}

} // namespace

TEST(Region, DataBlockMatchesLayoutByteForByte) {
    // Two overlapping rectangles give three bands.
    const TRegion r = TRegion::FromRect(0, 0, 4, 2).United(TRegion::FromRect(2, 1, 6, 3));
    // Row 0 has the first rectangle alone, 0 to 4; in row 1 both overlap and join to 0 to 6; row 2
    // has the second alone, 2 to 6.
    const QByteArray expected = Block({{0, 0, 4, 1}, {0, 1, 6, 2}, {2, 2, 6, 3}}, {0, 0, 6, 3});
    EXPECT_EQ(r.ToRegionData(), expected);
    EXPECT_EQ(r.DataSize(), std::size_t(32 + 3 * 16));

    TRegion back;
    ASSERT_TRUE(TRegion::FromRegionData(expected.constData(), std::size_t(expected.size()), back));
    EXPECT_EQ(back, r);

    // The empty region: header only, zero bounds.
    EXPECT_EQ(TRegion().ToRegionData(), Block({}, {0, 0, 0, 0}));
}

TEST(Region, DataBlockReaderRefusesBadHeadersAndAcceptsAnyOrder) {
    // The output starts out non-empty, so a refused read that cleared or half filled it would show
    // up in the comparison with the copy.
    TRegion out = TRegion::FromRect(1, 1, 2, 2);
    const TRegion before = out;
    struct Case {
        const char* name;
        QByteArray data;
    } bad[] = {
        {"short", QByteArray(31, '\0')},
        {"header size", Block({{0, 0, 1, 1}}, {}, 40)},
        {"type", Block({{0, 0, 1, 1}}, {}, 32, 2)},
        {"count past end", Block({{0, 0, 1, 1}}, {}, 32, 1, 2)},
        {"huge count", Block({}, {}, 32, 1, 0x10000000)},
        {"left past the range", Block({{-TRegion::kMaxStoredCoordinate - 1, 0, 1, 1}}, {})},
        {"bottom past the range", Block({{0, 0, 1, INT32_MAX}}, {})},
    };
    for (const auto& c : bad) {
        QString why;
        EXPECT_FALSE(TRegion::FromRegionData(c.data.constData(), std::size_t(c.data.size()), out, &why)) << c.name;
        EXPECT_FALSE(why.isEmpty()) << c.name;
        EXPECT_EQ(out, before) << c.name;
    }
    // Rectangles out of band order are refused: overlapping ones could unite
    // into far more rectangles than the block holds.
    const QByteArray messy = Block({{5, 5, 8, 8}, {0, 0, 6, 6}}, {});
    EXPECT_FALSE(TRegion::FromRegionData(messy.constData(), std::size_t(messy.size()), out));
    EXPECT_EQ(out, before);
    // Empty and inverted rectangles are skipped; touching ones in a band join.
    const QByteArray loose = Block({{0, 0, 2, 1}, {9, 9, 3, 3}, {2, 0, 4, 1}, {0, 1, 4, 2}}, {});
    ASSERT_TRUE(TRegion::FromRegionData(loose.constData(), std::size_t(loose.size()), out));
    // In row 0 the spans 0 to 2 and 2 to 4 join to 0 to 4, row 1 has that same span, and the two
    // rows merge into one rectangle. The header's bounds are all zero here, which does not stop
    // the read.
    EXPECT_EQ(out, TRegion::FromRect(0, 0, 4, 2));
    EXPECT_EQ(out.Rects().size(), 1u);
}

TEST(Region, SetOperationsAgreeWithPixelSets) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> c(-5, 40);
    auto shape = [&](int k) {
        int x1 = c(rng), x2 = c(rng), y1 = c(rng), y2 = c(rng);
        // Adding one to the far edges keeps a shape from being empty when both draws are equal: 7
        // and 7 give the span 7 to 8. Odd k makes an ellipse, even k a rectangle.
        TRegionRect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
        return k % 2 ? TRegion::FromEllipse(r) : TRegion::FromRect(r);
    };
    for (int round = 0; round < 60; ++round) {
        // Halving the round for the second shape brings up all four pairings of rectangle and
        // ellipse within four rounds.
        TRegion a = shape(round), b = shape(round / 2);
        for (int k = 0; k < 3; ++k) a = k % 2 ? a.Subtracted(shape(k + round)) : a.United(shape(k + round));
        const auto pa = Pixels(a), pb = Pixels(b);
        std::set<std::pair<int, int>> u, d, i;
        // The standard set algorithms need sorted input, which std::set gives by iterating in
        // order.
        std::set_union(pa.begin(), pa.end(), pb.begin(), pb.end(), std::inserter(u, u.end()));
        std::set_difference(pa.begin(), pa.end(), pb.begin(), pb.end(), std::inserter(d, d.end()));
        std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(), std::inserter(i, i.end()));
        EXPECT_EQ(Pixels(a.United(b)), u);
        EXPECT_EQ(Pixels(a.Subtracted(b)), d);
        EXPECT_EQ(Pixels(a.Intersected(b)), i);
        EXPECT_EQ(testsupport::RegionArea(a.United(b)), std::int64_t(u.size()));
        // One pixel set has one form: rebuilding from its rectangles gives the same bands.
        EXPECT_EQ(TRegion::FromRects(a.United(b).Rects()), a.United(b));
    }
}

TEST(Region, EqualNeighbouringRowsCoalesceIntoOneRectangle) {
    const TRegion r = TRegion::FromRect(0, 0, 5, 3).United(TRegion::FromRect(0, 3, 5, 9));
    EXPECT_EQ(r.Rects().size(), 1u);
    EXPECT_EQ(r.BoundingRect(), (TRegionRect{0, 0, 5, 9}));
    // Subtracting the middle splits the band in three.
    EXPECT_EQ(r.Subtracted(TRegion::FromRect(1, 4, 3, 5)).Rects().size(), 4u);
}

TEST(Region, ShapesScanConvertAtPixelCentres) {
    // An axis-aligned polygon on pixel edges covers exactly its rectangle.
    const QPolygonF square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(TRegion::FromPolygon(square, TFillRule::Alternate), TRegion::FromRect(0, 0, 10, 10));

    // A one-pixel ellipse is one pixel; a circle is symmetric and inside its box.
    EXPECT_EQ(TRegion::FromEllipse({3, 4, 4, 5}), TRegion::FromRect(3, 4, 4, 5));
    const TRegion circle = TRegion::FromEllipse({0, 0, 21, 21});
    EXPECT_EQ(circle.BoundingRect(), (TRegionRect{0, 0, 21, 21}));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            // The box is 21 pixels wide, so column x mirrors to 20 - x. Swapping x and y is a fair
            // check only because the box is square.
            EXPECT_EQ(circle.Contains(x, y), circle.Contains(20 - x, y));
            EXPECT_EQ(circle.Contains(x, y), circle.Contains(y, x));
        }
    EXPECT_NEAR(double(testsupport::RegionArea(circle)), M_PI * 10.5 * 10.5, 12.0);
    EXPECT_FALSE(circle.Contains(0, 0));
    // This pixel's centre, 10.5 across and 0.5 down, lies 10 above the circle's centre, within the
    // radius of 10.5.
    EXPECT_TRUE(circle.Contains(10, 0));
}

TEST(Region, FillRulesDifferOnSelfOverlap) {
    // A five-pointed star drawn in one stroke: its centre is wound twice.
    QPolygonF star;
    for (int k = 0; k < 5; ++k) {
        // Each step turns by 144 degrees, so five steps make 720 degrees, two full turns round the
        // centre. A winding of 2 is inside by the non-zero rule and outside by the even-odd one;
        // the point near the top tip is wound once and inside by both.
        const double a = -M_PI / 2 + k * 4 * M_PI / 5;
        star << QPointF(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
    }
    const TRegion alt = TRegion::FromPolygon(star, TFillRule::Alternate);
    const TRegion wind = TRegion::FromPolygon(star, TFillRule::Winding);
    EXPECT_FALSE(alt.Contains(50, 50));
    EXPECT_TRUE(wind.Contains(50, 50));
    EXPECT_TRUE(alt.Contains(50, 15));
    EXPECT_TRUE(wind.Contains(50, 15));

    // Paths carry their own rule; curves are flattened.
    QPainterPath path;
    path.addRect(0, 0, 20, 20);
    path.addRect(5, 5, 10, 10);
    EXPECT_FALSE(TRegion::FromPath(path).Contains(10, 10));  // odd-even by default
    path.setFillRule(Qt::WindingFill);
    EXPECT_TRUE(TRegion::FromPath(path).Contains(10, 10));
    QPainterPath round;
    round.addEllipse(0, 0, 30, 30);
    EXPECT_NEAR(double(testsupport::RegionArea(TRegion::FromPath(round))), M_PI * 225, 20.0);
}

// The scan conversion against a test of every pixel centre on its own: the
// edges crossing the centre's row at or left of the centre, counted by the
// rule. Random figures of several contours that cross themselves and each
// other, share vertices, run along rows and through pixel centres (points on
// a quarter-pixel grid), and some at any position.
TEST(Region, PolygonFillsAgreeWithATestOfEveryPixelCentre) {
    std::mt19937 rng(20261218);
    // Divided by 4, the grid values span -6 to 40, the same range as the free positions, so the
    // window of -10 to 50 checked below leaves a margin on every side.
    std::uniform_int_distribution<int> grid(-24, 160), count(3, 12), contours(1, 3);
    std::uniform_real_distribution<double> any(-6.0, 40.0);
    const auto inside = [](const std::vector<QPolygonF>& figure, TFillRule rule, int x, int y) {
        const double yc = y + 0.5, xc = x + 0.5;
        int winding = 0, crossings = 0;
        for (const QPolygonF& poly : figure)
            for (qsizetype i = 0; i < poly.size(); ++i) {
                QPointF p = poly[i], q = poly[(i + 1) % poly.size()];
                // The direction has to be read before the swap, which makes every edge run
                // downwards and would lose it.
                const int dir = p.y() < q.y() ? 1 : -1;
                if (p.y() > q.y()) std::swap(p, q);
                // The row test takes in the upper end and leaves out the lower one, so a vertex on
                // a centre line is not counted twice: at y 2.5, an edge from 0 to 2.5 is skipped
                // and its successor from 2.5 to 5 counts. Level edges fail the test too, which
                // keeps the division below from being by zero.
                if (!(p.y() <= yc && yc < q.y())) continue;
                // A crossing exactly at the centre counts, so a centre on a left edge is inside
                // and one on a right edge is outside: a square from 0.5 to 2.5 takes columns 0 and
                // 1, not 2.
                if (p.x() + (yc - p.y()) * ((q.x() - p.x()) / (q.y() - p.y())) <= xc) winding += dir, ++crossings;
            }
        return rule == TFillRule::Alternate ? (crossings & 1) != 0 : winding != 0;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<QPointF> used;
        std::vector<QPolygonF> figure(std::size_t(contours(rng)));
        for (QPolygonF& poly : figure)
            for (int n = count(rng), i = 0; i < n; ++i) {
                QPointF p(grid(rng) / 4.0, grid(rng) / 4.0);
                if (round % 3 == 1) p = QPointF(any(rng), any(rng));
                // Adding 24 lifts the lowest draw, -24, to 0, so the index is never negative. The
                // list runs across all contours of the figure, so a vertex can be shared between
                // contours as well as within one.
                if (!used.empty() && i % 4 == 3) p = used[std::size_t(grid(rng) + 24) % used.size()];  // a shared vertex
                // The first i to get here is 4, so the polygon already has a last point to copy
                // from.
                if (i % 5 == 4) p.setY(poly.back().y());  // along a row
                used.push_back(p);
                poly << p;
            }
        for (TFillRule rule : {TFillRule::Alternate, TFillRule::Winding}) {
            const TRegion region = TRegion::FromPolygons(figure, rule);
            // Mismatches are summed so that a bad figure gives one failure for its rule instead of
            // up to 3600.
            int wrong = 0;
            for (int y = -10; y < 50; ++y)
                for (int x = -10; x < 50; ++x) wrong += region.Contains(x, y) != inside(figure, rule, x, y);
            EXPECT_EQ(wrong, 0) << "round " << round << (rule == TFillRule::Winding ? ", winding" : ", even-odd");
            EXPECT_EQ(TRegion::FromRects(region.Rects()), region);  // bands in their one form
        }
    }
}

TEST(Region, MasksRoundTripInBothDepths) {
    const TRegion r = TRegion::FromEllipse({3, 2, 16, 11}).Subtracted(TRegion::FromRect(8, 0, 10, 20));
    const TRegionRect area = r.BoundingRect();
    const int w = area.right - area.left, h = area.bottom - area.top;
    for (int bpp : {1, 8}) {
        // Rows are padded to whole groups of 4 bytes: a width of 13 takes 4 bytes at 1 bit per
        // pixel and 16 bytes at 8.
        const int stride = bpp == 1 ? ((w + 31) / 32) * 4 : ((w + 3) / 4) * 4;
        std::vector<std::uint8_t> mask(std::size_t(stride * h), 0xAA);  // stale bytes are cleared
        r.ToMask(mask.data(), area, stride, bpp);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* row = mask.data() + y * stride;
                // At 1 bit per pixel the leftmost pixel is the highest bit: x = 9 is in byte 1,
                // shifted down by 6. At 8 bits a set pixel must be exactly 255.
                const bool on = bpp == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] == 255;
                ASSERT_EQ(on, r.Contains(area.left + x, area.top + y)) << bpp << " " << x << "," << y;
            }
        // Mask positions count from 0, so the area's corner is passed back in to put the pixels
        // where they came from.
        EXPECT_EQ(TRegion::FromMask(mask.data(), w, h, stride, bpp, area.left, area.top), r) << bpp;
    }
}

TEST(Region, ConvertsToQtAndMoves) {
    TRegion r = TRegion::FromRect(0, 0, 4, 2).United(TRegion::FromEllipse({2, 1, 12, 9}));
    const QRegion q = r.ToQRegion();
    EXPECT_EQ(TRegion::FromQRegion(q), r);

    r.Offset(100, -50);
    EXPECT_EQ(r.BoundingRect(), (TRegionRect{100, -50, 112, -41}));
    EXPECT_TRUE(r.Contains(100, -50));
    EXPECT_FALSE(r.Contains(99, -50));

    // The factors are 2/1 across and 3/2 down. Columns 1 and 3 become 2 and 6; rows 1 and 3 become
    // 1.5 and 4.5, which end up as 1 and 4.
    EXPECT_EQ(TRegion::FromRect(1, 1, 3, 3).Scaled(2, 1, 3, 2), TRegion::FromRect(2, 1, 6, 4));
}

TEST(Region, AreasAndMovesAtTheEndsOfTheIntegerRange) {
    // The width alone is 2^32 - 1, so both it and the area need 64-bit arithmetic.
    EXPECT_EQ(testsupport::RegionArea(TRegion::FromRect(INT32_MIN, 0, INT32_MAX, 2)), 2 * (std::int64_t(UINT32_MAX)));

    // A move that would carry pixels past the range drops them.
    TRegion r = TRegion::FromRect(INT32_MAX - 10, 0, INT32_MAX, 4).United(TRegion::FromRect(0, 0, 2, 2));
    r.Offset(5, 0);
    // The right edge is already at the limit and stays there while the left one moves by 5,
    // leaving five of ten columns. The small rectangle moves whole.
    EXPECT_EQ(r, TRegion::FromRect(INT32_MAX - 5, 0, INT32_MAX, 4).United(TRegion::FromRect(5, 0, 7, 2)));
    TRegion low = TRegion::FromRect(INT32_MIN, INT32_MIN, INT32_MIN + 4, INT32_MIN + 4);
    low.Offset(-10, -2);
    // Moving up by 2 would leave two rows, but moving left by 10 carries all four columns out of
    // range.
    EXPECT_TRUE(low.IsEmpty());
    TRegion moved = TRegion::FromRect(-3, -3, 3, 3);
    moved.Offset(INT32_MAX, INT32_MIN);
    // Right and top are cut at the limits, so 6 by 6 pixels shrink to 3 by 3.
    EXPECT_EQ(moved, TRegion::FromRect(INT32_MAX - 3, INT32_MIN, INT32_MAX, INT32_MIN + 3));

    // Stored rectangles at the edge of their range still read.
    constexpr std::int32_t m = TRegion::kMaxStoredCoordinate;
    const QByteArray edge = Block({{-m, -m, m, m}}, {});
    TRegion back;
    ASSERT_TRUE(TRegion::FromRegionData(edge.constData(), std::size_t(edge.size()), back));
    EXPECT_EQ(testsupport::RegionArea(back), (2 * std::int64_t(m)) * (2 * std::int64_t(m)));
    // The far corner goes from m to 2 * m, and the bounds expected below show that this still fits
    // and nothing is cut off.
    back.Offset(m, m);
    EXPECT_EQ(back.BoundingRect(), (TRegionRect{0, 0, 2 * m, 2 * m}));
}
