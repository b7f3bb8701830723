#pragma once
// The running serials of numbered elements, shared by every sheet: each new
// number, formula and chart takes the next one; a sheet resets them when it
// clears and sets them to its highest serials after a load.
#include <cstdint>

namespace ordersheet {
extern std::int32_t NumberCounter;
extern std::int32_t FormulaCounter;
extern std::int32_t ChartCounter;
}
