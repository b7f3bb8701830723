/*
 * Finds the corners of a grey picture and the points where traced lines are cut or joined. Corners
 * works row by row: squared and crossed derivatives go into a ring of twelve rows, ResponseRow
 * weighs them with the Gaussian window, and only when the whole picture is done are the responses
 * scaled and the local maxima picked. The rows must be taken in rising order, because the ring
 * overwrites old rows and never makes one twice. Anchors and SnapToNearest use finished points
 * alone and share no state with the detection.
 */
#include "vector/core/trace/HarrisCorners.h"

#include "vector/core/trace/SurfaceTrace.h"

#include <algorithm>
#include <cmath>

namespace harris {
namespace {

constexpr int kWindow = 12;
constexpr float kResponseFactor = 0.04f;
constexpr float kScale = 1000.0f;
constexpr float kThreshold = 500.0f;
constexpr std::int32_t kBorder = 2;

struct TProducts {
    std::vector<std::int32_t> xx, yy, xy;
};

// The derivative products of one row: gx the left column of the 3 x 3 window
// less its right column, gy the top row less the bottom row; outside is 255.
void ProductRow(const std::vector<std::uint8_t>& grey, std::int32_t w, std::int32_t h, std::int32_t y,
                std::int32_t* xx, std::int32_t* yy, std::int32_t* xy) {
    // Beyond the picture counts as 255, so paper of 255 shows no edge at the border, while darker
    // paper does.
    const auto at = [&](std::int32_t x, std::int32_t yy2) -> std::int32_t {
        return x < 0 || yy2 < 0 || x >= w || yy2 >= h ? 255 : grey[std::size_t(yy2) * std::size_t(w) + std::size_t(x)];
    };
    for (std::int32_t x = 0; x < w; ++x) {
        // A left column of 0 beside a right column of 255 gives gx = 0 - 765 and a square of
        // 585225, the greatest possible, well inside 32 bits.
        const std::int32_t gx = at(x - 1, y - 1) + at(x - 1, y) + at(x - 1, y + 1) - at(x + 1, y - 1) - at(x + 1, y) -
                                at(x + 1, y + 1);
        const std::int32_t gy = at(x - 1, y - 1) + at(x, y - 1) + at(x + 1, y - 1) - at(x - 1, y + 1) - at(x, y + 1) -
                                at(x + 1, y + 1);
        xx[x] = gx * gx;
        yy[x] = gy * gy;
        xy[x] = gx * gy;
    }
}

// The products of rows y - 6 to y + 5 in a ring of twelve rows.
class TProductRing {
public:
    // The ring keeps a reference, so the picture has to outlive it.
    TProductRing(const std::vector<std::uint8_t>& grey, std::int32_t w, std::int32_t h)
        : grey_(grey), w_(w), h_(h), rows_(std::size_t(kWindow) * std::size_t(w)) {
        xx_.resize(rows_), yy_.resize(rows_), xy_.resize(rows_);
    }
    // Makes row `y` available (rows are asked for in rising order).
    void Need(std::int32_t y) {
        // Row 25 goes into slot 1 over row 13. It is the newest row needed for y = 20, whose
        // window starts at row 14, so nothing still in use is lost.
        while (made_ <= y && made_ < h_) {
            const std::size_t at = Slot(made_);
            ProductRow(grey_, w_, h_, made_, &xx_[at], &yy_[at], &xy_[at]);
            ++made_;
        }
    }
    std::size_t Slot(std::int32_t y) const { return std::size_t(y % kWindow) * std::size_t(w_); }
    const std::int32_t* XX(std::int32_t y) const { return &xx_[Slot(y)]; }
    const std::int32_t* YY(std::int32_t y) const { return &yy_[Slot(y)]; }
    const std::int32_t* XY(std::int32_t y) const { return &xy_[Slot(y)]; }

private:
    const std::vector<std::uint8_t>& grey_;
    std::int32_t w_, h_;
    std::size_t rows_;
    std::int32_t made_ = 0;
    std::vector<std::int32_t> xx_, yy_, xy_;
};

// The response of one row; 0 where the pixel's own products are all 0.
void ResponseRow(TProductRing& ring, std::int32_t w, std::int32_t h, std::int32_t y, float* r) {
    const auto& g = GaussianWindow();
    ring.Need(std::min(h - 1, y + kWindow / 2 - 1));
    const std::int32_t *cx = ring.XX(y), *cy = ring.YY(y), *cxy = ring.XY(y);
    for (std::int32_t x = 0; x < w; ++x) {
        // A pixel without any derivative of its own gets 0 whatever lies around it, and `kept`
        // never takes a 0.
        if (cx[x] == 0 && cy[x] == 0 && cxy[x] == 0) {
            r[x] = 0.0f;
            continue;
        }
        float sxx = 0, syy = 0, sxy = 0;
        for (int i = 0; i < kWindow; ++i) {
            // An even window has no middle pixel: it reaches 6 back and 5 ahead. Places outside
            // the picture add nothing.
            const std::int32_t py = y + i - kWindow / 2;
            if (py < 0 || py >= h) continue;
            const std::int32_t *px = ring.XX(py), *pyy = ring.YY(py), *pxy = ring.XY(py);
            for (int j = 0; j < kWindow; ++j) {
                const std::int32_t qx = x + j - kWindow / 2;
                if (qx < 0 || qx >= w) continue;
                const float k = g[std::size_t(i)][std::size_t(j)];
                sxx += k * float(px[qx]);
                syy += k * float(pyy[qx]);
                sxy += k * float(pxy[qx]);
            }
        }
        const float trace = sxx + syy;
        // Both directions strong make a corner, one alone an edge: sums of 100 and 100 with sxy 0
        // give 10000 - 1600 = 8400, sums of 200 and 0 give -1600.
        r[x] = sxx * syy - sxy * sxy - kResponseFactor * trace * trace;
    }
}

void Step(TTraceControl* control) {
    if (control) ++control->Done;
}
bool Cancelled(const TTraceControl* control) { return control && control->Cancel.load(); }

} // namespace

const std::array<std::array<float, 12>, 12>& GaussianWindow() {
    // Built on the first call and shared from then on; C++ lets only one thread fill a local
    // static.
    static const auto table = [] {
        std::array<std::array<double, 12>, 12> raw{};
        double sum = 0;
        for (int i = 0; i < kWindow; ++i)
            for (int j = 0; j < kWindow; ++j) {
                const double di = i - 5.5, dj = j - 5.5;
                raw[std::size_t(i)][std::size_t(j)] = std::exp(-(di * di + dj * dj) / 8.0);
                sum += raw[std::size_t(i)][std::size_t(j)];
            }
        std::array<std::array<float, 12>, 12> g{};
        for (int i = 0; i < kWindow; ++i)
            for (int j = 0; j < kWindow; ++j)
                g[std::size_t(i)][std::size_t(j)] = float(std::round(raw[std::size_t(i)][std::size_t(j)] / sum * 1e4) / 1e4);
        return g;
    }();
    return table;
}

std::vector<tagDPOINT> Corners(const std::vector<std::uint8_t>& grey, std::int32_t width, std::int32_t height,
                               TTraceControl* control) {
    std::vector<tagDPOINT> corners;
    if (width < 1 || height < 1 || grey.size() < std::size_t(width) * std::size_t(height)) return corners;
    const std::size_t w = std::size_t(width);
    std::vector<float> r(w * std::size_t(height));
    TProductRing ring(grey, width, height);
    float strongest = 0.0f;
    for (std::int32_t y = 0; y < height; ++y) {
        if (Cancelled(control)) return {};
        Step(control);
        ResponseRow(ring, width, height, y, &r[std::size_t(y) * w]);
        for (std::size_t x = 0; x < w; ++x) strongest = std::max(strongest, r[std::size_t(y) * w + x]);
    }
    // The threshold is relative: with a strongest response of 4 million, 3 million becomes 750 and
    // passes, 1 million becomes 250 and fails. If none is above 0 nothing is scaled, and `kept`
    // refuses them all.
    if (strongest > 0.0f) {
        const float scale = kScale / strongest;
        for (float& v : r) v *= scale;
    }
    // A local maximum of the 3 x 3 window (equal neighbours do not suppress).
    const auto kept = [&](std::int32_t x, std::int32_t y) {
        const float v = r[std::size_t(y) * w + std::size_t(x)];
        if (v == 0.0f || v < kThreshold) return false;
        for (std::int32_t ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
            for (std::int32_t nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx)
                if (r[std::size_t(ny) * w + std::size_t(nx)] > v) return false;
        return true;
    };
    for (std::int32_t y = 0; y < height; ++y) {
        if (Cancelled(control)) return {};
        // Counted before the border rows are skipped, so both passes add `height` steps each.
        Step(control);
        if (y < kBorder || y > height - 1 - kBorder) continue;
        for (std::int32_t x = kBorder; x <= width - 1 - kBorder; ++x)
            if (kept(x, y)) corners.emplace_back(double(x), double(y));
    }
    return corners;
}

std::vector<tagDPOINT> Anchors(const std::vector<tagDPOINT>& junctions, const std::vector<tagDPOINT>& corners) {
    // The junctions stay in front, so a caller can limit SnapToNearest to them by their count.
    std::vector<tagDPOINT> anchors = junctions;
    for (const tagDPOINT& c : corners) {
        const bool near = std::any_of(anchors.begin(), anchors.end(), [&](const tagDPOINT& a) {
            // Next to an anchor at (10, 10), a corner at (14, 14) is dropped and one at (15, 10)
            // stays.
            return std::fabs(a.x - c.x) < 5 && std::fabs(a.y - c.y) < 5;
        });
        if (!near) anchors.push_back(c);
    }
    return anchors;
}

bool SnapToNearest(tagDPOINT& p, const std::vector<tagDPOINT>& targets, std::size_t count, float limit) {
    // Also a ceiling: a target 100 or more away is not taken, however large `limit` is.
    float best = 100.0f;
    const tagDPOINT* nearest = nullptr;
    for (std::size_t i = 0; i < count && i < targets.size(); ++i) {
        const float dx = float(p.x - targets[i].x), dy = float(p.y - targets[i].y);
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < limit && d < best) best = d, nearest = &targets[i];
    }
    if (nearest) p = *nearest;
    return nearest != nullptr;
}

} // namespace harris
