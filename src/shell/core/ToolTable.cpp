#include "shell/core/ToolTable.h"

#include "platform/ScreenCursors.h"

namespace {
constexpr TTextSection C = TTextSection::Common;
constexpr TTextSection M = TTextSection::MainMenu;
constexpr TTextSection N = TTextSection::None;
constexpr TToolStart S = TToolStart::Standard;
constexpr TToolStart H = TToolStart::Short;
constexpr TToolStart O = TToolStart::Other;
constexpr TToolInit B = TToolInit::BeforeShow;
constexpr TToolInit A = TToolInit::AfterShow;
} // namespace

const std::vector<TPaletteButtonInfo>& PaletteButtons() {
    static const std::vector<TPaletteButtonInfo> buttons = {
        {"sbWindow", "Window", 7, 5, true, 1, C, 49, ""},
        {"sbMoveCopy", "Move/Copy", 31, 5, true, 2, M, 1, ""},
        {"sbColorChange", "Color Change", 55, 5, true, 3, M, 2, ""},
        {"sbGrouping", "Grouping", 78, 5, true, 5, M, 4, ""},
        {"sbManualRepeat", "Manual Repeat", 101, 5, true, 8, M, 45, ""},
        {"sbAutoRepeat", "Repeat", 127, 3, true, 7, M, 49, ""},
        {"sbRepro", "Reproportion", 151, 5, true, 10, M, 5, ""},
        {"sbSmooth", "Smooth", 175, 5, true, 20, M, 17, ""},
        {"sbFile", "File", 7, 29, false, 0, C, 36, "(Ctrl + O)"},
        {"sbVector", "Vector", 31, 29, true, 31, M, 81, ""},
        {"sbCombination", "File", 55, 29, false, 0, M, 74, ""},
        {"sbCombiResult", "File", 78, 29, false, 0, M, 75, ""},
        {"sbPicture", "File", 101, 29, false, 0, M, 77, ""},
        {"sbPoint", "File", 126, 29, false, 0, M, 76, ""},
        {"sbCombo", "Color Combo", 151, 29, true, 36, M, 79, ""},
        {"sbClear", "Clear", 175, 29, true, 4, M, 3, ""},
        {"sbFill", "Fill", 7, 82, true, 11, M, 6, ""},
        {"sbSpreadFill", "Spread Fill", 31, 82, true, 12, M, 7, ""},
        {"sbStipple", "Stipple", 55, 82, true, 13, M, 8, ""},
        {"sbStyle", "Style", 79, 82, true, 14, M, 9, ""},
        {"sbPatternRepeat", "Pattern Repeat", 103, 82, true, 25, M, 10, ""},
        {"sb3D", "3D Mapping", 127, 82, true, 26, M, 11, ""},
        {"sbDraw", "Draw", 151, 82, true, 9, C, 50, ""},
        {"sbAfter", "After Processing", 175, 82, true, 29, M, 23, ""},
        {"sbStripe", "Stripe", 7, 106, true, 15, M, 12, ""},
        {"sbSeparate", "Color Separate", 31, 106, true, 16, M, 13, ""},
        {"sbStitch", "Stitch", 55, 106, true, 17, M, 14, ""},
        {"sbText", "Text", 79, 106, true, 18, M, 15, ""},
        {"SpeedButton1", "Color Combo", 127, 106, true, 0, N, 0, ""},
        {"sbScratch", "Scratch", 151, 106, true, 21, M, 18, ""},
        {"sbJacquard", "Jacquard", 175, 106, true, 22, M, 19, ""},
        {"sbPrint", "Printer", 31, 130, false, 0, M, 20, "(Ctrl + P)"},
        {"sbScan", "Scanner", 55, 130, false, 0, M, 21, ""},
        {"sbImageAssemble", "ImageAssemble", 103, 130, true, 33, N, 0, ""},
        {"sbShadow", "Shadow", 127, 130, true, 27, M, 22, ""},
        {"sbReflection", "", 151, 130, true, 35, N, 0, ""},
        {"sbUndo", "Undo", 175, 130, true, 23, C, 30, ""},
    };
    return buttons;
}

const TPaletteButtonInfo* PaletteButton(const QString& name) {
    for (const auto& button : PaletteButtons())
        if (name == QLatin1String(button.name))
            return &button;
    return nullptr;
}

