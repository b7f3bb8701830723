// The pending proportion or rotation shown while its drag runs: outlines of
// the selected objects as the change would leave them, drawn over the layer
// in the same paint, 2 pixels wide in the frame colour, nothing filled. The
// objects themselves stay as they are until the click applies the change.
// The proportion drag sets the scale the mouse asks for.
#include "vector/core/edit/VecTransform.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/render/VecRender.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <numbers>

using namespace vecedit;

namespace {

// The outline of a path or the five frame points of a text box, in image pixels.
QPainterPath PreviewOutline(const TVecData& o, const std::vector<tagDPOINT>& frame) {
    if (IsPath(o)) return TVecRenderer::ObjectPath(o);
    QPainterPath box;
    if (frame.empty()) return box;
    box.moveTo(frame[0].ToPointF());
    for (std::size_t i = 1; i < frame.size(); ++i) box.lineTo(frame[i].ToPointF());
    return box;
}

std::vector<tagDPOINT> FramePoints(const TVecData& o) {
    return {o.Points.begin(), o.Points.begin() + std::ptrdiff_t(MovedPoints(o))};
}

class TOutlinePen {
public:
    TOutlinePen(QPainter& painter, platform::COLORREF colour) : p_(painter) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setPen(QPen(FromColorRef(colour), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p_.setBrush(Qt::NoBrush);
    }
    ~TOutlinePen() { p_.restore(); }
    TOutlinePen(const TOutlinePen&) = delete;
    TOutlinePen& operator=(const TOutlinePen&) = delete;
    // The outline mapped to the device first, so the pen keeps its 2 pixels at every zoom.
    void Draw(const QPainterPath& outline, const QTransform& toDevice) { p_.drawPath(toDevice.map(outline)); }

private:
    QPainter& p_;
};

// Single-line texts take no part in a proportion or rotation: they leave the selection.
bool LeavesSelection(TVecData& o) {
    if (o.Kind != 4) return false;
    o.Selected = false;
    return true;
}

} // namespace

void TVecTransform::DrawTransformFrame(QPainter& painter, const TVecView& view) {
    TNVector* const layer = engine_.CurrentNVector();
    const TVecSelection& box = engine_.Selection;
    if (!layer || !layer->ProportionMode) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    const QTransform toDevice = view.ImageToDevice();
    // The words of a text box scale uniformly about the selection's top left.
    const double s = std::min(std::abs(ScaleX), std::abs(ScaleY));
    std::vector<TVecData*> boxes;
    {
        TOutlinePen pen(painter, engine_.FrameColor);
        for (auto& item : layer->ObjectList) {
            if (!IsSelectedIn(item, window) || LeavesSelection(*item)) continue;
            TVecData& o = *item;
            ProportionTransform(o);
            const QPainterPath outline = PreviewOutline(o, o.Kind == 5 ? SavedPoints : FramePoints(o));
            ProportionInverseTransform(o);
            // A text along the path was laid on the previewed path: back onto the real one.
            if (o.TextLink) engine_.LayOutTextBox(*o.TextLink);
            pen.Draw(outline, toDevice);
            if (o.Kind == 5 && s > 0.0) boxes.push_back(&o);
        }
    }
    if (boxes.empty()) return;
    // device = (((p - L) s + L) - offset) * scale - origin, as one view.
    TVecView scaled = view;
    scaled.scale = view.scale * s;
    scaled.offsetX = box.SelLeft - (box.SelLeft - view.offsetX) / s;
    scaled.offsetY = box.SelTop - (box.SelTop - view.offsetY) / s;
    TVecRenderSwitches switches;
    switches.windowNumber = window;
    TVecRenderer words(painter, scaled, switches);
    for (TVecData* o : boxes) words.Draw(*o);
}

void TVecTransform::DrawRotationOutlines(QPainter& painter, const TVecView& view) {
    TNVector* const layer = engine_.CurrentNVector();
    const TVecSelection& box = engine_.Selection;
    if (!layer || !layer->RotationMode) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    // As the rotation turns: about the truncated centre of the selection,
    // counter-clockwise on the screen.
    const QPointF c(Trunc((box.SelLeft + box.SelRight) * 0.5), Trunc((box.SelTop + box.SelBottom) * 0.5));
    QTransform turn;
    turn.translate(c.x(), c.y());
    turn.rotateRadians(-RotationAngle);
    turn.translate(-c.x(), -c.y());
    const QTransform toDevice = turn * view.ImageToDevice();
    TOutlinePen pen(painter, engine_.FrameColor);
    for (auto& item : layer->ObjectList) {
        if (!IsSelectedIn(item, window) || LeavesSelection(*item)) continue;
        if (!IsPath(*item) && item->Kind != 5) continue;
        pen.Draw(PreviewOutline(*item, FramePoints(*item)), toDevice);
    }
}

void TVecTransform::TrackProportionDrag(double& x, double& y) {
    TNVector* const layer = engine_.CurrentNVector();
    const TVecSelection& box = engine_.Selection;
    const double width = box.SelRight - box.SelLeft, height = box.SelBottom - box.SelTop;
    ScaleX = (x - box.SelLeft) / (width == 0.0 ? 1.0 : width);
    ScaleY = (y - box.SelTop) / (height == 0.0 ? 1.0 : height);
    if (layer) layer->Dragged = false;
    if (engine_.EditHost) {
        const QSize image = engine_.EditHost->VecImageSize();
        engine_.EditHost->VecRepaint({0, 0, image.width(), image.height()});
    }
    if (RatioMode) {
        const double s = std::abs(ScaleX) < std::abs(ScaleY) ? std::abs(ScaleX) : std::abs(ScaleY);
        x = (ShiftDown ? s : ScaleX) * 100;
        y = (ShiftDown ? s : ScaleY) * 100;
        return;
    }
    double dx = x - box.SelLeft, dy = y - box.SelTop;
    if (ShiftDown) dx = dy = dx < dy ? dx : dy;
    const std::int32_t unit = engine_.EditHost ? engine_.EditHost->VecUnit() : 0;
    const double dpi = engine_.EditHost ? engine_.EditHost->VecResolution() : 1.0;
    const double per = unit == 1 ? 1.0 / dpi : unit == 2 ? 2.54 / dpi : 1.0;
    x = dx * per;
    y = dy * per;
}
