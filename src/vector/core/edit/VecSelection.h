#pragma once
// The objects and the selection of the object and point tools: which object
// a point hits (VecHitTest.cpp), the click, the hover and select-all of the
// selection and the properties it holds (VecSelect.cpp), the lasso
// (VecRegionSelect.cpp), the rubber band (VecBand.cpp), and moving the
// selection by keys, mouse and handles, or copying it in place
// (VecMoveCopy.cpp). The engine holds one (TVecDraw::Selection) and lends it
// its current layer, tool window, undo and repaints.
#include "vector/core/objects/VecData.h"

#include <cstdint>

class TNVector;
class TVecDraw;

class TVecSelection {
public:
    explicit TVecSelection(TVecDraw& engine) : engine_(engine) {}
    TVecSelection(const TVecSelection&) = delete;
    TVecSelection& operator=(const TVecSelection&) = delete;

    // What the last hit found: its kind and object, and the point of a path
    // that the point tools' hover found (-1 none).
    std::int32_t HitKind = 0, HitIndex = -1;
    std::int32_t HitPoint = -1;
    // The selection box of the proportion and rotation tools, the widest pen
    // (or a curve text's reach) around it and the reach of motif parts.
    double SelLeft = 0.0, SelTop = 0.0, SelRight = 0.0, SelBottom = 0.0;
    std::int32_t SelMargin = 0, SelRadius = 0;

    // ---- Hit testing (VecHitTest.cpp).
    // The distance of the point ((x + offsetX) / scale, (y + offsetY) / scale)
    // from the outline of a path, or -1 when it is not within reach.
    double HitTestObject(const TVecData& object, std::int32_t x, std::int32_t y, std::int32_t offsetX,
                         std::int32_t offsetY, std::int32_t extraTolerance, double scale) const;
    // Whether (x, y) lies on or inside the filled outline of a path.
    bool PtInVecData(const TVecData& object, std::int32_t x, std::int32_t y) const;
    // Whether (x, y) lies inside the filled outline of a path; with
    // `pixelCentres` each point is first truncated to its whole pixel.
    static bool AreaContains(const TVecData& object, std::int32_t x, std::int32_t y, bool pixelCentres);
    // The hit of the colour pick: 0 miss, 1 on a text or the outline of a
    // path, 2 inside a path (a filled one unless `inside`).
    std::int32_t HitInVecData(const TVecData& object, std::int32_t x, std::int32_t y, bool inside) const;

    // ---- Selection (VecSelect.cpp): a click with the object tools (`direct`
    // false) or the point tools; `shift` and `alt` add and remove.
    void ObjectSelect(bool shift, bool alt, std::int32_t x, std::int32_t y, bool direct);
    // The paths of a window's layer that the older container cannot hold
    // (more than 340 segments), counted and, with `select`, selected (see
    // SelectLongObjects for the window, the flags and the work area's
    // rectangle `workArea`, null without a selection).
    static std::int32_t SelectObjectsInImageRect(TNVector& layer, std::int32_t windowNumber, const TVecRect* workArea,
                                                 std::int32_t flags, bool select);
    void SetSelectCursor(std::int32_t x, std::int32_t y);
    std::int32_t GetSelectedCount();
    TVecRect GetSelectedObjectsRect() const;
    void SelectAllObjects();
    void DeselectAllObjects();
    // The properties present in `list` as numbers 1 to 250 (see VecSelect.cpp).
    TVecPropertyCodes GetVecDataTypeSet(const TVecDataList& list, bool selectedOnly) const;

    // The lasso (VecRegionSelect.cpp): the objects of the active window with
    // an anchor point in `region` are selected (mode 0 in place of the
    // selection, 1 added to it) or let go (2); with `points` their anchors
    // inside are marked (cleared in mode 2).
    void RegionToObjectSelect(const platform::TRegion& region, int mode, bool points);

    // The rubber band (VecBand.cpp): the objects, or in point mode the anchors,
    // inside `rect` (right and bottom outside) are selected; Shift adds, Alt
    // removes. False when nothing was hit.
    bool SelectObjectsInRubberBand(bool shift, bool alt, bool pointMode, const TVecRect& rect);

    // ---- Moving the selection (VecMoveCopy.cpp): by the arrow keys, by a
    // mouse drag, by the corner handle of the engine's DragMode.
    void MoveSelectedObjectsBy(std::int32_t dx, std::int32_t dy);
    void MoveSelectionByMouse(std::int32_t& dragX, std::int32_t& dragY, std::int32_t x, std::int32_t y);
    void ResizeSelectionByHandle(std::int32_t& dragX, std::int32_t& dragY, std::int32_t x, std::int32_t y);
    // Shift+Alt at mouse down: copies of the selection in place, selected.
    bool CopyVectorObjectFromHotKey();

private:
    TVecDraw& engine_;
};
