/*
 * Builds the descriptor by which the draw tool is described, with a maker that creates a new
 * TDrawForm on each call.
 */
#include "tools/draw/DrawForm.h"

#include "platform/ScreenCursors.h"

TToolDescriptor DrawTool() {
    TToolDescriptor tool;
    tool.number = toolDraw;
    tool.name = "Draw";
    tool.button = "sbDraw";
    tool.windowClass = "TDrawForm";
    tool.shownFlag = sfDraw;
    tool.cursor = platform::crCross;
    tool.hotKeyCategory = tool.hotKeyName = "Draw";
    tool.maker = [] { return std::make_unique<TDrawForm>(); };
    return tool;
}
