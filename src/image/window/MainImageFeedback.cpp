// Rubber bands of the tools and the overlay painters of the design window.
// Tools hand image pixels; the bands are drawn inverted, so the mouse
// handlers draw them once to remove them and once to show the new state.
#include "image/window/MainImageForm.h"
#include "image/UnionBitmap.h"

#include "image/window/ImageWindowHost.h"
#include "platform/ContextPainter.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/render/VecLayerPaint.h"

#include <QWidget>

TViewMapping TMainImageForm::ViewMapping() const {
    if (!iMainImage) return {};
    return {iMainImage->PositionX, iMainImage->PositionY, std::max(iMainImage->ZoomIn, 1),
            std::max(iMainImage->ZoomOut, 1)};
}

void TMainImageForm::InvalidateBand(const std::optional<TLTRB>& area) {
    if (!area || !iMainImage) return;
    // The next paint shows the design without the band, whose painter is gone.
    iMainImage->Invalidate();
    iMainImage->update(QRect(QPoint(area->left, area->top), QPoint(area->right, area->bottom)));
}

namespace {
// The band painter of the layer image control draws the window's bands.
void SetBandPainter(TMainImageForm& w, bool on) {
    if (!on) {
        w.iMainImage->OnPaintLocate = nullptr;
        return;
    }
    w.iMainImage->OnPaintLocate = [&w](QObject*, HDC dc) {
        if (dc) PaintBandShapes(*dc, w.FeedbackBands().Shapes(w.ViewMapping()));
    };
}
} // namespace

void TMainImageForm::SetFeedbackLines(QPoint p1, QPoint p2, int count) {
    InvalidateBand(Bands.SetLines(p1, p2, count, ViewMapping()));
    SetBandPainter(*this, Bands.Painter() != TBandPainter::None);
}

void TMainImageForm::SetFeedbackCurve(QPoint pt, int mode) {
    InvalidateBand(Bands.SetCurve(pt, mode, ViewMapping()));
    SetBandPainter(*this, Bands.Painter() != TBandPainter::None);
}

void TMainImageForm::SetFeedbackRect(int x1, int y1, int x2, int y2, int show) {
    InvalidateBand(Bands.SetRect(x1, y1, x2, y2, show != 0, ViewMapping()));
    SetBandPainter(*this, show != 0);
}

void TMainImageForm::SetFeedbackEllipse(int x1, int y1, int x2, int y2, int show) {
    InvalidateBand(Bands.SetEllipse(x1, y1, x2, y2, show != 0, ViewMapping()));
    SetBandPainter(*this, show != 0);
}

void TMainImageForm::SetFeedbackArc(QPoint centre, double radius, double width, double startAngle, double endAngle,
                                    bool concentric, bool closed, int show) {
    InvalidateBand(
        Bands.SetArc(centre, radius, width, startAngle, endAngle, concentric, closed, show != 0, ViewMapping()));
    SetBandPainter(*this, show != 0);
}

void TMainImageForm::ClearFeedback(bool repaint) {
    SetBandPainter(*this, false);
    Bands.Clear();
    if (repaint && iMainImage) iMainImage->Repaint();
}

void TMainImageForm::iMainImagePaintDirectly(HDC dcMemV, int, int, int, int) {
    if (InputBusy || !dcMemV || !iMainImage) return;
    // The repeat unit's outline over its copies.
    if (RepeatShown()) DrawRepeatFrame(iMainImage, dcMemV, 0, 0);
    // A selection that stands is drawn with every picture of the view, not
    // first at the outline's next step: a tool that leaves one and repaints
    // would otherwise show none until then.
    if (WorkArea && WorkArea->HasSelection()) iMainImage->PaintSelectionOutline(dcMemV);
    if (!MouseOutside) {
        if (iMainImage->OnPaintCursor) iMainImage->OnPaintCursor(iMainImage, dcMemV, CursorX, CursorY);
        if (iMainImage->OnPaintCrossLine) iMainImage->OnPaintCrossLine(iMainImage, dcMemV);
    }
    for (const TPaintDCEvent* event : {&iMainImage->OnPaintIndexPoint, &iMainImage->OnPaintZoom,
                                       &iMainImage->OnPaintLocate, &iMainImage->OnPaintVectorReflectIndexPoint})
        if (*event) (*event)(iMainImage, dcMemV);
}

