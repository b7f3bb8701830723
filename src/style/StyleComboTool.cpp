/*
 * Describes the combination window to the shell: number, button, menus and cursor, plus a maker
 * that constructs a new TStyleComboForm each time it is called.
 */
#include "style/StyleComboForm.h"

#include "platform/ScreenCursors.h"
#include "shell/core/ToolDescriptor.h"

TToolDescriptor StyleComboTool() {
    TToolDescriptor tool;
    tool.number = toolStyleCombo;
    tool.name = "Color Combo";
    tool.button = "sbCombo";
    tool.windowClass = "TStyleComboForm";
    // The window fills the main window's client area itself.
    tool.start = TToolStart::Short;
    tool.mainMenusOff = true;
    tool.cursor = platform::crDefault;
    tool.maker = [] { return std::make_unique<TStyleComboForm>(); };
    return tool;
}
