/*
 * Holds the palette's pop-up menu as one constant table and works out from it which items a tool's
 * rule has to switch together. Rows form a tree through parent names, and their kind, tag, tool
 * number and started flag tell the handlers what a click does. PaletteMenuLayout builds the table
 * on its first call and hands the same one to each caller. ItemsOfToolRule joins two sources, the
 * tool's own descriptor and the rows that name its button, so a row's button string must match the
 * descriptor's spelling for the two to stay in step.
 */
#include "shell/core/PaletteMenuLayout.h"

#include "shell/core/ToolDescriptor.h"

#include <string_view>

namespace {
using K = TPaletteMenuKind;
// Rows with this value take their text from a button, so they need a non-null `button`; Window1
// names sbWindow, for example. Being negative keeps it apart from the real string numbers, which
// start at 0 with Zoom.
constexpr int kHint = -1;   // the caption is the palette button's hint
// Used where neither a string number nor a button hint applies, as on the separators, HLS, CMY and
// the undo rows. Having a button does not rule it out: ColorCombo1 and BitmapReflection1 name one
// and still keep the caption written in their row.
constexpr int kKeep = -2;   // the caption stays as designed
} // namespace

// The function-local static is built once, on the first call, and lives until the program ends, so
// references to rows and the literals they point to stay valid for the run. It is const because
// all callers share it. Building on demand also means that code running during static
// initialisation gets a filled table and not an empty one.
const std::vector<TPaletteMenuEntry>& PaletteMenuLayout() {
    // Each row fills the fields of TPaletteMenuEntry by position. String number and tag are
    // neighbouring ints, and so are tool and flag, so a swapped pair still compiles. Parents are
    // named by string and stand above their children; a new row should keep that order and have a
    // name no other row has. Equal captions share a string number: 2 is Rectangle under subshape1,
    // Draw1, Reproportion1, Stipple1 and subImagespray1. Tags need not follow row order or be
    // contiguous: halfDHor1 has 3 and comes before halfDVer1 with 2, and Fill1's begin 0, 2, 3.
    static const std::vector<TPaletteMenuEntry> entries = {
        {"Zoom1", nullptr, "Zoom", 0, 0, K::SubMenu, 0, -1, false, nullptr},
        {"N1", nullptr, "-", kKeep, 0, K::Separator, 0, -1, false, nullptr},
        {"Window1", nullptr, "Window", kHint, 0, K::SubMenu, 1, -1, false, "sbWindow"},
        {"subshape1", "Window1", "Shape", 1, 0, K::SubMenu, 1, -1, false, nullptr},
        {"subRectangle2", "subshape1", "Rectangle", 2, 0, K::Function, 1, sfSelection, false, nullptr},
        {"subSquare1", "subshape1", "Square", 3, 1, K::Function, 1, sfSelection, false, nullptr},
        {"subCircle2", "subshape1", "Circle", 4, 2, K::Function, 1, sfSelection, false, nullptr},
        {"subEllipse1", "subshape1", "Ellipse", 5, 3, K::Function, 1, sfSelection, false, nullptr},
        {"subIrre1", "Window1", "Irregular", 6, 0, K::Function, 1, sfSelection, false, nullptr},
        {"suboutline1", "Window1", "Outline", 7, 0, K::SubMenu, 1, -1, false, nullptr},
        {"subSurfaceM1", "suboutline1", "Surface (Multi)", 8, 1, K::Function, 1, sfSelection, false, nullptr},
        {"subSurfaceS1", "suboutline1", "Surface (Single)", 9, 2, K::Function, 1, sfSelection, false, nullptr},
        {"subBorder1", "suboutline1", "Border", 10, 3, K::Function, 1, sfSelection, false, nullptr},
        {"subfull1", "Window1", "Whole Image", 11, 0, K::SelectWhole, 1, sfSelection, false, nullptr},
        {"subOff1", "Window1", "Off", 12, 0, K::SelectOff, 1, sfSelection, true, nullptr},
        {"MoveCopy1", nullptr, "Move/Copy", kHint, 0, K::SubMenu, 2, -1, false, "sbMoveCopy"},
        {"Copy1", "MoveCopy1", "Copy", 13, 0, K::SubMenu, 2, -1, false, nullptr},
        {"sbNormal", "Copy1", "Normal", 15, 1, K::Function, 2, sfMoveCopy, false, nullptr},
        {"sbUpdown", "Copy1", "UpDown", 16, 2, K::Function, 2, sfMoveCopy, false, nullptr},
        {"Mirror1", "Copy1", "Mirror", 17, 3, K::Function, 2, sfMoveCopy, false, nullptr},
        {"RotatingMirror2", "Copy1", "Rotating Mirror", 18, 4, K::Function, 2, sfMoveCopy, false, nullptr},
        {"UpdownMirror1", "Copy1", "UpDown Mirror", 19, 5, K::Function, 2, sfMoveCopy, false, nullptr},
        {"Rotate1", "Copy1", "Rotate", 20, 6, K::Function, 2, sfMoveCopy, false, nullptr},
        {"Bend1", "Copy1", "Bend", 21, 7, K::Function, 2, sfMoveCopy, false, nullptr},
        {"Move1", "MoveCopy1", "Move", 14, 0, K::SubMenu, 2, -1, false, nullptr},
        {"Normal2", "Move1", "Normal", 15, 1, K::Function, 2, sfMoveCopy, false, nullptr},
        {"UpDown2", "Move1", "UpDown", 16, 2, K::Function, 2, sfMoveCopy, false, nullptr},
        {"Mirror2", "Move1", "Mirror", 17, 3, K::Function, 2, sfMoveCopy, false, nullptr},
        {"RotatingMirror1", "Move1", "Rotating Mirror", 18, 4, K::Function, 2, sfMoveCopy, false, nullptr},
        {"UpDownMirror2", "Move1", "UpDown Mirror", 19, 5, K::Function, 2, sfMoveCopy, false, nullptr},
        {"Rotate2", "Move1", "Rotate", 20, 6, K::Function, 2, sfMoveCopy, false, nullptr},
        {"Bend2", "Move1", "Bend", 21, 7, K::Function, 2, sfMoveCopy, false, nullptr},
        {"ColorChange1", nullptr, "Color Change", kHint, 0, K::SubMenu, 3, -1, false, "sbColorChange"},
        {"ByWindow1", "ColorChange1", "By Selection", 22, 0, K::SubMenu, 3, -1, false, nullptr},
        {"Swap1", "ByWindow1", "Swap", 24, 1, K::Function, 3, sfColorChange, false, nullptr},
        {"SToS1", "ByWindow1", "Single to Single", 25, 2, K::Function, 3, sfColorChange, false, nullptr},
        {"MToS1", "ByWindow1", "Many to Single", 26, 3, K::Function, 3, sfColorChange, false, nullptr},
        {"ByPen1", "ColorChange1", "By Pen", 23, 0, K::SubMenu, 3, -1, false, nullptr},
        {"SToS2", "ByPen1", "Single to Single", 25, 1, K::Function, 3, sfColorChange, false, nullptr},
        {"MToS2", "ByPen1", "Many to Single", 26, 2, K::Function, 3, sfColorChange, false, nullptr},
        {"HLS1", "ColorChange1", "HLS", kKeep, 0, K::Function, 3, sfColorChange, false, nullptr},
        {"CMY1", "ColorChange1", "CMY", kKeep, 0, K::Function, 3, sfColorChange, false, nullptr},
        {"Clear1", nullptr, "Clear", kHint, 0, K::SubMenu, 4, -1, false, "sbClear"},
        {"wholeclear1", "Clear1", "Whole Image", 27, 1, K::Function, 4, sfClear, false, nullptr},
        {"subwindowin1", "Clear1", "Inside Selection", 28, 2, K::Function, 4, sfClear, true, nullptr},
        {"subwindowout1", "Clear1", "Outside Selection", 29, 3, K::Function, 4, sfClear, true, nullptr},
        {"Grouping1", nullptr, "Grouping", kHint, 0, K::SubMenu, 5, -1, false, "sbGrouping"},
        {"subType1", "Grouping1", "Type", 30, 1, K::Function, 5, sfGrouping, false, nullptr},
        {"subUser1", "Grouping1", "User Choose", 31, 2, K::Function, 5, sfGrouping, false, nullptr},
        {"subFilter1", "Grouping1", "Filter", 32, 3, K::Function, 5, sfGrouping, false, nullptr},
        {"subRearrange1", "Grouping1", "Rearrange", 33, 4, K::Function, 5, sfGrouping, false, nullptr},
        {"repeat1", nullptr, "Repeat", kHint, 0, K::SubMenu, 7, -1, false, "sbAutoRepeat"},
        {"ManualR", "repeat1", "Manual Repeat", 34, 0, K::SubMenu, 8, -1, false, nullptr},
        {"Nomal1", "ManualR", "Normal", 15, 0, K::Nothing, 8, -1, false, nullptr},
        {"half1", "ManualR", "Half Drop Vertical", 36, 0, K::Nothing, 8, -1, false, nullptr},
        {"halfHor1", "ManualR", "Half Drop Horizontal", 37, 0, K::Nothing, 8, -1, false, nullptr},
        {"MatchNormal1", "ManualR", "Match Normal", 38, 0, K::Nothing, 8, -1, false, nullptr},
        {"MatchVer1", "ManualR", "Match Vertical", 39, 0, K::Nothing, 8, -1, false, nullptr},
        {"MatchHor1", "ManualR", "Match Horizontal", 40, 0, K::Nothing, 8, -1, false, nullptr},
        {"AutoRepeat1", "repeat1", "Auto Repeat", 35, 0, K::SubMenu, 7, -1, false, nullptr},
        {"Normal1", "AutoRepeat1", "Normal", 15, 1, K::AutoRepeat, 7, sfRepeat, false, nullptr},
        {"halfDHor1", "AutoRepeat1", "Half Drop Horizontal", 37, 3, K::AutoRepeat, 7, sfRepeat, false, nullptr},
        {"halfDVer1", "AutoRepeat1", "Half Drop Vertical", 36, 2, K::AutoRepeat, 7, sfRepeat, false, nullptr},
        {"close1", "repeat1", "Close", 41, 0, K::CloseRepeat, 8, sfRepeat, true, nullptr},
        {"Draw1", nullptr, "Draw", kHint, 0, K::SubMenu, 9, -1, false, "sbDraw"},
        {"sbLine", "Draw1", "Line", 42, 1, K::Function, 9, sfDraw, false, nullptr},
        {"Curve1", "Draw1", "Curve", 43, 2, K::Function, 9, sfDraw, false, nullptr},
        {"Rectangle1", "Draw1", "Rectangle", 2, 3, K::Function, 9, sfDraw, false, nullptr},
        {"sbSquare", "Draw1", "Square", 3, 4, K::Function, 9, sfDraw, false, nullptr},
        {"Ellipse1", "Draw1", "Ellipse", 5, 5, K::Function, 9, sfDraw, false, nullptr},
        {"Circle1", "Draw1", "Circle", 4, 6, K::Function, 9, sfDraw, false, nullptr},
        {"OutLine1", "Draw1", "Outline", 7, 7, K::Function, 9, sfDraw, false, nullptr},
        {"Reproportion1", nullptr, "Reproportion", kHint, 0, K::SubMenu, 10, -1, false, "sbRepro"},
        {"subRectangle1", "Reproportion1", "Rectangle", 2, 1, K::Function, 10, sfRepro, false, nullptr},
        {"subpull1", "Reproportion1", "Pull", 44, 2, K::Function, 10, sfRepro, false, nullptr},
        {"subPerspX1", "Reproportion1", "Perspective X", 45, 3, K::Function, 10, sfRepro, false, nullptr},
        {"subPerspY1", "Reproportion1", "Perspective Y", 46, 4, K::Function, 10, sfRepro, false, nullptr},
        {"Fill1", nullptr, "Fill", kHint, 0, K::SubMenu, 11, -1, false, "sbFill"},
        {"StoS3", "Fill1", "Single to Single", 25, 0, K::Function, 11, sfFill, false, nullptr},
        {"StoPattern1", "Fill1", "Single to Pattern", 47, 2, K::Function, 11, sfFill, false, nullptr},
        {"StoRotate1", "Fill1", "Single to Rotated Pattern", 48, 3, K::Function, 11, sfFill, false, nullptr},
        {"MtoS3", "Fill1", "Many to Single", 26, 4, K::Function, 11, sfFill, false, nullptr},
        {"MtoM1", "Fill1", "Many to Many", 49, 5, K::Function, 11, sfFill, false, nullptr},
        {"MtoPattern1", "Fill1", "Many to Pattern", 50, 6, K::Function, 11, sfFill, false, nullptr},
        {"MtoRotate1", "Fill1", "Many to Rotated Pattern", 51, 7, K::Function, 11, sfFill, false, nullptr},
        {"SpreadFill1", nullptr, "Spread Fill", kHint, 0, K::Button, 12, -1, false, "sbSpreadFill"},
        {"Stipple1", nullptr, "Stipple", kHint, 0, K::SubMenu, 13, -1, false, "sbStipple"},
        {"subLine1", "Stipple1", "Line", 42, 0, K::Function, 13, sfStipple, false, nullptr},
        {"subCircle1", "Stipple1", "Circle", 4, 1, K::Function, 13, sfStipple, false, nullptr},
        {"subRect1", "Stipple1", "Rectangle", 2, 2, K::Function, 13, sfStipple, false, nullptr},
        {"subpattern1", "Stipple1", "Pattern", 52, 3, K::Function, 13, sfStipple, false, nullptr},
        {"Style1", nullptr, "Style", kHint, 0, K::Button, 14, -1, false, "sbStyle"},
        {"PatternRepeat1", nullptr, "Pattern Repeat", kHint, 0, K::SubMenu, 25, -1, false, "sbPatternRepeat"},
        {"subRegular1", "PatternRepeat1", "Regular", 53, 0, K::Function, 25, sfPatternRepeat, false, nullptr},
        {"sub1", "PatternRepeat1", "Irregular", 6, 1, K::Function, 25, sfPatternRepeat, false, nullptr},
        {"subImagespray1", "PatternRepeat1", "Image Spray", 54, 0, K::SubMenu, 25, -1, false, nullptr},
        {"FreeLine1", "subImagespray1", "Free Line", 55, 0, K::Function, 25, sfPatternRepeat, false, nullptr},
        {"ObliqueLine1", "subImagespray1", "Oblique Line", 56, 1, K::Function, 25, sfPatternRepeat, false, nullptr},
        {"HVLine1", "subImagespray1", "H/V Line", 57, 2, K::Function, 25, sfPatternRepeat, false, nullptr},
        {"Rectangle2", "subImagespray1", "Rectangle", 2, 3, K::Function, 25, sfPatternRepeat, false, nullptr},
        {"Ellipse2", "subImagespray1", "Ellipse", 5, 4, K::Function, 25, sfPatternRepeat, false, nullptr},
        {"Curve2", "subImagespray1", "Curve", 43, 5, K::Function, 25, sfPatternRepeat, false, nullptr},
        {"N3D1", nullptr, "3D Mapping", kHint, 0, K::SubMenu, 26, -1, false, "sb3D"},
        {"SubMGrid1", "N3D1", "Grid", 58, 1, K::Button, 26, -1, false, "sb3D"},
        {"SubFile1", "N3D1", "File", 59, 2, K::Button, 26, -1, false, "sb3D"},
        {"SubCopy1", "N3D1", "Copy", 13, 3, K::Button, 26, -1, true, "sb3D"},
        {"SubFabric1", "N3D1", "Fabric", 60, 4, K::Button, 26, -1, false, "sb3D"},
        {"N2", nullptr, "-", kKeep, 0, K::Separator, 0, -1, false, nullptr},
        {"Stripe1", nullptr, "Stripe", kHint, 0, K::Button, 15, -1, false, "sbStripe"},
        {"ColorSeparate1", nullptr, "Color Separate", kHint, 0, K::Button, 16, -1, false, "sbSeparate"},
        {"Stitch1", nullptr, "Stitch", kHint, 0, K::Button, 17, -1, false, "sbStitch"},
        {"Text1", nullptr, "Text", kHint, 0, K::Function, 18, sfText, false, "sbText"},
        {"ColorCombo1", nullptr, "Color Combo", kKeep, 0, K::Button, 36, -1, false, "sbCombo"},
        {"Smooth1", nullptr, "Smooth", kHint, 0, K::SubMenu, 20, -1, false, "sbSmooth"},
        {"subchoosecolor1", "Smooth1", "Chosen Colours", 61, 0, K::Function, 20, sfSmooth, false, nullptr},
        {"subchoosearea1", "Smooth1", "Chosen Area", 62, 1, K::Function, 20, sfSmooth, false, nullptr},
        {"subwhole1", "Smooth1", "Whole Image", 11, 2, K::Function, 20, sfSmooth, false, nullptr},
        {"Scratch1", nullptr, "Scratch", kHint, 0, K::Button, 21, -1, false, "sbScratch"},
        {"Jacquard1", nullptr, "Jacquard", kHint, 0, K::Button, 22, -1, false, "sbJacquard"},
        {"Shadow1", nullptr, "Shadow", kHint, 0, K::StartAlways, 27, -1, true, "sbShadow"},
        {"After1", nullptr, "After Processing", kHint, 0, K::SubMenu, 29, -1, false, "sbAfter"},
        {"Rearrange1", "After1", "Rearrange", 33, 1, K::Function, 29, sfAfter, false, nullptr},
        {"File2", "After1", "File", 59, 2, K::Function, 29, sfAfter, false, nullptr},
        {"Vector1", nullptr, "Vector", kHint, 0, K::StartAlways, 31, -1, false, "sbVector"},
        {"BitmapReflection1", nullptr, "Bitmap Reflection", kKeep, 0, K::Button, 35, -1, false, "sbReflection"},
        {"N3", nullptr, "-", kKeep, 0, K::Separator, 0, -1, false, nullptr},
        {"File1", nullptr, "File", kHint, 0, K::Button, 0, -1, false, "sbFile"},
        {"Printing1", nullptr, "Printer", kHint, 0, K::Button, 0, -1, false, "sbPrint"},
        {"Scanning1", nullptr, "Scanner", kHint, 0, K::Button, 0, -1, false, "sbScan"},
        {"Undo1", nullptr, "Undo", kKeep, 0, K::SubMenu, 23, -1, false, nullptr},
        {"Undo2", "Undo1", "Undo", kKeep, 0, K::Undo, 23, sfUndo, false, nullptr},
        {"Redo1", "Undo1", "Redo", kKeep, 0, K::Redo, 23, sfUndo, false, nullptr},
    };
    // A tag alone does not identify a row: sbNormal and Normal2 both have string 15, tag 1, tool 2
    // and sfMoveCopy, and differ only in name and parent, so it takes the parent to tell Copy from
    // Move. Sub-menu, separator, Button and StartAlways rows carry flag -1, while Function rows
    // name a flag because that kind checks it before starting the tool.
    return entries;
}

