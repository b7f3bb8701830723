// The fill tool's floating previews: the pattern (turned, resized) following
// the mouse over the design before the fill press, the resized pattern's
// drag, and the turned preview built once the mouse rests.
#include "tools/fill/FillForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

QSize SizeOf(const TTileRect& r) { return {r.Width(), r.Height()}; }

} // namespace

// Builds the rule for which preview pixels let the design through. The background is the palette's
// colour 1 without its top byte, or white when there is no design or palette.
TSeeThrough TFillForm::SeeThrough() const
{
    TSeeThrough rule;
    rule.DisplayOn = FloatingDisplayMode() != odOff;
    TMainImageForm* w = Active();
    rule.Back = w && w->Palette ? w->Palette->GetColor(1) & 0xFFFFFF : 0xFFFFFF;
    return rule;
}

void TFillForm::HideFloating()
{
    if (TSvLayerImage* view = View()) view->SetSubVisible(false);
}

void TFillForm::PreviewFailed(const char* where, int line)
{
    WriteExceptionLog(ERR_MEMORY, __FILE__, where, line);
    ShowErrorMessage(ERR_MEMORY);
}

// Builds the floating preview in steps: an unturned tile from PatternSource, the turn, then the
// image and mask in PreviewImage and PreviewMask, and last copies of both for the view. It works
// from the source each time, so repeated turns do not add up losses. False means there was nothing
// to build or a step failed.
bool TFillForm::MakeFillImage(int angle)
{
    LOG_SCOPE("");
    TSvLayerImage* view = View();
    TUnionBitmap* source = PatternSource();
    if (!view || !source || PatternSize.isEmpty()) return false;
    const bool eight = Bits() == 8;
    TWaitCursor wait;
    std::unique_ptr<TUnionBitmap> tile;
    if (eight) {
        if (ExpansionOn) {
            // With resizing on, the area at ExpansionRect is stretched to PatternSize; without it,
            // the block at PatternRect is copied pixel for pixel.
            tile = Resampled(*source, ExpansionRect, PatternSize);
        } else {
            tile = std::make_unique<TUnionBitmap>();
            if (!tile->Create(PatternSize.width(), PatternSize.height(), 8, ImagePalette) ||
                !tile->CopyFrom(*source, PatternRect.left(), PatternRect.top(), platform::SRCCOPY))
                tile.reset();
        }
    } else if (ExpansionOn) {
        tile = Resampled(*source, {0, 0, source->Width, source->Height}, PatternSize);
    } else {
        tile = std::make_unique<TUnionBitmap>();
        if (!CopyBitmap(*tile, *source)) tile.reset();
    }
    TSeeThrough rule = SeeThrough();
    bool searched = true;
    if (tile && !eight) {
        // The turned tile's uncovered corners take a colour of no pixel.
        rule.HasKey = true;
        rule.Key = SearchFillColor(*tile, searched);
    }
    // The turn is passed in hundredths of a degree and counted the other way round: 30 degrees
    // becomes 33000, and 0 becomes a full turn of 36000.
    if (!tile || !searched || !tile->Rotate((360 - angle) * 100, 0, rule.Key)) {
        PreviewFailed("TFillForm::MakeFillImage", __LINE__);
        return false;
    }
    if (!PreviewImage) PreviewImage = std::make_unique<TUnionBitmap>();
    if (!PreviewMask) PreviewMask = std::make_unique<TUnionBitmap>();
    if (!view->SubBitmap) view->SubBitmap = std::make_unique<TUnionBitmap>();
    if (!view->SubMask) view->SubMask = std::make_unique<TUnionBitmap>();
    // The turned tile is also kept whole for MakeExpRMImage, which draws resized patterns without
    // composing them over the layer.
    if (ExpansionOn) {
        PreviewBitmap = std::make_unique<TUnionBitmap>();
        if (!CopyBitmap(*PreviewBitmap, *tile)) PreviewBitmap.reset();
    }
    if ((ExpansionOn && !PreviewBitmap) || !MakeSeeThroughPreview(*tile, rule, ImagePalette, *PreviewImage, *PreviewMask)) {
        PreviewFailed("TFillForm::MakeFillImage", __LINE__);
        return false;
    }
    // The view gets copies because CommonMouseMove writes its composed result into the view's
    // bitmaps and needs PreviewImage and PreviewMask unchanged for the next move.
    return CopyBitmap(*view->SubBitmap, *PreviewImage) && CopyBitmap(*view->SubMask, *PreviewMask);
}

