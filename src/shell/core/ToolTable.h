#pragma once
// The tool palette's table: every button with its place and hint, and every
// tool number with its button, window and the way it is started. Tools are
// found here by number; the palette has no code of its own per tool.
#include <QString>
#include <optional>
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
};

enum class TToolStart {
    Standard,   // placed below the palette and shown by it
    Short,      // the window shows itself at its own place; the palette stays as it is
    Other,      // started by code of its own (free transform, style combination...)
};

// When the tool's preparation runs.
enum class TToolInit { BeforeShow, AfterShow };

struct TToolInfo {
    int number;
    const char* name;          // "Fill": the name the start reports and the hot keys use
    const char* button;        // "sbFill", or nullptr
    const char* windowClass;   // "TFillForm", or nullptr for tools without a window
    TToolStart start;
    TToolInit init;
    int shownFlag;             // index of the shown flag the start sets, -1 none
    int width;                 // fixed width, 0: the palette's width
    int height;                // fixed height, 0: the window's own
};

constexpr int kShownFlagCount = 16;
enum TShownFlag {
    sfSelection, sfMoveCopy, sfClear, sfGrouping, sfRepeat, sfDraw, sfRepro, sfColorChange,
    sfStipple, sfPatternRepeat, sfSmooth, sfFill, sfUndo, sf3D, sfText, sfAfter,
};

// Tool numbers the shell itself looks at.
enum TToolNumber {
    toolNone = 0, toolWorkArea = 1, toolMoveCopy = 2, toolColorChange = 3, toolClear = 4, toolGrouping = 5,
    toolGroupingWorkshop = 6, toolAutoRepeat = 7, toolManualRepeat = 8, toolDraw = 9, toolRepro = 10,
    toolFill = 11, toolStripe = 15, toolText = 18, toolUndo = 23, toolMerge = 24, tool3D = 26,
    toolRegionTransform = 28, toolGuideDrag = 30, toolVector = 31, toolFreeTransform = 32,
    toolVectorizer = 34, toolReflection = 35, toolStyleCombo = 36,
};

// The pointer the palette shows over the design while tool `tool` has the
// mouse (a number of platform/ScreenCursors.h); empty: the tool keeps its own.
std::optional<int> ToolImageCursor(int tool);

const std::vector<TPaletteButtonInfo>& PaletteButtons();
const TPaletteButtonInfo* PaletteButton(const QString& name);
const std::vector<TToolInfo>& ToolTable();
// Null for 0, 19 and numbers outside 1 to 36.
const TToolInfo* ToolInfo(int number);
// The tool a palette button starts (0 for command buttons and unknown names).
int ToolOfButton(const QString& buttonName);