// The result lists the button first, then the tool's own pop-up entries, then the matching layout
// rows in table order. For a tool whose button is sb3D the table adds N3D1, SubMGrid1, SubFile1
// and SubFabric1, because those rows repeat the button of their parent. For sbGrouping it adds
// just Grouping1, since subType1 and its siblings have no button. Nothing removes duplicates, so a
// name found in both sources appears twice.
std::vector<const char*> ItemsOfToolRule(const TToolDescriptor& tool) {
    // The vector owns only the pointers. Row names are literals from the table and last for the
    // run, while the button and the descriptor's entry names are good only as long as the strings
    // behind the descriptor.
    std::vector<const char*> items;
    // A tool without a button yields an empty list, even when it has pop-up entries. The test also
    // has to come before the string_view below, since building one from a null pointer is
    // undefined behaviour.
    if (!tool.button)
        return items;
    items.push_back(tool.button);
    // These are taken as listed, with no look at an off flag; that test applies to the layout rows
    // alone.
    for (const TPaletteMenuEntry& entry : tool.popupEntries)
        items.push_back(entry.name);
    // A string_view makes the comparison go by characters. Comparing the two const char* would
    // compare addresses, and equal literals in different source files need not share one. The null
    // test on entry.button must stay ahead of the comparison, because rows such as subType1 have
    // no button and a null pointer cannot be compared as text. The match is whole and
    // case-sensitive, so sbFill does not pick up the sbFile row.
    const std::string_view button(tool.button);
    // An entry the layout keeps off (3D Mapping's Copy) stays off whatever the button.
    for (const TPaletteMenuEntry& entry : PaletteMenuLayout())
        if (entry.button && !entry.off && button == entry.button)
            items.push_back(entry.name);
    // For sbShadow the table adds nothing, because Shadow1 is its only row and is marked off. A
    // caller that switches this list therefore leaves Shadow1 as it is unless the descriptor lists
    // it itself.
    return items;
}
