#include "vector/core/trace/SurfaceTrace.h"

#include <algorithm>

namespace {

// Edge directions: 0 east, 1 south, 2 west, 3 north (y grows downwards);
// turning right adds one.
constexpr std::int32_t kStepX[4] = {1, 0, -1, 0};
constexpr std::int32_t kStepY[4] = {0, 1, 0, -1};
// From a corner, heading in a direction: the pixel ahead on the left and on
// the right. The left one is also the outer pixel of the edge that leaves the
// corner in that direction.
constexpr std::int32_t kLeftX[4] = {0, 0, -1, -1}, kLeftY[4] = {-1, 0, 0, -1};
constexpr std::int32_t kRightX[4] = {0, -1, -1, 0}, kRightY[4] = {0, 0, -1, -1};

template <class Pixel>
std::int32_t ValueAt(const TTraceRaster& raster, std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= raster.Width || y >= raster.Height) return -1;
    return Pixel::Get(raster.Row(y), x);
}

template <class Pixel>
bool FollowCrack(const TTraceRaster& raster, std::int32_t x0, std::int32_t y0, std::int64_t pixels,
                 TCrackContour& out) {
    const std::int32_t v = ValueAt<Pixel>(raster, x0, y0);
    out.Points.clear();
    out.Outside.clear();
    std::int32_t vx = x0, vy = y0, d = 0;
    out.Points.emplace_back(vx, vy);
    out.Outside.push_back(ValueAt<Pixel>(raster, vx + kLeftX[0], vy + kLeftY[0]));
    vx += 1;
    out.Points.emplace_back(vx, vy);
    // A region of p pixels has at most 4p edges: a walk past that is a fault.
    const std::int64_t limit = 4 * std::max<std::int64_t>(pixels, 1) + 4;
    for (std::int64_t steps = 1; !(vx == x0 && vy == y0); ++steps) {
        if (steps > limit) return false;
        const int left = (d + 3) & 3;
        // 4-connected: a pixel meeting the region only at a corner is not part of it.
        if (ValueAt<Pixel>(raster, vx + kRightX[d], vy + kRightY[d]) != v) d = (d + 1) & 3;
        else if (ValueAt<Pixel>(raster, vx + kLeftX[d], vy + kLeftY[d]) == v) d = left;
        out.Outside.push_back(ValueAt<Pixel>(raster, vx + kLeftX[d], vy + kLeftY[d]));
        vx += kStepX[d], vy += kStepY[d];
        out.Points.emplace_back(vx, vy);
    }
    return true;
}

// Marks the 4-connected region of value v at (x, y) in `marks`; returns its pixel count.
template <class Pixel>
std::int64_t MarkRegion(const TTraceRaster& raster, std::int32_t x, std::int32_t y, TTraceBits& marks,
                        std::vector<std::pair<std::int32_t, std::int32_t>>& stack) {
    const std::int32_t v = ValueAt<Pixel>(raster, x, y);
    const std::int32_t w = raster.Width, h = raster.Height;
    std::int64_t count = 0;
    stack.clear();
    stack.emplace_back(x, y);
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        if (marks.Test(px, py)) continue;
        const std::uint8_t* row = raster.Row(py);
        std::int32_t xl = px;
        while (xl > 0 && Pixel::Get(row, xl - 1) == v) --xl;
        std::int32_t xr = px;
        while (xr + 1 < w && Pixel::Get(row, xr + 1) == v) ++xr;
        for (std::int32_t i = xl; i <= xr; ++i) marks.Set(i, py);
        count += xr - xl + 1;
        // Seeds on the rows above and below the span.
        for (const std::int32_t ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= h) continue;
            const std::uint8_t* next = raster.Row(ny);
            bool inRun = false;
            for (std::int32_t i = xl; i <= xr; ++i) {
                const bool match = Pixel::Get(next, i) == v && !marks.Test(i, ny);
                if (match && !inRun) stack.emplace_back(i, ny);
                inRun = match;
            }
        }
    }
    return count;
}

// Long stretches are fitted in pieces of this many points, so the fitter's
// cost grows with the outline, not with its square.
constexpr int kMaxRun = 256;

