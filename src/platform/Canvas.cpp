/*
 * Draws rectangles, ellipses and lines through the owned context, handing it the current public
 * pen and brush before each one, so a change to either shows from the next call.
 */
#include "platform/Canvas.h"

namespace platform {

void TCanvas::SelectTools() {
    if (!dc_)
        return;
    dc_->SelectPen(Pen);
    dc_->SelectBrush(Brush);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    SelectTools();
    if (dc_)
        dc_->Rectangle(left, top, right, bottom);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    SelectTools();
    if (dc_)
        dc_->Ellipse(left, top, right, bottom);
}

void TCanvas::LineTo(int x, int y) {
    SelectTools();
    if (dc_)
        dc_->LineTo(x, y);
}

} // namespace platform
