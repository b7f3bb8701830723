#include "vector/core/render/VecStyleCanvas.h"

#include "vector/core/render/VecEditMarks.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

std::int32_t Clamped(std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// A motif's box grown on every side by the half diagonal of its children's
// joint bounds, since a copy may turn any way along the path.
TVecRect GrownByCopies(const TVecData& o, TVecRect box) {
    if (!o.Children || o.Children->empty()) return box;
    std::int64_t l = INT_MAX, t = INT_MAX, r = 0, b = 0;
    for (const auto& child : *o.Children) {
        if (!child) continue;
        l = std::min<std::int64_t>(l, child->Bounds.left);
        t = std::min<std::int64_t>(t, child->Bounds.top);
        r = std::max<std::int64_t>(r, child->Bounds.right);
        b = std::max<std::int64_t>(b, child->Bounds.bottom);
    }
    const double w = double((r - l) / 2), h = double((b - t) / 2);
    const std::int64_t by = std::int64_t(std::trunc(std::min(std::sqrt(w * w + h * h) + 0.5, 2e9)));
    return {Clamped(box.left - by), Clamped(box.top - by), Clamped(box.right + by), Clamped(box.bottom + by)};
}

// A drawn result's paths and text boxes take their bounds from their points
// again (and a linked text's), a motif's grown by its copies; a rectangle,
// an ellipse or a single-line text is drawn in the box it has.
void RecomputeDrawnBounds(TVecData& o) {
    if (o.Kind == 2 || o.Kind == 3 || o.Kind == 4) return;
    o.Bounds = GrownByCopies(o, o.BoundRect(false));
}

// What a result is fitted by: the box of what the object draws (a path by
// its curves, not its handles), a motif's grown by its copies.
TVecRect FittedBox(const TVecData& o) { return GrownByCopies(o, o.DrawnRect(false)); }

bool Chosen(const TVecData& o, std::int32_t windowNumber) { return windowNumber < 0 || o.BelongsTo(windowNumber); }

} // namespace

void DrawStyleDataCanvas(QPainter& painter, TVecDataList& objects, double originX, double originY, double scale,
                         platform::COLORREF markColour) {
    TVecView view;
    view.scale = scale;
    view.originX = originX;
    view.originY = originY;
    TVecRenderSwitches switches;
    switches.smoothAll = true;
    switches.patternsAsOutline = true;
    switches.textAtStoredSize = true;
    TVecRenderer(painter, view, switches).DrawList(objects);
    PaintStyleDataMarks(painter, objects, view, markColour);
}

TVecView TResultCanvasFit::View(double width, double height) const {
    TVecView view;
    view.scale = scale;
    view.offsetX = centreX;
    view.offsetY = centreY;
    // The centre lands half a pixel past the canvas's centre: whole pixels round.
    view.originX = -(width * 0.5 + 0.5);
    view.originY = -(height * 0.5 + 0.5);
    return view;
}

TResultCanvasFit FitResultCanvas(TVecDataList& objects, double width, double height, std::int32_t windowNumber,
                                 double scale) {
    std::int64_t left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
    for (auto& o : objects) {
        if (!o || !Chosen(*o, windowNumber)) continue;
        RecomputeDrawnBounds(*o);
        const TVecRect box = FittedBox(*o);
        left = std::min<std::int64_t>(left, box.left);
        top = std::min<std::int64_t>(top, box.top);
        right = std::max<std::int64_t>(right, box.right);
        bottom = std::max<std::int64_t>(bottom, box.bottom);
    }
    TResultCanvasFit fit;
    fit.centreX = std::int32_t((left + right) / 2);
    fit.centreY = std::int32_t((top + bottom) / 2);
    if (scale != 0.0) {
        fit.scale = scale;
        return fit;
    }
    // Without objects the joint bounds stay turned inside out and the
    // negative ratio gives the smallest scale.
    const double w = double(right - left), h = double(bottom - top);
    // Bounds without width or height leave the other side to decide.
    const double sx = w != 0 ? width / w : HUGE_VAL, sy = h != 0 ? height / h : HUGE_VAL;
    fit.scale = std::clamp(std::min(sx, sy) * 0.95, 0.5, 1.0);
    return fit;
}

void DrawResultCanvas(QPainter& painter, TVecDataList& objects, double width, double height,
                      std::int32_t windowNumber, double scale) {
    const TResultCanvasFit fit = FitResultCanvas(objects, width, height, windowNumber, scale);
    TVecRenderSwitches switches;
    switches.windowNumber = std::max(windowNumber, 0);
    switches.smoothAll = true;
    switches.startArrowOnly = true;
    switches.patternBrush = true;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    TVecRenderer(painter, fit.View(width, height), switches).DrawList(objects);
    painter.restore();
}
