// The preview: the stitch lines drawn over the image view with a plain pen of
// the pen's width in the foreground colour, never into the design. Each
// preview repaints its area and the earlier previews' from the unchanged
// design, so the old lines go and the new ones show in one step.
#include "tools/stitch/StitchForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "platform/DeviceContext.h"
#include "tools/stitch/core/StitchCurve.h"

#include <algorithm>

namespace {


// The box of a piece, grown by one pixel, and by the pen's halves.
QRect PieceBox(const TDash& d, int w) {
    const int hw = w >> 1, hw2 = w - hw;
    return QRect(QPoint(std::min(d.a.x, d.b.x) - 1 - hw, std::min(d.a.y, d.b.y) - 1 - hw),
                 QPoint(std::max(d.a.x, d.b.x) + 1 + hw2, std::max(d.a.y, d.b.y) + 1 + hw2));
}

QRect Joined(const QRect& a, const QRect& b) { return a.isNull() ? b : b.isNull() ? a : a.united(b); }

} // namespace

void TStitchForm::PaintPreviewPieces(platform::TDeviceContext* dc, int ox, int oy,
                                     const std::vector<TStitchPiece>& pieces) {
    TMainImageForm* w = Window();
    if (!w || !w->iMainImage)
        return;
    TSvLayerImage* image = w->iMainImage;
    const int zin = std::max(image->GetZoomIn(), 1), zout = std::max(image->GetZoomOut(), 1);
    const bool enlarged = zin > zout;
    // Zoomed in, the copy is at image resolution and is enlarged on its way to the screen.
    const int width = std::max(enlarged ? PreviewWidth : zin * PreviewWidth / zout, 1);
    const auto map = [&](TDrawPoint p) {
        if (enlarged)
            return QPoint(p.x - ox, p.y - oy);
        return QPoint(image->BitmapToCanvasX(p.x) - image->BitmapToCanvasX(ox),
                      image->BitmapToCanvasY(p.y) - image->BitmapToCanvasY(oy));
    };
    const platform::TPen previous = dc->SelectPen({platform::PS_SOLID, width, PreviewColour});
    for (const TStitchPiece& piece : pieces) {
        const QPoint a = map(piece.dash.a), b = map(piece.dash.b);
        dc->MoveTo(a.x(), a.y());
        dc->LineTo(b.x(), b.y());
        NewRect = Joined(NewRect, PieceBox(piece.dash, PreviewWidth));
    }
    dc->SelectPen(previous);
}

void TStitchForm::ShowPreview(const std::function<std::vector<TStitchPiece>()>& pieces) {
    TMainImageForm* w = Window();
    if (!w || !w->iMainImage)
        return;
    PaintRect = Joined(NewRect, OldRect);
    PreviewWidth = PenWidth();
    PreviewColour = ForegroundRgb();
    const QRect r = PaintRect;
    w->iMainImage->RectEditPaint(
        TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
        [this, &pieces](HDC dc, int ox, int oy, void*) { PaintPreviewPieces(dc, ox, oy, pieces()); }, nullptr);
}

void TStitchForm::DrawTstLineLocate(QPoint start, QPoint end) {
    LOG_SCOPE("");
    const int w = PenWidth();
    NewRect = PieceBox({ToDrawPoint(start), ToDrawPoint(end)}, w);
    ShowPreview([this, w] {
        std::vector<TStitchPiece> pieces;
        AppendStraightStitch(State, w, true, pieces);
        return pieces;
    });
    // Every straight preview's area stays in the next one's repaint.
    OldRect = Joined(NewRect, OldRect);
}

void TStitchForm::DrawTstCurveLocate(QPoint start, QPoint end, QPoint bend) {
    LOG_SCOPE("");
    const int w = PenWidth(), h = w >> 1, h2 = w - h;
    int l = std::min(start.x(), end.x()) - 1, t = std::min(start.y(), end.y()) - 1;
    int r = std::max(start.x(), end.x()) + 1, b = std::max(start.y(), end.y()) + 1;
    // The bend may lie far outside the ends' box: the curve reaches towards it.
    const int left = bend.x() < l ? l - bend.x() : h, right = bend.x() > r ? bend.x() - r : h2;
    const int top = bend.y() < t ? t - bend.y() : h, bottom = bend.y() > b ? bend.y() - b : h2;
    l = std::min(l, bend.x()) - 1, t = std::min(t, bend.y()) - 1;
    r = std::max(r, bend.x()) + 1, b = std::max(b, bend.y()) + 1;
    NewRect = QRect(QPoint(l - left, t - top), QPoint(r + right, b + bottom));
    ShowPreview([this, w] {
        std::vector<TStitchPiece> pieces;
        AppendStitchCurve(State, ToDrawPoint(CurveStart), ToDrawPoint(CurveEnd), ToDrawPoint(Bend), w, true, pieces);
        SegFrom = CurveStart, SegTo = CurveEnd;
        return pieces;
    });
    OldRect = NewRect;
}
