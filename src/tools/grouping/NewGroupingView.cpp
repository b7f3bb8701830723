// The workshop's images and their view: making the copy of the design, the
// zoom ladder and scroll bars, the status bar, the switch between the edited
// image and the source, the overlays drawn over the view (area preview,
// locate rectangle, brush cursor) and the mouse on the image, which each
// gesture hands to the current function.
#include "tools/grouping/NewGroupingForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/window/MainImageForm.h"
#include "platform/DeviceContext.h"
#include "platform/MessagePresenter.h"
#include "tools/workarea/core/WorkArea.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

namespace {

// Gives null without an image or a canvas; PaintDirectly then draws nothing.
HDC ScreenDC(TSvLayerImage* image)
{
    platform::TCanvas* canvas = image ? image->GetCanvas() : nullptr;
    return canvas ? canvas->Handle() : nullptr;
}

} // namespace

// --- images ---

bool TNewGroupingForm::initBitmaps()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    // The workshop works on 24-bit designs only; others are refused without a message.
    if (!w || w->Bitmap()->BitsPerPixel != 24) return false;
    QRect rect;
    // Bounds holds edges, with right and bottom just past the area, so a left of 10 and a right of
    // 30 give a width of 20. Without a selection the rectangle stays null.
    if (TSvWorkArea* area = DesignWorkArea(w); area && area->HasSelection())
        rect = QRect(area->Bounds.left, area->Bounds.top, area->Bounds.right - area->Bounds.left,
                     area->Bounds.bottom - area->Bounds.top);
    if (!Workshop.MakeBitmaps(*w->Bitmap(), rect)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TNewGroupingForm::initBitmaps", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    // Made on the first call and kept for later ones, as initBitmaps may run again for another
    // design.
    if (!Progress) Progress = new TStatusProgress(gbStatusBar, 4);
    Image->setCurrentBitmap(Workshop.Shown);
    // The position goes back to the corner before updateImage, which copies it into the scroll
    // bars.
    Image->SetPosition(0, 0);
    AllocLineMem(Workshop.Height());
    updateImage();
    RepaintImage();
    TCanvasInfor canvas = w->CanvasInfor;
    ShowStatus(0, QStringLiteral(" Size : ") + CanvasSizeText(canvas, w->Unit, Workshop.Width(), Workshop.Height()));
    ShowStatus(1, QStringLiteral("DPI : %1").arg(int(canvas.DPI)));
    ShowStatus(2, QStringLiteral("Zoom : 1"));
    return true;
}

void TNewGroupingForm::deleteBitmaps()
{
    // The view lets go of its bitmap first, so it does not go on pointing at one that
    // DeleteBitmaps removes.
    if (Image) Image->setCurrentBitmap(nullptr);
    Workshop.DeleteBitmaps();
}

void TNewGroupingForm::RepaintImage()
{
    if (!Image) return;
    Image->Invalidate();
}

bool TNewGroupingForm::InsideImage(int x, int y) const
{
    // Coordinates are bitmap pixels, not screen ones, and are tested against the bitmap now shown.
    // The far edges are outside: a width of 100 takes x from 0 to 99.
    const TUnionBitmap* shown = Workshop.Shown;
    return shown && x >= 0 && y >= 0 && x < shown->Width && y < shown->Height;
}

std::uint32_t TNewGroupingForm::PixelAt(int x, int y) const
{
    // A point outside gives 0, the same value as a black pixel, so a caller that must tell them
    // apart asks InsideImage first. The mask below drops the top byte, leaving 24 bits to compare
    // with the colour lists.
    if (!InsideImage(x, y)) return 0;
    return Workshop.Shown->GetPixel(x, y) & 0xFFFFFF;
}

void TNewGroupingForm::ShowStatus(int panel, const QString& text)
{
    // A panel number without a label is ignored.
    if (QLabel* label = StatusPanel(gbStatusBar, panel)) label->setText(text);
}

// --- zoom and scrolling ---

