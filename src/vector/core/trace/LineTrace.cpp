#include "vector/core/trace/LineTrace.h"

#include "vector/core/trace/HarrisCorners.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The ring of the eight neighbours, P0 north clockwise to P7 north-west.
constexpr std::array<int, 8> kRingX = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<int, 8> kRingY = {-1, -1, 0, 1, 1, 1, 0, -1};

struct TInk {
    const std::vector<std::uint8_t>& map;
    std::int32_t w, h;
    std::uint8_t At(std::int32_t x, std::int32_t y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : map[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    }
    std::array<std::uint8_t, 9> Ring(std::int32_t x, std::int32_t y) const {
        std::array<std::uint8_t, 9> p{};
        for (int i = 0; i < 8; ++i) p[std::size_t(i)] = At(x + kRingX[std::size_t(i)], y + kRingY[std::size_t(i)]) ? 1 : 0;
        p[8] = p[0];
        return p;
    }
};

// A: paper-to-ink steps round the ring; B: ink neighbours.
int Crossings(const std::array<std::uint8_t, 9>& p) {
    int a = 0;
    for (int i = 0; i < 8; ++i) a += !p[std::size_t(i)] && p[std::size_t(i) + 1];
    return a;
}
int InkCount(const std::array<std::uint8_t, 9>& p) {
    int b = 0;
    for (int i = 0; i < 8; ++i) b += p[std::size_t(i)];
    return b;
}

// The 8-connected groups the ink neighbours form among themselves: two edge
// neighbours next but one on the ring touch at a corner.
int InkGroups(const std::array<std::uint8_t, 9>& p) {
    std::array<int, 8> group{};
    for (int i = 0; i < 8; ++i) group[std::size_t(i)] = i;
    const auto find = [&](int i) {
        while (group[std::size_t(i)] != i) i = group[std::size_t(i)];
        return i;
    };
    const auto join = [&](int a, int b) {
        if (p[std::size_t(a)] && p[std::size_t(b)]) group[std::size_t(find(a))] = find(b);
    };
    for (int i = 0; i < 8; ++i) {
        join(i, (i + 1) % 8);
        if (i % 2 == 0) join(i, (i + 2) % 8);
    }
    int groups = 0;
    for (int i = 0; i < 8; ++i) groups += p[std::size_t(i)] && find(i) == i;
    return groups;
}

// Whether the thinning may remove the pixel: one paper-to-ink step round its
// ring, or a step of a slanted stroke whose ink neighbours touch each other
// without it. The second form lets a two-pixel diagonal give up one side in
// its first pass; with the first alone its middle never thins while its ends
// wear away pass by pass, down to two pixels.
bool Removable(const std::array<std::uint8_t, 9>& p) {
    const int a = Crossings(p);
    return a == 1 || (a == 2 && InkCount(p) <= 4 && InkGroups(p) == 1);
}

} // namespace

std::vector<std::uint8_t> InkMap(const TTraceRaster& raster, std::int32_t paper) {
    std::vector<std::uint8_t> ink(std::size_t(raster.Width) * std::size_t(raster.Height), 0);
    for (std::int32_t y = 0; y < raster.Height; ++y) {
        const std::uint8_t* row = raster.Row(y);
        std::uint8_t* out = ink.data() + std::size_t(y) * std::size_t(raster.Width);
        if (raster.BitsPerPixel == 8)
            for (std::int32_t x = 0; x < raster.Width; ++x) out[x] = TTracePixel8::Get(row, x) != paper;
        else
            for (std::int32_t x = 0; x < raster.Width; ++x) out[x] = TTracePixel24::Get(row, x) != paper;
    }
    return ink;
}

