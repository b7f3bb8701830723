/*
 * Cuts the three stitch lines of a segment into pen lines. CalcStitchPosition takes the new end of
 * the centre line and works out the two side segments. AppendLinePieces turns one line's segment
 * into pieces through the helper for its kind, and AppendStraightStitch does so for all three. The
 * helpers share TSegmentFrame for direction and spacing and Count for the number of marks. The
 * segments in TStitchState carry the result from one step to the next, so positions must be worked
 * out before pieces are appended. Pieces are added to the caller's list, which is not cleared
 * here.
 */
#include "tools/stitch/core/StitchLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The segment as the patterns see it: its differences and direction.
struct TSegmentFrame {
    int x1, y1, x2, y2;
    std::int64_t dx, dy;
    // Computed from dx and dy in the initialiser list, which runs in declaration order, so dx and
    // dy must stay declared above theta and empty.
    double theta;
    bool empty;
    explicit TSegmentFrame(const TStitchSegment& s)
        : x1(s.X1), y1(s.Y1), x2(s.X2), y2(s.Y2), dx(std::int64_t(s.X2) - s.X1), dy(std::int64_t(s.Y2) - s.Y1),
          theta(std::atan2(double(dy), double(dx))), empty(dx == 0 && dy == 0) {}
    // The length with one added to each difference, as the zigzag, bars and crosses count it.
    double PaddedLength() const { return std::sqrt(double((dx + 1) * (dx + 1) + (dy + 1) * (dy + 1))); }
    // Centre j of n: the point at (2j + 1) / 2n of the segment. The products
    // are 64-bit, so long segments and large coordinates cannot overflow.
    void Centre(std::int64_t j, std::int64_t n, double& cx, double& cy) const {
        // Marks sit half a spacing in from both ends: with n = 2 on a segment from 0 to 8, j = 0
        // gives 2 and j = 1 gives 6.
        const std::int64_t twoN = 2 * n, k = 2 * j + 1;
        cx = double(std::int64_t(x1) * (twoN - k) + std::int64_t(x2) * k) / double(twoN);
        cy = double(std::int64_t(y1) * (twoN - k) + std::int64_t(y2) * k) / double(twoN);
    }
};

int Nearest(double v) { return RoundHalf(v); }
TDrawPoint NearestPoint(double x, double y) { return {Nearest(x), Nearest(y)}; }

// A count of marks from a length and a period, kept to what a line can hold.
std::int64_t Count(double length, double period) {
    // The fraction is dropped: length 10 with period 4 gives 3.5, so 3 marks, which the dashes
    // place at 0, 4 and 8. The cap comes before the cast because a double too large for the
    // integer type has no defined conversion.
    const double n = length / period + 1.0;
    return n > 1e9 ? std::int64_t(1e9) : std::int64_t(n);
}

void Dashes(const TSegmentFrame& f, TDotStyle dg, int w, bool preview, int line, std::vector<TStitchPiece>& out) {
    const double c = std::cos(f.theta), s = std::sin(f.theta);
    const double length = std::sqrt(double(f.dx * f.dx + f.dy * f.dy));
    const double period = double(dg.Dot + dg.Gap) * w;
    const std::int64_t n = Count(length, period);
    for (std::int64_t k = 0; k < n; ++k) {
        const double at = double(k) * period;
        // Rounding in Count's division could admit a start just past the end; such a dash is left
        // out.
        if (at > length)
            continue;
        const TDrawPoint from = NearestPoint(f.x1 + at * c, f.y1 + at * s);
        // Dot 3, gap 1 and w 2 give a period of 8 and end points 4 apart; Dot 1 gives a single
        // point. A dash that would pass the segment's end stops there.
        const double e = at + double(dg.Dot - 1) * w;
        TDrawPoint to = e <= length ? NearestPoint(f.x1 + e * c, f.y1 + e * s)
                                    : TDrawPoint{int(f.x1 + length * c), int(f.y1 + length * s)};
        if (preview) {
            // Only an axis the dash moves along grows: (0, 0) to (4, 0) ends at (5, 0), and a
            // one-point dash stays a point.
            to.x += to.x > from.x ? 1 : to.x < from.x ? -1 : 0;
            to.y += to.y > from.y ? 1 : to.y < from.y ? -1 : 0;
        }
        out.push_back({{from, to}, line});
    }
}

void Zigzag(const TSegmentFrame& f, TDotStyle dg, int w, int line, std::vector<TStitchPiece>& out) {
    const double length = f.PaddedLength();
    const double step = dg.Dot * w * 0.5, amplitude = (dg.Gap - 1) * w * 0.5;
    // (px, py) becomes the segment's normal times the amplitude. An empty segment has no
    // direction, so its corners go sideways.
    const double a = f.empty ? 0.0 : kDrawPi / 2 - f.theta;
    const double px = -std::cos(a) * amplitude, py = std::sin(a) * amplitude;
    const std::int64_t n = Count(length, step);
    TDrawPoint from{f.x1, f.y1};
    for (std::int64_t j = 0; j < n; ++j) {
        double cx = 0, cy = 0;
        f.Centre(j, n, cx, cy);
        const double side = j % 2 == 0 ? 1.0 : -1.0;
        const TDrawPoint to = NearestPoint(cx + side * px, cy + side * py);
        out.push_back({{from, to}, line});
        from = to;
    }
    // The n corners give n + 1 pieces, since this last stroke brings the line back to the
    // segment's own end.
    out.push_back({{from, {f.x2, f.y2}}, line});
}

