/*
 * Owns the one picture of a control, publishes it to the base through Bitmap, and turns mouse
 * points into picture coordinates before the base raises its events. A change of the picture comes
 * back through OnChange to the virtual PropertyChange.
 */
#include "controls/SvPictureImage.h"

TSvPictureImage::TSvPictureImage(QWidget* owner) : TSvImage(owner), picture_(std::make_unique<TSelvanBitmap>()) {
    Bitmap = picture_.get();
    picture_->OnChange = [this] { PropertyChange(); };
}

TSvPictureImage::~TSvPictureImage() {
    // The base destructor runs after picture_ is gone, so the callback and the borrowed pointer
    // are cleared first.
    picture_->OnChange = nullptr;
    Bitmap = nullptr;
}

void TSvPictureImage::Transfer(int& x, int& y) const {
    if (!CoordinationTransfer || !picture_->GetHandle())
        return;
    const QPoint p = ControlToPicture(x, y);
    x = p.x();
    y = p.y();
}

void TSvPictureImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    Transfer(x, y);
    TSvImage::MouseDown(button, shift, x, y);
}

void TSvPictureImage::MouseMove(TShiftState shift, int x, int y) {
    Transfer(x, y);
    TSvImage::MouseMove(shift, x, y);
}

void TSvPictureImage::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Transfer(x, y);
    TSvImage::MouseUp(button, shift, x, y);
}

HDC TSvPictureImage::BeginPaint(bool mask, TUnionBitmap*& maskBitmap) {
    maskBitmap = mask ? Mask.get() : nullptr;
    if (mask && (!maskBitmap || !maskBitmap->GetHandle()))
        return nullptr;
    platform::TCanvas* canvas = GetCanvas();
    return canvas ? canvas->Handle() : nullptr;
}

void TSvPictureImage::FillOutside(HDC dc, int right, int bottom) {
    const int W = width(), H = height();
    const COLORREF c = COLORREF(Color & 0xFFFFFF);
    // The right strip stops at bottom - 1 and the lower one takes the full width, so the corner is
    // filled once. QRect corners are inclusive, hence each - 1.
    if (right < W)
        dc->FillRect(QRect(QPoint(right, 0), QPoint(W - 1, bottom - 1)), c);
    if (bottom < H)
        dc->FillRect(QRect(QPoint(0, bottom), QPoint(W - 1, H - 1)), c);
}

TPictureGrid TSvPictureImage::GridSettings() const {
    TPictureGrid g;
    g.gapX = GridGapX;
    g.gapY = GridGapY;
    g.mark = GridMark;
    g.color = GridColor;
    g.markColor = GridMarkColor;
    g.zoomIn = ZoomIn;
    g.zoomOut = ZoomOut;
    return g;
}