namespace {

template <class Pixel>
void CloseOnePointHoles(TTraceRaster& r, std::int32_t paper) {
    for (std::int32_t y = 1; y <= r.Height - 3; ++y) {
        const std::uint8_t* above = r.Row(y - 1);
        std::uint8_t* row = r.Row(y);
        const std::uint8_t* below = r.Row(y + 1);
        for (std::int32_t x = 1; x <= r.Width - 3; ++x) {
            if (Pixel::Get(row, x) != paper) continue;
            const std::int32_t east = Pixel::Get(row, x + 1);
            if (east != paper && Pixel::Get(above, x) != paper && Pixel::Get(row, x - 1) != paper && Pixel::Get(below, x) != paper)
                Pixel::Set(row, x, east);
        }
    }
}

template <class Pixel>
void CloseSmallHoles(TTraceRaster& r, std::int32_t paper, std::int32_t holeLimit) {
    const std::int32_t width = r.Width, height = r.Height;
    TTraceBits seen;
    if (!seen.Create(width, height)) return;
    std::vector<std::pair<std::int32_t, std::int32_t>> stack, hole;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            if (Pixel::Get(r.Row(y), x) != paper || seen.Test(x, y)) continue;
            // The whole paper region is marked; only its first pixels are kept.
            hole.clear();
            std::int64_t size = 0;
            stack.assign(1, {x, y});
            seen.Set(x, y);
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                if (++size < holeLimit) hole.emplace_back(px, py);
                for (int d = 0; d < 8; d += 2) {
                    const std::int32_t nx = px + kRingX[std::size_t(d)], ny = py + kRingY[std::size_t(d)];
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen.Test(nx, ny) || Pixel::Get(r.Row(ny), nx) != paper)
                        continue;
                    seen.Set(nx, ny);
                    stack.emplace_back(nx, ny);
                }
            }
            if (size >= holeLimit) continue;
            // Each pixel takes the fill of its span, worked out before any pixel of the hole changes.
            std::vector<std::int32_t> fill(hole.size(), 2);
            if (r.BitsPerPixel == 24)
                for (std::size_t k = 0; k < hole.size(); ++k) {
                    const auto [hx, hy] = hole[k];
                    std::int32_t left = hx;
                    while (left >= 0 && Pixel::Get(r.Row(hy), left) == paper) --left;
                    fill[k] = left >= 0 ? Pixel::Get(r.Row(hy), left) : paper;
                }
            for (std::size_t k = 0; k < hole.size(); ++k) Pixel::Set(r.Row(hole[k].second), hole[k].first, fill[k]);
        }
}

// The grey of a colour (COLORREF): 0.3 red + 0.59 green + 0.11 blue, kept in
// single precision; `round` adds a half before cutting toward zero.
std::uint8_t Grey(std::uint32_t colour, bool round) {
    const double r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    const float grey = round ? float(0.11 * b + 0.59 * g + 0.3 * r) : float(0.3 * r + 0.59 * g + 0.11 * b);
    return std::uint8_t(std::clamp(int(round ? grey + 0.5f : grey), 0, 255));
}

} // namespace

void FillOnePointHoles(TTraceRaster& raster, std::int32_t paper) {
    if (raster.BitsPerPixel == 8) CloseOnePointHoles<TTracePixel8>(raster, paper);
    else CloseOnePointHoles<TTracePixel24>(raster, paper);
}

void FillSmallHoles(TTraceRaster& raster, std::int32_t paper, std::int32_t holeLimit) {
    if (raster.BitsPerPixel == 8) CloseSmallHoles<TTracePixel8>(raster, paper, holeLimit);
    else CloseSmallHoles<TTracePixel24>(raster, paper, holeLimit);
}

std::vector<std::uint8_t> GreyPicture(const TTraceRaster& raster, const std::vector<std::uint8_t>& thin, std::int32_t paper) {
    const bool indexed = raster.BitsPerPixel == 8;
    // A 24-bit value is 0xRRGGBB, its colour 0x00BBGGRR.
    const auto colourOf = [&](std::int32_t v) {
        return indexed ? raster.Colours[std::size_t(v & 0xFF)]
                       : std::uint32_t((v >> 16 & 0xFF) | (v & 0xFF00) | (v & 0xFF) << 16);
    };
    const std::uint8_t paperGrey = Grey(colourOf(paper), !indexed);
    std::vector<std::uint8_t> grey(thin.size(), paperGrey);
    for (std::int32_t y = 0; y < raster.Height; ++y) {
        const std::uint8_t* row = raster.Row(y);
        for (std::int32_t x = 0; x < raster.Width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(raster.Width) + std::size_t(x);
            if (!thin[i]) continue;
            grey[i] = Grey(colourOf(indexed ? TTracePixel8::Get(row, x) : TTracePixel24::Get(row, x)), !indexed);
        }
    }
    return grey;
}

