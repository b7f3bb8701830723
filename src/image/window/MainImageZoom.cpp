// The design window's unit and zoom, the zoom keys, fitting and the wheel,
// the periodic ticks of the active window, and the floating image that
// follows the mouse.
#include "image/window/MainImageForm.h"
#include "foundation/core/ToolNumbers.h"

#include "controls/FullViewForm.h"
#include "controls/SvRuler2D.h"
#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/FeedbackBands.h"
#include "shell/core/PenServices.h"
#include "vector/VectorServices.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {
// ZoomByKey compares its key with these two and ignores all others.
constexpr int ZoomKeyIn = 0x41;
constexpr int ZoomKeyOut = 0x53;
} // namespace

void TMainImageForm::SetUnit(int unit) {
    if (unit < 0 || unit > 2) return;  // an unknown unit changes nothing
    // Stored before anything is refreshed, since the ruler and the button text below read Unit.
    Unit = std::uint8_t(unit);
    if (Ruler) Ruler->SetUnit(TUnit(Unit));
    if (sbUnit) sbUnit->setText(FormText(StringTable, 5, QStringLiteral("Unit")) + UnitButtonSuffix(Unit));
    // The navigator is shared, so a unit change in a window that is not active leaves it alone.
    if (FullViewForm && MainImageForm == this) FullViewForm->RefreshGrid();
    ShowCanvasInfo();
    // The current tool and the library windows show sizes in the unit.
    if (TToolPaletteHooks* tools = ToolPalette(); tools && MainImageForm == this) tools->UnitChange();
}

// The zoom is the ratio zoomIn to zoomOut, and both must be above 0. screenPoint, if given, is the
// global position to zoom about. The control takes the new zoom first, because the scroll ranges,
// the position update and the navigator that follow work from the control's state.
void TMainImageForm::SetZoom(int zoomIn, int zoomOut, const QPoint* screenPoint) {
    if (!iMainImage || zoomIn <= 0 || zoomOut <= 0) return;
    // The two numbers are compared, not their ratio, so 2:2 after 1:1 counts as a change. With an
    // unchanged zoom only the status text is written again.
    if (iMainImage->GetZoomIn() == zoomIn && iMainImage->GetZoomOut() == zoomOut) {
        ShowZoomStatus();
        return;
    }
    iMainImage->Invalidate();
    NotifyImageChanged();
    if (screenPoint) {
        const QPoint local = iMainImage->mapFromGlobal(*screenPoint);
        iMainImage->SetZoom(zoomIn, zoomOut, &local);
    } else {
        iMainImage->SetZoom(zoomIn, zoomOut, nullptr);
    }
    // Divided as doubles: 1:2 gives 0.5, where integer division would give 0.
    if (Ruler) Ruler->SetZoom(double(zoomIn) / double(zoomOut));
    UpdateScrollRange();
    iMainImagePositionChange(iMainImage);
    if (FullViewForm && MainImageForm == this) FullViewForm->SyncZoom();
    ShowZoomStatus();
}

void TMainImageForm::ShowZoomStatus() {
    if (!iMainImage) return;
    if (TImageWindowHost* host = ImageWindowHost())
        host->SetStatusText(2, ZoomStatusText(iMainImage->GetZoomIn(), iMainImage->GetZoomOut()));
}

// Shows the cursor position last stored in CursorImageX and CursorImageY; the mouse itself is not
// read here. The ruler's bar moves only while the ruler is switched on and visible.
void TMainImageForm::Timer200ms() {
    if (TImageWindowHost* host = ImageWindowHost())
        host->SetStatusText(3, PositionText(Unit, CanvasInfor.DPI, CursorImageX, CursorImageY));
    if (Ruler && sbRuler && sbRuler->isChecked() && Ruler->isVisible())
        Ruler->PositionBar(QPoint(CursorImageX, CursorImageY));
}

void TMainImageForm::Timer1000ms() {
    if (iMainImage && WorkArea && WorkArea->HasSelection()) iMainImage->OutlineBitmapRgn(false);
}

