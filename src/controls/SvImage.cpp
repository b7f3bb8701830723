/*
 * Keeps an RGB32 picture the size of the control, which Paint fills and paintEvent copies to the
 * widget, so uncovering the widget needs no new drawing. Invalidate sets a flag that makes the
 * next paintEvent run Paint, while Repaint runs it at once. The position and zoom setters align
 * and store their values before PositionChange, the OnPositionChange handler and the repaint run.
 * With a ParentImage the zoom comes from the parent, and SetZoom and the grid setters do nothing.
 * Qt's mouse events are translated into the control's own button and shift values for the
 * handlers.
 */
#include "controls/SvImage.h"
#include "controls/core/TileShortfallNotice.h"

#include "controls/core/FramePattern.h"
#include "foundation/core/CallTrace.h"

#include <QMouseEvent>
#include <QPainter>

// Counts the living controls; the shared frame patterns are made for the first and released with
// the last.
int TSvImage::FInstance = 0;
std::array<QImage, 8> TSvImage::bmFrameRgn;

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

TMouseButton ButtonOf(Qt::MouseButton b)
{
    if (b == Qt::RightButton) return mbRight;
    if (b == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

} // namespace

TSvImage::TSvImage(QWidget* owner) : QWidget(owner)
{
    // Qt then skips erasing the background, as paintEvent covers the exposed area with the
    // picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
    resize(105, 105);
    MakePicture();
    if (FInstance == 0)
        for (int k = 0; k < kFramePatternCount; ++k) bmFrameRgn[std::size_t(k)] = MakeFramePattern(k);
    FramePhase = 0;
    ++FInstance;
}

TSvImage::~TSvImage()
{
    if (--FInstance == 0)
        for (QImage& pattern : bmFrameRgn) pattern = QImage();
    canvas_.reset();
}

void TSvImage::MakePicture()
{
    const int w = std::max(1, width()), h = std::max(1, height());
    // The canvas holds a raw pointer into the picture's pixels, so it has to go before the picture
    // is replaced.
    canvas_.reset();
    picture_ = QImage(w, h, QImage::Format_RGB32);
    // Red is in the low byte: 0x0000FF gives QColor(255, 0, 0).
    picture_.fill(QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF)));
}

platform::TCanvas* TSvImage::GetCanvas()
{
    FitPicture();
    if (!canvas_) {
        platform::TPixelBufferView view;
        view.bits = picture_.bits();
        view.width = picture_.width();
        view.height = picture_.height();
        view.bitsPerPixel = 32;
        view.stride = picture_.bytesPerLine();
        canvas_ = std::make_unique<platform::TCanvas>(std::make_unique<platform::TDeviceContext>(view));
    }
    // The caller is about to draw into the picture, so a redraw of the widget is scheduled
    // beforehand; Qt delivers it later, from the event loop.
    update();
    return canvas_.get();
}

int TSvImage::GetZoomIn()
{
    if (ParentImage) ZoomIn = ParentImage->GetZoomIn();
    return ZoomIn;
}

int TSvImage::GetZoomOut()
{
    if (ParentImage) ZoomOut = ParentImage->GetZoomOut();
    return ZoomOut;
}

void TSvImage::Repaint()
{
    Paint();
    update();
}

void TSvImage::Invalidate()
{
    needsPaint_ = true;
    update();
}

// With a parent image or an unchanged value nothing happens, not even a repaint.
template <class T>
void TSvImage::SetGridValue(T& field, T value)
{
    if (ParentImage || field == value) return;
    field = value;
    Repaint();
}

void TSvImage::SetGrid(bool value) { SetGridValue(Grid, value); }
void TSvImage::SetGridColor(TColor value) { SetGridValue(GridColor, value); }
void TSvImage::SetGridGapX(double value) { SetGridValue(GridGapX, value); }
void TSvImage::SetGridGapY(double value) { SetGridValue(GridGapY, value); }
void TSvImage::SetGridMark(int value) { SetGridValue(GridMark, std::int32_t(value)); }
void TSvImage::SetGridMarkColor(TColor value) { SetGridValue(GridMarkColor, value); }

void TSvImage::SetMask(std::unique_ptr<TUnionBitmap> mask)
{
    if (mask.get() == Mask.get()) {
        mask.release();  // the same object: the control already owns it
        return;
    }
    Mask = std::move(mask);
    // Keeps the rule that the mask is not enabled while there is none.
    if (!Mask) MaskEnabled = false;
    Repaint();
}

