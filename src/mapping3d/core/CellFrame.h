#pragma once
// A grid cell as both mappings place pixels in it, the 3D tool's fabric
// mapping and the N3D surface rendering: four corners, 0 at point (c, r),
// 1 at (c + 1, r), 2 at (c + 1, r + 1), 3 at (c, r + 1), and the lines
// A x + B y + C = 0 of its edges with their lengths: 0 the top (corner 0 to
// 1), 1 the bottom (2 to 3), 2 the left (3 to 0), 3 the right (1 to 2). A
// pixel of the cell takes its place in the cell's rectangle of pattern
// pixels by its distances d = |A x + B y + C| / length from the edges:
// u = trunc(width d2 / (d2 + d3)) across, v = trunc(height d0 / (d0 + d1))
// down. Which pixels belong to the cell, and what a placed pixel becomes,
// is each mapping's own.
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct TCellFrame {
    QPoint Corner[4];
    double EdgeLength[4] = {}, EdgeA[4] = {}, EdgeB[4] = {}, EdgeC[4] = {};

    // Edge k as the line from corner p to corner q, with its length.
    void SetupEdge(int k, int p, int q) {
        const QPoint f = Corner[p], t = Corner[q];
        EdgeA[k] = double(f.y()) - t.y();
        EdgeB[k] = double(t.x()) - f.x();
        EdgeC[k] = double(f.x()) * t.y() - double(t.x()) * f.y();
        EdgeLength[k] = std::sqrt(EdgeA[k] * EdgeA[k] + EdgeB[k] * EdgeB[k]);
    }
    // The four edges: top 0 to 1, bottom 2 to 3, left 3 to 0, right 1 to 2.
    void SetupEdges() {
        SetupEdge(0, 0, 1);
        SetupEdge(1, 2, 3);
        SetupEdge(2, 3, 0);
        SetupEdge(3, 1, 2);
    }
    // The edge lines from the corners; false when an edge has no length.
    bool MakeEdgeLines() {
        SetupEdges();
        return EdgeLength[0] > 0 && EdgeLength[1] > 0 && EdgeLength[2] > 0 && EdgeLength[3] > 0;
    }
    // The place of pixel (x, y) in the cell's rectangle of width x height
    // pattern pixels, as a row walk places it; (0, 0) where the distances
    // give none.
    QPoint MapPoint(int x, int y, double width, double height) const {
        QPoint uv(0, 0);
        PlaceRowPlain(y, x, x, width, height, kPlaceAtOrigin, [](int) { return true; },
                      [&uv](int, double u, double v) { uv = QPoint(int(u), int(v)); });
        return uv;
    }
    // The corners' bounding box, both ends included.
    QRect Bounds() const {
        const auto [x0, x1] = std::minmax({Corner[0].x(), Corner[1].x(), Corner[2].x(), Corner[3].x()});
        const auto [y0, y1] = std::minmax({Corner[0].y(), Corner[1].y(), Corner[2].y(), Corner[3].y()});
        return QRect(QPoint(x0, y0), QPoint(x1, y1));
    }

    // What a pixel whose distances give no place (it lies on both edges of a
    // pair) becomes: left alone, or placed at the rectangle's origin.
    enum TNoPlace { kLeaveAlone, kPlaceAtOrigin };

    // Pixels from .. to of row y, left to right: each one `want(x)` accepts
    // is given to `place(x, u, v)` with its place in a cell rectangle of
    // width x height pattern pixels. The edge values move by A per pixel
    // (whole numbers, so exactly); d2 / (d2 + d3) is taken as one division,
    // |e2| L3 / (|e2| L3 + |e3| L2). Two pixels at a time share the
    // divisions (each lane rounds as the one pixel would); `want` is asked
    // for both before either is placed, and reads nothing `place` writes.
    template <class Want, class Place>
    void PlaceRow(int y, int from, int to, double width, double height, TNoPlace noPlace, Want&& want,
                  Place&& place) const {
        int x = from;
#if defined(__SSE2__)
        // The paired places are whole numbers taken through 32 bits, and the
        // edge values are found anew where the pairs end: both exact here.
        if (std::abs(width) < kPairedLimit && std::abs(height) < kPairedLimit && ExactEdgeValues(y, from, to)) {
            double e[4];
            for (int k = 0; k < 4; ++k) e[k] = EdgeA[k] * x + EdgeB[k] * y + EdgeC[k];
            for (; x < to; x += 2) {
                const bool first = want(x), second = want(x + 1);
                if (first || second) PlacePair(x, e, width, height, noPlace, first, second, place);
                for (int k = 0; k < 4; ++k) e[k] += 2 * EdgeA[k];
            }
        }
#endif
        PlaceRowPlain(y, x, to, width, height, noPlace, want, place);
    }

    // The same one pixel at a time.
    template <class Want, class Place>
    void PlaceRowPlain(int y, int from, int to, double width, double height, TNoPlace noPlace, Want&& want,
                       Place&& place) const {
        double e[4];
        for (int k = 0; k < 4; ++k) e[k] = EdgeA[k] * from + EdgeB[k] * y + EdgeC[k];
        for (int x = from; x <= to; ++x, e[0] += EdgeA[0], e[1] += EdgeA[1], e[2] += EdgeA[2], e[3] += EdgeA[3]) {
            if (!want(x)) continue;
            const double a2 = std::abs(e[2]) * EdgeLength[3], a3 = std::abs(e[3]) * EdgeLength[2];
            const double a0 = std::abs(e[0]) * EdgeLength[1], a1 = std::abs(e[1]) * EdgeLength[0];
            if (a2 + a3 == 0 || a0 + a1 == 0) {
                if (noPlace == kPlaceAtOrigin) place(x, 0.0, 0.0);
                continue;
            }
            place(x, std::trunc(a2 * width / (a2 + a3)), std::trunc(a0 * height / (a0 + a1)));
        }
    }

private:
    static constexpr double kPairedLimit = 1 << 30;

    // Every edge value of the row's pixels a whole number that a double holds exactly.
    bool ExactEdgeValues(int y, int from, int to) const {
        const double reach = std::max(std::abs(double(from)), std::abs(double(to))) + 2;
        for (int k = 0; k < 4; ++k)
            if (!(std::abs(EdgeA[k]) * reach + std::abs(EdgeB[k] * y) + std::abs(EdgeC[k]) < 0x1p52)) return false;
        return true;
    }

#if defined(__SSE2__)
    // Pixels x and x + 1, the edge values `e` those of x.
    template <class Place>
    void PlacePair(int x, const double e[4], double width, double height, TNoPlace noPlace, bool first, bool second,
                   Place& place) const {
        const __m128d sign = _mm_set1_pd(-0.0);
        auto distance = [&](int k, int length) {
            const __m128d both = _mm_set_pd(e[k] + EdgeA[k], e[k]);
            return _mm_mul_pd(_mm_andnot_pd(sign, both), _mm_set1_pd(EdgeLength[length]));
        };
        const __m128d a2 = distance(2, 3), a3 = distance(3, 2), a0 = distance(0, 1), a1 = distance(1, 0);
        const __m128d across = _mm_add_pd(a2, a3), down = _mm_add_pd(a0, a1);
        const __m128i u = _mm_cvttpd_epi32(_mm_div_pd(_mm_mul_pd(a2, _mm_set1_pd(width)), across));
        const __m128i v = _mm_cvttpd_epi32(_mm_div_pd(_mm_mul_pd(a0, _mm_set1_pd(height)), down));
        alignas(16) double sums[4];
        alignas(16) std::int32_t us[4], vs[4];
        _mm_store_pd(sums, across);
        _mm_store_pd(sums + 2, down);
        _mm_store_si128(reinterpret_cast<__m128i*>(us), u);
        _mm_store_si128(reinterpret_cast<__m128i*>(vs), v);
        const bool wanted[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            if (!wanted[i]) continue;
            if (sums[i] == 0 || sums[2 + i] == 0) {
                if (noPlace == kPlaceAtOrigin) place(x + i, 0.0, 0.0);
                continue;
            }
            place(x + i, double(us[i]), double(vs[i]));
        }
    }
#endif
};
