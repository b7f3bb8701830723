// The lasso of the point tools: a press on an empty spot starts an outline,
// the drag adds a point at every move and shows the outline, the release
// selects the objects with an anchor inside it (Shift adds, Alt takes away).
#include "tools/vector/VectorForm.h"

#include "image/window/MainImageForm.h"
#include "platform/Region.h"
#include "vector/VectorServices.h"

#include <QPolygonF>
#include <cmath>

void TVectorForm::RegionSelectMouseDown(QPoint at) {
    RegionPoints.clear();
    RegionPoints.push_back(at);
    RegionLastPoint = at;
    RegionSelecting = true;
}

void TVectorForm::RegionSelectMouseMove(QPoint at) {
    if (!RegionSelecting) return;
    RegionLastPoint = at;
    RegionPoints.push_back(at);
    DrawRegionLine();
}

// The outline so far, not closed while it grows.
void TVectorForm::DrawRegionLine() {
    TMainImageForm* w = Window();
    if (!w || !RegionSelecting || RegionPoints.size() < 2) return;
    const int count = int(RegionPoints.size()) - 1;
    for (int i = 0; i < count; ++i) w->SetFeedbackLines(RegionPoints[std::size_t(i)], RegionPoints[std::size_t(i) + 1], count);
}

void TVectorForm::RegionSelectMouseUp(Qt::KeyboardModifiers shift, bool points) {
    const int mode = shift & Qt::ShiftModifier ? 1 : shift & Qt::AltModifier ? 2 : 0;
    if (RegionSelecting && !RegionPoints.empty()) {
        QPolygonF outline;
        for (const QPoint& p : RegionPoints) outline << QPointF(p);
        // Image pixels: zoom and scrolling play no part in the region.
        const platform::TRegion region = platform::TRegion::FromPolygon(outline, platform::TFillRule::Alternate);
        if (TVecDraw* engine = Engine()) engine->Selection.RegionToObjectSelect(region, mode, points);
    }
    RegionPoints.clear();
    RegionSelecting = false;
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
    RepaintDesign();
}
