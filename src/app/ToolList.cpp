// The one list of the program's tools. A tool lives in its own folder and
// describes itself there in one function returning its descriptor; adding
// the tool is adding that function's name here.
#include "app/ToolList.h"

#include "shell/core/ToolSwitch.h"

#define DRAPESMITH_TOOLS(TOOL)  \
    TOOL(WorkAreaTool)          \
    TOOL(ClearTool)             \
    TOOL(UndoTool)              \
    TOOL(FloatingMergeTool)     \
    TOOL(RegionTransformTool)   \
    TOOL(GuideDragTool)         \
    TOOL(ReflectionTool)

#define DRAPESMITH_DECLARE_TOOL(describe) TToolDescriptor describe();
DRAPESMITH_TOOLS(DRAPESMITH_DECLARE_TOOL)

void RegisterProgramTools(TToolSwitch& tools) {
#define DRAPESMITH_REGISTER_TOOL(describe) tools.Register(describe());
    DRAPESMITH_TOOLS(DRAPESMITH_REGISTER_TOOL)
}
