// Registers the tools of the one list of the program's tools (app/ToolList.inc).
#include "app/ToolList.h"

#include "shell/core/ToolSwitch.h"

#define TOOL(folder, describe) TToolDescriptor describe();
#include "app/ToolList.inc"
#undef TOOL

void RegisterProgramTools(TToolSwitch& tools) {
#define TOOL(folder, describe) tools.Register(describe());
#include "app/ToolList.inc"
#undef TOOL
}
