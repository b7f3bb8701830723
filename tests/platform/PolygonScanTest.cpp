#include "platform/PolygonScan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using platform::TFillRule;
using platform::TPolygonScanner;
using platform::TScanClip;
using platform::TScanSpan;

namespace {

struct TScanTestPoint {
    int x, y;
};
using TScanTestContours = std::vector<std::vector<TScanTestPoint>>;

// The scan as a picture of the clip ('#' inside), checking on the way what
// every caller relies on: rows top to bottom, each once, with sorted spans
// that neither touch nor leave the clip.
std::vector<std::string> ScanPicture(const TScanTestContours& contours, TFillRule rule, const TScanClip& clip) {
    TPolygonScanner scanner;
    for (const auto& contour : contours)
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const TScanTestPoint a = contour[i], b = contour[(i + 1) % contour.size()];
            scanner.AddEdge(a.x, a.y, b.x, b.y);
        }
    std::vector<std::string> rows(std::size_t(clip.bottom - clip.top), std::string(std::size_t(clip.right - clip.left), '.'));
    int last = clip.top - 1;
    scanner.Scan(rule, clip, [&](int y, const TScanSpan* spans, std::size_t count) {
        EXPECT_GT(y, last) << "rows out of order";
        EXPECT_GE(y, clip.top);
        EXPECT_LT(y, clip.bottom);
        EXPECT_GT(count, 0u);
        last = y;
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_LT(spans[i].left, spans[i].right);
            EXPECT_GE(spans[i].left, clip.left);
            EXPECT_LE(spans[i].right, clip.right);
            if (i > 0) {
                EXPECT_GT(spans[i].left, spans[i - 1].right) << "touching spans on row " << y;
            }
            for (int x = spans[i].left; x < spans[i].right; ++x) rows[std::size_t(y - clip.top)][std::size_t(x - clip.left)] = '#';
        }
    });
    return rows;
}

// The inside straight from the edges, exactly: pixel centres and crossings
// compared in integers (coordinates doubled). '?' marks a centre lying on an
// edge, which the scan's rounding settles (consistently, as the shared-edge
// case shows), not the rule.
char InsideExactly(const TScanTestContours& contours, TFillRule rule, int x, int y) {
    const std::int64_t cx2 = 2 * x + 1, cy2 = 2 * y + 1;
    int winding = 0, crossings = 0;
    bool onEdge = false;
    for (const auto& contour : contours)
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const TScanTestPoint a = contour[i], b = contour[(i + 1) % contour.size()];
            if (a.y == b.y) continue;
            const TScanTestPoint top = a.y < b.y ? a : b, low = a.y < b.y ? b : a;
            if (cy2 < 2 * top.y || cy2 >= 2 * low.y) continue;
            // 2 * crossing * dy = 2 * top.x * dy + (cy2 - 2 * top.y) * dx, with dy > 0.
            const std::int64_t dx = low.x - top.x, dy = low.y - top.y;
            const std::int64_t crossing = 2 * top.x * dy + (cy2 - 2 * top.y) * dx;
            onEdge |= crossing == cx2 * dy;
            if (crossing <= cx2 * dy) {
                winding += a.y < b.y ? 1 : -1;
                ++crossings;
            }
        }
    if (onEdge) return '?';
    return (rule == TFillRule::Winding ? winding != 0 : (crossings & 1) != 0) ? '#' : '.';
}

// Whether the scan's picture is the exact one wherever the rule decides.
::testing::AssertionResult SameWhereDecided(const std::vector<std::string>& scanned, const TScanTestContours& contours,
                                            TFillRule rule, const TScanClip& clip) {
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x) {
            const char exact = InsideExactly(contours, rule, x, y);
            const char got = scanned[std::size_t(y - clip.top)][std::size_t(x - clip.left)];
            if (exact != '?' && exact != got)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is '" << got << "'";
        }
    return ::testing::AssertionSuccess();
}

} // namespace