void TMainImageForm::PaintMoveOverlays(HDC dc) {
    if (InputBusy || !dc || !iMainImage) return;
    if (!MouseOutside) {
        if (iMainImage->OnPaintCursor) iMainImage->OnPaintCursor(iMainImage, dc, CursorX, CursorY);
        if (iMainImage->OnPaintCrossLine) iMainImage->OnPaintCrossLine(iMainImage, dc);
    }
    for (const TPaintDCEvent* event : {&iMainImage->OnPaintIndexPoint, &iMainImage->OnPaintZoom,
                                       &iMainImage->OnPaintLocate})
        if (*event) (*event)(iMainImage, dc);
    // The vector mirror guide is drawn by the vector tool once it exists.
}

void TMainImageForm::PaintCrossLine(QObject*, HDC dc) {
    if (dc) PaintInvertedCross(*dc, iMainImage->GetCrossPos(), iMainImage->width(), iMainImage->height());
}

void TMainImageForm::PaintPenCursor(QObject*, HDC dc, int x, int y) { DrawPenCursor(dc, x, y); }

// The view's vector layer over the composed picture, in the same paint. The
// context shows the view from control point (px, py) on; negative values
// come from the reduced picture of the whole design (the navigator's), which
// shows the objects at its own scale, without edit marks.
void TMainImageForm::iMainImagePaintVector(HDC dc, int px, int py, int, int) {
    if (!MainImageForm || !dc || !NVector) return;
    const bool reduced = px < 0 || py < 0;
    TVecDraw* engine = VecDrawEngine();
    // The engine's previews and pending changes show on its own window only,
    // a shape's preview or objects that follow the mouse before the layer holds any object.
    TVecDraw* marking = !reduced && engine && engine->CurrentNVector() == NVector.get() ? engine : nullptr;
    if (NVector->ObjectList.empty() && !(marking && (marking->ShapePreview || marking->MovingObjects))) return;
    const TUnionBitmap* bitmap = Bitmap();
    if (reduced && (!bitmap || bitmap->Width <= 0)) return;
    TVecView view;
    view.scale = double(std::max(iMainImage->ZoomIn, 1)) / std::max(iMainImage->ZoomOut, 1);
    view.offsetX = iMainImage->PositionX;
    view.offsetY = iMainImage->PositionY;
    view.originX = px;
    view.originY = py;
    // While the tool window is closed the active window shows the engine's
    // raster copy of its objects instead of drawing them one by one.
    if (marking && !marking->EditHost) {
        const TVecCopyRequest request{view, QRect(-px, -py, iMainImage->width(), iMainImage->height()),
                                      QSize(iMainImage->GetCanvasWidth(), iMainImage->GetCanvasHeight())};
        if (marking->Rendering.BlitRasterizedLayer(*dc, request)) return;
    }
    const TVecData* edited = !reduced && IsVectorTextEditing() ? engine->TextEditor.EditedText() : nullptr;
    platform::PaintOnContext(*dc, [&](QPainter& painter) {
        if (reduced) {
            // The whole design fitted to the reduced picture.
            view = TVecView{};
            view.scale = double(painter.device()->width()) / bitmap->Width;
        }
        PaintVectorLayer(painter, *NVector, view, WindowNumber, edited, !reduced);
        if (marking) {
            marking->DrawEditMarks(painter, view);
            // A pattern being placed, at the pointer.
            marking->PatternFill.DrawLayerBitmap(painter, view);
        }
    });
}

