/*
 * Keeps the control's content in an off-screen surface and copies that surface to the widget in
 * the paint event. Paint renders at once and then asks for the copy, while Invalidate only marks
 * the surface stale so that the paint event renders first. Whatever an owner draws on the canvas
 * therefore goes out with the next copy and lasts until the next render. Mouse events leave as
 * signals in control pixels.
 */
#include "controls/SvStretchImage.h"

#include "foundation/core/CallTrace.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

COLORREF ButtonFace() {
    const QColor c = QPalette().color(QPalette::Button);
    return platform::RGB(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

} // namespace

TSvStretchImage::TSvStretchImage(QWidget* owner)
    : QWidget(owner), owned_(std::make_unique<TSelvanBitmap>()) {
    Bitmap = owned_.get();
    // Qt need not erase the background first, because the paint event copies a surface of the
    // widget's full size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(105, 105);
}

TSvStretchImage::~TSvStretchImage() = default;

platform::TCanvas* TSvStretchImage::GetCanvas() {
    surface_.Resize(width(), height());
    return surface_.Canvas();
}

// Taking a caller's bitmap frees the owned one at once, so earlier copies of the Bitmap pointer
// dangle. Passing the bitmap already shown returns without a repaint; after changing its pixels
// call Paint or Invalidate instead.
void TSvStretchImage::SetBitmap(TSelvanBitmap* b) {
    if (b == Bitmap)
        return;
    if (b) {
        owned_.reset();
        Bitmap = b;
        OwnsBitmap = false;
    } else if (!OwnsBitmap) {
        owned_ = std::make_unique<TSelvanBitmap>();
        Bitmap = owned_.get();
        OwnsBitmap = true;
    }
    Paint();
    Invalidate();
}

void TSvStretchImage::SetZoom(int zoomIn, int zoomOut) {
    if (zoomIn == ZoomIn && zoomOut == ZoomOut)
        return;
    ZoomIn = zoomIn;
    ZoomOut = zoomOut;
    Paint();
    Invalidate();
}

void TSvStretchImage::Invalidate() {
    dirty_ = true;
    update();
}

void TSvStretchImage::Paint() {
    Render();
    update();
}

void TSvStretchImage::Render() {
    LOG_SCOPE("");
    if (width() <= 0 || height() <= 0)
        return;
    surface_.Resize(width(), height());
    platform::TDeviceContext* dc = surface_.DC();
    if (!dc)
        return;
    // Cleared before any callback runs, so an Invalidate from inside one still brings another
    // render.
    dirty_ = false;
    // The full-view painter takes precedence over Bitmap, and nothing is filled in beforehand.
    if (OnFullViewPaint) {
        OnFullViewPaint(dc, ZoomIn, ZoomOut);
        if (OnPaintEnd)
            OnPaintEnd(this);
        return;
    }
    if (Bitmap->Width >= 1 && Bitmap->Height >= 1) {
        TBitmapHandle* handle = Bitmap->GetHandle();
        if (!handle)
            return;
        // The whole picture into the whole control; the colour table of an
        // 8-bit picture comes with its device context.
        std::unique_ptr<platform::TDeviceContext> source = Bitmap->CreateDC();
        if (!source)
            return;
        dc->SetStretchBltMode(platform::COLORONCOLOR);
        // Each axis scales on its own and proportions are not kept: a 210 x 105 picture in a 105 x
        // 105 control is halved across and unchanged down.
        dc->StretchBlt(0, 0, width(), height(), source.get(), 0, 0, handle->Width, handle->Height,
                       platform::SRCCOPY);
        if (OnPaintEnd)
            OnPaintEnd(this);
        return;
    }
    // An empty picture gets the plain button colour, and OnPaintEnd does not run for it.
    dc->FillRect(QRect(0, 0, width(), height()), ButtonFace());
}

void TSvStretchImage::paintEvent(QPaintEvent*) {
    // The size test stands in for a resize handler: a resized widget renders anew on its next
    // paint event.
    if (dirty_ || surface_.Width() != width() || surface_.Height() != height())
        Render();
    QPainter p(this);
    if (surface_.IsValid())
        p.drawImage(0, 0, surface_.Image());
}

void TSvStretchImage::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    Q_EMIT MouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TSvStretchImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    Q_EMIT MouseMove(event->modifiers(), pos.x(), pos.y());
}

void TSvStretchImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    Q_EMIT MouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}
