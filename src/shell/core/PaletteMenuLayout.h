#pragma once
// The palette's pop-up menu in design order: tool entries with their
// sub-menus, the tag each entry passes to its handler and the tool family
// whose started flag the entry consults. The palette builds its menu from this
// table; the handlers go by the kind, never by the entry's name.
#include <vector>

enum class TPaletteMenuKind {
    SubMenu,        // holds entries, does nothing itself
    Separator,
    Zoom,           // the zoom table's entries
    Button,         // does what the palette button `button` does
    Function,       // starts the family's tool unless its flag is set, then hands the tag to the tool
    SelectWhole,    // Window > Full
    SelectOff,      // Window > Off
    AutoRepeat,     // starts the automatic repeat once
    CloseRepeat,    // back to the manual repeat
    Nothing,        // the manual repeat kinds: bound but empty
    StartAlways,    // starts the tool whatever its flag (Shadow, Vector)
    Undo, Redo,
};

struct TPaletteMenuEntry {
    const char* name;     // "subRectangle2"
    const char* parent;   // "subshape1", nullptr for the top level
    const char* caption;  // English default
    int text;             // string of section "PaletteMenu", -1: the button's hint, -2: keep the caption
    int tag;
    TPaletteMenuKind kind;
    int tool;             // tool number the entry starts
    int flag;             // started flag it consults, -1 none
    bool off;             // disabled in the layout
    const char* button;   // the palette button it stands for, or nullptr
};

const std::vector<TPaletteMenuEntry>& PaletteMenuLayout();

struct TToolDescriptor;

// The items a tool's own rule for its button (`TToolDescriptor::enabled`)
// turns on and off: the button, the tool's own entries and the entries of
// the layout that stand for the button (the pop-up's Grouping for the
// grouping button), so that the button, its key and the pop-up agree.
std::vector<const char*> ItemsOfToolRule(const TToolDescriptor& tool);
