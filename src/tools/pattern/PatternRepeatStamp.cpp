// SPRAY: stamping the motif along the finished path in one undo step, each
// stamp written under the navigator's display mode for floating images.
#include "tools/pattern/PatternRepeatForm.h"

#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "controls/SvLayerImage.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/BlendColour.h"
#include "tools/pattern/DesignStampRows.h"
#include "tools/pattern/core/MotifStamp.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QRadioButton>

namespace {
constexpr std::uint32_t kPaletteFull = 0xC0000001;
} // namespace

// Works out the angle for a single stamp and ignores whether the run should stop. ImageSpray calls
// DrawImage directly, with angles already in its stamp list.
void TPatternRepeatForm::PutImage(int x1, int y1, int x2, int y2) {
    DrawImage(StampAngle(ShapeIndex, ShapeRect, x1, y1, x2, y2), x1, y1);
}

// Returns true to let the run go on, which includes the cases where nothing could be drawn for
// want of a design, a motif or memory. False means the palette filled up and the run has been
// undone.
bool TPatternRepeatForm::DrawImage(int angle, int x, int y) {
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap() || MotifBitmap.Empty())
        return true;
    PositionIndex = rzckPosition->currentIndex();
    // Stamps of one angle share the turned picture.
    if (!stampValid_ || stampAngle_ != angle || stampPosition_ != PositionIndex) {
        // Turning is the costly part, so the result is kept until the angle or position setting
        // changes. After a failure stampValid_ stays false and the next stamp tries again.
        stampValid_ = TurnStamp(MotifBitmap, angle, PositionIndex, TransparentColor, stamp_);
        if (!stampValid_) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
            return true;
        }
        stampAngle_ = angle, stampPosition_ = PositionIndex;
    }
    TPlacedMotif& placed = stamp_;
    // Needed for each stamp, also when the turned picture is reused, because its place still
    // belongs to the stamp before.
    PlaceStamp(placed, MotifBitmap.Height, angle, PositionIndex, x, y);
    TUnionBitmap& bitmap = *w->Bitmap();
    const bool indexed = bitmap.BitsPerPixel == 8;
    TStampRules rules;
    rules.Mode = FloatingDisplayMode();
    rules.Bytes = indexed ? 1 : 3;
    rules.Transparent = TransparentColor;
    rules.Background = indexed ? 1 : (w->Palette ? w->Palette->GetColor(1) : 0xFFFFFF);
    // The rules point into this array, so it has to outlive the StampMotif call.
    bool protect[256] = {};
    if (indexed && w->Palette) {
        for (int i = 0; i < 256; ++i)
            protect[i] = w->Palette->GetColorData(i).GetProtect() != 0;
        rules.Protected = protect;
    }
    rules.ProtectOn = w->Protect;
    rules.OverlapLevel = FullViewForm ? FullViewForm->OverlapLevel : 32;
    TWorkBuffer mixes;
    // In Overlap on an indexed design the stamp may add mixed colours to the palette. It counts
    // them through this variable, and the comparison below tells whether the window must hear of
    // it.
    int used = w->UsedColourCount();
    if (rules.Mode == smOverlap && indexed && w->Palette) {
        if (!mixes.Alloc(8)) {
            ShowErrorMessage(ERR_MEMORY);
            return true;
        }
        rules.Palette = w->Palette.get();
        rules.UsedColours = &used;
        rules.Mixes = &mixes;
    }
    const int usedBefore = used;
    TStampResult result;
    {
        // The block ends the life of rows before the undo below works on the same design.
        TDesignStampRows rows(bitmap, w->iMainImage->CurrentMask, w->MaskMode ? w->iMainImage->Mask.get() : nullptr);
        if (!rows.Open()) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
            return true;
        }
        result = StampMotif(rows, placed, rules);
    }
    if (used != usedBefore) {
        w->UsedColoursGrew(used);
    }
    if (result == TStampResult::PaletteFull) {
        // The whole run goes: it is the latest step.
        if (w->Undo)
            w->Undo->Undo(true);
        TMainImageForm::RefreshAll();
        ShowErrorMessage(kPaletteFull);
        OverLapFlag = true;
        return false;
    }
    return true;
}

// Turns the finished path into a list of stamps and draws them. The press count is cleared first,
// so that the next press starts a new path even when there is no design to stamp on.
void TPatternRepeatForm::ImageSpray() {
    TMainImageForm* w = MainImageForm;
    ClickCount = 0;
    if (!w || !w->Bitmap()) {
        ClearPathLists();
        return;
    }
    if (ShapeIndex == ssCurve)
        w->SetFeedbackCurve(QPoint(0, 0), 0);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The motif may have changed since the last run, so a picture turned then must not be reused.
    stampValid_ = false;
    TSpraySpacing spacing;
    spacing.CountMode = rzckCount->isChecked();
    spacing.Deg = ValueDeg;
    spacing.Count = ValueCount;
    std::vector<TSprayStamp> stamps;
    switch (ShapeIndex) {
    case ssCircle:
        if (spacing.CountMode)
            GetLimitDot();
        // Read again because GetLimitDot runs the count field's handler in count mode.
        spacing.Count = ValueCount;
        stamps = CircleStamps(ShapeRect, spacing);
        break;
    case ssCurve:
        GetLimitDot();
        stamps = CurveStamps(PlaceList, spacing.CountMode, ValueCount);
        break;
    case ssObliqueLine:
        // Both ends are needed. With fewer points the list stays empty, and no undo step is made.
        if (PathPoints.size() >= 2) {
            spacing.Dot = GetLimitDot();
            spacing.Count = ValueCount;
            stamps = ObliqueStamps(PathPoints[0], PathPoints[1], spacing);
        }
        break;
    default: {
        const int S = GetLimitDot();
        stamps = PathStamps(PathPoints, S, spacing.CountMode, ValueCount, ShapeIndex, ShapeRect);
        break;
    }
    }
    if (!stamps.empty()) {
        // Saved once, ahead of the loop, so the run is a single step. DrawImage relies on this
        // when it takes back the whole run with one undo. If saving fails, nothing is stamped.
        if (!w->UndoSave(255, TBox{0, 0, 0, 0})) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
        } else {
            if (StatusProgress)
                StatusProgress->Start(double(stamps.size()));
            for (std::size_t k = 0; k < stamps.size(); ++k) {
                if (StatusProgress)
                    StatusProgress->Progress(double(k));
                if (!DrawImage(stamps[k].Angle, stamps[k].X, stamps[k].Y) || OverLapFlag)
                    break;
            }
            // No repeat display to follow: the tool is not offered while the
            // automatic repeat shows.
            if (StatusProgress)
                StatusProgress->Finish();
        }
    }
    // Cleared for the next run, which would otherwise stop after its first stamp.
    OverLapFlag = false;
    TMainImageForm::RefreshAll();
    QGuiApplication::restoreOverrideCursor();
    ClearPathLists();
}