// Exchanges the mask without a repaint and hands the old one to the caller. If there is no mask
// yet, the result is null and the caller keeps the one it passed.
std::unique_ptr<TUnionBitmap> TSvImage::ReplaceMask(std::unique_ptr<TUnionBitmap>& mask)
{
    if (!Mask) return nullptr;
    std::unique_ptr<TUnionBitmap> old = std::move(Mask);
    Mask = std::move(mask);
    return old;
}

void TSvImage::SetMaskEnabled(bool value)
{
    if (value == MaskEnabled) return;
    MaskEnabled = value && Mask;
    Repaint();
}

void TSvImage::SetSubEnabled(bool value)
{
    if (value == SubEnabled) return;
    // Switching either way drops the old pair; switching on starts with new, empty objects. No
    // repaint is asked for here.
    SubEnabled = value;
    SubBitmap.reset();
    SubMask.reset();
    if (value) {
        SubBitmap = std::make_unique<TUnionBitmap>();
        SubMask = std::make_unique<TUnionBitmap>();
    }
}

void TSvImage::SetSubVisible(bool value)
{
    if (value == SubVisible) return;
    SubVisible = value;
    Invalidate();
}

void TSvImage::SetCrossLine(bool value)
{
    if (value == CrossLine) return;
    CrossLine = value;
    if (!value) Invalidate();
}

// PositionChange runs for vertical moves only, and its result is not needed because a repaint
// follows in any case.
void TSvImage::PositionChanged(bool vertical)
{
    if (vertical) PositionChange();
    if (OnPositionChange) OnPositionChange(this);
    Repaint();
}

void TSvImage::SetPositionX(int x)
{
    if (ParentImage) {
        ZoomIn = ParentImage->GetZoomIn();
        ZoomOut = ParentImage->GetZoomOut();
    } else {
        x = ClampScroll(x, GetCanvasWidth(), VisibleSpan(width(), ZoomIn, ZoomOut));
    }
    // The comparison comes after the alignment, so a request that aligns to the present position
    // causes no repaint.
    x = AlignToZoom(x, ZoomOut);
    if (x == PositionX) return;
    PositionX = x;
    PositionChanged(false);
}

void TSvImage::SetPositionY(int y)
{
    if (ParentImage) {
        ZoomIn = ParentImage->GetZoomIn();
        ZoomOut = ParentImage->GetZoomOut();
    } else {
        y = ClampScroll(y, GetCanvasHeight(), VisibleSpan(height(), ZoomIn, ZoomOut));
    }
    y = AlignToZoom(y, ZoomOut);
    if (y != PositionY) {
        PositionY = y;
        PositionChanged(true);
        return;
    }
    // Even at an unchanged y PositionChange gets its turn, and a true result leads to the handler
    // and a repaint.
    if (PositionChange()) {
        if (OnPositionChange) OnPositionChange(this);
        Repaint();
    }
}

void TSvImage::SetPosition(int x, int y)
{
    if (ParentImage) {
        ZoomIn = ParentImage->GetZoomIn();
        ZoomOut = ParentImage->GetZoomOut();
    } else {
        x = ClampScroll(x, GetCanvasWidth(), VisibleSpan(width(), ZoomIn, ZoomOut));
        y = ClampScroll(y, GetCanvasHeight(), VisibleSpan(height(), ZoomIn, ZoomOut));
    }
    x = AlignToZoom(x, ZoomOut);
    y = AlignToZoom(y, ZoomOut);
    // Both fields are stored before the handler runs, so it sees the new pair. The vertical case
    // comes first because it also covers a change of x.
    if (y != PositionY) {
        PositionY = y;
        PositionX = x;
        PositionChanged(true);
    } else if (x != PositionX) {
        PositionX = x;
        PositionChanged(false);
    } else if (PositionChange()) {
        if (OnPositionChange) OnPositionChange(this);
        Repaint();
    }
}

void TSvImage::SetPosition()
{
    auto reapply = [](std::int32_t& position, std::int32_t canvas, std::int32_t span) {
        // After a change of size, a canvas of 500 with a span of 200 moves position 400 back to
        // 300; a canvas smaller than the span moves a positive position to 0.
        if (canvas < span) {
            if (position > 0) position = 0;
        } else if (position > canvas - span) {
            position = canvas - span;
        }
    };
    reapply(PositionX, GetCanvasWidth(), VisibleSpan(width(), ZoomIn, ZoomOut));
    reapply(PositionY, GetCanvasHeight(), VisibleSpan(height(), ZoomIn, ZoomOut));
    if (PositionChange()) {
        if (OnPositionChange) OnPositionChange(this);
        Invalidate();
    }
}

