#pragma once
// The move-copy tool's placement (VecMoveCopyPlace.cpp): the selection
// prepared at the image's top-left to float as a placement, the prepared
// copies stamped at a click or as a series along a drag, and their preview.
// The engine holds one (TVecDraw::MoveCopyPlace) and lends it its current
// layer, moving list and box, group counter, undo and repaints; the merge
// placement reads what the last move or copy left.
#include <QPoint>

#include <cstdint>

class QPainter;
class TVecDraw;
struct TVecView;

class TVecMoveCopyPlace {
public:
    explicit TVecMoveCopyPlace(TVecDraw& engine) : engine_(engine) {}
    TVecMoveCopyPlace(const TVecMoveCopyPlace&) = delete;
    TVecMoveCopyPlace& operator=(const TVecMoveCopyPlace&) = delete;

    // The selection floats as a placement at the image's top-left: the
    // objects themselves (`take`, recorded as changes) or copies (one
    // creation step, the copies also kept in the engine's MovingList),
    // mirrored by `mirror` (1 left-right, 2 top-bottom, 3 both) about their
    // box's centre. LastMoveCopy: 1 after a move, 2 after a copy, 0 once the
    // placement ends.
    void MoveCopyVectorObject(bool take, std::int32_t mirror);
    std::int32_t LastMoveCopy = 0;
    bool MoveRecorded = false;  // the move took records that can put the objects back
    // The copies of MovingList stamped centred on PlaceStart and every
    // PlaceSpacing pixels toward PlaceMouse, one new group and one undo
    // step; a click (start and end equal) keeps MovingList, a drag empties it.
    void PutMovingObjects();
    // Their preview while PlacePhase is 1 (one set at PlaceMouse) or 2 (the
    // series from PlaceStart to PlaceMouse, at most 100 sets).
    void DrawMovingObjects(QPainter& painter, const TVecView& view) const;
    std::int32_t PlacePhase = 0;
    QPoint PlaceStart, PlaceMouse;
    std::int32_t PlaceSpacing = 40;

private:
    TVecDraw& engine_;
};
