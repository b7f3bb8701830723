#pragma once
// The lineweights of DXF drawings (group 370): the width a line is drawn
// at in hundredths of a millimetre, or a reference to another's.
#include <cstdint>

namespace dxf {

constexpr std::int32_t kLineWeightByLayer = -1;
constexpr std::int32_t kLineWeightByBlock = -2;
// The viewer's own default: the drawing gives no width.
constexpr std::int32_t kLineWeightDefault = -3;
// 2.11 mm, the widest a drawing may give.
constexpr std::int32_t kMaxLineWeight = 211;

// A width of its own, not a reference (nor a number out of range).
inline bool IsOwnLineWeight(std::int32_t weight) { return weight >= 0 && weight <= kMaxLineWeight; }

// The pen width in dots of a line of that weight on a design of `dpi` dots
// to the inch, at least one dot; a line of no width of its own gets the
// thinnest pen, one dot.
double PenWidthOfLineWeight(std::int32_t weight, double dpi);

} // namespace dxf
