/*
 * Walks an object and its children, depth first, until one has a laid-out fill or a line gradient.
 */
#include "vector/core/files/GradientLayoutRecord.h"

namespace gradientrecord {

bool HasLaidGradient(const TVecData& o) {
    // A fill counts only with both its gradient and its layout, the same test the writer makes.
    if ((o.Gradient && o.GradientLayout) || o.PenGradient) return true;
    if (o.Children)
        for (const auto& child : *o.Children)
            if (child && HasLaidGradient(*child)) return true;
    return false;
}

} // namespace gradientrecord
