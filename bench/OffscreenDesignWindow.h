#pragma once
// A real design window for the benchmarks that drive one the way the running
// program does: the design windows open in an MDI area of 1280 x 1024 shown
// offscreen, with the test stand-ins (tests/image/window) for the rest of the
// program.
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "image/window/NullHosts.h"

#include <QMdiArea>

#include <cstdint>

namespace benchwindow {

class TBenchHost : public designwindowtest::TNullImageWindowHost {
public:
    TBenchHost() {
        area.resize(1280, 1024);
        HostImageWindows(&area);
        area.show();
    }
    QMdiArea* MdiArea() override { return &area; }
    QMdiArea area;
};

// A new size x size design of `bits` per pixel at 100 dpi, made the current
// design window; null when it could not be made.
inline TMainImageForm* NewSquareDesign(int size, int bits) {
    TMainImageForm* w = TMainImageForm::Create([size, bits](TMainImageForm& f) {
        TCanvasInfor canvas;
        canvas.SizeType = cstUser;
        canvas.DPI = 100;
        canvas.Width = size;
        canvas.Height = size;
        return f.InitForm(&canvas, std::uint16_t(bits), 0);
    });
    if (w) MainImageForm = w;
    return w;
}

} // namespace benchwindow
