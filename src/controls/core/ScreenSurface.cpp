/*
 * Keeps an image and a canvas that draws straight into its pixels, replacing both when the size
 * changes.
 */
#include "controls/core/ScreenSurface.h"

void TScreenSurface::Resize(int width, int height) {
    if (width < 1 || height < 1) {
        canvas_.reset();
        image_ = QImage();
        return;
    }
    if (canvas_ && image_.width() == width && image_.height() == height)
        return;
    // The canvas points into the old image's pixels, so it must go before they do.
    canvas_.reset();
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
    platform::TPixelBufferView view;
    view.bits = image_.bits();
    view.width = width;
    view.height = height;
    view.bitsPerPixel = 32;
    view.stride = image_.bytesPerLine();
    canvas_ = std::make_unique<platform::TCanvas>(std::make_unique<platform::TDeviceContext>(view));
}