// Turns the mouse point into the top left corner of the floating image. A turned tile can be
// larger than the pattern, so the size of the bitmap on show is passed beside PatternSize; before
// there is one, PatternSize stands for both.
QPoint TFillForm::SImageLocation(int x, int y, long double angle) const
{
    TMainImageForm* w = Active();
    TSvLayerImage* view = View();
    if (!w) return {x, y};
    const QSize floating = view && view->SubBitmap && view->SubBitmap->IsCreated()
                               ? QSize(view->SubBitmap->Width, view->SubBitmap->Height)
                               : PatternSize;
    return PreviewLocation({x, y}, angle, PatternSize, floating, PatternAnchor,
                           {w->Bitmap()->Width, w->Bitmap()->Height});
}

// Expects the preview's top left corner, as SImageLocation gives it, and not the mouse point.
// Until MakeFillImage has built a preview it does nothing.
void TFillForm::CommonMouseMove(int x, int y)
{
    TMainImageForm* w = Active();
    TSvLayerImage* view = View();
    if (!w || !view || !PreviewImage || !PreviewImage->IsCreated() || !PreviewMask) return;
    if (!view->SubBitmap) view->SubBitmap = std::make_unique<TUnionBitmap>();
    if (!view->SubMask) view->SubMask = std::make_unique<TUnionBitmap>();
    PatternRect2 = TTileRect{x, y, x + PreviewImage->Width, y + PreviewImage->Height};
    view->SubRect = PatternRect2;
    // The pattern where it is opaque, the design beneath where it lets it through.
    if (!ComposeOverLayer(*w->Bitmap(), x, y, *PreviewImage, *PreviewMask, *view->SubBitmap, *view->SubMask)) return;
    ImageRectPaint();
}

void TFillForm::ImageRectPaint()
{
    TSvLayerImage* view = View();
    if (!view) return;
    view->SetSubVisible(true);
    const TTileRect& s = view->SubRect;
    // The repaint covers the old and the new place together, so no trail is left behind. A move
    // from columns 10 to 50 to columns 30 to 70 repaints 10 to 70.
    const TTileRect both{std::min(ImageRect.left, s.left), std::min(ImageRect.top, s.top),
                         std::max(ImageRect.right, s.right), std::max(ImageRect.bottom, s.bottom)};
    // The new place is stored only after the union is taken, as the next call needs it as the old
    // one.
    ImageRect = s;
    view->RectPaint(both, false);
}

// Takes the outline off the design and sets the angle from the rotation centre to the given point,
// unless the previous angle is asked for or the angle is fixed. It returns true in either case.
bool TFillForm::patternfill_image_rotate(int x, int y)
{
    if (TMainImageForm* w = Active()) w->ClearFeedback(true);
    RotateShown = false;
    if (!sbBeforeDeg->isChecked() && !AngleFixed) RotateAngle = PointAngle(RotCenter.x(), RotCenter.y(), x, y);
    return true;
}

// Converts radians to whole degrees and cuts the fraction towards zero, so 45.9 becomes 45.
int TFillForm::Degrees(long double angle) { return int(angle * 180 / kFillPi); }