const std::vector<TToolInfo>& ToolTable() {
    static const std::vector<TToolInfo> tools = {
        {1, "WorkArea", "sbWindow", "TWindowForm", S, B, sfSelection, 0, 0},
        {2, "MoveCopy", "sbMoveCopy", "TMoveCopyForm", S, B, sfMoveCopy, 0, 0},
        {3, "ColorChange", "sbColorChange", "TColorChangeForm", S, B, sfColorChange, 0, 0},
        {4, "Clear", "sbClear", "TClearForm", S, B, sfClear, 0, 0},
        {5, "ColorGrouping", "sbGrouping", "TGroupingForm", S, B, sfGrouping, 0, 0},
        {6, "GroupingWorkshop", "sbGrouping", "TNewGroupingForm", O, B, sfGrouping, 0, 0},
        {7, "AutoRepeat", "sbAutoRepeat", "TAutoRepeatForm", S, B, sfRepeat, 0, 0},
        {8, "ManualRepeat", "sbManualRepeat", "TManualRepeatForm", S, B, sfRepeat, 210, 190},
        {9, "Draw", "sbDraw", "TDrawForm", S, B, sfDraw, 0, 0},
        {10, "Proportion", "sbRepro", "TReproForm", S, B, sfRepro, 0, 0},
        {11, "Fill", "sbFill", "TFillForm", S, B, sfFill, 0, 0},
        {12, "SpreadFill", "sbSpreadFill", "TSpreadFillForm", S, B, -1, 0, 0},
        {13, "Stipple", "sbStipple", "TStippleForm", S, B, sfStipple, 0, 0},
        {14, "Style", "sbStyle", "TStyleForm", H, B, -1, 0, 0},
        {15, "Stripe", "sbStripe", "TStripeForm", H, B, -1, 0, 0},
        {16, "Separate", "sbSeparate", "TSeparateForm", S, B, -1, 0, 0},
        {17, "Stitch", "sbStitch", "TStitchForm", S, B, -1, 0, 0},
        {18, "Text", "sbText", "TTextForm", S, A, sfText, 0, 185},
        {20, "Smooth", "sbSmooth", "TSmoothForm", S, B, sfSmooth, 0, 0},
        {21, "Scratch", "sbScratch", "TScratchForm", S, B, -1, 0, 0},
        {22, "Jacquard", "sbJacquard", "TJacquardForm", S, A, -1, 0, 0},
        {23, "Undo", "sbUndo", "TUndoForm", S, B, sfUndo, 0, 0},
        {24, "FloatingMerge", nullptr, nullptr, O, B, -1, 0, 0},
        {25, "PatternRepeat", "sbPatternRepeat", "TPatternRepeatForm", S, B, sfPatternRepeat, 0, 0},
        {26, "3DMapping", "sb3D", "TMenu3DForm", S, B, sf3D, 0, 0},
        {27, "Shadow", "sbShadow", "TShadowForm", S, B, -1, 0, 0},
        {28, "RegionTransform", nullptr, nullptr, O, B, -1, 0, 0},
        {29, "AfterProcessing", "sbAfter", "TAPMenuForm", S, B, sfAfter, 0, 0},
        {30, "GuideDrag", nullptr, nullptr, O, B, -1, 0, 0},
        {31, "Vector", "sbVector", "TVectorForm", S, A, -1, 0, 0},
        {32, "FreeTransform", nullptr, "TCtrlTFunc", O, B, -1, 0, 0},
        {33, "ImageAssemble", "sbImageAssemble", "TImageAssembleForm", S, B, -1, 0, 0},
        {34, "ImageVectorizer", nullptr, "TImageVectorizerForm", O, B, -1, 0, 0},
        {35, "Reflection", "sbReflection", "TReflectionForm", S, B, sfClear, 0, 0},
        {36, "StyleCombo", "sbCombo", "TStyleComboForm", O, B, -1, 0, 0},
    };
    return tools;
}

const TToolInfo* ToolInfo(int number) {
    for (const auto& tool : ToolTable())
        if (tool.number == number)
            return &tool;
    return nullptr;
}

int ToolOfButton(const QString& buttonName) {
    const TPaletteButtonInfo* button = PaletteButton(buttonName);
    return button ? button->tool : 0;
}

std::optional<int> ToolImageCursor(int tool) {
    switch (tool) {
    case 1: case 5: case 12: case 13: case 15: case 18: case 20: case 22: case 23: case 4:
        return platform::crCross;
    case 2: case 7: case 8: case 10: case 11: case 14: case 17:
        return platform::crHandPoint;
    case toolFreeTransform:
        return platform::crDefault;
    default:
        return std::nullopt;
    }
}
