// Objects that float over the design until a click puts them down: the
// placement of a paste, a move, a copy or a merge (MergePosition) and the
// objects another window hands the engine to follow the mouse
// (MovingObjectPosition). Each step draws again only the part of the view
// that changed: the box last shown and the new one, with their lines and
// marks; a box larger than half the image redraws the whole view.
#include "tools/vector/VectorForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/core/VectorFeedbackBoxes.h"
#include "vector/VectorServices.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/objects/VecEditCommon.h"

#include <algorithm>

using namespace vecfeedback;

namespace {

TVecRect Shifted(const TVecRect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool IsBox(const TVecRect& r) { return r.left <= r.right && r.top <= r.bottom; }

// The size of the last selected object's drawn rectangle in list order (0
// by 0 without one): the repaint reaches that much further on each side.
QSize LastSelectedSize(const TNVector& layer, std::int32_t window) {
    QSize size(0, 0);
    for (const auto& o : layer.ObjectList)
        if (vecedit::IsSelectedIn(o, window)) {
            const TVecRect r = GetVecDataRect(*o);
            size = QSize(r.right - r.left, r.bottom - r.top);
        }
    return size;
}

} // namespace

void TVectorForm::RepaintImageRect(const TVecRect& r) {
    if (TMainImageForm* w = Window(); w && w->iMainImage)
        w->iMainImage->RectPaint(TRect{r.left, r.top, r.right, r.bottom}, false);
}

std::int32_t TVectorForm::ViewMarkReach() const {
    // Point marks reach 4 view pixels past their point; one more for the
    // smoothed edge of a line.
    constexpr std::int64_t kViewPixels = 5;
    const TMainImageForm* w = Window();
    if (!w || !w->iMainImage) return kViewPixels;
    const std::int64_t in = std::max(w->iMainImage->ZoomIn, 1), out = std::max(w->iMainImage->ZoomOut, 1);
    return std::int32_t((kViewPixels * out + in - 1) / in) + 1;
}

void TVectorForm::MergePosition(std::int32_t& x, std::int32_t& y, bool preview, bool free) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || !layer->MergeActive) return;
    const TVecRect box = engine->MovingRect;
    const std::int32_t w = box.right - box.left, h = box.bottom - box.top, m = engine->MovingMargin;
    // The engine's own repaint (the place a placement showed before its
    // first move) joins the box last shown.
    CollectedRepaint = layer->MoveFeedbackRect;
    engine->SetMergePosition(x, y, box, preview, free);
    const TVecRect collected = *CollectedRepaint;
    CollectedRepaint.reset();
    const QSize image = VecImageSize();
    TVecRect shown = BoxAbout(ClampedCentre(QPoint(x, y), w, h, image), w, h);
    // The objects as drawn, lines included (the box may be narrower than a text).
    if (const TVecRect selected = engine->Selection.GetSelectedObjectsRect(); IsBox(selected))
        shown = Covering(shown, Shifted(selected, layer->MergeOffsetX, layer->MergeOffsetY), 0, 0);
    if (FillsHalfTheImage(w, h, image)) {
        RepaintDesign();
        return;
    }
    const QSize last = LastSelectedSize(*layer, engine->ActiveWindowNumber());
    const std::int32_t reach = 2 * m + ViewMarkReach();
    TVecRect r = Covering(shown, collected, reach + last.width(), reach + last.height());
    if (layer->LayerShown) engine->ExtendRectForMirror(r);
    RepaintImageRect(NotBeforeOrigin(r));
    layer->MoveFeedbackRect = shown;
}

void TVectorForm::MovingObjectPosition(std::int32_t x, std::int32_t y, bool preview) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || !engine->MovingObjects || engine->MovingState == 0) return;
    const QSize size = engine->MovingObjects->BoxSize();
    const std::int32_t w = size.width(), h = size.height(), m = engine->MovingObjects->Thickness();
    const QPoint centre = ClampedCentre(QPoint(x, y), w, h, VecImageSize());
    if (!preview && engine->MovingState == 2) {
        // The second click: the objects go down and the state ends.
        TMovingObjects* objects = engine->MovingObjects;
        const QPoint start = engine->MovingStart;
        engine->EndMovingObjects(*objects);
        objects->Put(start, centre);
        RepaintDesign();
        return;
    }
    if (!preview) engine->MovingState = 2, engine->MovingStart = centre;
    engine->MovingPointer = centre;
    const TVecRect shown = BoxAbout(centre, w, h);
    TVecRect previous = layer->MoveFeedbackRect;
    std::int32_t margin = 2 * m;
    if (engine->MovingState == 2) {
        // The start's box and the line to the pointer show as well.
        previous = Covering(previous, BoxAbout(engine->MovingStart, w, h), 0, 0);
        margin = 5 * m;
    }
    const std::int32_t reach = margin + ViewMarkReach();
    RepaintImageRect(Covering(shown, previous, reach, reach));
    layer->MoveFeedbackRect = shown;
}

bool TVectorForm::MovingObjectsTake(bool press, int x, int y) {
    TVecDraw* engine = Engine();
    if (!engine || !engine->MovingObjects || engine->MovingState == 0) return false;
    MovingObjectPosition(x, y, !press);
    if (press) PressMovedObjects = true;
    return true;
}