int ThinInk(std::vector<std::uint8_t>& ink, std::int32_t width, std::int32_t height, const TTraceControl* control) {
    TInk map{ink, width, height};
    // (i1, i2, i3, i4): east, south, then north, west; then the other way round.
    std::array<int, 4> tests = {2, 4, 0, 6};
    struct TMark {
        std::int32_t x, y;
        int neighbours;  // ink neighbours when marked
    };
    std::vector<TMark> marked;
    bool changed[2] = {true, true};
    int passes = 0;
    const std::int64_t limit = std::int64_t(width) * height + 2;
    while ((changed[0] || changed[1]) && passes < limit) {
        if (control && control->Cancel) break;
        const int kind = tests[0] == 2 ? 0 : 1;
        marked.clear();
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) {
                if (!map.At(x, y)) continue;
                const auto p = map.Ring(x, y);
                const int b = InkCount(p);
                if (b < 2 || b > 6 || !Removable(p)) continue;
                if (!p[std::size_t(tests[0])] || !p[std::size_t(tests[1])] || (!p[std::size_t(tests[2])] && !p[std::size_t(tests[3])]))
                    marked.push_back({x, y, b});
            }
        // Removed one at a time, each checked against those already gone. A
        // pixel that this pass has made a stroke's tip (two neighbours or
        // fewer where it had more) stays, or a slanted stroke would unravel
        // from its end in one pass.
        bool any = false;
        for (const auto& [x, y, before] : marked) {
            const auto p = map.Ring(x, y);
            const int b = InkCount(p);
            if (b < 2 || !Removable(p) || (b == 2 && before > 2)) continue;
            ink[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0;
            any = true;
        }
        changed[kind] = any;
        std::swap(tests[0], tests[2]);
        std::swap(tests[1], tests[3]);
        ++passes;
    }
    // The steps the passes leave on slanted lines: a pixel whose ink
    // neighbours touch each other without it goes, so every line pixel but a
    // junction has two neighbours.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            if (!map.At(x, y)) continue;
            const auto p = map.Ring(x, y);
            if (InkCount(p) >= 2 && InkCount(p) <= 4 && InkGroups(p) == 1 && Crossings(p) == 2)
                ink[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0;
        }
    return passes;
}

namespace {

struct TWalker {
    const std::vector<std::uint8_t>& thin;
    std::int32_t w, h;
    std::vector<std::uint8_t> degree;  // ink neighbours of each line pixel
    TTraceBits visited;

