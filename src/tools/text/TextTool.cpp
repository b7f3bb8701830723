/*
 * Describes the text tool to the program: its name, button and cursor, and a maker that creates
 * its form.
 */
#include "tools/text/TextForm.h"

#include "platform/ScreenCursors.h"

TToolDescriptor TextTool() {
    TToolDescriptor tool;
    tool.number = toolText;
    tool.name = "Text";
    tool.button = "sbText";
    tool.windowClass = "TTextForm";
    tool.shownFlag = sfText;
    tool.cursor = platform::crCross;
    tool.maker = [] { return std::make_unique<TTextForm>(); };
    return tool;
}