void Bars(const TSegmentFrame& f, TDotStyle dg, int w, int line, std::vector<TStitchPiece>& out) {
    const double length = std::trunc(f.PaddedLength());
    const double period = double(dg.Gap + 1) * w;
    out.push_back({{{f.x1, f.y1}, {f.x2, f.y2}}, line});
    const double a = f.empty ? 0.0 : kDrawPi / 2 - f.theta;
    // Half the distance between a bar's end points: Dot 3 and w 2 give 2, so the bar reaches 2 to
    // each side of the base line.
    const double half = (double(dg.Dot) * w - w) * 0.5;
    const double px = -std::cos(a) * half, py = std::sin(a) * half;
    const std::int64_t n = Count(length, period);
    for (std::int64_t j = 0; j < n; ++j) {
        double cx = 0, cy = 0;
        f.Centre(j, n, cx, cy);
        out.push_back({{NearestPoint(cx + px, cy + py), NearestPoint(cx - px, cy - py)}, line});
    }
}

void Crosses(const TSegmentFrame& f, TDotStyle dg, int w, bool preview, int line, std::vector<TStitchPiece>& out) {
    const double length = std::trunc(f.PaddedLength());
    // The preview's crosses are drawn about 5 % larger than the stitched ones.
    const double half = double(dg.Dot - 1) * w / std::sqrt(preview ? 1.8 : 2.0);
    const double period = double(dg.Dot + dg.Gap) * w;
    const double a = f.empty ? kDrawPi / 4 : kDrawPi / 4 - f.theta;
    const double px = -std::cos(a) * half, py = std::sin(a) * half;
    const std::int64_t n = Count(length, period);
    for (std::int64_t j = 0; j < n; ++j) {
        double cx = 0, cy = 0;
        f.Centre(j, n, cx, cy);
        out.push_back({{NearestPoint(cx + px, cy + py), NearestPoint(cx - px, cy - py)}, line});
        // The same arm after a quarter turn, (px, py) becoming (-py, px). On a level segment with
        // Dot 3 and w 2, px is -2 and py is 2, so the stitched arms are the diagonals of a square
        // of side 4.
        out.push_back({{NearestPoint(cx - py, cy + px), NearestPoint(cx + py, cy - px)}, line});
    }
}

} // namespace

void CalcStitchPosition(TStitchState& state, TDrawPoint end, int penWidth) {
    TStitchSegment& centre = state.Lines[kCentreLine].Segment;
    // Must come before the frame is built, because the frame copies the segment. X1 and Y1 are
    // used as the caller left them.
    centre.X2 = end.x, centre.Y2 = end.y;
    const TSegmentFrame f(centre);
    const double sigma = state.ReverseSide ? -1.0 : 1.0;
    const double a = f.empty ? 0.0 : kDrawPi / 2 - f.theta;
    const double c = std::cos(a), s = std::sin(a);
    const double d1 = c * state.Space[0] * penWidth * sigma, e1 = s * state.Space[0] * penWidth * sigma;
    const double d3 = c * state.Space[1] * penWidth * sigma, e3 = s * state.Space[1] * penWidth * sigma;
    // On a level segment running right, Space[0] 2 and pen width 2 give d1 near 0 and e1 of 4, so
    // Line1 lies 4 above, as y grows downwards. Line3 takes the opposite signs, and sigma flips
    // both.
    state.Lines[0].Segment = {int(centre.X1 + d1), int(centre.Y1 - e1), int(centre.X2 + d1), int(centre.Y2 - e1)};
    state.Lines[2].Segment = {int(centre.X1 - d3), int(centre.Y1 + e3), int(centre.X2 - d3), int(centre.Y2 + e3)};
}

void AppendLinePieces(const TStitchState& state, int index, int penWidth, bool preview, std::vector<TStitchPiece>& out) {
    const TStitchLine& line = state.Lines[size_t(index)];
    const TSegmentFrame f(line.Segment);
    // A width, dot and gap of at least 1 keep the periods above zero, so Count never divides by
    // zero.
    const int w = std::max(penWidth, 1);
    // Dot and gap below 1 come only from a hand-edited file: they count as 1.
    TDotStyle dg = line.HasPair() ? line.DotGap[size_t(line.Kind)] : TDotStyle{};
    dg.Dot = std::max(dg.Dot, 1), dg.Gap = std::max(dg.Gap, 1);
    switch (line.Kind) {
    case skDashes: Dashes(f, dg, w, preview, index, out); break;
    case skZigzag: Zigzag(f, dg, w, index, out); break;
    case skBars: Bars(f, dg, w, index, out); break;
    case skCrosses: Crosses(f, dg, w, preview, index, out); break;
    case skPlain: out.push_back({{{f.x1, f.y1}, {f.x2, f.y2}}, index}); break;
    // Kind 5, or a number outside the list, adds nothing.
    default: break;
    }
}

void AppendStraightStitch(const TStitchState& state, int penWidth, bool preview, std::vector<TStitchPiece>& out) {
    for (int i = 0; i < 3; ++i)
        AppendLinePieces(state, i, penWidth, preview, out);
}
