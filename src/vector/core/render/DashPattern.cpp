#include "vector/core/render/DashPattern.h"

#include "vector/core/objects/ValueLimits.h"
#include "vector/core/objects/VecData.h"

#include <algorithm>
#include <cmath>

int GetUserDashPattern(const TVecData& object, std::array<double, 6>& out) {
    const double* u = object.UserDash;
    const double d1 = DashLengthWithinLimit(u[1]), g1 = DashLengthWithinLimit(u[2]), d2 = DashLengthWithinLimit(u[3]),
                 g2 = DashLengthWithinLimit(u[4]), d3 = DashLengthWithinLimit(u[5]), g3 = DashLengthWithinLimit(u[6]);
    const auto put = [&out](std::initializer_list<double> values) {
        int n = 0;
        for (double v : values) out[std::size_t(n++)] = v;
        return n;
    };
    const auto empty = [](double d, double g) { return d == 0.0 || g == 0.0; };
    switch (DashCountWithinLimit(u[0])) {
    case 2:
        return put({d1, g1});
    case 4:
        if (empty(d1, g1) || empty(d2, g2)) return put({d1 + d2, g1 + g2});
        return put({d1, g1, d2, g2});
    case 6: {
        const bool full3 = !empty(d3, g3);
        if (empty(d1, g1)) {
            if (empty(d2, g2) || !full3) return put({d1 + d2 + d3, g1 + g2 + g3});
            return put({d1 + d2, g1 + g2, d3, g3});
        }
        if (d2 == 0.0) return full3 ? put({d1, g1 + g2, d3, g3}) : put({d1 + d3, g1 + g2 + g3});
        if (g2 == 0.0) return full3 ? put({d1, g1, d2 + d3, g2 + g3}) : put({d1 + d2 + d3, g1 + g2 + g3});
        if (!full3) return put({d1, g1, d2 + d3, g2 + g3});
        return put({d1, g1, d2, g2, d3, g3});
    }
    default:
        return 0;
    }
}

namespace {

// The dash a dot is drawn from, in pen widths.
constexpr double kDotDash = 1.0 / 64;

} // namespace

QList<qreal> PenDashPattern(const TVecData& object) {
    switch (object.DashStyle) {
    case 1: return {3, 1};
    case 2: return {1, 1};
    case 3: return {3, 1, 1, 1};
    case 4: return {3, 1, 1, 1, 1, 1};
    case 5: {
        std::array<double, 6> lengths{};
        const int n = GetUserDashPattern(object, lengths);
        QList<qreal> pattern;
        bool drawable = false, dot = false;
        for (int i = 0; i < n; ++i) {
            double length = qMax(lengths[std::size_t(i)], 0.0);
            // Under round caps a dash of no length is a dot, which the pen
            // draws only from a dash of some length: one just above none,
            // taken from the gap after it.
            if (i % 2 == 0) {
                dot = length == 0.0 && object.Round;
                if (dot) length = kDotDash;
            } else if (dot) {
                length = qMax(length - kDotDash, 0.0);
            }
            pattern.push_back(length);
            if (i % 2 == 0 && length > 0.0) drawable = true;
        }
        // A pattern without a dash would draw nothing at all: solid instead.
        if (!drawable) pattern.clear();
        bool gaps = false;
        for (int i = 1; i < pattern.size(); i += 2) gaps = gaps || pattern[i] > 0.0;
        if (!gaps) pattern.clear();
        return pattern;
    }
    default:
        return {};
    }
}
