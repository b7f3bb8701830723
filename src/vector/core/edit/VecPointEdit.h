#pragma once
// The point-editing commands of the selected paths: the hover, press, drag
// and arrow keys of the point tools (VecPointEdit.cpp), the Convert tool
// (VecConvertTool.cpp), the add-point, delete-point and knife tools
// (VecPointTools.cpp), joining marked ends and averaging marked anchors
// (VecPointJoin.cpp), and the splits of one path they and the path geometry
// share (VecPathSplit.cpp). The engine holds one
// (TVecDraw::PointEdit) and lends it its current layer, selection, tool
// window, undo and repaints.
#include "vector/core/objects/VecData.h"

#include <QPoint>

#include <cstdint>
#include <memory>
#include <vector>

class TVecDraw;

class TVecPointEdit {
public:
    explicit TVecPointEdit(TVecDraw& engine) : engine_(engine) {}
    TVecPointEdit(const TVecPointEdit&) = delete;
    TVecPointEdit& operator=(const TVecPointEdit&) = delete;

    // Point editing of the selected paths (VecPointEdit.cpp): the hover test
    // (the engine's DragMode 10 over a point, 5 over an outline), the press
    // that selects points (Shift adds; Alt on an anchor opens a closed path
    // there), the drag of the selected points (a dragged handle makes its
    // node smooth; Alt over the other end closes an open path) and the arrow keys.
    bool AxisSnap = false;
    void SetPointCursor(std::int32_t x, std::int32_t y);
    void DirectSelectMouseDown(bool shift, bool alt, std::int32_t x, std::int32_t y);
    void DirectSelectMouseMove(std::int32_t& lastX, std::int32_t& lastY, std::int32_t x, std::int32_t y, bool alt);
    void MoveSelectedPointsBy(std::int32_t dx, std::int32_t dy, bool withNeighbours);
    // The Convert tool (VecConvertTool.cpp): the press over an anchor
    // (DragMode 10) makes it a corner, one undo step; each move of the drag
    // pulls mirrored handles from the chosen anchor (within 5 pixels of it:
    // a corner again) or moves the chosen handle alone to (x, y).
    void OnMouseConvertDown(std::int32_t& lastX, std::int32_t& lastY, std::int32_t x, std::int32_t y);
    void OnMouseConvert(std::int32_t& lastX, std::int32_t& lastY, std::int32_t x, std::int32_t y);

    // The add-point, delete-point and knife tools (VecPointTools.cpp), the
    // point in image pixels: AddPoint splits the first selected path's
    // segment under it; DeletePoint removes the anchor HitPoint (found by
    // the hover) of the nearest selected path of more than one segment.
    void AddPoint(std::int32_t x, std::int32_t y);
    void DeletePoint(std::int32_t x, std::int32_t y);
    // The knife on the hovered anchor HitPoint of the nearest selected path:
    // a closed path opens there, an open one is cut in two (the part after
    // the anchor right after it in the list), one undo step; an end anchor
    // of an open path is told and left.
    void Knife(std::int32_t x, std::int32_t y);
    // The knife dragged from `from` to `to`: every path of the window that
    // the line crosses (only the selected ones when it crosses any of them,
    // never a locked one or a curve text's path) is cut at the crossings; the
    // pieces of a closed path crossed twice or more are closed along the
    // line. One undo step; false when the line cuts nothing.
    bool KnifeLine(QPoint from, QPoint to);
    // The selected path of the window with at least `minSegments` segments
    // whose outline is nearest (x, y); -1 when none is within reach.
    std::int32_t NearestSelectedPath(std::int32_t x, std::int32_t y, std::int32_t minSegments) const;

    // The marked end points of the selection (VecPointJoin.cpp): both ends
    // of one open path close it, one end of each of two open paths joins
    // them into the second (a straight segment bridges ends apart); one undo
    // step, or a message and no change when the marks allow no join.
    void InitJoin();
    // The marked anchors of the selection onto their average: one horizontal
    // line (alignHorizontal), one vertical line (alignVertical), or both: one
    // point. Their handles move with them; one undo step; fewer than two
    // marked anchors are told.
    void InitAverage(bool alignHorizontal, bool alignVertical);

    // Splitting one path (VecPathSplit.cpp), also used by combining and the
    // repeat cut. Splits the segment under (x, y) there; the number of the
    // node at the point, or -1 when no segment lies under it.
    static std::int32_t AddPointInVecData(TVecData& object, double x, double y);
    // Cuts at point index k (a node): a closed path is opened there (null
    // result), an open one keeps the part up to k and the rest is returned.
    static std::unique_ptr<TVecData> KnifeInVecData(TVecData& object, std::int32_t k);
    // Splits the object at `index` at the segment numbers `cuts`, appends the
    // pieces whose middle lies inside the box of the object at
    // `referenceIndex` and frees the object, leaving its slot null.
    static void SegmentVecData(TVecDataList& list, std::int32_t index, std::int32_t referenceIndex,
                               std::vector<std::int32_t> cuts);

private:
    TVecDraw& engine_;
};
