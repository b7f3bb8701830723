#include "image/layers/DesignSelection.h"

#include "controls/core/DisplayOps.h"
#include "image/window/MainImageForm.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaHost.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Lives as a child of its window, so the work area goes with it.
class TSelectionHolder : public QObject {
public:
    TSelectionHolder(TMainImageForm* w) : QObject(w), Area(w->iMainImage->CurrentBitmap) {
        setObjectName(QStringLiteral("DesignSelection"));
    }
    TSvWorkArea Area;
};

TMainImageForm* Active() { return MainImageForm && MainImageForm->iMainImage ? MainImageForm : nullptr; }

// The selection tools' view of whichever design window is active.
class TActiveDesignHost : public IWorkAreaImageHost {
public:
    TActiveDesignHost() {
        // Parented to the application, so it goes before the host does.
        auto* outline = new QTimer(qApp);
        outline->setInterval(200);
        QObject::connect(outline, &QTimer::timeout, [] {
            TMainImageForm* w = Active();
            TSvWorkArea* area = w ? DesignWorkArea(w) : nullptr;
            if (area && area->HasSelection()) w->iMainImage->OutlineBitmapRgn(false);
        });
        outline->start();
    }
    TUnionBitmap* CurrentBitmap() override { return Active() ? Active()->Bitmap() : nullptr; }
    TSvWorkArea* WorkArea() override { return Active() ? DesignWorkArea(Active()) : nullptr; }
    TUnionBitmap* LayerMask() override { return Active() ? Active()->CurrentMask() : nullptr; }
    void UndoSave(int kind, const QRect& rect) override {
        if (TMainImageForm* w = Active(); w && w->Undo)
            w->Undo->Push(kind, TTileRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
    }
    void RepaintImage() override {
        if (TMainImageForm* w = Active()) w->iMainImage->Repaint();
    }
    void InvalidateImageRect(const platform::TRegionRect&) override { RepaintImage(); }
    void OutlineSelection(bool) override {
        if (TMainImageForm* w = Active()) w->iMainImage->OutlineBitmapRgn(false);
    }
    int Unit() const override { return Active() ? Active()->Unit : 0; }
    double Resolution() const override { return Active() ? Active()->CanvasInfor.DPI : 100.0; }
};

} // namespace

TSvWorkArea* DesignWorkArea(TMainImageForm* window) {
    if (!window || !window->iMainImage) return nullptr;
    auto* holder = window->findChild<TSelectionHolder*>(QStringLiteral("DesignSelection"), Qt::FindDirectChildrenOnly);
    if (!holder) holder = new TSelectionHolder(window);
    return &holder->Area;
}

TSelectionMask DesignSelectionMask(TMainImageForm* window) {
    TSelectionMask out;
    TSvWorkArea* area = DesignWorkArea(window);
    if (!area || !area->HasSelection()) return out;
    const auto& b = area->Bounds;
    out.Bounds = QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    if (out.Bounds.isEmpty()) return TSelectionMask();
    out.Inside.resize(std::size_t(out.Bounds.width()) * std::size_t(out.Bounds.height()));
    for (int r = 0; r < out.Bounds.height(); ++r)
        for (int c = 0; c < out.Bounds.width(); ++c)
            out.Inside[std::size_t(r) * std::size_t(out.Bounds.width()) + std::size_t(c)] =
                area->Contains(b.left + c, b.top + r) ? 1 : 0;
    return out;
}

void ReleaseDesignSelection(TMainImageForm* window, bool clearUndo) {
    if (TSvWorkArea* area = DesignWorkArea(window)) {
        area->Release(clearUndo);
        window->iMainImage->Repaint();
    }
}

void SetDesignSelectionRect(TMainImageForm* window, const QRect& rect) {
    if (TSvWorkArea* area = DesignWorkArea(window)) {
        area->SetRectangle(platform::TRegionRect{rect.left(), rect.top(), rect.left() + rect.width(),
                                                 rect.top() + rect.height()});
        window->iMainImage->OutlineBitmapRgn(false);
    }
}

void InstallDesignSelectionHost() {
    static TActiveDesignHost host;
    if (!ActiveWorkAreaHost()) SetActiveWorkAreaHost(&host);
}
