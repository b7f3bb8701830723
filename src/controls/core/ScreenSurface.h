#pragma once
// The picture a graphic control paints into: 32-bit pixels with a device
// context and a canvas over them, so painters written against device
// contexts draw on it and the widget shows it in one copy.
#include "platform/Canvas.h"

#include <QImage>
#include <memory>

class TScreenSurface {
public:
    // Keeps the pixels when the size is unchanged; a size below 1 gives no surface.
    void Resize(int width, int height);
    bool IsValid() const { return canvas_ != nullptr; }
    platform::TDeviceContext* DC() const { return canvas_ ? canvas_->Handle() : nullptr; }
    platform::TCanvas* Canvas() const { return canvas_.get(); }
    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

private:
    QImage image_;
    std::unique_ptr<platform::TCanvas> canvas_;
};
