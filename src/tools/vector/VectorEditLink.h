#pragma once
// The vector tool window's side of the engine's editing commands: repaints
// and the image size of the active design, its group counter, unit and pen
// colour, the canvas cursor and the controls a pick updates.
#include "image/window/MainImageForm.h"
#include "tools/vector/VectorForm.h"
#include "vector/core/VecEditHost.h"

// What the engine's editing commands ask of the design window and of this window.
class TVectorEditLink final : public TVecEditHost {
public:
    explicit TVectorEditLink(TVectorForm& form) : form_(form) {}
    void VecRepaint(const TVecRect&) override { TMainImageForm::RefreshImage(); }
    QSize VecImageSize() const override {
        const TMainImageForm* w = form_.Window();
        const TUnionBitmap* image = w ? w->Bitmap() : nullptr;
        return image ? QSize(image->Width, image->Height) : QSize();
    }
    void VecSetCursor(std::int32_t dragMode) override {
        TMainImageForm* w = form_.Window();
        if (!w || !w->iMainImage) return;
        const Qt::CursorShape shape = dragMode == 5                     ? Qt::SizeAllCursor
                                      : dragMode == 1 || dragMode == 4 ? Qt::SizeFDiagCursor
                                      : dragMode == 2 || dragMode == 3 ? Qt::SizeBDiagCursor
                                                                       : Qt::ArrowCursor;
        w->iMainImage->setCursor(shape);
    }
    std::int32_t VecToolCode() const override { return form_.ToolCode; }
    void VecObjectPicked(const TVecData& object) override {
        form_.PickedObject(object);
    }
    std::int32_t& VecGroupCounter() override {
        TMainImageForm* w = form_.Window();
        return w ? w->GroupCounter : spare_;
    }
    platform::COLORREF VecPenColor() const override {
        const TMainImageForm* w = form_.Window();
        return w ? w->ForegroundColorRef() : 0;
    }
    bool VecBackgroundChosen() const override { return false; }
    double VecAngleEntry() const override { return form_.RotationDegrees; }
    std::int32_t VecUnit() const override {
        const TMainImageForm* w = form_.Window();
        return w ? w->Unit : 0;
    }
    double VecResolution() const override { return CanvasDPIX > 0 ? CanvasDPIX : 1; }

private:
    TVectorForm& form_;
    std::int32_t spare_ = 0;
};