void TNewGroupingForm::updateImage()
{
    if (!Image || !Workshop.Shown) return;
    const int in = Image->GetZoomIn(), out = Image->GetZoomOut();
    const TWorkshopScroll h = WorkshopScrollRange(Workshop.Shown->Width, pnImage->width(), in, out);
    const TWorkshopScroll v = WorkshopScrollRange(Workshop.Shown->Height, pnImage->height(), in, out);
    // setRange can clamp the old value and emit valueChanged. The signals are blocked so the bars
    // take over the image's position without sending a half-updated one back to it.
    const QSignalBlocker blockH(sbHorz), blockV(sbVert);
    sbHorz->setRange(0, h.max);
    sbHorz->setSingleStep(h.smallChange);
    sbHorz->setPageStep(h.largeChange);
    sbVert->setRange(0, v.max);
    sbVert->setSingleStep(v.smallChange);
    sbVert->setPageStep(v.largeChange);
    // The values come after the ranges, because a scroll bar clamps its value to the range it has
    // at that moment.
    sbHorz->setValue(Image->PositionX);
    sbVert->setValue(Image->PositionY);
}

void TNewGroupingForm::ZoomChange(int zoomIn, int zoomOut, const QPoint* screenPoint)
{
    // An unchanged zoom skips the rescale but still refreshes the text and the bars below. This
    // also ends any loop through the slider: SetZoom moves it, and a second pass finds the zoom
    // already equal.
    if (zoomIn != Image->GetZoomIn() || zoomOut != Image->GetZoomOut()) {
        Image->Rescale = true;
        if (screenPoint) {
            // screenPoint is in global coordinates and becomes a point in the image widget, handed
            // to SetZoom with the new zoom. Callers with no such point, like the slider, pass
            // null.
            const QPoint at = Image->mapFromGlobal(*screenPoint);
            Image->SetZoom(zoomIn, zoomOut, &at);
        } else {
            Image->SetZoom(zoomIn, zoomOut, nullptr);
        }
        SetZoom();
        RepaintImage();
    }
    ShowZoomText();
    updateImage();
}

void TNewGroupingForm::SetZoom()
{
    const int position = ZoomPosition(Image->GetZoomIn(), Image->GetZoomOut());
    // A negative position means the zoom is not a step of the ladder; the slider then stays where
    // it was.
    if (position >= 0) ZoomTrackBar->setValue(position);
}

void TNewGroupingForm::ShowZoomText() { ZoomEdit->setText(ZoomText(Image->GetZoomIn(), Image->GetZoomOut())); }

void TNewGroupingForm::ZoomTrackBarChange()
{
    // The slider's value is an index into the zoom ladder, the reverse of what SetZoom looks up.
    const TZoomStep& step = ZoomStep(ZoomTrackBar->value());
    ZoomChange(step.zoomIn, step.zoomOut, nullptr);
    ZoomTrackBar->setToolTip(QString::fromLatin1(step.text));
    ShowStatus(2, QStringLiteral("Zoom : ") + ZoomTrackBar->toolTip());
}

void TNewGroupingForm::RatioZoom(int value)
{
    const QPoint cursor = QCursor::pos();
    // The value packs both factors as zoomIn * 100 + zoomOut: 201 gives 2 and 1, 104 gives 1 and
    // 4. The zoom out part must therefore stay below 100.
    ZoomChange(value / 100, value % 100, &cursor);
}

void TNewGroupingForm::sbHorzScroll()
{
    Image->SetPositionX(sbHorz->value());
    RepaintImage();
}

void TNewGroupingForm::sbVertScroll()
{
    Image->SetPositionY(sbVert->value());
    RepaintImage();
}

void TNewGroupingForm::ImagePositionChange()
{
    // Here the image leads and the bars follow, the opposite of sbHorzScroll and sbVertScroll, so
    // their signals are blocked to keep the position from being set a second time.
    const QSignalBlocker blockH(sbHorz), blockV(sbVert);
    sbHorz->setValue(Image->PositionX);
    sbVert->setValue(Image->PositionY);
}

void TNewGroupingForm::NewGroupingFormMouseWheel(Qt::KeyboardModifiers, int wheelDelta)
{
    if (!Workshop.Shown) return;
    // Turning the wheel forward gives a positive delta and lowers the position: 300 with a delta
    // of 120 becomes 180. The bars then read the position back from the image rather than using
    // this sum.
    Image->SetPosition(Image->PositionX, Image->PositionY - wheelDelta);
    ImagePositionChange();
    RepaintImage();
}