// Keeps the image point under the anchor, or under the middle of the control, where it is, as far
// as the limits allow. Zoom values of zero or less are ignored.
void TSvImage::SetZoom(int zoomIn, int zoomOut, const QPoint* anchor)
{
    if (ParentImage || (zoomIn == ZoomIn && zoomOut == ZoomOut) || zoomIn <= 0 || zoomOut <= 0) return;
    std::int64_t ax, ay;
    if (anchor) {
        ax = MulDivTrunc(anchor->x(), ZoomOut, ZoomIn);
        ay = MulDivTrunc(anchor->y(), ZoomOut, ZoomIn);
    } else {
        ax = MulDivTrunc(width() >> 1, ZoomOut, ZoomIn);
        ay = MulDivTrunc(height() >> 1, ZoomOut, ZoomIn);
    }
    ax = std::min<std::int64_t>(ax, GetCanvasWidth());
    ay = std::min<std::int64_t>(ay, GetCanvasHeight());
    const std::int64_t a = std::int64_t(ZoomIn) * zoomOut, b = std::int64_t(ZoomOut) * zoomIn;
    // a / b is the old zoom over the new one. From 1 to 1 to 2 to 1 with anchor 100 and position
    // 50: 50 + 100 - 50 = 100, and image point 150 stays at 100 on the control.
    std::int64_t px = PositionX + ax - ax * a / b;
    std::int64_t py = PositionY + ay - ay * a / b;
    ZoomIn = zoomIn;
    ZoomOut = zoomOut;
    const std::int64_t limitX = std::int64_t(GetCanvasWidth()) - VisibleSpan(width(), ZoomIn, ZoomOut);
    const std::int64_t limitY = std::int64_t(GetCanvasHeight()) - VisibleSpan(height(), ZoomIn, ZoomOut);
    // An image smaller than the view makes the limit negative; the outer max then gives 0.
    px = std::max<std::int64_t>(0, std::min(px, limitX));
    py = std::max<std::int64_t>(0, std::min(py, limitY));
    PositionX = AlignToZoom(std::int32_t(px), ZoomOut);
    PositionY = AlignToZoom(std::int32_t(py), ZoomOut);
    if (PositionChange() && OnPositionChange) OnPositionChange(this);
    Repaint();
}

bool TSvImage::LoadFromFile(const QString& fileName)
{
    LOG_SCOPE("");
    if (Bitmap) Bitmap->LoadFromFile(fileName);
    if (PositionChange()) {
        if (OnPositionChange) OnPositionChange(this);
        Invalidate();
    }
    return true;
}

void TSvImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TSvImage::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TSvImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TSvImage::CMMouseEnter()
{
    if (OnMouseEnter) OnMouseEnter(this);
}

void TSvImage::CMMouseLeave()
{
    if (OnMouseLeave) OnMouseLeave(this);
}

void TSvImage::paintEvent(QPaintEvent* event)
{
    if (needsPaint_) {
        // Cleared before Paint, so an Invalidate during it still counts for the next event.
        needsPaint_ = false;
        Paint();
        // A picture short of its tiles does not stay grey without a word.
        NoteShortfallsAfterPaint();
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

void TSvImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The new picture holds just the background colour, hence the flag that follows.
    MakePicture();
    needsPaint_ = true;
}

void TSvImage::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    const QPoint p = event->position().toPoint();
    MouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TSvImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseMove(ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TSvImage::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), p.x(), p.y());
    // A click needs a press first and a release inside the control; it is reported after the
    // mouse-up handler.
    if (pressed_ && rect().contains(p) && OnClick) OnClick(this);
    pressed_ = false;
}

// Qt sends this instead of the second press. As pressed_ is not set here, the release that follows
// raises no second OnClick.
void TSvImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()) | ssDouble, p.x(), p.y());
    if (OnDblClick) OnDblClick(this);
}

void TSvImage::enterEvent(QEnterEvent*) { CMMouseEnter(); }
void TSvImage::leaveEvent(QEvent*) { CMMouseLeave(); }
