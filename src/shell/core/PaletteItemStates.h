#pragma once
// Which palette buttons and pop-up items are enabled, by the active design's
// bit depth, layers, selection, repeat display and mirror reflection. The
// rules give ordered (item, enabled) changes; the palette applies them to its
// buttons and pop-up items and hands the main window's items to the shell.
#include <cstdint>
#include <utility>
#include <vector>

struct TPaletteItemContext {
    int BitsPerPixel = 0;            // of the active design's current bitmap, 0 without a design
    bool HasLayerImage = true;
    bool VectorEditing = false;      // the vector engine edits an object and its window exists
    bool ReflectionShown = false;    // the mirror reflection is shown and the design has its state
    bool HasWorkArea = true;
    bool HasRegion = false;          // something is selected
    int LayerCount = 1;
    bool RepeatDisplay = false;      // the design's repeat-display flag
    bool RepeatLayerCurrent = false; // the current layer is the repeat layer
    bool OutlineUnfinished = false;  // the selection tool's colour outline is under way
    bool RectangleOpen = false;      // the selection tool's rectangle has its first corner and follows the pointer
    bool ScanningEnabled = false;    // the main window's Scanning item
    int ScannerState = 0;            // -1 unusable, 0 no connection, 1 opened at start
    bool KasuriOpen = false;         // the pen manager's kasuri dialog holds its tool buttons off
};

using TItemChange = std::pair<const char*, bool>;
using TItemChanges = std::vector<TItemChange>;

// Every rule below that turns items on keeps the kasuri dialog's buttons off
// while it is open (KasuriOpen): its strokes are drawn on the design with the
// mouse, so the drawing, pattern repeat and text tools wait until it closes.
TItemChanges KasuriToolItemStates(bool enabled);


// The states after a change of design, layers or selection; empty when
// nothing changes (vector editing, no design). With the reflection shown the
// result is ReflectionItemStates.
TItemChanges UpdateItemStates(const TPaletteItemContext& context);
// While the automatic repeat display is on, and when it ends. Both also set
// the main window's "FScanningItem", "FResizeCanvasItem" and "FEnlargeCanvasItem".
TItemChanges AutoRepItemStates(const TPaletteItemContext& context);
TItemChanges AutoRepExitStates(const TPaletteItemContext& context);
// The tools the mirror reflection restricts, all set to `enabled` ("sbScan"
// follows the context's Scanning item instead). Some belong to the pen manager
// ("PenManager.sbAirBrush") and the main window ("WorkArea1", "Motive1").
TItemChanges EnableToolItemStates(bool enabled, const TPaletteItemContext& context);
TItemChanges ReflectionItemStates(const TPaletteItemContext& context);

// Saved states of buttons and top-level pop-up entries: bit 0 visible,
// bit 1 enabled, bit 2 down or checked.
enum TItemStateSet : std::uint8_t { issVisible = 1, issEnabled = 2, issDown = 4, issAll = 7 };
struct TSavedItemState {
    bool Visible = true, Enabled = true, Down = false;
};
std::uint8_t PackItemState(const TSavedItemState& state, std::uint8_t set);
// Gives each state in `set` its saved bit; states outside the set stay as they are.
void UnpackItemState(std::uint8_t saved, std::uint8_t set, TSavedItemState& state);
constexpr int kSavedItemCapacity = 40;
