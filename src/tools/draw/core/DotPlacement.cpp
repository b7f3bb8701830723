/*
 * Lays out dots by dividing a length by the period, which is dot plus gap times the pen size. The
 * fitted rules shrink the period until a whole number of them fills the length, while the running
 * rule keeps it fixed and cuts the last dot. PerimeterPosition turns a point into an index of the
 * kind MarkPerimeterDots marks, provided the caller picks length and scale to agree.
 */
#include "tools/draw/core/DotPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

TDrawPoint Between(TDrawPoint p, TDrawPoint q, long long a, long long total) {
    // Sums formed in integers, the division in floating point, then rounded.
    const double x = double(p.x * (total - a) + q.x * a) / double(total);
    const double y = double(p.y * (total - a) + q.y * a) / double(total);
    return {RoundHalf(x), RoundHalf(y)};
}
} // namespace

std::vector<TDash> FitDots(TDrawPoint from, TDrawPoint to, TDotStyle style, int penSize) {
    const long long period = (long long)(style.Dot + style.Gap) * penSize;
    if (period <= 0)
        return {{from, to}};
    const double dx = to.x - from.x + 1.0, dy = to.y - from.y + 1.0;
    const int length = int(std::sqrt(dx * dx + dy * dy));
    const long long n = (long long)(length / double(period) + 1.0);
    // Positions count in half units so that a dot can be centred: with dot 3 and gap 1, q is 8 and
    // a dot runs from 2 to 6, leaving 2 on either side. From x = 0 to 9 with pen 1, n is 3 and the
    // dots land on 1..2, 4..5 and 7..8.
    const long long q = 2LL * (style.Dot + style.Gap), d = 2LL * (style.Dot - 1), total = n * q;
    std::vector<TDash> dashes;
    dashes.reserve(size_t(n));
    for (long long i = 0; i < n; ++i) {
        const long long a = i * q + style.Gap + 1, b = a + d;
        dashes.push_back({Between(from, to, a, total), Between(from, to, b, total)});
    }
    return dashes;
}

std::vector<TDash> RunningDots(TDrawPoint from, TDrawPoint to, TDotStyle style, int penSize) {
    const int period = (style.Dot + style.Gap) * penSize;
    if (period <= 0)
        return {{from, to}};
    const int dx = to.x - from.x, dy = to.y - from.y;
    const double theta = (dx == 0 && dy == 0) ? 0.0 : std::atan2(double(dy), double(dx));
    const double c = std::cos(theta), sn = std::sin(theta);
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    const long long n = (long long)(length / period + 1.0);
    std::vector<TDash> dashes;
    dashes.reserve(size_t(n));
    for (long long i = 0; i < n; ++i) {
        const double t = double(i) * period;
        // Rounding in the division that gave n could put the last start just past the end; such a
        // dot is dropped.
        if (t > length)
            continue;
        const TDrawPoint a{RoundHalf(from.x + t * c), RoundHalf(from.y + t * sn)};
        // One unit less than the dot, because the pen's own width supplies the rest.
        const double u = t + double(style.Dot - 1) * penSize;
        // Past the length the dot ends at the segment's end itself: from
        // the first end by the length along the direction is that point,
        // which truncated in floating point could fall a dot short of it (34
        // as 33.99999 gives 33) and draw past the point the user set.
        const TDrawPoint b = u <= length ? TDrawPoint{RoundHalf(from.x + u * c), RoundHalf(from.y + u * sn)} : to;
        dashes.push_back({a, b});
    }
    return dashes;
}

void MarkPerimeterDots(int length, std::vector<std::uint8_t>& marks, TDotStyle style, int penSize) {
    if (length < 0)
        return;
    if (marks.size() < size_t(length) + 1)
        marks.resize(size_t(length) + 1, 0);
    const long long period = (long long)(style.Dot + style.Gap) * penSize;
    if (period <= 0) {
        std::fill(marks.begin(), marks.begin() + length + 1, std::uint8_t(1));
        return;
    }
    const long long n = (long long)((length + 1.0) / double(period) + 1.0);
    const long long q = 2LL * (style.Dot + style.Gap), d = 2LL * (style.Dot - 1), total = n * q;
    // Marks are added to what the vector already holds, so entries set before the call stay set.
    for (long long i = 0; i < n; ++i) {
        const long long a = i * q + style.Gap + 1, b = a + d;
        const int first = std::max(0, RoundHalf(double(length) * a / double(total)));
        const int last = std::min(length, RoundHalf(double(length) * b / double(total)));
        for (int k = first; k <= last; ++k)
            marks[size_t(k)] = 1;
    }
}

int PerimeterPosition(double x, double y, double scale) {
    double theta = (x == 0.0 && y == 0.0) ? kDrawPi / 2 : std::atan2(y, x);
    // atan2 gives negative angles above the centre; a full turn keeps the index from going
    // negative. With scale 10, a point straight above is at 3 pi / 2, position 47.
    if (theta < 0)
        theta += 2 * kDrawPi;
    return int(theta * scale);
}

double LineAngleDegrees(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return 0.0;
    double a = std::atan2(double(dy), double(dx)) * 180.0 / kDrawPi;
    if (dy < 0)
        a += 360.0;
    return a;
}