// --- image choice ---

void TNewGroupingForm::RadioOriginalClick()
{
    if (!Workshop.HasBitmaps()) return;
    sbExit->hide();
    // ShowOriginal changes which bitmap Workshop.Shown points at, so it must come before the view
    // is given Shown.
    Workshop.ShowOriginal(true);
    Image->setCurrentBitmap(Workshop.Shown);
    // The view is marked for rescaling before the repaint, as what it scaled so far came from the
    // other bitmap.
    Image->Rescale = true;
    RepaintImage();
    initImageChange();
}

void TNewGroupingForm::RadioImageClick()
{
    if (!Workshop.HasBitmaps()) return;
    sbExit->hide();
    // The same steps as RadioOriginalClick with the edited image; the two must stay alike, or the
    // view and Workshop.Shown would part.
    Workshop.ShowOriginal(false);
    Image->setCurrentBitmap(Workshop.Shown);
    Image->Rescale = true;
    RepaintImage();
    initImageChange();
}

// --- overlays ---

void TNewGroupingForm::PaintDirectly(HDC dc)
{
    // The brush cursor and the locate rectangle are drawn by inverting pixels, so drawing one
    // twice at the same place takes it off again. The mouse handlers build on this: they call here
    // on entry with the old CursorPos and again at the end with the new one.
    if (!dc) return;
    if (Image->OnPaintZoom) Image->OnPaintZoom(Image, dc);
    if (Image->OnPaintLocate) Image->OnPaintLocate(Image, dc);
    // While a mouse handler is at work the brush cursor is left out, since its position may be
    // about to change.
    if (Workshop.MouseBusy) return;
    const int function = Workshop.Functions.Current();
    // In the filter function the cursor belongs to the clean-up pen only; in colour change the
    // choice is left to ImagePaintCursor, which checks the pen page itself.
    const bool penCleanUp = function == wfFilter && UsingPenRemoveBtn && UsingPenRemoveBtn->isChecked();
    if ((function == wfColorChange || penCleanUp) && !Workshop.PointerOutside && Image->OnPaintCursor)
        Image->OnPaintCursor(Image, dc, Workshop.CursorPos.x(), Workshop.CursorPos.y());
    if (Image->OnPaintZoom) Image->OnPaintZoom(Image, dc);
}

void TNewGroupingForm::ImagePaintCursor(HDC dc, int x, int y)
{
    const bool penCleanUp = UsingPenRemoveBtn && UsingPenRemoveBtn->isChecked();
    if (!penCleanUp && !PenPageActive()) return;
    // Two controls give the size: the clean-up pen has its own, and it wins when both could apply.
    const int size = penCleanUp ? RxSpinEdit2->value() : PenSize->value();
    // An odd size is split unevenly so that the two parts still add up to it: 5 gives 2 before the
    // point and 3 after. At a scale of 4 and x = 100 the ring runs from 92 to 113.
    const int half = size / 2, rest = size - half;
    const double scale = double(Image->GetZoomIn() / std::max(1, Image->GetZoomOut()));
    const platform::TBrush brush = dc->SelectBrush({platform::BS_NULL, 0});
    const platform::TPen pen = dc->SelectPen({platform::PS_SOLID, 1, 0xFFFFFF});
    // R2_NOT inverts what lies beneath, so the cross shows on light and dark alike and the pen's
    // colour has no effect.
    const int rop = dc->SetROP2(platform::R2_NOT);
    // A ring of 5 screen pixels or less would vanish in the cross, so it is left out: size 5 at
    // scale 1 shows the cross alone, size 6 shows both.
    if (size * scale > 5.0)
        dc->Ellipse(int(x - half * scale), int(y - half * scale), int(x + rest * scale + 1.0), int(y + rest * scale + 1.0));
    dc->MoveTo(x, y - 15);
    dc->LineTo(x, y + 15);
    dc->MoveTo(x - 15, y);
    dc->LineTo(x + 15, y);
    // The mode, pen and brush go back as they were, because the context is shared with the other
    // overlays painted after this one.
    dc->SetROP2(rop);
    dc->SelectPen(pen);
    dc->SelectBrush(brush);
}

