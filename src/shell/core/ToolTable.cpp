#include "shell/core/ToolTable.h"

#include <algorithm>

namespace {
constexpr TTextSection C = TTextSection::Common;
constexpr TTextSection M = TTextSection::MainMenu;
constexpr TTextSection N = TTextSection::None;
} // namespace

const std::vector<TPaletteButtonInfo>& PaletteButtons() {
    static const std::vector<TPaletteButtonInfo> buttons = {
        {"sbWindow", "Window", 7, 5, true, toolWorkArea, C, 49, "", nullptr},
        {"sbMoveCopy", "Move/Copy", 31, 5, true, toolMoveCopy, M, 1, "", "move-copy"},
        {"sbColorChange", "Color Change", 55, 5, true, toolColorChange, M, 2, "", "colour-change"},
        {"sbGrouping", "Grouping", 78, 5, true, toolGrouping, M, 4, "", "grouping"},
        {"sbManualRepeat", "Manual Repeat", 101, 5, true, toolManualRepeat, M, 45, "", "manual-repeat"},
        {"sbAutoRepeat", "Repeat", 127, 3, true, toolAutoRepeat, M, 49, "", "repeat"},
        {"sbRepro", "Reproportion", 151, 5, true, toolRepro, M, 5, "", "reproportion"},
        {"sbSmooth", "Smooth", 175, 5, true, toolSmooth, M, 17, "", "smooth"},
        {"sbFile", "File", 7, 29, false, toolNone, M, 91, "", "file"},
        {"sbVector", "Vector", 31, 29, true, toolVector, M, 81, "", "vector"},
        {"sbCombination", "File", 55, 29, false, toolNone, M, 74, "", "style-combination"},
        {"sbCombiResult", "File", 78, 29, false, toolNone, M, 75, "", "combination-result"},
        {"sbPicture", "File", 101, 29, false, toolNone, M, 77, "", "style-picture"},
        {"sbPoint", "File", 126, 29, false, toolNone, M, 76, "", "style-data"},
        {"sbCombo", "Color Combo", 151, 29, true, toolStyleCombo, M, 79, "", "colour-combo"},
        {"sbClear", "Clear", 175, 29, true, toolClear, M, 3, "", nullptr},
        {"sbFill", "Fill", 7, 82, true, toolFill, M, 6, "", "fill"},
        {"sbSpreadFill", "Spread Fill", 31, 82, true, toolSpreadFill, M, 7, "", "spread-fill"},
        {"sbStipple", "Stipple", 55, 82, true, toolStipple, M, 8, "", "stipple"},
        {"sbStyle", "Style", 79, 82, true, toolStyle, M, 9, "", "style"},
        {"sbPatternRepeat", "Pattern Repeat", 103, 82, true, toolPatternRepeat, M, 10, "", "pattern-repeat"},
        {"sb3D", "3D Mapping", 127, 82, true, tool3D, M, 11, "", "mapping-3d"},
        {"sbDraw", "Draw", 151, 82, true, toolDraw, C, 50, "", "draw"},
        {"sbAfter", "After Processing", 175, 82, true, toolAfterProcessing, M, 23, "", "after-processing"},
        {"sbStripe", "Stripe", 7, 106, true, toolStripe, M, 12, "", "stripe"},
        {"sbSeparate", "Color Separate", 31, 106, true, toolSeparate, M, 13, "", "colour-separate"},
        {"sbStitch", "Stitch", 55, 106, true, toolStitch, M, 14, "", "stitch"},
        {"sbText", "Text", 79, 106, true, toolText, M, 15, "", "text"},
        // The colourway tool's button, named apart from the style tool's "Color Combo".
        {"SpeedButton1", "Color Way Combination", 127, 106, true, toolColourway, N, 0, "", "colourway"},
        {"sbScratch", "Scratch", 151, 106, true, toolScratch, M, 18, "", "scratch"},
        {"sbJacquard", "Jacquard", 175, 106, true, toolJacquard, M, 19, "", "jacquard"},
        {"sbPrint", "Printer", 31, 130, false, toolNone, M, 20, "", "print"},
        {"sbScan", "Scanner", 55, 130, false, toolNone, M, 21, "", "scan"},
        {"sbImageAssemble", "ImageAssemble", 103, 130, true, toolImageAssemble, N, 0, "", "image-assemble"},
        {"sbShadow", "Shadow", 127, 130, true, toolShadow, M, 22, "", "shadow"},
        {"sbReflection", "", 151, 130, true, toolReflection, N, 0, "", nullptr},
        {"sbUndo", "Undo", 175, 130, true, toolUndo, C, 30, "", nullptr},
    };
    return buttons;
}

TPaletteCell PaletteCell(int left, int top) {
    // Columns 24 pixels apart from 7; the rows at 5, 29, then 82, 106, 130
    // (the first two rows and the three below them).
    constexpr int kStep = 24, kLeft = 7, kColumns = 8;
    TPaletteCell cell;
    cell.column = std::clamp((left - kLeft + kStep / 2) / kStep, 0, kColumns - 1);
    cell.row = top < 56 ? std::max(0, (top - 5 + kStep / 2) / kStep) : 2 + std::max(0, (top - 82 + kStep / 2) / kStep);
    return cell;
}

const TPaletteButtonInfo* PaletteButton(const QString& name) {
    for (const auto& button : PaletteButtons())
        if (name == QLatin1String(button.name))
            return &button;
    return nullptr;
}

const TPaletteButtonInfo* PaletteButtonOfTool(int tool) {
    for (const auto& button : PaletteButtons())
        if (button.tool == tool && tool != toolNone)
            return &button;
    return nullptr;
}