void TMainImageForm::ZoomByKey(int key) {
    LOG_SCOPE("");
    if (!iMainImage) return;
    TToolPaletteHooks* tools = ToolPalette();
    // No zoom while the free transform's frame is being dragged.
    if (tools && tools->CurrentTool() == toolFreeTransform && tools->CtrlTMouseState()) return;
    if (key != ZoomKeyIn && key != ZoomKeyOut) return;
    TZoomPair next;
    // False means there is no further step in that direction; the zoom and the drawing mode then
    // stay as they are.
    if (!NextZoomStep({iMainImage->GetZoomIn(), iMainImage->GetZoomOut()}, key == ZoomKeyIn, next)) return;
    // Set before the zoom, so that whatever is drawn during it already sees the moving mode.
    if (NVector) NVector->MoveMode2 = true;
    SetZoomCode(ZoomCodeOf(next));
    // Starting a running QTimer starts its interval over, so while keys keep coming the final
    // repaint in tmVectorMoveDrawTimer is put off until they pause.
    tmVectorMoveDraw->start();
}

// Zooms about the mouse when it is over the image. The keys and FullFittingImage both come through
// here, so a fit is anchored in the same way.
void TMainImageForm::SetZoomCode(int code) {
    const TZoomPair step = ZoomStepOfCode(code);
    const QPoint anchor = QCursor::pos();
    // The anchor is only meaningful over the image; elsewhere zoom about the centre.
    const bool over = iMainImage && iMainImage->rect().contains(iMainImage->mapFromGlobal(anchor));
    SetZoom(step.In, step.Out, over ? &anchor : nullptr);
}

void TMainImageForm::FullFittingImage() {
    if (!iMainImage || !Bitmap()) return;
    // Measured against the bitmap, not the control's canvas. The result is an index into
    // ZoomLadder, whose pair is turned into a code for SetZoomCode.
    const int step = FitZoomStepFor(iMainImage->width(), iMainImage->height(), Bitmap()->Width, Bitmap()->Height);
    SetZoomCode(ZoomCodeOf(ZoomLadder[std::size_t(step)]));
}

void TMainImageForm::FormMouseWheel(int wheelDelta) {
    if (!iMainImage || MainImageForm != this) return;
    // A positive delta, the wheel turned away from the user, moves towards the top: from position
    // 300, a delta of 120 asks for 180. The position handler is then called by hand, as in
    // SetZoom.
    iMainImage->SetPosition(iMainImage->PositionX, iMainImage->PositionY - wheelDelta);
    iMainImagePositionChange(iMainImage);
}

bool TMainImageForm::IsVectorTextEditing() const {
    // The engine's editing flag alone is not enough, since the engine serves all windows: its
    // current drawing must be this window's. Testing NVector first keeps two null pointers from
    // counting as a match. A text box still pending counts as editing too.
    const TVecDraw* engine = VecDrawEngine();
    // A text whose object went (rasterised, deleted) is edited no more.
    return engine && engine->TextEditor.TextEditing && NVector && engine->CurrentNVector() == NVector.get() &&
           (engine->TextEditor.EditedText() || engine->TextEditor.PendingTextBox);
}

// Ends the moving mode that ZoomByKey or SetVectorViewMoving raised, with one repaint in the
// normal mode. The timer is stopped each time, so it fires once per start.
void TMainImageForm::tmVectorMoveDrawTimer() {
    if (NVector && NVector->MoveMode2) {
        NVector->MoveMode2 = false;
        if (iMainImage) iMainImage->Repaint();
    }
    tmVectorMoveDraw->stop();
}

void TMainImageForm::DrawCrossLine(HDC dc, int x, int y) {
    if (dc && iMainImage) PaintInvertedCross(*dc, QPoint(x, y), iMainImage->width(), iMainImage->height());
}

void TMainImageForm::DrawPenCursor(HDC dc, int x, int y) {
    if (!dc || !iMainImage) return;
    TPenCursorMemory& memory = PenCursorMemory();
    int width = memory.Width, shape = memory.Shape;
    // At the same point as last time, the remembered width and shape are used again, even if the
    // pen has changed since. A cursor drawn at (10, 10) with width 3 is drawn there again with 3
    // after the pen goes to 5; at (11, 10) it takes 5. Without a pen manager, width 1 and shape 0
    // stand in.
    if (QPoint(x, y) != memory.Point) {
        const TPenManagerServices* pens = PenManager();
        width = pens ? pens->PenWidth() : 1;
        shape = pens ? pens->PenShape() : 0;
    }
    ::PaintPenCursor(*dc, QPoint(x, y), width, shape, iMainImage->GetZoomIn(), iMainImage->GetZoomOut());
    memory = {QPoint(x, y), width, shape};
}

