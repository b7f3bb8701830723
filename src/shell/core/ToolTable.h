#pragma once
// The tool palette's layout: every button with its place and hint, and the
// tool each tool button starts. What a tool is and how it starts is its
// descriptor's (shell/core/ToolDescriptor.h); the palette has no code of its
// own per tool.
#include "foundation/core/ToolNumbers.h"

#include <QString>
#include <vector>

// Sections the hints and captions come from.
enum class TTextSection { None, Common, MainMenu };

struct TPaletteButtonInfo {
    const char* name;        // "sbFill"
    const char* designHint;  // English default
    int left, top;
    bool grouped;            // group 1: starts a tool and stays down while it runs
    int tool;                // tool number it starts, 0 for a command button
    TTextSection hintSection;
    int hintIndex;
    const char* hintSuffix;  // appended to the hint ("(Ctrl + O)")
    // Its picture (Icons/<icon>.svg of the program's data) unless the tool's
    // descriptor names one; nullptr where the registered tool names its own.
    const char* icon;
};

const std::vector<TPaletteButtonInfo>& PaletteButtons();
// The row and column of the palette's grid of eight columns that a button's
// designed place (left, top) stands for.
struct TPaletteCell {
    int row = 0, column = 0;
};
TPaletteCell PaletteCell(int left, int top);
const TPaletteButtonInfo* PaletteButton(const QString& name);
// The layout's button of tool `tool`, null when it has none.
const TPaletteButtonInfo* PaletteButtonOfTool(int tool);
