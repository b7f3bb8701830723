/*
 * Steps pen widths, derives dash lengths from a width and reads typed dash lengths.
 */
#include "tools/vector/core/VectorLineWidths.h"

#include "foundation/core/NumberText.h"

#include <algorithm>
#include <cmath>

double VectorWidthStep(double w, bool up) {
    if (up) {
        if (w >= 2) return w + 1;
        // Exact comparison works here because 1.5, 0.75, 0.5 and 0.25 have exact binary values.
        if (w == 1.5) return 2;
        if (w == 1) return 1.5;
        if (w == 0.75) return 1;
        if (w == 0.5) return 0.75;
        if (w == 0.25) return 0.5;
        return 0.25;
    }
    if (w > 2) return w - 1;
    if (w == 2) return 1.5;
    if (w == 1.5) return 1;
    if (w == 1) return 0.75;
    if (w == 0.75) return 0.5;
    return 0.25;
}

std::vector<double> VectorDashValues(int style, double w) {
    switch (style) {
    case 1: return {3 * w, w};
    case 2: return {w, w};
    case 3: return {3 * w, w, w, w};
    case 4: return {3 * w, w, w, w, w, w};
    default: return {};
    }
}

std::optional<double> ReadDashValue(const QString& text) {
    std::optional<double> v = TypedNumber(text);
    // Drops the last three characters whatever they are, so "12 pt" is read as "12".
    if (!v && text.size() > 3) v = TypedNumber(text.left(text.size() - 3));
    if (!v) return std::nullopt;
    return std::min(*v, 10000.0);
}