QRect TNewGroupingForm::correctRect(int x1, int y1, int x2, int y2)
{
    QRect r;
    // setCoords takes both corners as part of the rectangle: (8, 3) and (2, 9) give columns 2 to
    // 8, seven wide, and equal corners give a single pixel.
    r.setCoords(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    return r;
}

void NewGroupingDrawRectangleLocate(TNewGroupingForm* form, int x1, int y1, int x2, int y2, bool show)
{
    TSvLayerImage* image = form->Image;
    if (!show) {
        // Without the handler neither PaintDirectly nor a repaint draws the rectangle, and the
        // repaint clears what was on screen. The coordinates are not used when hiding, so callers
        // pass zeros.
        image->OnPaintLocate = nullptr;
        form->RepaintImage();
        return;
    }
    // The handler keeps the bare form pointer, so it must be taken off before the form goes.
    image->OnPaintLocate = [form](QObject*, HDC dc) { form->GroupPaintRectangleLocate(dc); };
    const QRect r = TNewGroupingForm::correctRect(x1, y1, x2, y2);
    // Bitmap coordinates are turned into canvas ones now, at the present zoom and scroll; after
    // either changes, the rectangle has to be shown again to fit.
    form->Workshop.LocateRect.setCoords(image->BitmapToCanvasX(r.left()), image->BitmapToCanvasY(r.top()),
                                        image->BitmapToCanvasX(r.right()), image->BitmapToCanvasY(r.bottom()));
    form->RepaintImage();
}

void TNewGroupingForm::GroupPaintRectangleLocate(HDC dc)
{
    const QRect& r = Workshop.LocateRect;
    const platform::TBrush brush = dc->SelectBrush({platform::BS_NULL, 0});
    const platform::TPen pen = dc->SelectPen({platform::PS_SOLID, 1, 0});
    const int rop = dc->SetROP2(platform::R2_NOT);
    // Left and top move in by one and the corners are sorted again, so the outline lies just
    // inside LocateRect.
    dc->Rectangle(std::min(r.left(), r.right()) + 1, std::min(r.top(), r.bottom()) + 1, std::max(r.left(), r.right()),
                  std::max(r.top(), r.bottom()));
    dc->SetROP2(rop);
    dc->SelectPen(pen);
    dc->SelectBrush(brush);
}

// --- pen strokes ---

void TNewGroupingForm::SpecialMouseDown(int x, int y)
{
    // Both ends start at the press, so a click without a move still gives New_line_pen a point to
    // work on.
    Workshop.Brush.setFirstPoint(x, y);
    Workshop.Brush.setLastPoint(x, y);
    New_line_pen();
    RepaintImage();
}

void TNewGroupingForm::SpecialMouseMove(unsigned, int x, int y)
{
    // The last point takes the new position before drawing and the first point follows after it,
    // so segments join: moves to 10, 14 and 20 give 10-14 and then 14-20. Moving the first point
    // earlier would leave each segment without length.
    Workshop.Brush.setLastPoint(x, y);
    New_line_pen();
    RepaintImage();
    Workshop.Brush.setFirstPoint(x, y);
}

// --- mouse ---

void TNewGroupingForm::ImageMouseDown(int button, unsigned shift, int x, int y)
{
    LOG_SCOPE("");
    TGroupingWorkshop& w = Workshop;
    // Takes the overlays off at their old place before anything below changes the image or the
    // pointer's state.
    PaintDirectly(ScreenDC(Image));
    w.MouseBusy = true;
    if (!w.Ready) return;
    const int function = w.Functions.Current();
    // The arrow cursor comes back before the message, since the tool's own cursor may be blank or
    // a cross.
    const auto message = [this](int index, const char* text) {
        Image->setCursor(Qt::ArrowCursor);
        platform::MessageDlg(T(index, text), platform::mtInformation, platform::mbOKOnly);
    };
    if (!InsideImage(x, y)) {
        // nothing on a point outside the image
    } else if ((shift & ssCtrl) && button == mbLeft) {
        // Ctrl with the left button is tested ahead of the functions, so panning works in each of
        // them. The press only notes the start; the image moves on release, in ImageMouseUp.
        w.Panning = true;
        Image->setCursor(Qt::PointingHandCursor);
        w.PanStart = QPoint(x, y);
    } else if (button == mbRight) {
        // The colours in the image: the colour under the pointer is marked.
        if (w.ColorInImageList.empty()) return;
        // In the preview, white pixels cannot be picked and the marks move on a step: a swatch
        // with 0x0000FF turns to 0xFF0000, one with 0xFF0000 stays, and the others go back to
        // white. Outside the preview the marks are wiped, so one pick at most stays marked.
        if (w.PreviewShown) {
            if (PixelAt(x, y) == 0xFFFFFF) return;
            for (TSwatch* s : ColorInImageShapeList)
                if (s->Brush() != 0xFF0000) s->SetBrush(s->Brush() == 0x0000FF ? 0xFF0000 : 0xFFFFFF);
        } else {
            for (TSwatch* s : ColorInImageShapeList) {
                s->SetBrush(0xFFFFFF);
                s->SetPen(0);
            }
        }
        const std::uint32_t colour = PixelAt(x, y);
        // The swatches match the colour list by position; the loop stops at the shorter of the
        // two, since there may be more colours than swatches.
        for (std::size_t i = 0; i < w.ColorInImageList.size() && i < ColorInImageShapeList.size(); ++i)
            if (w.ColorInImageList[i] == colour) {
                ColorInImageShapeList[i]->SetBrush(0x0000FF);
                ColorInImageShapeList[i]->SetPen(0);
                return;
            }
    } else if (button == mbMiddle || (button == mbLeft && (shift & ssShift))) {
        if (function == wfNone || function == wfBlur) {
            Image->setCursor(Qt::ArrowCursor);
        } else if (function == wfFilter) {
            if (EraseOrganizationBtn->isChecked()) return;
            // With this button down one click is enough: setting the flag first sends it straight
            // to the second-click branch. Otherwise the first click stores a corner and the next
            // one finishes the block.
            if (filterColorBlockBtn->isChecked()) w.BlockPending = true;
            if (!w.BlockPending) {
                // The far corner is -1 until the pointer moves; only a left of -1 means that no
                // block is started.
                w.BlockRect.setCoords(x, y, -1, -1);
                w.BlockPending = true;
            } else {
                ColorChangeSecondBtnClick(x, y);
                w.BlockPending = false;
            }
        } else if (function == wfColorChange) {
            if (!w.BlockPending) {
                // The block counts as started only when the first click reports success, so a
                // refused one can simply be tried again.
                w.BlockPending = ColorChangeFirstBtnClick(x, y) != 0;
            } else {
                ColorChangeSecondBtnClick(x, y);
                w.BlockPending = false;
            }
        } else if (function == wfGrouping) {
            // Grouping uses one drag instead of two clicks: the press sets the corner, and the
            // release in ImageMouseUp takes the average colour.
            w.BlockRect.setCoords(x, y, -1, -1);
            w.BlockPending = true;
        } else if (function == wfHalftone) {
            groupingAddShapeList(w.HalftoneColorList, HalftoneShapeList, nullptr, PixelAt(x, y));
        }
    } else if (button == mbLeft) {
        if (function == wfNone || function == wfBlur) {
            Image->setCursor(Qt::ArrowCursor);
        } else if (function == wfFilter) {
            const std::size_t colours = w.FilterColorList.size();
            // The filter tools differ in the colours they need: the outline lasso and the pen
            // exactly one, the big-scale lasso at least one, and the organization lasso none.
            if (nooseBtn->isChecked() && EraseOutLineBtn->isChecked()) {
                if (colours == 1) IrregularMouseDown(button, x, y);
                else message(45, "Please choose exactly one filter colour.");
            } else if (nooseBtn1->isChecked() && EraseOrganizationBtn->isChecked()) {
                IrregularMouseDown(button, x, y);
            } else if (UsingPenRemoveBtn->isChecked() && !nooseBtn->isChecked()) {
                if (colours != 1) {
                    message(45, "Please choose exactly one filter colour.");
                    return;
                }
                // The step is recorded before the first dab, so undo returns to the image without
                // the stroke. The moves record nothing, which makes a whole stroke one step.
                w.RecordStep(wsFilterStep);
                StepRecorded(wsFilterStep);
                SpecialMouseDown(x, y);
            } else if ((nooseBtn->isChecked() || nooseBtn1->isChecked()) && filterBigScaleBtn->isChecked()) {
                if (colours >= 1) IrregularMouseDown(button, x, y);
                else message(61, "Please choose at least one filter colour.");
            }
        } else if (function == wfColorChange) {
            if (PenPageActive() && w.PenDown) {
                // One pen button paints at once. The other needs source colours in PenColorList,
                // and its backup is brought up to date first; with an empty list the press does
                // nothing.
                bool paint = pen_sTOsBtn->isChecked();
                if (!paint && pen_mTOsBtn->isChecked() && !w.PenColorList.empty()) {
                    ReplaceColorListTOBackup(w.PenColorList, w.PenBackupList);
                    paint = true;
                }
                if (paint) {
                    w.RecordStep(wsPenStep);
                    StepRecorded(wsPenStep);
                    SpecialMouseDown(x, y);
                }
            }
        } else if (function == wfWorkArea) {
            // Item 0 is the rectangle; all other items are traced as an irregular outline, and
            // ImageMouseMove must split them the same way.
            if (w.AreaItem == 0) RectangleMouseDown(button, x, y);
            else IrregularMouseDown(button, x, y);
        }
    }
    w.MouseBusy = false;
    PaintDirectly(ScreenDC(Image));
}

void TNewGroupingForm::ImageMouseMove(unsigned shift, int x, int y)
{
    TGroupingWorkshop& w = Workshop;
    if (!InsideImage(x, y)) {
        // Outside the image the brush cursor is held back by this flag; CursorPos keeps its last
        // inside value.
        w.PointerOutside = true;
        Image->setCursor(Qt::ArrowCursor);
        RepaintImage();
        return;
    }
    PaintDirectly(ScreenDC(Image));
    w.MouseBusy = true;
    w.PointerOutside = false;
    // x and y are bitmap pixels while the cursor is drawn on the canvas, so the position is
    // converted before it is stored. The status bar shows the converted pair.
    w.CursorPos = QPoint(Image->BitmapToCanvasX(x), Image->BitmapToCanvasY(y));
    ShowStatus(3, QStringLiteral("%1 : %2").arg(w.CursorPos.x()).arg(w.CursorPos.y()));
    if (shift & ssCtrl) return;
    const bool left = shift & ssLeft;
    // Drags the far corner of a started block to the pointer. The first corner stays put, so the
    // block may run backwards; correctRect sorts it for drawing.
    const auto trackBlock = [&] {
        w.BlockRect.setRight(x);
        w.BlockRect.setBottom(y);
        NewGroupingDrawRectangleLocate(this, w.BlockRect.left(), w.BlockRect.top(), x, y, true);
    };
    switch (w.Functions.Current()) {
    case wfFilter:
        if (left) {
            const bool lasso = nooseBtn->isChecked() || nooseBtn1->isChecked();
            if (lasso && (EraseOrganizationBtn->isChecked() || EraseOutLineBtn->isChecked() ||
                          filterBigScaleBtn->isChecked())) {
                IrregularMouseMove(shift, x, y);
            } else if (UsingPenRemoveBtn->isChecked() && !nooseBtn->isChecked()) {
                // The same demand as at the press: with other than one filter colour no stroke was
                // begun, so none may go on here.
                if (w.FilterColorList.size() == 1) {
                    Image->setCursor(Qt::BlankCursor);
                    SpecialMouseMove(shift, x, y);
                } else {
                    Image->setCursor(Qt::ArrowCursor);
                }
            }
        } else {
            if (EraseOrganizationBtn->isChecked()) return;
            // The blank pointer makes room for the drawn brush cursor; without the pen a cross
            // takes its place.
            Image->setCursor(UsingPenRemoveBtn->isChecked() ? Qt::BlankCursor : Qt::CrossCursor);
            if (w.BlockPending && !filterColorBlockBtn->isChecked()) trackBlock();
        }
        break;
    case wfColorChange:
        if (PenPageActive()) {
            Image->setCursor(Qt::BlankCursor);
            // Painting needs the button held as well as PenDown; a block for picking colours is
            // followed only while PenDown is off.
            if (left && w.PenDown) SpecialMouseMove(shift, x, y);
            else if (w.BlockPending && w.BlockRect.left() != -1 && !w.PenDown) trackBlock();
        } else {
            Image->setCursor(Qt::CrossCursor);
            if (w.BlockRect.left() != -1 && !w.PenDown && w.BlockPending) trackBlock();
        }
        break;
    case wfWorkArea:
        Image->setCursor(Qt::CrossCursor);
        if (w.AreaItem == 0) RectangleMouseMove(x, y);
        else IrregularMouseMove(shift, x, y);
        break;
    case wfGrouping:
        Image->setCursor(Qt::CrossCursor);
        if (w.BlockRect.left() != -1 && w.BlockPending) trackBlock();
        break;
    case wfHalftone:
        Image->setCursor(Qt::CrossCursor);
        break;
    default:
        Image->setCursor(Qt::ArrowCursor);
        break;
    }
    w.MouseBusy = false;
    PaintDirectly(ScreenDC(Image));
}

void TNewGroupingForm::ImageMouseUp(int button, unsigned shift, int x, int y)
{
    TGroupingWorkshop& w = Workshop;
    PaintDirectly(ScreenDC(Image));
    w.MouseBusy = true;
    if (InsideImage(x, y)) {
        const int function = w.Functions.Current();
        if (w.Panning) {
            w.PanEnd = QPoint(x, y);
            // The image follows the hand: a drag from x = 100 to x = 130 turns a position of 50
            // into 20. The bars are set from the image afterwards.
            Image->SetPosition(Image->PositionX - (w.PanEnd.x() - w.PanStart.x()),
                               Image->PositionY - (w.PanEnd.y() - w.PanStart.y()));
            w.Panning = false;
            Image->setCursor(Qt::ArrowCursor);
            ImagePositionChange();
            RepaintImage();
        } else if ((button == mbMiddle || (button == mbLeft && (shift & ssShift))) && function == wfGrouping) {
            w.BlockRect.setRight(x);
            w.BlockRect.setBottom(y);
            // A left of -1 means no block was started on the image, so there is no area to
            // average.
            if (w.BlockRect.left() != -1)
                groupingAddShapeList(w.GroupingColorList, GroupingShapeList, &GroupingLabelList,
                                     getAverageColor(correctRect(w.BlockRect.left(), w.BlockRect.top(), x, y)));
            // Back to -1 with the overlay hidden and the flag cleared, so later moves do not go on
            // drawing a finished block.
            w.BlockRect.setCoords(-1, -1, -1, -1);
            NewGroupingDrawRectangleLocate(this, 0, 0, 0, 0, false);
            w.BlockPending = false;
        } else if (button == mbLeft && !(shift & ssShift) && function == wfFilter) {
            // Two points enclose nothing, so a lasso needs at least three before it is closed.
            if ((nooseBtn->isChecked() || nooseBtn1->isChecked()) && w.PointList.size() > 2) {
                SetBitmapRegion();
                WADraw(-2);
                // The points are cleared only after SetBitmapRegion and WADraw have run, so the
                // outline is still whole for both.
                ResetPointList();
                w.DrawState = 0;
                // A lasso that selects nothing records no step, so undo gains no empty entry.
                if (!w.HasSelection()) {
                    ResetBitmapRegion();
                    return;
                }
                // Recorded before the filter changes any pixels, so that undo has the earlier
                // image to go back to.
                w.RecordStep(wsFilterStep);
                StepRecorded(wsFilterStep);
                RunLassoFilter();
                // The region serves this one filter run; leaving it would confine later work to
                // the old lasso.
                ResetBitmapRegion();
                if (w.PreviewShown) wantedColorSpeedBtnClick(true);
                else RepaintImage();
            }
            if (!w.FilterColorList.empty()) ReplaceColorListTOBackup(w.FilterColorList, w.FilterBackupList);
        }
    }
    w.MouseBusy = false;
    PaintDirectly(ScreenDC(Image));
}

void TNewGroupingForm::ImageMouseLeave()
{
    // Keeps PaintDirectly from drawing the brush cursor at the last position after the pointer has
    // gone.
    Workshop.PointerOutside = true;
    Image->setCursor(Qt::ArrowCursor);
    RepaintImage();
}
