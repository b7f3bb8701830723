/*
 * Scales a lineweight to dots by way of the inch.
 */
#include "vector/core/dxf/DxfLineWeights.h"

#include <algorithm>

namespace dxf {

double PenWidthOfLineWeight(std::int32_t weight, double dpi) {
    constexpr double kHundredthsOfMmToAnInch = 2540.0;
    // The negated test also catches a NaN dpi.
    if (!IsOwnLineWeight(weight) || !(dpi > 0)) return 1.0;
    // At 96 dpi, 50 gives 1.89, while 25 gives 0.94 and is raised to 1.
    return std::max(1.0, weight * dpi / kHundredthsOfMmToAnInch);
}

} // namespace dxf
