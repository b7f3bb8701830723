// Mouse input on the design: the window's own view modes first (canvas
// enlargement, panning, colour picking), then the current tool, then the
// palette window and the free pen. The overlays are drawn once before the
// work (which removes them, as they are inverted) and once after it.
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"
#include "foundation/core/ToolNumbers.h"

#include "colour/PaletteForm.h"
#include "controls/FullViewForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/ImageWindowHost.h"
#include "shell/core/PenServices.h"
#include "vector/VectorServices.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

bool ColourPick(TMouseButton button, TShiftState shift, int tool) {
    return button == mbMiddle || (button == mbLeft && (shift & ssShift) && tool != toolVector);
}
} // namespace

void TMainImageForm::BindImageEvents() {
    iMainImage->OnPaintDirectly = [this](HDC dc, int px, int py, int vw, int vh) {
        iMainImagePaintDirectly(dc, px, py, vw, vh);
    };
    iMainImage->OnPaintVector = [this](HDC dc, int px, int py, int vw, int vh) {
        iMainImagePaintVector(dc, px, py, vw, vh);
    };
    iMainImage->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        iMainImageMouseDown(s, b, sh, x, y);
    };
    iMainImage->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) { iMainImageMouseMove(s, sh, x, y); };
    iMainImage->OnMouseUp = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        iMainImageMouseUp(s, b, sh, x, y);
    };
    iMainImage->OnMouseEnter = [this](QObject* s) { iMainImageMouseEnter(s); };
    iMainImage->OnMouseLeave = [this](QObject* s) { iMainImageMouseLeave(s); };
    iMainImage->OnPositionChange = [this](QObject* s) { iMainImagePositionChange(s); };
}

// While the navigator's ruler or angle is on, presses and moves on the
// design measure instead of reaching the tool or the free pen.
bool TMainImageForm::MeasuringOn() const {
    return FullViewForm && FullViewForm->MeasureMode != mmOff && FullViewForm->LayerImage == iMainImage;
}

bool TMainImageForm::InsideImage(int x, int y) const {
    const TUnionBitmap* bitmap = Bitmap();
    return bitmap && x >= 0 && y >= 0 && x < bitmap->Width && y < bitmap->Height;
}

bool TMainImageForm::OverlaysToDraw(bool moveVariant) const {
    if (InputBusy) return false;
    if (!moveVariant && RepeatShown()) return true;
    if (!MouseOutside && (iMainImage->OnPaintCursor || iMainImage->OnPaintCrossLine)) return true;
    return iMainImage->OnPaintIndexPoint || iMainImage->OnPaintZoom || iMainImage->OnPaintLocate ||
           (!moveVariant && iMainImage->OnPaintVectorReflectIndexPoint);
}

void TMainImageForm::DrawOverlays(bool moveVariant) {
    // Taking the canvas marks the whole view for the screen: only when something is drawn on it.
    if (!OverlaysToDraw(moveVariant)) return;
    platform::TCanvas* canvas = iMainImage->GetCanvas();
    if (!canvas || !canvas->Handle()) return;
    if (moveVariant) PaintMoveOverlays(canvas->Handle());
    else iMainImagePaintDirectly(canvas->Handle(), 0, 0, -1, -1);
}

