#pragma once
// TNVector: the vector layer of one design window: its objects and the mode
// state of the vector tools while they work on it. The window makes it with
// itself as host and frees it, with every object, when it goes.
#include "platform/PixelTypes.h"
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <optional>

class TVecLayerHost;

class TNVector {
public:
    explicit TNVector(TVecLayerHost& host);
    TNVector(const TNVector&) = delete;
    TNVector& operator=(const TNVector&) = delete;
    ~TNVector();

    TVecLayerHost& Host() const { return *host_; }

    // The window's objects in drawing order (first drawn first).
    TVecDataList ObjectList;
    // Start states of the drawing tools; Begin2: the next stroke starts a new object.
    bool Begin1, Begin2, Begin3;
    bool HasSelection;
    // The close flag: placing the next point here closes or joins the last object.
    bool Drawing;
    bool ProportionMode;
    bool ConvertMode;
    bool MergeActive;
    // The stroke being drawn continues an open path from one of its ends.
    bool CurveTextMode;
    bool ExtendMode;
    bool LockDone;
    bool RotationMode;
    bool FillMode;
    bool MoveMode1, MoveMode2;
    // Draw without anti-aliasing (while the layer is rasterised).
    bool NoAntialias;
    // A loaded text kept a font that is not installed.
    bool FontKept;
    std::int8_t ActivateMode = 0;
    // Clicks made so far on the shape being drawn.
    std::int32_t DrawIndex;
    std::int32_t PatternState;
    // The reflection mode is on: objects are drawn mirrored about the axis.
    bool LayerShown;
    // 0 none, 1 vertical axis at MirrorX, 2 horizontal at MirrorY (3 and 4
    // while the axis follows the mouse).
    std::int32_t MirrorKind;
    std::int32_t MirrorX, MirrorY;  // image pixels; -1 when not placed
    bool MirrorShown;
    bool MirrorLocked;
    // Work lists of the reflection mode; an object is in one list at a time.
    TVecDataList MirrorList1, MirrorList2, MirrorList3;
    bool ButtonDown, Dragged;
    // The next change of a mouse gesture opens a new vector undo step.
    bool UndoPending;
    // The colour of the selection's edit marks (cyan unless the tool window
    // chooses another).
    platform::COLORREF MarkColour = 0xFFFF00;
    // While a placement runs (MergeActive) its objects, the selected ones,
    // are drawn shifted by this offset until they are placed.
    std::int32_t MergeOffsetX = 0, MergeOffsetY = 0;
    // While a placement runs: the vector history's position below the first
    // step recorded since it began to float (its own creation, or a change
    // made to its objects). Giving the placement up takes back every step above.
    std::optional<std::int32_t> FloatingStepsBase;
    bool TextToolState;
    bool PenEditState;
    std::int32_t DownX = 0, DownY = 0;
    TVecRect MergeRect;
    // The box last shown for objects that follow the mouse: the next
    // repaint of the view covers it as well as the new one.
    TVecRect MoveFeedbackRect;
    // [0]: a shape of a size typed into the tool window follows the pointer.
    bool MoveFlags[3];
    TVecRect MoveRect, LastRect;

    // The mode fields back to their start values; the lists and the points
    // and rectangles the tools set keep what they hold.
    void Init();

private:
    TVecLayerHost* host_;
};
