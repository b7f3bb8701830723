/*
 * Describes the vector tool to the program: its button, window class, cross cursor and hot-key
 * names, and a maker that creates a new TVectorForm.
 */
#include "tools/vector/VectorForm.h"

#include "platform/ScreenCursors.h"

TToolDescriptor VectorTool() {
    TToolDescriptor tool;
    tool.number = toolVector;
    tool.name = "Vector";
    tool.button = "sbVector";
    tool.windowClass = "TVectorForm";
    tool.init = TToolInit::AfterShow;
    tool.cursor = platform::crCross;
    tool.hotKeyCategory = "Vector";
    tool.hotKeyName = "Vector";
    tool.maker = [] { return std::make_unique<TVectorForm>(); };
    return tool;
}
