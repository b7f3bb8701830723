// Surface generation: every point off the control lattice is recomputed by
// piecewise cubic Hermite interpolation of X, Y and Z over the lattice, with
// the grid's column and row numbers as the curve parameters.
#include "mapping3d/n3d/core/Data3D2.h"
#include "mapping3d/n3d/core/Hermite.h"

#include <array>

namespace {

bool GenerationRunning = false;

// Clears the flag on every way out.
struct TGenerationGuard {
    TGenerationGuard() { GenerationRunning = true; }
    ~TGenerationGuard() { GenerationRunning = false; }
};

double& Component(TSurfacePoint& p, int k) { return k == 0 ? p.X : k == 1 ? p.Y : p.Z; }

// Three segment runs, one per component, along the lattice positions `knots`
// (grid columns or rows); value(k, m) gives the component k at knot m.
template <typename Value>
std::array<std::vector<HermiteSegment>, 3> FitCurves(const std::vector<std::int32_t>& knots, const Value& value) {
    std::array<std::vector<HermiteSegment>, 3> curves;
    const std::size_t n = knots.size() - 1;
    for (int k = 0; k < 3; ++k) {
        curves[std::size_t(k)].resize(n);
        for (std::size_t m = 0; m < n; ++m) {
            HermiteSegment& seg = curves[std::size_t(k)][m];
            seg.P0 = value(k, m);
            seg.P1 = value(k, m + 1);
            seg.Length = knots[m + 1] - knots[m];
        }
        HermiteCurves(curves[std::size_t(k)].data(), std::int32_t(n)).Prepare();
    }
    return curves;
}

// Calls set(k, position, s) for every grid position strictly between two knots.
template <typename Set>
void ForBetween(const std::vector<std::int32_t>& knots, const Set& set) {
    for (std::size_t m = 0; m + 1 < knots.size(); ++m)
        for (std::int32_t pos = knots[m] + 1; pos < knots[m + 1]; ++pos)
            set(m, pos, double(pos - knots[m]) / double(knots[m + 1] - knots[m]));
}

} // namespace

void TData3D2::GenerateSurface() {
    if (Points.empty() || GenerationRunning) return;
    const TGenerationGuard guard;
    std::vector<std::int32_t> cols, rows;
    for (std::int32_t i = 0; i < XUnitCount; ++i)
        if (GetPoint(i, 0)->IsControl) cols.push_back(i);
    for (std::int32_t j = 0; j < YUnitCount; ++j)
        if (GetPoint(0, j)->IsControl) rows.push_back(j);
    if (cols.size() < 2 || rows.size() < 2) return;
    const std::size_t yc = rows.size();

    // The wire frame: lattice rows, then lattice columns.
    for (const std::int32_t row : rows) {
        const auto curves = FitCurves(cols, [&](int k, std::size_t m) { return Component(*GetPoint(cols[m], row), k); });
        ForBetween(cols, [&](std::size_t m, std::int32_t col, double s) {
            for (int k = 0; k < 3; ++k) Component(*GetPoint(col, row), k) = curves[std::size_t(k)][m].Evaluate(s);
        });
    }
    // The column curves of every grid column; only their tangents are set
    // before the interior step.
    std::array<std::vector<HermiteSegment>, 3> kept;
    for (auto& pool : kept) pool.assign(std::size_t(XUnitCount) * (yc - 1), HermiteSegment{});
    auto keptSegment = [&](int k, std::int32_t column, std::size_t r) -> HermiteSegment& {
        return kept[std::size_t(k)][std::size_t(column) * (yc - 1) + r];
    };
    for (const std::int32_t col : cols) {
        const auto curves = FitCurves(rows, [&](int k, std::size_t m) { return Component(*GetPoint(col, rows[m]), k); });
        ForBetween(rows, [&](std::size_t m, std::int32_t row, double s) {
            for (int k = 0; k < 3; ++k) Component(*GetPoint(col, row), k) = curves[std::size_t(k)][m].Evaluate(s);
        });
        for (int k = 0; k < 3; ++k)
            for (std::size_t r = 0; r + 1 < yc; ++r) {
                keptSegment(k, col, r).T0 = curves[std::size_t(k)][r].T0;
                keptSegment(k, col, r).T1 = curves[std::size_t(k)][r].T1;
            }
    }
    // Tangents of the columns between the lattice columns, interpolated
    // across each control row from the lattice columns' tangents.
    auto spreadTangent = [&](std::size_t r, bool startTangent) {
        const auto curves = FitCurves(cols, [&](int k, std::size_t m) {
            const HermiteSegment& seg = keptSegment(k, cols[m], r);
            return startTangent ? seg.T0 : seg.T1;
        });
        ForBetween(cols, [&](std::size_t m, std::int32_t col, double s) {
            for (int k = 0; k < 3; ++k) {
                HermiteSegment& seg = keptSegment(k, col, r);
                (startTangent ? seg.T0 : seg.T1) = curves[std::size_t(k)][m].Evaluate(s);
            }
        });
    };
    for (std::size_t r = 0; r < yc; ++r) {
        if (r > 0) spreadTangent(r - 1, false);
        if (r + 1 < yc) spreadTangent(r, true);
    }
    // The interior: every grid column between neighbouring control rows.
    for (std::int32_t i = 0; i < XUnitCount; ++i)
        for (std::size_t r = 0; r + 1 < yc; ++r) {
            const std::int32_t ja = rows[r], jb = rows[r + 1];
            for (int k = 0; k < 3; ++k) {
                HermiteSegment& seg = keptSegment(k, i, r);
                seg.P0 = Component(*GetPoint(i, ja), k);
                seg.P1 = Component(*GetPoint(i, jb), k);
                seg.Length = jb - ja;
                seg.Solve();
                for (std::int32_t j = ja + 1; j < jb; ++j)
                    Component(*GetPoint(i, j), k) = seg.Evaluate(double(j - ja) / double(jb - ja));
            }
        }
}
