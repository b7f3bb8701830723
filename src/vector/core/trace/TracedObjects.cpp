/*
 * Builds a path object from fitted segments, and moves a batch of such objects into the current
 * layer while a single undo step stays open over the loop.
 */
#include "vector/core/trace/TracedObjects.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

std::unique_ptr<TVecData> MakeTracedPath(const std::vector<BezierCurvePoints>& segments, platform::COLORREF colour,
                                         std::int32_t windowNumber, bool filled, bool closed) {
    if (segments.empty()) return nullptr;
    auto object = std::make_unique<TVecData>(windowNumber);
    object->Kind = 1;
    object->DashStyle = 0;
    object->SetArrowType(0, 0);
    object->SetArrowType(1, 0);
    object->Round = true;
    object->PenWidth = filled ? 0.0 : 3.0;
    object->PenColor = object->FillColor = colour;
    object->Fill = filled;
    object->Closed = closed;
    object->Count = std::int32_t(segments.size());
    object->Points.reserve(std::size_t(TVecData::PathPointCount(object->Count)));
    // Only the first segment gives its P0; the others are taken to start at the P3 before them, so
    // 2 segments make 1 + 2 * 3 = 7 points.
    object->Points.push_back(segments.front().P0);
    for (const BezierCurvePoints& s : segments) {
        object->Points.push_back(s.P1);
        object->Points.push_back(s.P2);
        object->Points.push_back(s.P3);
    }
    // The flag size is taken from the number of points, so this has to follow the loop.
    object->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(object->Points.size()))), 0);
    object->CalcBoundRect();
    return object;
}

std::size_t AddTracedObjects(TVecDraw& engine, std::vector<std::unique_ptr<TVecData>>& objects) {
    TNVector* layer = engine.CurrentNVector();
    // Without a current layer the objects stay with the caller; otherwise the list is emptied at
    // the end.
    if (!layer) return 0;
    TVecDraw::TUndoStep step(engine);
    std::size_t added = 0;
    for (std::unique_ptr<TVecData>& object : objects) {
        if (!object) continue;
        layer->ObjectList.push_back(std::move(object));
        // The index saved is that of the object just appended, so the push comes first.
        step.Save(vuCreate, std::int32_t(layer->ObjectList.size() - 1));
        ++added;
    }
    objects.clear();
    return added;
}
