// The design window as the navigator and the selection tools see it: the
// navigator asks for the active window through a provider, the selection
// tools through the work-area host set at each activation.
#include "image/window/MainImageForm.h"

#include "controls/FullViewForm.h"
#include "controls/SvRuler2D.h"
#include "controls/core/Measuring.h"
#include "colour/ChoiceColor.h"
#include "image/SelvanBitmap.h"
#include "image/UndoHistory.h"
#include "platform/ContextPainter.h"
#include "tools/effects/core/Reflection.h"
#include "tools/workarea/core/WorkAreaHost.h"

#include <QLabel>

#include <cmath>

class TWindowWorkAreaHost : public IWorkAreaImageHost {
public:
    explicit TWindowWorkAreaHost(TMainImageForm& w) : w_(w) {}
    TUnionBitmap* CurrentBitmap() override { return w_.Bitmap(); }
    TSvWorkArea* WorkArea() override { return w_.WorkArea.get(); }
    // The current layer's image is the one the window draws into.
    TUnionBitmap* LayerImage() override { return w_.Bitmap(); }
    TUnionBitmap* LayerMask() override { return w_.iMainImage ? w_.iMainImage->CurrentMask : nullptr; }
    void UndoSave(int kind, const QRect& r) override {
        w_.UndoSave(kind, TBox{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    }
    std::uint64_t LatestStep() override { return w_.Undo ? w_.Undo->LatestSerial() : 0; }
    void JoinPicksInto(std::uint64_t step) override {
        if (w_.Undo) w_.Undo->JoinPicksInto(step);
    }
    void NotifyWorkAreaChanged() override { w_.NotifyWorkAreaChanged(); }
    void RepaintImage() override {
        if (w_.iMainImage) w_.iMainImage->Repaint();
    }
    void InvalidateImageRect(const platform::TRegionRect& r) override {
        if (w_.iMainImage) w_.iMainImage->RectPaint(TRect{r.left, r.top, r.right, r.bottom}, false);
    }
    void OutlineSelection(bool) override {
        if (w_.iMainImage) w_.iMainImage->OutlineBitmapRgn(false);
    }
    // Beside the moving corner, on the side away from the first corner, and
    // turned to the other side where it would leave the control.
    void ShowTempLabel(const QString& text, QPoint corner, QPoint start) override {
        if (!w_.TempLabel || !w_.iMainImage) return;
        w_.TempLabel->setText(text);
        w_.TempLabel->adjustSize();
        const int cx = w_.iMainImage->BitmapToCanvasX(corner.x()), cy = w_.iMainImage->BitmapToCanvasY(corner.y());
        const auto side = [](bool forward, int c, int size, int limit) {
            if (forward) return c + 5 + size > limit ? c - 5 - size : c + 5;
            return c - 5 - size < 0 ? c + 5 : c - 5 - size;
        };
        // The label and the control share a parent.
        w_.TempLabel->move(w_.iMainImage->pos() +
                           QPoint(side(corner.x() > start.x(), cx, w_.TempLabel->width(), w_.iMainImage->width()),
                                  side(corner.y() > start.y(), cy, w_.TempLabel->height(), w_.iMainImage->height())));
        w_.TempLabel->show();
        w_.TempLabel->raise();
    }
    void HideTempLabel() override {
        if (w_.TempLabel) w_.TempLabel->hide();
    }
    // The painter draws after each move the tool was given and at the end of
    // each full paint; the tool's repaint of the last outline's area erases it.
    void SetToolPainter(TToolPainter painter) override {
        painter_ = std::move(painter);
        InstallPainter();
    }
    // The stored area being placed: its frame, centred on the mouse, is drawn
    // inverted like the pen cursor, so the moves' overlay redraws take it away.
    void ShowPlacingImage(const QImage& picture) override {
        placing_ = picture.size();
        InstallPainter();
        if (w_.iMainImage) w_.iMainImage->Repaint();
    }
    void HidePlacingImage() override {
        placing_ = QSize();
        InstallPainter();
        if (w_.iMainImage) w_.iMainImage->Repaint();
    }
    // The indices of the design (its working side with the reflection shown).
    std::array<bool, 256> UsedColours() override {
        std::array<bool, 256> used{};
        TChoiceColor list;
        w_.SearchWholeColor(list);
        for (int i = 0; i < list.GetCount(); ++i) used[list.GetCode(i)] = true;
        return used;
    }
    void SetFeedbackRect(const QRect& r, bool shown) override {
        w_.SetFeedbackRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), shown ? 1 : 0);
    }
    int Unit() const override { return w_.Unit; }
    QString UnitName() const override { return UnitNameText(w_.Unit); }
    double Resolution() const override { return w_.CanvasInfor.DPI > 0 ? w_.CanvasInfor.DPI : 100.0; }
    // The pen's rule: the mirror applies only while the reflection is shown.
    bool MirrorGate(QPoint& p) const override {
        if (!w_.iMainImage || !w_.iMainImage->Reflection || !w_.Reflection) return true;
        const QPoint m = w_.Reflection->MirrorPoint(p);
        if (m.x() < 0 || m.y() < 0) return false;
        p = m;
        const TRect& work = w_.Reflection->WorkRect;
        return m.x() >= work.left && m.x() < work.right && m.y() >= work.top && m.y() < work.bottom;
    }
    bool MirrorWorkingPart(QRect& part, QPoint& toSelection) const override {
        if (!w_.iMainImage || !w_.iMainImage->Reflection || !w_.Reflection) return false;
        const TReflection& r = *w_.Reflection;
        part = QRect();
        toSelection = QPoint();
        if (r.Mode != 1 && r.Mode != 2) return true;
        part = QRect(r.WorkRect.left, r.WorkRect.top, r.WorkRect.right - r.WorkRect.left, r.WorkRect.bottom - r.WorkRect.top);
        toSelection = -r.ImageOffset();
        return true;
    }
    bool SnapGridDown() const override { return w_.SnapGridDown(); }
    // The navigator keeps the grid's spacing and tolerance; without it, the grid the image control draws.
    QPoint SnapToGrid(QPoint p) const override {
        if (!w_.SnapGridDown() || !w_.iMainImage) return p;
        if (FullViewForm) return FullViewForm->SnapToGrid(p.x(), p.y());
        return SnapPointToGrid(p, TGridGaps{w_.iMainImage->GridGapX, w_.iMainImage->GridGapY}, 9);
    }

private:
    void InstallPainter() {
        TSvLayerImage* image = w_.iMainImage;
        if (!image) return;
        if (!painter_ && placing_.isEmpty()) {
            image->OnPaintZoom = nullptr;
            return;
        }
        image->OnPaintZoom = [this, image](QObject*, HDC dc) {
            if (!dc) return;
            if (painter_) {
                const TImageToControl map = [image](QPointF p) {
                    return QPointF(image->BitmapToCanvasX(int(std::lround(p.x()))),
                                   image->BitmapToCanvasY(int(std::lround(p.y()))));
                };
                platform::PaintOnContext(*dc, [&](QPainter& p) { painter_(p, map); });
            }
            if (!placing_.isEmpty() && !w_.MouseOutside) PaintPlacingFrame(*image, *dc);
        };
    }
    void PaintPlacingFrame(TSvLayerImage& image, platform::TDeviceContext& dc) const {
        const int left = w_.CursorImageX - placing_.width() / 2, top = w_.CursorImageY - placing_.height() / 2;
        const int rop = dc.SetROP2(platform::R2_NOT);
        const platform::TBrush brush = dc.SelectBrush({platform::BS_NULL, 0});
        dc.Rectangle(image.BitmapToCanvasX(left), image.BitmapToCanvasY(top),
                     image.BitmapToCanvasX(left + placing_.width()), image.BitmapToCanvasY(top + placing_.height()));
        dc.SelectBrush(brush);
        dc.SetROP2(rop);
    }

