// The design window as the navigator and the selection tools see it: the
// navigator asks for the active window through a provider, the selection
// tools through the work-area host set at each activation.
#include "image/window/MainImageForm.h"

#include "controls/FullViewForm.h"
#include "controls/SvRuler2D.h"
#include "image/SelvanBitmap.h"
#include "tools/workarea/core/WorkAreaHost.h"

#include <QLabel>

class TWindowWorkAreaHost : public IWorkAreaImageHost {
public:
    explicit TWindowWorkAreaHost(TMainImageForm& w) : w_(w) {}
    TUnionBitmap* CurrentBitmap() override { return w_.Bitmap(); }
    TSvWorkArea* WorkArea() override { return w_.WorkArea.get(); }
    TUnionBitmap* LayerMask() override { return w_.iMainImage ? w_.iMainImage->CurrentMask : nullptr; }
    void UndoSave(int kind, const QRect& r) override {
        w_.UndoSave(kind, TBox{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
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
    void ShowTempLabel(const QString& text, QPoint corner, QPoint) override {
        if (!w_.TempLabel || !w_.iMainImage) return;
        w_.TempLabel->setText(text);
        w_.TempLabel->adjustSize();
        w_.TempLabel->move(w_.iMainImage->BitmapToCanvasX(corner.x()) + 8, w_.iMainImage->BitmapToCanvasY(corner.y()) + 8);
        w_.TempLabel->show();
    }
    void HideTempLabel() override {
        if (w_.TempLabel) w_.TempLabel->hide();
    }
    void SetFeedbackRect(const QRect& r, bool shown) override {
        w_.SetFeedbackRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), shown ? 1 : 0);
    }
    int Unit() const override { return w_.Unit; }
    QString UnitName() const override { return UnitNameText(w_.Unit); }
    double Resolution() const override { return w_.CanvasInfor.DPI > 0 ? w_.CanvasInfor.DPI : 100.0; }

private:
    TMainImageForm& w_;
};

QRegion TMainImageForm::SelectionRegion() const {
    if (!WorkArea || !WorkArea->HasSelection()) return {};
    return RegionOf(WorkArea->RegionBitmap()).ToQRegion();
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