// RepeatTile is in bitmap coordinates. Its edges are taken to the canvas, and dx and dy then shift
// them to the origin of dc.
void TMainImageForm::DrawRepeatFrame(TSvLayerImage* image, HDC dc, int dx, int dy) {
    if (!image || !dc) return;
    PaintRepeatFrame(*dc, {image->BitmapToCanvasX(RepeatTile.left) - dx, image->BitmapToCanvasY(RepeatTile.top) - dy,
                           image->BitmapToCanvasX(RepeatTile.right) - dx,
                           image->BitmapToCanvasY(RepeatTile.bottom) - dy});
}

void TMainImageForm::MoveSubImageTo(int x, int y) {
    if (!iMainImage || !iMainImage->SubBitmap || !Bitmap()) return;
    iMainImage->setCursor(Qt::PointingHandCursor);
    const int w = iMainImage->SubBitmap->Width, h = iMainImage->SubBitmap->Height;
    const int W = Bitmap()->Width, H = Bitmap()->Height;
    // Centres the image on the given point, then lets KeepOnCanvas adjust it. The cast drops the
    // fraction: x 100 with a width of 25 gives 87.5, so 87 is passed on.
    const int left = KeepOnCanvas(int(x - w * 0.5), w, W), top = KeepOnCanvas(int(y - h * 0.5), h, H);
    iMainImage->SubRect = TRect{left, top, left + w, top + h};
    // The size is read from the old MergeRect before the assignment, so the rectangle moves
    // without changing size.
    MergeRect = {left, top, left + MergeRect.Width(), top + MergeRect.Height()};
    iMainImage->SetSubVisible(true);
    iMainImage->SetCrossPos(QPoint(left, top));
    // Unlike SubRect, this one is cut at the bitmap's right and bottom edges, so it covers only
    // pixels the design has.
    SubChangedRect = {left, top, std::min(left + w, W), std::min(top + h, H)};
    iMainImage->Repaint();
}

// x and y are the mouse position; SubGrab is the offset within the image at which it is held, so
// the image does not jump under the mouse. With redraw false, the rectangles are updated and the
// image is made visible, but nothing is painted from here.
void TMainImageForm::SubBitmapPosition(int x, int y, bool redraw) {
    if (!iMainImage || !Bitmap() || !iMainImage->SubBitmap) return;
    const TRect old = iMainImage->SubRect;
    PrevSubRect = {old.left, old.top, old.right, old.bottom};
    const int w = iMainImage->SubBitmap->Width, h = iMainImage->SubBitmap->Height;
    // The canvas is the reflection canvas while the reflection is shown.
    const int left = KeepOnCanvas(x - SubGrab.x(), w, iMainImage->GetCanvasWidth());
    const int top = KeepOnCanvas(y - SubGrab.y(), h, iMainImage->GetCanvasHeight());
    iMainImage->SubRect = TRect{left, top, left + w, top + h};
    iMainImage->SetSubVisible(true);
    if (!redraw) return;
    // The old and the new place together.
    const TRect both{std::min(old.left, left), std::min(old.top, top), std::max(old.right, left + w),
                     std::max(old.bottom, top + h)};
    if (iMainImage->Reflection && Reflection) {
        // Only the working side is drawn into; wholly across the axis it is hidden until moved back.
        TRect part;
        // ClipToWorkingSide fills part and returns false when nothing of it is left. The image is
        // then parked at negative coordinates, and the next call takes that parked rectangle as
        // the old place.
        if (Reflection->ClipToWorkingSide(part, both)) iMainImage->RectPaint(part, false);
        else iMainImage->SubRect = TRect{-w, -h, -1, -1};
        return;
    }
    iMainImage->RectPaint(both, false);
}