    TMainImageForm& w_;
    TToolPainter painter_;
    QSize placing_;  // empty while nothing is being placed
};

QRegion TMainImageForm::SelectionRegion() const {
    if (!WorkArea || !WorkArea->HasSelection()) return {};
    return RegionOf(WorkArea->RegionBitmap()).ToQRegion();
}

void TMainImageForm::UpdateSelection(const QRegion&) {
    // The history has set the region on the bitmap already.
    if (WorkArea) WorkArea->RefreshFromRegion();
}

void TMainImageForm::ReleaseSelection() {
    if (!WorkArea) return;
    FreeRegion(WorkArea->RegionBitmap());
    WorkArea->UpdateMask(nullptr);
}

void TMainImageForm::SetSelectionRegion(const QRegion& region) {
    if (!WorkArea) return;
    if (region.isEmpty()) WorkArea->Release(false);
    else WorkArea->SetRegion(platform::TRegion::FromQRegion(region));
}

void TMainImageForm::ClipSelection(int width, int height) {
    if (!WorkArea || !WorkArea->HasSelection()) return;
    const platform::TRegion kept =
        RegionOf(WorkArea->RegionBitmap()).Intersected(platform::TRegion::FromRect(0, 0, width, height));
    WorkArea->SetRegion(kept);
}

namespace {
void InstallNavigatorProvider() {
    static const bool installed = [] {
        SetNavigatorHostProvider([]() -> TNavigatorHost* { return MainImageForm; });
        return true;
    }();
    (void)installed;
}
} // namespace

// Called when the window becomes the active one, and when it goes.
void ShareWindowWithNavigator(TMainImageForm& w, bool active) {
    InstallNavigatorProvider();
    if (!w.WorkAreaHost) w.WorkAreaHost = std::make_shared<TWindowWorkAreaHost>(w);
    if (active) {
        if (w.Ruler) w.Ruler->SetDPI(w.CanvasInfor.DPI);
        SetActiveWorkAreaHost(w.WorkAreaHost.get());
        w.ShowInNavigator();
        return;
    }
    if (ActiveWorkAreaHost() == w.WorkAreaHost.get()) SetActiveWorkAreaHost(nullptr);
    if (FullViewForm && FullViewForm->LayerImage == w.iMainImage) FullViewForm->SetImage(nullptr);
}
