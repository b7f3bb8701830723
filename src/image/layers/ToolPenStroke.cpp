#include "image/layers/ToolPenStroke.h"

#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"

TToolPenStroke::~TToolPenStroke() {
    if (!installed_) return;
    // No tool's routine may outlive its window; with a tool still current the
    // window's own writer is not chosen and spans are dropped.
    installed_->OnPenSpan = nullptr;
    installed_->PenChange();
}

void TToolPenStroke::Install(TMainImageForm* window) {
    if (!window) return;
    if (installed_ && installed_ != window) {
        installed_->OnPenSpan = nullptr;
        installed_->PenChange();
    }
    installed_ = window;
    // The tool's routine paints the layer, whatever the pen kind.
    window->SpanWriterPaintsMask = false;
    window->OnPenSpan = [routine = routine_](int x, int y, int length, COLORREF) { routine(x, y, length); };
}

void TToolPenStroke::Start(TMainImageForm* window, int x, int y) {
    Install(window);
    from_ = QPoint(x, y);
    active_ = true;
    Stamp(window, from_);
}

void TToolPenStroke::Segment(TMainImageForm* window, int x, int y) {
    if (!active_) return;
    Stamp(window, QPoint(x, y));
}

void TToolPenStroke::Stamp(TMainImageForm* window, QPoint to) {
    TRect touched{};
    window->DrawPenLine(from_.x(), from_.y(), to.x(), to.y(), 0, &touched);
    from_ = to;
    window->iMainImage->RectPaint(touched, false);
}
