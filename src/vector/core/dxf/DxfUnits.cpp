#include "vector/core/dxf/DxfUnits.h"

#include <array>

namespace dxf {

std::optional<double> MillimetresOfUnit(std::int32_t insUnits) {
    // By number: 1 inch, 2 foot, 3 mile, 4 millimetre, 5 centimetre,
    // 6 metre, 7 kilometre, 8 microinch, 9 mil, 10 yard, 11 angstrom,
    // 12 nanometre, 13 micron, 14 decimetre, 15 decametre, 16 hectometre,
    // 17 gigametre, 18 astronomical unit, 19 light year, 20 parsec, then the
    // US survey foot, inch, yard and mile.
    static constexpr double kSurveyFoot = 1200.0 / 3937.0 * 1000.0;
    static constexpr std::array<double, 24> kMillimetres = {
        25.4,         304.8,   1609344.0,        1.0,     10.0,    1000.0,
        1e6,          25.4e-6, 0.0254,           914.4,   1e-7,    1e-6,
        1e-3,         100.0,   1e4,              1e5,     1e12,    1.495978707e14,
        9.4607304725808e18,   3.0856775814913673e19, kSurveyFoot, kSurveyFoot / 12, kSurveyFoot * 3,
        kSurveyFoot * 5280};
    if (insUnits < 1 || insUnits > std::int32_t(kMillimetres.size())) return std::nullopt;
    return kMillimetres[std::size_t(insUnits - 1)];
}

} // namespace dxf