void TMainImageForm::iMainImageMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    LOG_SCOPE("");
    TToolPaletteHooks* tools = ToolPalette();
    const int tool = tools ? tools->CurrentTool() : 0;
    if (TVecDraw* engine = VecDrawEngine()) engine->SetNVector(NVector.get());
    if (EnlargePending) {
        if (Button == mbRight && tools && tool != toolVector) tools->ExitForm(0);
        EnlargeCanvasToPoint(X, Y);
        return;
    }
    // A guide dragged off the ruler is dropped where the image is pressed.
    if (Button == mbLeft && !Guides.Locked && DropGuide(X, Y)) return;
    // The vector mirror axis being placed (or taken up) takes the press.
    if (Button == mbLeft && MainImageForm == this && PlaceMirrorAxis(X, Y)) return;
    DrawOverlays(false);
    InputBusy = true;
    gestureStepBefore_ = Undo ? Undo->LatestSerial() : 0;
    // The tiles the gesture reads before its step count as well.
    gestureShortfalls_ = tilecache::ShortfallsNow();
    inGesture_ = true;
    if (MainImageForm == this && InsideImage(X, Y)) {
        MouseDownInImage = true;
        const bool pan = (Shift & ssCtrl) && !(Shift & (ssShift | ssAlt)) && Button == mbLeft;
        if (pan) {
            PanMode = 1;
            SetImageCursor(platform::crHandPoint);
            PanStart = QPoint(X, Y);
        } else if (Button == mbLeft && MeasuringOn() && !FullViewForm->OverlayMouseDown(iMainImage, X, Y)) {
            // The navigator's ruler or angle took the press.
        } else {
            const bool pick = ColourPick(Button, Shift, tool);
            if (Button == mbMiddle && BitsPerPixel() == 8) {
                if (TPenManagerServices* pens = PenManager()) pens->SelectColor(int(Bitmap()->GetPixel(X, Y) & 0xFF));
            }
            if (!tools || tools->iMainImageMouseDown(Button, Shift, X, Y)) {
                // No tool took it: the palette window's colour picks (the protect panel) come first.
                if (TPaletteForm* palette = PaletteForm()) palette->iMainImageMouseDown(QtButton(Button), QtModifiers(Shift), X, Y);
                if (TPenManagerServices* pens = PenManager()) {
                    if (pick) {
                        pens->SpecialMouseDown(Button, Shift, X, Y);
                    } else if (Button == mbLeft && PenEnabled) {
                        PenStrokeStepBefore = Undo ? Undo->LatestSerial() : 0;
                        pens->SpecialMouseDown(Button, Shift, X, Y);
                        PenStroke = PenStrokeOpen = true;
                    }
                }
            }
        }
    }
    InputBusy = false;
    DrawOverlays(false);
}

void TMainImageForm::iMainImageMouseMove(QObject* Sender, TShiftState Shift, int X, int Y) {
    if (EnlargePending) {
        ShowEnlargeFrame(X, Y);
        return;
    }
    AutoSavebackup->start();
    DrawOverlays(true);
    InputBusy = true;
    MouseOutside = false;
    CursorX = iMainImage->BitmapToCanvasX(X);
    CursorY = iMainImage->BitmapToCanvasY(Y);
    if (sbCrossLine->isChecked() && !NoCrossLine) {
        iMainImage->OnPaintCrossLine = [this](QObject* s, HDC dc) { PaintCrossLine(s, dc); };
        iMainImage->OnPaintCursor = nullptr;
    } else {
        iMainImage->OnPaintCrossLine = nullptr;
        if (ImageCursor == platform::crPen)
            iMainImage->OnPaintCursor = [this](QObject* s, HDC dc, int x, int y) { PaintPenCursor(s, dc, x, y); };
        else
            iMainImage->OnPaintCursor = nullptr;
    }
    TToolPaletteHooks* tools = ToolPalette();
    if (MainImageForm == this) {
        if (!InsideImage(X, Y)) PenStroke = false;
        if (InsideImage(X, Y)) {
            if (!MouseInImage) {
                MouseInImage = true;
                if (tools) tools->iMainImageMouseEnter();
            }
            if (iMainImage->CrossLineMode || Guides.Dragging()) iMainImage->SetCrossPos(QPoint(X, Y));
            FollowMirrorAxis(X, Y);
            CursorImageX = X;
            CursorImageY = Y;
            if (PanMode && MouseDownInImage) {
                PanCurrent = QPoint(X, Y);
                const QPoint d = PanCurrent - PanStart;
                if (NVector) NVector->MoveMode2 = true;
                ScrollTo(iMainImage->PositionX - d.x(), iMainImage->PositionY - d.y());
                // The grabbed image point stays under the cursor.
                PanStart = PanCurrent - d;
            } else {
                if (!MouseDownInImage) ShowIndexUnderPointer(X, Y);
                MoveOverImage(tools, Shift, X, Y);
            }
        } else {
            if (tools) tools->iMainImageMouseLeave();
            SetImageCursor(platform::crDefault);
            MouseInImage = false;
        }
    }
    InputBusy = false;
    DrawOverlays(true);
}

