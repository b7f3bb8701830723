#pragma once
// Vector objects read from outside, drawn as the design's window draws them:
// the faults of far or broken objects show only when something is made from
// their sizes, so the vector targets draw what they read.
#include "vector/core/render/VecRender.h"

#include <QImage>
#include <QPainter>

namespace fuzzsupport {

inline void DrawVectorObjects(TVecDataList& objects) {
    QImage canvas(256, 256, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    TVecRenderSwitches switches;
    TVecRenderer(painter, {}, switches).DrawList(objects);
}

} // namespace fuzzsupport