    bool Ink(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < w && y < h && thin[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    }
    int Degree(std::int32_t x, std::int32_t y) const { return degree[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
    bool Node(std::int32_t x, std::int32_t y) const { return Degree(x, y) != 2; }

    // The line neighbour of (x, y) other than (px, py); edge neighbours first.
    bool Next(std::int32_t x, std::int32_t y, std::int32_t px, std::int32_t py, std::int32_t& nx, std::int32_t& ny) const {
        for (const int d : {0, 2, 4, 6, 1, 3, 5, 7}) {
            const std::int32_t cx = x + kRingX[std::size_t(d)], cy = y + kRingY[std::size_t(d)];
            if (Ink(cx, cy) && !(cx == px && cy == py)) {
                nx = cx, ny = cy;
                return true;
            }
        }
        return false;
    }

    // Walks along line pixels from (x, y), entered from (px, py), until a
    // node, a pixel walked before or a dead end; at most `limit` steps.
    void Walk(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y, std::int64_t limit, TTracedLine& line) {
        for (std::int64_t steps = 0; steps < limit; ++steps) {
            line.Points.emplace_back(x + 0.5, y + 0.5);
            if (Node(x, y) || visited.Test(x, y)) return;
            visited.Set(x, y);
            std::int32_t nx = 0, ny = 0;
            if (!Next(x, y, px, py, nx, ny)) return;
            px = x, py = y, x = nx, y = ny;
        }
    }
};

} // namespace

std::vector<TTracedLine> WalkCentreLines(const std::vector<std::uint8_t>& thin, std::int32_t width, std::int32_t height) {
    constexpr std::size_t kSpurPoints = 6;
    TWalker walker{thin, width, height, std::vector<std::uint8_t>(thin.size(), 0), {}};
    std::vector<TTracedLine> lines;
    if (!walker.visited.Create(width, height)) return lines;
    std::int64_t inkPixels = 0;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            if (!walker.Ink(x, y)) continue;
            ++inkPixels;
            int n = 0;
            for (int d = 0; d < 8; ++d) n += walker.Ink(x + kRingX[std::size_t(d)], y + kRingY[std::size_t(d)]);
            walker.degree[std::size_t(y) * std::size_t(width) + std::size_t(x)] = std::uint8_t(n);
        }
    const std::int64_t limit = inkPixels + 2;
    // Branches: from every end point and junction along each line pixel next to it.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            if (!walker.Ink(x, y) || !walker.Node(x, y) || walker.Degree(x, y) == 0) continue;
            for (int d = 0; d < 8; ++d) {
                const std::int32_t nx = x + kRingX[std::size_t(d)], ny = y + kRingY[std::size_t(d)];
                if (!walker.Ink(nx, ny) || walker.Node(nx, ny) || walker.visited.Test(nx, ny)) continue;
                TTracedLine line;
                line.Points.emplace_back(x + 0.5, y + 0.5);
                walker.Walk(x, y, nx, ny, limit, line);
                const tagDPOINT end = line.Points.back();
                const int endDegree = walker.Degree(std::int32_t(end.x), std::int32_t(end.y));
                // A loop through one node, or two touching ones, ends where it began.
                const tagDPOINT start = line.Points.front();
                line.Closed = line.Points.size() > 3 && std::fabs(start.x - end.x) <= 1 && std::fabs(start.y - end.y) <= 1;
                if (line.Closed && !(start == end)) line.Points.push_back(start);
                // The short spurs thinning leaves at the corners of thick
                // strokes: from a junction to an end point within a stroke's width.
                const bool spur = walker.Degree(x, y) >= 3 && endDegree == 1 && line.Points.size() <= kSpurPoints;
                if (line.Points.size() >= 3 && !spur) lines.push_back(std::move(line));
            }
        }
    // Loops: what is left has two neighbours everywhere.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            if (!walker.Ink(x, y) || walker.Node(x, y) || walker.visited.Test(x, y)) continue;
            TTracedLine line;
            line.Closed = true;
            std::int32_t px = 0, py = 0;
            walker.Next(x, y, -1, -1, px, py);  // one way round: entered from this neighbour
            walker.Walk(px, py, x, y, limit, line);
            // The walk ends on its first pixel again.
            if (!(line.Points.back() == line.Points.front())) line.Points.push_back(line.Points.front());
            if (line.Points.size() >= 4) lines.push_back(std::move(line));
        }
    return lines;
}

std::vector<tagDPOINT> LineJunctions(const std::vector<std::uint8_t>& thin, std::int32_t width, std::int32_t height) {
    const TInk ink{thin, width, height};
    std::vector<tagDPOINT> junctions;
    for (std::int32_t y = 0; y + 1 < height; ++y)
        for (std::int32_t x = 0; x + 1 < width; ++x)
            if (ink.At(x, y) && Crossings(ink.Ring(x, y)) > 2) junctions.emplace_back(double(x), double(y));
    return junctions;
}

