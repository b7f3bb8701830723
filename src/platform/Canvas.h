#pragma once
// A drawing surface over one device context, owning it: brush, pen and the
// few drawing calls the bitmaps' users make through a canvas.
#include "platform/DeviceContext.h"

#include <memory>

namespace platform {

class TCanvas {
public:
    explicit TCanvas(std::unique_ptr<TDeviceContext> dc) : dc_(std::move(dc)) {}
    TDeviceContext* Handle() const { return dc_.get(); }
    std::unique_ptr<TDeviceContext> ReleaseHandle() { return std::move(dc_); }

    TBrush Brush;
    TPen Pen;

    void FillRect(const QRect& rect) { if (dc_) dc_->FillRect(rect, Brush.color); }
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void MoveTo(int x, int y) { if (dc_) dc_->MoveTo(x, y); }
    void LineTo(int x, int y);

private:
    void SelectTools();
    std::unique_ptr<TDeviceContext> dc_;
};

} // namespace platform
