#pragma once
// Vector objects read from outside, drawn as the design's window draws them:
// the faults of far or broken objects show only when something is made from
// their sizes, so the vector targets draw what they read.
#include "vector/core/edit/VectorUndo.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/render/VecRender.h"

#include <QImage>
#include <QPainter>

namespace fuzzsupport {

// A design window of number `number` as the vector engine sees it.
class TFuzzLayerHost : public TVecLayerHost {
public:
    explicit TFuzzLayerHost(std::int32_t number) : number_(number) {}
    std::int32_t VecWindowNumber() const override { return number_; }
    TSvVectorUndo& VecUndoStore() override { return undo_; }
    void VecLayerModified() override {}
    void VecStepRecorded() override {}
    void VecUndoApplied() override {}
    TVecViewMapping VecView() const override { return {}; }

private:
    std::int32_t number_;
    TSvVectorUndo undo_;
};

inline void DrawVectorObjects(TVecDataList& objects) {
    QImage canvas(256, 256, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    TVecRenderSwitches switches;
    TVecRenderer(painter, {}, switches).DrawList(objects);
}

} // namespace fuzzsupport
