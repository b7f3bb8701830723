/*
 * Describes the stitch tool as plain values plus a maker, so building the descriptor creates no
 * window.
 */
#include "tools/stitch/StitchForm.h"

#include "platform/ScreenCursors.h"
#include "shell/core/ToolDescriptor.h"

TToolDescriptor StitchTool() {
    TToolDescriptor tool;
    tool.number = toolStitch;
    tool.name = "Stitch";
    tool.button = "sbStitch";
    tool.icon = "stitch";
    tool.windowClass = "TStitchForm";
    tool.cursor = platform::crCross;
    // Each call makes a new form without a parent widget, owned by the returned pointer.
    tool.maker = [] { return std::make_unique<TStitchForm>(); };
    return tool;
}
