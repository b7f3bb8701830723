#pragma once
// What a tool tells the shell about itself, once, in its own folder: its
// number and name, how the palette starts, places and ends it, its button and
// pointer, its entries in the palette's pop-up menu, its hot keys and the
// maker of its window. The palette, its pop-up, the hot-key dispatch and the
// pointer over the design are built from the registered descriptors; the app
// registers every tool's descriptor at start (app/ToolList.cpp).
#include "foundation/core/ToolNumbers.h"
#include "shell/core/PaletteItemStates.h"
#include "shell/core/PaletteMenuLayout.h"
#include "shell/core/ToolProtocol.h"

#include <functional>
#include <optional>
#include <vector>

enum class TToolStart {
    Standard,   // placed below the palette and shown by it
    Short,      // the window shows itself at its own place; the palette stays as it is
    Other,      // started by a command of its own (merge, guide drag, free transform...)
};

// When the tool's preparation runs.
enum class TToolInit { BeforeShow, AfterShow };

constexpr int kShownFlagCount = 16;
enum TShownFlag {
    sfSelection, sfMoveCopy, sfClear, sfGrouping, sfRepeat, sfDraw, sfRepro, sfColorChange,
    sfStipple, sfPatternRepeat, sfSmooth, sfFill, sfUndo, sf3D, sfText, sfAfter,
};

struct TToolDescriptor {
    TToolNumber number = toolNone;
    const char* name = "";                // "Fill": what a start that cannot run reports
    const char* button = nullptr;         // "sbFill": starts the tool and stays down while it runs
    const char* windowClass = nullptr;    // "TFillForm", nullptr for a tool without a window
    TToolStart start = TToolStart::Standard;
    TToolInit init = TToolInit::BeforeShow;
    int shownFlag = -1;                   // the shown flag the start sets, -1 none
    bool mainMenusOff = false;            // the main window's menus are off while it runs
    int width = 0;                        // fixed width, 0: the palette's width
    int height = 0;                       // fixed height, 0: the window's own
    // The pointer over the design while the tool has the mouse (a number of
    // platform/ScreenCursors.h); empty: the tool sets its own.
    std::optional<int> cursor;
    // A button the palette's layout does not hold: its place and hint.
    int buttonLeft = -1, buttonTop = -1;
    const char* buttonHint = nullptr;
    // The picture on its button: "fill" names Icons/fill.svg of the program's
    // data (data/Bin/Drapesmith/Icons). Empty: the layout's picture for the
    // button; a button with no picture file shows its name.
    const char* icon = nullptr;
    // Entries of the palette's pop-up menu that its layout does not hold
    // (a sub-menu of the tool and its commands), in menu order.
    std::vector<TPaletteMenuEntry> popupEntries;
    // Whether its button is enabled for the active design; empty: the
    // palette's item rules decide.
    std::function<bool(const TPaletteItemContext&)> enabled;
    // The hot keys: commands of `hotKeyCategory` go to the tool (started
    // first when it is not current); `hotKeyName` in the "MainMenu" category starts it.
    const char* hotKeyCategory = nullptr;
    const char* hotKeyName = nullptr;
    // Makes the tool's window for one start; the palette owns it.
    TToolMaker maker;
};
