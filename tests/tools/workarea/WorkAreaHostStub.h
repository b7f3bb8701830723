/*
 * Gives the selection tools a host that lives in memory, with one bitmap and one TSvWorkArea and
 * neutral answers to the rest. The constructor makes the bitmap, points current at it and
 * registers the object as the active host; the destructor removes that registration. CurrentBitmap
 * and LayerImage both answer with current, so the design acts as its own layer image, without a
 * mask.
 */
#pragma once
// A design for the selection tools' tests: a bitmap, its work area and the
// host's other answers as a window without a label, painter, grid or
// reflection gives them. A test overrides what it watches.
#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaHost.h"

#include <memory>

class TWorkAreaHostStub : public IWorkAreaImageHost {
public:
    TWorkAreaHostStub(int w, int h, int bits, const platform::RGBQUAD* palette = nullptr) {
        bitmap->Create(w, h, bits, palette);
        current = bitmap.get();
        area.BitDepth = bits;
        // Registration comes last, when the bitmap, current and the bit depth are already set.
        SetActiveWorkAreaHost(this);
    }
    // This clears the active host whichever it is, so stubs should not overlap in lifetime.
    ~TWorkAreaHostStub() override { SetActiveWorkAreaHost(nullptr); }
    TUnionBitmap* CurrentBitmap() override { return current; }
    TSvWorkArea* WorkArea() override { return &area; }
    TUnionBitmap* LayerImage() override { return current; }
    TUnionBitmap* LayerMask() override { return nullptr; }
    void UndoSave(int, const QRect&) override {}
    std::uint64_t LatestStep() override { return 0; }
    void JoinPicksInto(std::uint64_t) override {}
    void NotifyWorkAreaChanged() override {}
    void RepaintImage() override {}
    void InvalidateImageRect(const platform::TRegionRect&) override {}
    void OutlineSelection(bool) override {}
    void ShowTempLabel(const QString&, QPoint, QPoint) override {}
    void HideTempLabel() override {}
    void SetToolPainter(TToolPainter) override {}
    void SetFeedbackRect(const QRect&, bool) override {}
    int Unit() const override { return 0; }
    QString UnitName() const override { return QString(); }
    double Resolution() const override { return 100.0; }
    void ShowPlacingImage(const QImage&) override {}
    void HidePlacingImage() override {}
    // The point is left as it came, so tools work at the unmirrored position.
    bool MirrorGate(QPoint&) const override { return true; }
    bool MirrorWorkingPart(QRect&, QPoint&) const override { return false; }
    bool SnapGridDown() const override { return false; }
    QPoint SnapToGrid(QPoint point) const override { return point; }
    std::array<bool, 256> UsedColours() override { return {}; }

    std::unique_ptr<TUnionBitmap> bitmap = std::make_unique<TUnionBitmap>();
    TUnionBitmap* current = nullptr;
    // Must stay declared after current: members are initialised in declaration order, and this
    // initialiser uses current.
    TSvWorkArea area{current};
};