std::vector<std::size_t> LineSplits(const std::vector<tagDPOINT>& points, const std::vector<tagDPOINT>& anchors) {
    std::vector<std::size_t> splits;
    if (points.empty()) return splits;
    for (const tagDPOINT& a : anchors) {
        const auto distance = [&](const tagDPOINT& p) {
            const float dx = float(a.x - (p.x - 0.5)), dy = float(a.y - (p.y - 0.5));
            return dx * dx + dy * dy;
        };
        // The last of equally near points wins.
        std::size_t index = 0;
        float best = distance(points[0]);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const float d = distance(points[i]);
            if (d <= best && std::sqrt(d) < 2.0f) best = d, index = i;
        }
        if (index > 3 && std::find(splits.begin(), splits.end(), index) == splits.end()) splits.push_back(index);
    }
    std::sort(splits.begin(), splits.end());
    return splits;
}

namespace {

// Fits the walk piece by piece between its cuts, each piece's ends on the walk;
// closed lines get their segment ends snapped onto junctions closer than 3.
void FitLine(TTracedLine& line, const std::vector<tagDPOINT>& anchors, std::size_t junctionCount,
             BezierCurveApproximator& fitter) {
    std::vector<std::size_t> cuts = line.Closed ? LineSplits(line.Points, anchors) : std::vector<std::size_t>{};
    cuts.insert(cuts.begin(), 0);
    cuts.push_back(line.Points.size() - 1);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        fitter.Clear();
        for (std::size_t i = cuts[c]; i <= cuts[c + 1]; ++i) fitter.AddPoint(line.Points[i]);
        fitter.ApproximateContour(0, int(fitter.Points().size()));
        std::vector<BezierCurvePoints> piece = fitter.Curves();
        if (piece.empty()) continue;
        piece.front().P0 = line.Points[cuts[c]];
        piece.back().P3 = line.Points[cuts[c + 1]];
        line.Segments.insert(line.Segments.end(), piece.begin(), piece.end());
    }
    if (line.Closed && !line.Segments.empty()) {
        harris::SnapToNearest(line.Segments.front().P0, anchors, junctionCount, 3.0f);
        for (BezierCurvePoints& s : line.Segments) harris::SnapToNearest(s.P3, anchors, junctionCount, 3.0f);
    }
    for (std::size_t i = 1; i < line.Segments.size(); ++i) line.Segments[i].P0 = line.Segments[i - 1].P3;
}

} // namespace

std::vector<TTracedLine> TraceLines(TTraceRaster raster, std::int32_t paper, TTraceControl& control) {
    const std::int32_t w = raster.Width, h = raster.Height;
    if (w < 1 || h < 1) return {};
    // Stages of h steps each: ink and holes, thinning, the two passes of the
    // corner detection (a step a row), the walks, the fitting.
    control.Total = 6 * std::int64_t(h);
    control.Done = 0;
    FillOnePointHoles(raster, paper);
    FillSmallHoles(raster, paper, 5);
    std::vector<std::uint8_t> ink = InkMap(raster, paper);
    control.Done = h;
    ThinInk(ink, w, h, &control);
    control.Done = 2 * std::int64_t(h);
    if (control.Cancel) return {};
    const std::vector<std::uint8_t> grey = GreyPicture(raster, ink, paper);
    const std::vector<tagDPOINT> junctions = LineJunctions(ink, w, h);
    const std::vector<tagDPOINT> anchors = harris::Anchors(junctions, harris::Corners(grey, w, h, &control));
    if (control.Cancel) return {};
    std::vector<TTracedLine> lines = WalkCentreLines(ink, w, h);
    control.Done = 5 * std::int64_t(h);
    BezierCurveApproximator fitter;
    for (TTracedLine& line : lines) {
        if (control.Cancel) break;
        const auto x = std::int32_t(line.Points.front().x), y = std::int32_t(line.Points.front().y);
        line.Value = raster.BitsPerPixel == 8 ? TTracePixel8::Get(raster.Row(y), x) : TTracePixel24::Get(raster.Row(y), x);
        FitLine(line, anchors, junctions.size(), fitter);
    }
    control.Done = 6 * std::int64_t(h);
    std::erase_if(lines, [](const TTracedLine& l) { return l.Segments.empty(); });
    return lines;
}