// Whether points s .. e lie on one row or one column.
bool Straight(const std::vector<tagDPOINT>& p, int s, int e) {
    bool row = true, column = true;
    for (int i = s + 1; i <= e && (row || column); ++i) {
        row = row && p[std::size_t(i)].y == p[std::size_t(s)].y;
        column = column && p[std::size_t(i)].x == p[std::size_t(s)].x;
    }
    return row || column;
}

bool CornerBefore(const tagDPOINT& a, const tagDPOINT& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

// Fits points first .. last (inclusive) of `points` into `out`, in the order
// of the stretch's lower corner, with its end points exactly on its corners.
void FitStretch(const std::vector<tagDPOINT>& points, std::size_t first, std::size_t last,
                BezierCurveApproximator& fitter, std::vector<BezierCurvePoints>& out) {
    const bool reverse = CornerBefore(points[last], points[first]);
    fitter.Clear();
    if (reverse)
        for (std::size_t i = last + 1; i-- > first;) fitter.AddPoint(points[i]);
    else
        for (std::size_t i = first; i <= last; ++i) fitter.AddPoint(points[i]);
    const int n = int(fitter.Points().size());
    std::vector<BezierCurvePoints> fitted;
    for (int s = 0; s < n - 1;) {
        const int e = std::min(n - 1, s + kMaxRun);
        const tagDPOINT a = fitter.Points()[std::size_t(s)], b = fitter.Points()[std::size_t(e)];
        if (Straight(fitter.Points(), s, e)) {
            // A straight side is a straight segment, its handles exactly on it.
            BezierCurvePoints line;
            line.P0 = a, line.P3 = b;
            line.P1 = tagDPOINT(a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3);
            line.P2 = tagDPOINT(b.x - (b.x - a.x) / 3, b.y - (b.y - a.y) / 3);
            fitted.push_back(line);
            s = e;
            continue;
        }
        const std::size_t before = fitter.Curves().size();
        fitter.ApproximateContour(s, e + 1);
        if (fitter.Curves().size() > before) {
            const std::size_t start = fitted.size();
            fitted.insert(fitted.end(), fitter.Curves().begin() + std::ptrdiff_t(before), fitter.Curves().end());
            // The piece's ends pinned to its corners: both sides then meet exactly.
            fitted[start].P0 = fitter.Points()[std::size_t(s)];
            fitted.back().P3 = fitter.Points()[std::size_t(e)];
        }
        s = e;
    }
    // Consecutive segments join at the next one's start.
    for (std::size_t i = 1; i < fitted.size(); ++i) fitted[i].P0 = fitted[i - 1].P3;
    if (reverse) {
        std::reverse(fitted.begin(), fitted.end());
        for (BezierCurvePoints& c : fitted) {
            std::swap(c.P0, c.P3);
            std::swap(c.P1, c.P2);
        }
    }
    out.insert(out.end(), fitted.begin(), fitted.end());
    fitter.Clear();
}

template <class Pixel>
std::vector<TTracedOutline> TraceAll(const TTraceRaster& raster, const TSurfaceSettings& settings,
                                     TTraceControl& control) {
    std::vector<TTracedOutline> outlines;
    TTraceBits marks;
    if (!marks.Create(raster.Width, raster.Height)) return outlines;
    control.Total = std::int64_t(raster.Width) * raster.Height;
    control.Done = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> stack;
    BezierCurveApproximator fitter;
    TCrackContour contour;
    std::vector<std::int32_t> background = settings.Background;
    std::sort(background.begin(), background.end());
    const auto isBackground = [&](std::int32_t v) { return std::binary_search(background.begin(), background.end(), v); };
    for (std::int32_t y = 0; y < raster.Height && !control.Cancel; ++y) {
        const std::uint8_t* row = raster.Row(y);
        for (std::int32_t x = 0; x < raster.Width; ++x) {
            const std::int32_t v = Pixel::Get(row, x);
            if ((x > 0 && Pixel::Get(row, x - 1) == v) || marks.Test(x, y) || isBackground(v)) continue;
            const std::int64_t pixels = MarkRegion<Pixel>(raster, x, y, marks, stack);
            control.Done += pixels;
            if (!FollowCrackContour(raster, x, y, pixels, contour)) continue;
            const std::int32_t n = std::int32_t(contour.Outside.size());
            if (n < settings.MinSize) continue;
            TTracedOutline outline;
            outline.Value = v;
            outline.PointCount = n;
            outline.Segments = FitCrackContour(contour, fitter);
            if (outline.Segments.size() >= 2) outlines.push_back(std::move(outline));
        }
    }
    return outlines;
}

} // namespace

