#pragma once
// The tool palette's numbers of the tools the design window treats apart.
namespace designtools {

constexpr int GuideTool = 30;
constexpr int VectorTool = 31;
constexpr int CtrlTTool = 32;

} // namespace designtools
