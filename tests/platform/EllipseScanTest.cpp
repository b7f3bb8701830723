/*
 * Turns the spans that TEllipseRows gives into small text pictures and compares them with expected
 * ones. EllipsePicture asks for one span a row, checks it against the clip and fills it, so each
 * case covers both the shape and its limits.
 */
#include "platform/EllipseScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::TEllipseRows;
using platform::TScanSpan;

namespace {
std::vector<std::string> EllipsePicture(const TEllipseRows& ellipse, bool closed, int width, int height, int clipLeft,
                                        int clipRight) {
    std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
    for (int y = 0; y < height; ++y) {
        TScanSpan s;
        // A false result means the row has no pixels; the span is not read then and the row stays
        // dots.
        if (!ellipse.Span(y, closed, clipLeft, clipRight, s)) continue;
        EXPECT_GE(s.left, clipLeft);
        EXPECT_LE(s.right, clipRight);
        // The right end of a span is exclusive.
        for (int x = s.left; x < s.right; ++x) rows[std::size_t(y)][std::size_t(x)] = '#';
    }
    return rows;
}
} // namespace

// Centres lying on the outline: a closed ellipse takes them (the drawing
// tool's figures), an open one takes the left and top ones only, so
// ellipses side by side share no pixel (the region type's).
TEST(EllipseScan, ClosedAndOpenOutlinesAndTheClip) {
    struct TEllipseCase {
        const char* name;
        double left, top, right, bottom;
        bool closed;
        int clipLeft, clipRight;
        std::vector<std::string> picture;
    };
    // In the first two cases the centre is 2.5 and the radius 2. Pixel 4 of row 2 has its centre
    // at 4.5, exactly on the outline: the closed ellipse takes it, the open one gives "####.".
    const TEllipseCase cases[] = {
        {"closed, centres on the outline", 0.5, 0.5, 4.5, 4.5, true, 0, 5,
         {"..#..", ".###.", "#####", ".###.", "..#.."}},
        {"open, centres on the outline", 0.5, 0.5, 4.5, 4.5, false, 0, 5,
         {".....", ".###.", "####.", ".###.", "....."}},
        {"a circle in whole pixels", 0, 0, 5, 5, false, 0, 5, {".###.", "#####", "#####", "#####", ".###."}},
        {"cut by the clip", 0, 0, 5, 5, true, 1, 4, {".###.", ".###.", ".###.", ".###.", ".###."}},
        {"no width", 2, 0, 2, 5, true, 0, 5, {".....", ".....", ".....", ".....", "....."}},
        {"no height", 0, 2, 5, 2, true, 0, 5, {".....", ".....", ".....", ".....", "....."}},
    };
    for (const TEllipseCase& c : cases)
        EXPECT_EQ(EllipsePicture(TEllipseRows(c.left, c.top, c.right, c.bottom), c.closed, 5, 5, c.clipLeft, c.clipRight),
                  c.picture)
            << c.name;
}