// Small figures whose pictures can be read: what each rule fills, where the
// clip cuts, and the shapes that fill nothing.
TEST(PolygonScan, FiguresUnderBothRules) {
    struct TScanCase {
        const char* name;
        TScanTestContours contours;
        TScanClip clip;
        std::vector<std::string> alternate, winding;  // winding empty: the same as alternate
    };
    const std::vector<std::string> none(4, "......");
    const TScanCase cases[] = {
        {"concave U",
         {{{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 0}, {6, 0}, {6, 4}, {0, 4}}},
         {0, 0, 6, 4},
         {"##..##", "##..##", "######", "######"},
         {}},
        {"bow tie crossing itself",
         {{{0, 0}, {6, 4}, {6, 0}, {0, 4}}},
         {0, 0, 6, 4},
         {"#....#", "##..##", "##..##", "#....#"},
         {}},
        {"loop wound twice round its middle",
         {{{0, 0}, {6, 0}, {6, 4}, {0, 4}, {0, 0}, {6, 0}, {6, 4}, {0, 4}}},
         {0, 0, 6, 4},
         none,
         {"######", "######", "######", "######"}},
        {"square with a hole wound the same way",
         {{{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {{2, 1}, {4, 1}, {4, 3}, {2, 3}}},
         {0, 0, 6, 4},
         {"######", "##..##", "##..##", "######"},
         {"######", "######", "######", "######"}},
        {"square with a hole wound against it",
         {{{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {{2, 1}, {2, 3}, {4, 3}, {4, 1}}},
         {0, 0, 6, 4},
         {"######", "##..##", "##..##", "######"},
         {}},
        {"cut by the clip on every side",
         {{{-3, -3}, {9, -3}, {9, 7}, {-3, 7}}},
         {1, 1, 5, 3},
         {"####", "####"},
         {}},
        {"clip with a negative origin",
         {{{-2, -1}, {1, -1}, {1, 1}, {-2, 1}}},
         {-3, -2, 2, 2},
         {".....", ".###.", ".###.", "....."},
         {}},
        {"touching the clip's last column",
         {{{4, 0}, {6, 0}, {6, 2}, {4, 2}}},
         {0, 0, 6, 2},
         {"....##", "....##"},
         {}},
        {"a line there and back", {{{0, 0}, {6, 4}}}, {0, 0, 6, 4}, none, {}},
        {"collinear points", {{{0, 0}, {3, 2}, {6, 4}}}, {0, 0, 6, 4}, none, {}},
        {"no height", {{{0, 2}, {6, 2}, {3, 2}}}, {0, 0, 6, 4}, none, {}},
        {"thinner than a pixel between centres", {{{1, 1}, {5, 1}, {5, 1}, {1, 1}}}, {0, 0, 6, 4}, none, {}},
        {"wholly outside the clip", {{{10, 10}, {20, 10}, {20, 20}}}, {0, 0, 6, 4}, none, {}},
    };
    for (const TScanCase& c : cases) {
        EXPECT_EQ(ScanPicture(c.contours, TFillRule::Alternate, c.clip), c.alternate) << c.name << ", even-odd";
        EXPECT_EQ(ScanPicture(c.contours, TFillRule::Winding, c.clip), c.winding.empty() ? c.alternate : c.winding)
            << c.name << ", non-zero";
    }
    // An empty clip, and edges that are no numbers, hand over nothing.
    TPolygonScanner scanner;
    scanner.AddEdge(0, 0, 10, 10);
    scanner.AddEdge(10, 10, 0, 10);
    scanner.AddEdge(std::nan(""), 10, 0, 0);
    scanner.AddEdge(0, 10, 0, 0);
    int rows = 0;
    scanner.Scan(TFillRule::Winding, {0, 0, 0, 10}, [&rows](int, const TScanSpan*, std::size_t) { ++rows; });
    EXPECT_EQ(rows, 0);
    scanner.AddEdge(0, 0, std::numeric_limits<double>::infinity(), 10);
    scanner.Scan(TFillRule::Winding, {0, 0, 10, 10}, [&rows](int, const TScanSpan*, std::size_t) { ++rows; });
    EXPECT_EQ(rows, 0) << "a lone edge encloses nothing";
}

// Two figures on either side of a shared edge, the edge run both ways:
// every pixel of the whole falls in exactly one of them, whichever rule,
// including centres lying on the shared edge.
TEST(PolygonScan, FiguresSharingAnEdgeSplitItsPixels) {
    const TScanClip clip{0, 0, 40, 30};
    const std::vector<std::vector<TScanTestPoint>> pairs[] = {
        {{{0, 0}, {40, 0}, {0, 30}}, {{40, 0}, {40, 30}, {0, 30}}},
        {{{0, 0}, {40, 30}, {0, 30}}, {{0, 0}, {40, 0}, {40, 30}}},
        {{{0, 0}, {13, 0}, {27, 30}, {0, 30}}, {{13, 0}, {40, 0}, {40, 30}, {27, 30}}},
    };
    for (const auto& pair : pairs) {
        for (TFillRule rule : {TFillRule::Alternate, TFillRule::Winding}) {
            const auto one = ScanPicture({pair[0]}, rule, clip), other = ScanPicture({pair[1]}, rule, clip);
            for (int y = 0; y < clip.bottom; ++y)
                for (int x = 0; x < clip.right; ++x)
                    ASSERT_NE(one[std::size_t(y)][std::size_t(x)], other[std::size_t(y)][std::size_t(x)])
                        << "pixel " << x << "," << y;
        }
    }
}

// Larger figures against the exact rule: random self-crossing ones (the row
// pass keeps its crossings sorted from row to row and reuses a row's closing
// crossings while nothing changes), and fans whose edges all change places
// between two rows (the sort that gives up on moving them one by one).
TEST(PolygonScan, MatchesTheExactRuleOnCrossingFigures) {
    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> coordinate(-8, 72);
    std::vector<TScanTestContours> figures;
    for (int f = 0; f < 40; ++f) {
        std::vector<TScanTestPoint> contour(std::size_t(3 + f % 30));
        for (TScanTestPoint& p : contour) p = {coordinate(random), coordinate(random) / (f % 3 == 0 ? 8 : 1) * (f % 3 == 0 ? 8 : 1)};
        figures.push_back({contour});
    }
    for (int spikes : {40, 300}) {
        std::vector<TScanTestPoint> fan;
        for (int i = 0; i < spikes; ++i) {
            fan.push_back({i * 64 / spikes, 10});
            fan.push_back({64 - i * 64 / spikes, 13});
        }
        figures.push_back({fan});
    }
    const TScanClip clip{0, 0, 64, 64};
    for (std::size_t f = 0; f < figures.size(); ++f)
        for (TFillRule rule : {TFillRule::Alternate, TFillRule::Winding})
            ASSERT_TRUE(SameWhereDecided(ScanPicture(figures[f], rule, clip), figures[f], rule, clip))
                << "figure " << f << (rule == TFillRule::Winding ? ", non-zero" : ", even-odd");
}