bool FollowCrackContour(const TTraceRaster& raster, std::int32_t x, std::int32_t y, std::int64_t pixels,
                        TCrackContour& out) {
    return raster.BitsPerPixel == 8 ? FollowCrack<TTracePixel8>(raster, x, y, pixels, out)
                                    : FollowCrack<TTracePixel24>(raster, x, y, pixels, out);
}

namespace {

// A turn between two straight runs of at least this many edges is a corner of
// the shape, not a step of a slanted edge: the fit is cut there so the corner
// stays sharp. The rule reads the same in both walking directions.
constexpr std::size_t kCornerRun = 3;

std::vector<std::size_t> CutsOf(const TCrackContour& contour) {
    const std::size_t n = contour.Outside.size();
    const auto direction = [&](std::size_t i) {
        const tagDPOINT& a = contour.Points[i];
        const tagDPOINT& b = contour.Points[i + 1];
        return b.x > a.x ? 0 : b.y > a.y ? 1 : b.x < a.x ? 2 : 3;
    };
    std::vector<int> dirs(n);
    for (std::size_t i = 0; i < n; ++i) dirs[i] = direction(i);
    // The length of the straight run each edge belongs to.
    std::vector<std::size_t> run(n, 0);
    std::size_t start = 0;
    while (start < n && dirs[start] == dirs[(start + n - 1) % n]) ++start;
    if (start == n) return {};
    for (std::size_t k = 0; k < n;) {
        std::size_t len = 1;
        while (len < n && dirs[(start + k + len) % n] == dirs[(start + k) % n]) ++len;
        for (std::size_t j = 0; j < len; ++j) run[(start + k + j) % n] = len;
        k += len;
    }
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t before = (i + n - 1) % n;
        // Junctions: the corners where the value on the other side changes.
        const bool junction = contour.Outside[i] != contour.Outside[before];
        const bool corner = dirs[i] != dirs[before] && run[i] >= kCornerRun && run[before] >= kCornerRun;
        if (junction || corner) cuts.push_back(i);
    }
    return cuts;
}

} // namespace

std::vector<BezierCurvePoints> FitCrackContour(const TCrackContour& contour, BezierCurveApproximator& fitter) {
    std::vector<BezierCurvePoints> segments;
    const std::size_t n = contour.Outside.size();
    if (n < 2 || contour.Points.size() != n + 1) return segments;
    std::vector<std::size_t> cuts = CutsOf(contour);
    // A loop without a cut meets no other outline (an island): cut in two
    // halves so it never fits as one segment from its start back to it.
    if (cuts.size() < 2) cuts = {cuts.empty() ? 0 : cuts[0], ((cuts.empty() ? 0 : cuts[0]) + n / 2) % n};
    std::sort(cuts.begin(), cuts.end());
    // The points from the first cut round to it again.
    std::vector<tagDPOINT> ring;
    ring.reserve(n + 1);
    for (std::size_t k = 0; k <= n; ++k) ring.push_back(contour.Points[(cuts[0] + k) % n]);
    for (std::size_t c = 0; c < cuts.size(); ++c) {
        const std::size_t from = cuts[c] - cuts[0];
        const std::size_t to = c + 1 < cuts.size() ? cuts[c + 1] - cuts[0] : n;
        FitStretch(ring, from, to, fitter, segments);
    }
    return segments;
}

std::vector<TTracedOutline> TraceSurfaces(const TTraceRaster& raster, const TSurfaceSettings& settings,
                                          TTraceControl& control) {
    if (raster.Width < 1 || raster.Height < 1) return {};
    return raster.BitsPerPixel == 8 ? TraceAll<TTracePixel8>(raster, settings, control)
                                    : TraceAll<TTracePixel24>(raster, settings, control);
}
