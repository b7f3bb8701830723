#pragma once
// An image control that shows one picture it owns, top-down from the
// control's top-left corner or bottom-up standing on its bottom edge, with
// display mask, grid and section lines, cross line and a marching outline
// of the picture's region; mouse positions can come in picture coordinates.
#include "controls/SvImage.h"
#include "image/SelvanBitmap.h"

#include <memory>

class TSvSelectImage : public TSvImage {
    Q_OBJECT
public:
    explicit TSvSelectImage(QWidget* owner = nullptr);
    ~TSvSelectImage() override;

    TSelvanBitmap* SelvanBitmap() const { return picture_.get(); }

    bool ColorEnable = false;
    int FirstRow = 0;

    void SetColorEnable(bool value);
    bool PositionChange() override;
    void PropertyChange() override;
    void Paint() override;
    void OutlineBitmapRgn();
    int BitmapToCanvasX(int x);
    int BitmapToCanvasY(int y);
    int CanvasToBitmapX(int x) const;
    int CanvasToBitmapY(int y) const;
    void SetCrossPos(QPoint p) { CrossPos = p; }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void PaintVariant(bool mask, bool bottom);
    bool ToPicture(int& x, int& y) const;

    std::unique_ptr<TSelvanBitmap> picture_;
};
