/*
 * Fills in the descriptor of the style tool, whose maker creates a new TStyleForm without an owner
 * on each call.
 */
#include "style/StyleLibraryForm.h"

#include "platform/ScreenCursors.h"
#include "shell/core/ToolDescriptor.h"

TToolDescriptor StyleTool() {
    TToolDescriptor tool;
    tool.number = toolStyle;
    tool.name = "Style";
    tool.button = "sbStyle";
    tool.windowClass = "TStyleForm";
    tool.start = TToolStart::Short;
    tool.cursor = platform::crCross;
    tool.maker = [] { return std::make_unique<TStyleForm>(); };
    return tool;
}