void TFillForm::MouseStopTimer()
{
    // The stage is checked again because the preview belongs only to a rotated pattern that is
    // still being turned.
    if (FillKind != TFillKind::RotatedPattern || RotateStage != 1) return;
    MouseStop->stop();
    if (patternfill_image_rotate(StopPoint.x(), StopPoint.y())) MakeFillImage(Degrees(RotateAngle));
    if (ExpansionOn) {
        // The preview is drawn at the placed point, while the resting point above serves only to
        // give the angle.
        MakeExpRMImage(PlacePoint.x(), PlacePoint.y());
    } else {
        const QPoint p = SImageLocation(PlacePoint.x(), PlacePoint.y(), RotateAngle);
        CommonMouseMove(p.x(), p.y());
    }
}

void TFillForm::MakeExpRMImage(int x, int y)
{
    TSvLayerImage* view = View();
    if (!view || !PreviewBitmap || !PreviewBitmap->IsCreated() || !PreviewMask) return;
    if (!view->SubBitmap) view->SubBitmap = std::make_unique<TUnionBitmap>();
    if (!view->SubMask) view->SubMask = std::make_unique<TUnionBitmap>();
    if (!CopyBitmap(*view->SubBitmap, *PreviewBitmap) || !CopyBitmap(*view->SubMask, *PreviewMask)) {
        // After a failed copy both bitmaps are replaced by new ones, so an image is never left
        // paired with the mask of another.
        view->SubBitmap = std::make_unique<TUnionBitmap>();
        view->SubMask = std::make_unique<TUnionBitmap>();
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    const QPoint p = SImageLocation(x, y, RotateAngle);
    view->SubRect = TTileRect{p.x(), p.y(), p.x() + PreviewBitmap->Width, p.y() + PreviewBitmap->Height};
    ImageRectPaint();
}

// --- resized patterns ---

void TFillForm::MakeExpNMImage(int x, int y, bool square)
{
    TSvLayerImage* view = View();
    if (!view) return;
    const bool eight = Bits() == 8;
    QPoint at;
    if (ExpansionStage == 0 || ExpansionStage == 1) {
        TTileRect t;
        if (ExpansionStage == 0) {
            if (!eight) return;
            t = DragFromRect(ExpansionRect, x, y);
            if (square) {
                const TTileRect pattern{PatternRect.left(), PatternRect.top(), PatternRect.left() + PatternSize.width(),
                                        PatternRect.top() + PatternSize.height()};
                t = ProportionalDrag(t, pattern, x, y);
            }
        } else {
            t = DragFromPoint(ExpansionPoint, x, y);
        }
        // A drag that gives no pixels leaves ExpansionTarget and the preview as the last usable
        // move set them.
        if (t.Width() <= 0 || t.Height() <= 0) return;
        ExpansionTarget = t;
        at = QPoint(t.left, t.top);
    } else {
        at = SImageLocation(x, y, 0.0L);
    }
    // The bitmap is made before the rectangle, whose right and bottom edges are taken from its
    // size.
    if (!MergeBitmap()) return;
    view->SubRect = TTileRect{at.x(), at.y(), at.x() + view->SubBitmap->Width, at.y() + view->SubBitmap->Height};
    ImageRectPaint();
}

bool TFillForm::MergeBitmap()
{
    TSvLayerImage* view = View();
    TUnionBitmap* source = PatternSource();
    if (!view || !source) return false;
    // A 256-colour design uses only the ExpansionRect part of its source, while a capture is used
    // whole. Each size is made afresh from the source and not from the last preview, so a long
    // drag does not wear the pattern down.
    const TTileRect from = Bits() == 8 ? ExpansionRect : TTileRect{0, 0, source->Width, source->Height};
    std::unique_ptr<TUnionBitmap> sized = Resampled(*source, from, SizeOf(ExpansionTarget));
    if (!view->SubBitmap) view->SubBitmap = std::make_unique<TUnionBitmap>();
    if (!view->SubMask) view->SubMask = std::make_unique<TUnionBitmap>();
    if (!sized || !MakeSeeThroughPreview(*sized, SeeThrough(), ImagePalette, *view->SubBitmap, *view->SubMask)) {
        view->SubBitmap = std::make_unique<TUnionBitmap>();
        view->SubMask = std::make_unique<TUnionBitmap>();
        PreviewFailed("TFillForm::MakeExpNMImage", __LINE__);
        return false;
    }
    return true;
}

// Makes the dragged size final by building the tile to be laid. The old tile, PatternRect and
// PatternSize change only after the resize has worked; without a source or with an empty target it
// returns false and shows no message.
bool TFillForm::ExpMakeBitmap()
{
    TUnionBitmap* source = PatternSource();
    if (!source) return false;
    const QSize size = SizeOf(ExpansionTarget);
    // A target without pixels cannot be laid.
    if (size.isEmpty()) return false;
    const bool eight = Bits() == 8;
    const TTileRect from = eight ? ExpansionRect : TTileRect{0, 0, source->Width, source->Height};
    std::unique_ptr<TUnionBitmap> sized = Resampled(*source, from, size);
    if (!sized) {
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    PatternImageBitmap = std::move(sized);
    if (eight) PatternRect = QRect(ExpansionTarget.left, ExpansionTarget.top, size.width(), size.height());
    PatternSize = size;
    return true;
}

void TFillForm::sbExpClick()
{
    const bool rotate = rzcbRotate->isChecked();
    if (sbExp->isChecked()) {
        sbBeforeDeg->setChecked(false);
        ExpansionOn = true;
    } else {
        ExpansionOn = false;
        // Switching resizing off brings back the original area, which ExpansionRect still holds
        // because dragging changes only ExpansionTarget.
        PatternRect = QRect(ExpansionRect.left, ExpansionRect.top, ExpansionRect.Width(), ExpansionRect.Height());
        PatternSize = PatternRect.size();
    }
    RunPatternFor(rotate);
    // Set after the run, so that resizing begins at its first stage whatever the run left in the
    // field.
    ExpansionStage = 0;
}

// Enter in the expansion box: the pattern resized to that share of the
// selection's size; a rotated pattern starts over at angle 0.
void TFillForm::spExpEnter()
{
    TMainImageForm* w = Active();
    if (!w) return;
    TWaitCursor wait;
    if (rzcbRotate->isChecked()) {
        sbBeforeShape->setEnabled(false);
        sbBeforeDeg->setEnabled(true);
        HideFloating();
        const QSignalBlocker block(spDeg);
        spDeg->setValue(0);
        RotateAngle = 0;
        RotateStage = 0;
    } else {
        HideFloating();
    }
    if (sbExp->isChecked()) {
        // Without a selection the rectangle is empty, so ExpMakeBitmap finds no pixels in the
        // target and keeps the present tile.
        const QRect s = w->HasSelection() ? w->SelectionRegion().boundingRect() : QRect();
        // Stage 2 marks the size as fixed, so the next press goes on to placing or filling without
        // a drag.
        ExpansionStage = 2;
        ExpansionTarget = PercentOfRect({s.left(), s.top(), s.left() + s.width(), s.top() + s.height()}, spExp->value());
        ExpMakeBitmap();
    }
    // The preview comes after ExpMakeBitmap because it is built at the PatternSize set there.
    MakeFillImage(0);
    if (TSvLayerImage* view = View()) view->Repaint();
}

void TFillForm::sbBeforeShapeClick()
{
    TWaitCursor wait;
    if (rzcbRotate->isChecked()) {
        sbBeforeShape->setEnabled(false);
        sbBeforeDeg->setEnabled(true);
        RotateAngle = BeforeAngle;
        const QSignalBlocker block(spDeg);
        spDeg->setValue(0);
        RotateAngle = 0;
        RotateStage = 0;
    }
    HideFloating();
    if (sbExp->isChecked()) {
        ExpansionStage = 2;
        // The target is the size stored at the last resized fill, or the full size of a library
        // pattern picked since then. The tile is built again from the source at that size.
        ExpansionTarget = BeforeShape;
        ExpMakeBitmap();
    }
    MakeFillImage(0);
    if (TSvLayerImage* view = View()) view->Repaint();
}