// On a 256-colour design the palette's cursor shows the entry under the
// pointer while no button is held in the image.
void TMainImageForm::ShowIndexUnderPointer(int X, int Y) {
    TUnionBitmap* bitmap = Bitmap();
    TPaletteForm* palette = PaletteForm();
    if (!bitmap || BitsPerPixel() != 8 || !palette || !palette->DIB256Palette) return;
    if (X < 0 || Y < 0 || X >= bitmap->Width || Y >= bitmap->Height) return;
    palette->DIB256Palette->SetCursorIndex(std::uint8_t(bitmap->GetPixel(X, Y)));
}

// A move inside the image that is not a pan: the measuring overlay, the
// tool, then the pen manager and the palette window's pick.
void TMainImageForm::MoveOverImage(TToolPaletteHooks* tools, TShiftState Shift, int X, int Y) {
    if (MeasuringOn() && !FullViewForm->OverlayMouseMove(iMainImage, unsigned(Shift), X, Y)) {
        if (!iMainImage->CrossLineMode) SetImageCursor(platform::crCross);
    } else if (!tools || tools->iMainImageMouseMove(Shift, X, Y)) {
        if (PenEnabled) {
            TPenManagerServices* pens = PenManager();
            // The pen manager's stroke state 1 follows every move under the cross.
            const bool everyMove = pens && pens->Mode() == 1;
            if (pens && (everyMove || PenStroke)) pens->SpecialMouseMove(Shift, X, Y);
            if (!iMainImage->CrossLineMode) SetImageCursor(everyMove ? platform::crCross : platform::crPen);
        }
        // The palette window's rectangle pick follows the mouse.
        if (TPaletteForm* palette = PaletteForm()) palette->iMainImageMouseMove(QtModifiers(Shift), X, Y);
    }
}

void TMainImageForm::iMainImageMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    LOG_SCOPE("");
    if (!(Shift & ssCtrl)) tmVectorMoveDraw->start();
    if (EnlargePending) {
        EnlargePending = false;
        TempLabel->hide();
        iMainImage->Repaint();
        return;
    }
    DrawOverlays(false);
    InputBusy = true;
    TToolPaletteHooks* tools = ToolPalette();
    if (MainImageForm == this) {
        const TUnionBitmap* bitmap = Bitmap();
        if (PanMode && MouseDownInImage) {
            PanCurrent = QPoint(X, Y);
            const QPoint d = PanCurrent - PanStart;
            ScrollTo(iMainImage->PositionX - d.x(), iMainImage->PositionY - d.y());
            PanMode = 0;
            MouseDownInImage = false;
            SetImageCursor(platform::crDefault);
        } else if (bitmap && ((X < bitmap->Width && Y < bitmap->Height) || MouseDownInImage)) {
            // A press made in the image is always let go for the tools, or
            // they would go on dragging with no button held. Negative points
            // still reach them (a drag may end left of or above the image);
            // one right of or below it comes on its last column or row.
            X = std::min(X, bitmap->Width - 1);
            Y = std::min(Y, bitmap->Height - 1);
            if (!tools || tools->iMainImageMouseUp(Button, Shift, X, Y)) {
                EndPenStroke(Button, Shift, X, Y);
            } else {
                iMainImage->Repaint();
            }
            MouseDownInImage = false;
        }
        // The panel's pop-up opens when the right button comes up, after the tool had the click.
        if (Button == mbRight && tools)
            if (QMenu* menu = tools->PopupMenu()) menu->popup(QCursor::pos());
        // A gesture that made a step and could not have all its tiles is
        // taken back, whether or not its tool calls EditDone.
        if (Undo && Undo->LatestSerial() != gestureStepBefore_) RefuseEditShortOfTiles();
    }
    inGesture_ = false;
    InputBusy = false;
    DrawOverlays(false);
}

