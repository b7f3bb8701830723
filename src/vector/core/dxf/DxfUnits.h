#pragma once
// The units a DXF drawing names in its header ($INSUNITS, group 70): the
// length of one drawing unit, by which the drawing has a size of its own.
#include <cstdint>
#include <optional>

namespace dxf {

// The millimetres of one drawing unit of that number; none for 0
// ("unitless") and for numbers DXF does not define.
std::optional<double> MillimetresOfUnit(std::int32_t insUnits);

} // namespace dxf
