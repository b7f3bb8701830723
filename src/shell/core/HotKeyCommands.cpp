/*
 * Lists the keyboard commands grouped by category and flattens them into one vector of category
 * and name pairs. The grouped rows exist only while the table is built; callers get a reference to
 * the flat vector, whose order follows the rows from top to bottom.
 */
#include "shell/core/HotKeyCommands.h"

#include <initializer_list>

namespace {

// One category with its names, used only while building. The table copies the pointers, which stay
// valid because they point to string literals.
struct TCategoryRow {
    const char* category;
    std::initializer_list<const char*> names;
};

std::vector<THotKeyCommand> BuildTable() {
    // Names repeat between categories, as Undo does in Normal, WorkArea and Vector, so a command
    // is identified only by category and name together. The hot key dispatch compares these exact
    // spellings, case included; renaming an entry here means changing it there as well.
    const TCategoryRow rows[] = {
        {"Main", {"New256", "NewFull", "Save", "Open", "EnlargeCanvas", "Print", "Cut", "Copy", "Paste"}},
        {"Normal", {"ZoomIn", "ZoomOut", "Exit", "Undo", "Redo"}},
        {"MainMenu", {"WorkArea", "MoveCopy", "ColorChange", "Clear", "ColorGrouping", "ManualRepeat",
                      "AutoRepeat", "Proportion", "Vector"}},
        {"WorkArea", {"Square", "Rectangle", "Circle", "Ellipse", "Irregular", "SurfaceByMultiColors",
                      "SurfaceBySingleColor", "Magic", "Surface", "Outline", "Whole", "Release", "Invert", "Undo"}},
        {"MoveCopy", {"CopyNormal", "CopyTBMirror", "CopyLRMirror", "CopyRotateMirror", "CopyRotate180",
                      "CopyRotate", "CopyBend", "MoveNormal", "MoveTBMirror", "MoveLRMirror", "MoveRotateMirror",
                      "MoveRotate180", "MoveRotate", "MoveBend"}},
        {"ColorChange", {"SwapByWorkArea", "FromSingleToSingleByWorkArea", "FromMultiToSingleByWorkArea",
                         "FromSingleToSingleByPen", "FromMultiToSingleByPen", "HLS", "CMY"}},
        {"Clear", {"Whole", "WorkAreaIn", "WorkAreaOut", "ByPen"}},
        {"ColorGrouping", {"AutoBy256", "FilterBy256", "ColorChooseBy256", "RearrangeBy256", "FullColor"}},
        {"ManualRepeat", {"Normal", "VertDiv", "HorzDiv", "NormalFitIn", "VertFitIn", "HorzFitIn"}},
        {"AutoRepeat", {"Normal", "HorzDiv", "VertDiv", "Exit"}},
        {"Proportion", {"Rectangle", "Pull", "PerspectiveByAxisX", "PerspectiveByAxisY"}},
        {"Vector", {"Line", "Curve", "Square", "Rectangle", "Circle", "Ellipse", "Text", "EditObject", "SelectAll",
                    "SelectDirect", "Convert", "AddPoint", "DeletePoint", "Knife", "BringToFront", "SendToBack",
                    "Group", "Ungroup", "Lock", "Unlock", "JoinPoint", "ArrangePointHorz", "ArrangePointVert",
                    "ArrangePointBoth", "Undo", "Redo", "QualitySpeed", "ImageSpray", "Cutting"}},
        {"Etc", {"ControlT", "DefaultSize1", "DefaultSize2"}},
        {"Textile", {"LeftBracketPenSizeDecrement", "RightBracketPenSizeIncrement", "CtrlPlusZoomIn",
                     "CtrlMinusZoomOut"}},
        {"System", {"CtrlF4Close", "CtrlF6Next", "CtrlTabNext", "AltF4Exit"}},
        // Last, so that no key set before it changes which command a key runs.
        {"Motif", {"MotifLoad", "MotifSave"}},
    };
    // Main's nine names take indices 0 to 8, so ZoomIn, the first of Normal, lands at 9. A row
    // inserted higher up shifts all that follow.
    std::vector<THotKeyCommand> table;
    for (const auto& row : rows)
        for (const char* name : row.names)
            table.push_back({row.category, name});
    return table;
}

} // namespace

const std::vector<THotKeyCommand>& HotKeyCommandTable() {
    // Built on the first call and never changed afterwards, so the returned reference and the
    // entries in it stay valid while the program runs.
    static const std::vector<THotKeyCommand> table = BuildTable();
    return table;
}