void TMainImageForm::EndPenStroke(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A stroke whose pointer left the design on its way (a quick stroke past
    // its edge) painted up to there: it ends for every view all the same.
    const bool stroke = PenStrokeOpen;
    if (TPenManagerServices* pens = PenManager()) pens->SpecialMouseUp(Button, Shift, X, Y);
    PenStroke = PenStrokeOpen = false;
    if (stroke && Undo && Undo->LatestSerial() != PenStrokeStepBefore) EditDone(MaskMode);
}

void TMainImageForm::iMainImageMouseEnter(QObject*) {
    sbCrossLineClick();
    if (MainImageForm == this)
        if (TToolPaletteHooks* tools = ToolPalette()) tools->iMainImageMouseEnter();
}

void TMainImageForm::iMainImageMouseLeave(QObject*) {
    MouseOutside = true;
    iMainImage->OnPaintCursor = nullptr;
    iMainImage->OnPaintCrossLine = nullptr;
    iMainImage->DirectPaint = !iMainImage->SubMask;
    iMainImage->Repaint();
    if (TToolPaletteHooks* tools = ToolPalette()) tools->iMainImageMouseLeave();
    SetImageCursor(platform::crDefault);
    iMainImage->DirectPaint = false;
}

void TMainImageForm::SetImageCursor(int cursor) {
    ImageCursor = cursor;
    // The pen pointer shows the tablet pen's end that is in use.
    const TPenManagerServices* pens = PenManager();
    const bool eraser = cursor == platform::crPen && pens && pens->TabletCursor() == 2;
    if (cursor == platform::crDefault) iMainImage->unsetCursor();
    else iMainImage->setCursor(platform::ScreenCursor(eraser ? platform::crPenEraser : cursor));
}

// --- canvas enlargement by mouse (the "EnlargeCanvas" hot key) ---

void TMainImageForm::EnterEnlargeMode() {
    EnlargePending = true;
    TempLabel->hide();
}

QString TMainImageForm::EnlargeSizeText(int x, int y) const { return GetSizeText(std::max(x, 1), std::max(y, 1)); }

void TMainImageForm::ShowEnlargeFrame(int X, int Y) {
    TempLabel->hide();
    iMainImage->Repaint();
    // The canvas a click here would give, from the control's origin to the point.
    if (platform::TCanvas* canvas = iMainImage->GetCanvas(); canvas && canvas->Handle()) {
        platform::TDeviceContext* dc = canvas->Handle();
        const platform::TPen oldPen = dc->SelectPen(platform::TPen{platform::PS_SOLID, 1, 0x000000});
        const platform::TBrush oldBrush = dc->SelectBrush(platform::TBrush{platform::BS_NULL, 0});
        dc->Rectangle(0, 0, iMainImage->BitmapToCanvasX(X), iMainImage->BitmapToCanvasY(Y));
        dc->SelectBrush(oldBrush);
        dc->SelectPen(oldPen);
    }
    TempLabel->setText(EnlargeSizeText(X, Y));
    TempLabel->adjustSize();
    // The label lives on the panel that holds the image control; it follows
    // the dragged corner over the picture, as a tooltip would.
    const QPoint corner =
        iMainImage->mapTo(TempLabel->parentWidget(), QPoint(iMainImage->BitmapToCanvasX(X), iMainImage->BitmapToCanvasY(Y)));
    TempLabel->move(corner.x() - 3 - TempLabel->width(), corner.y() - 3 - TempLabel->height());
    TempLabel->show();
    TempLabel->raise();
}

void TMainImageForm::EnlargeCanvasToPoint(int X, int Y) {
    LOG_SCOPE("");
    // The repeat's tile and the mirror's axis stand on the canvas as it is.
    const bool refused = AutoRepeatMode || Reflection;
    // The corner where it is, or kept: the canvas and its history stay, and the press is spent.
    if (!refused && (CanvasHasSize(std::max(X, 1), std::max(Y, 1), CanvasInfor.DPI) ||
                     !CanvasChangeAgreed(std::max(X, 1), std::max(Y, 1), CanvasInfor.DPI))) {
        EnlargePending = false;
        TempLabel->hide();
        iMainImage->Repaint();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!refused) {
        EnlargeCanvas(std::max(X, 1), std::max(Y, 1));
        DropUndoRecords();
    } else {
        ShowErrorMessage(0xC0000015);
    }
    QApplication::restoreOverrideCursor();
    EnlargePending = false;
    TempLabel->hide();
    UpdateScrollRange();
    ScrollTo(sbHorz->maximum(), sbVert->maximum());
}
