#pragma once
// An image control that shows one picture it owns, top-down from the
// control's top-left corner or bottom-up standing on its bottom edge, with
// display mask, grid and section lines, cross line and a marching outline
// of the picture's region; mouse positions can come in picture coordinates.
#include "controls/SvPictureImage.h"

#include <memory>

class TSvSelectImage : public TSvPictureImage {
    Q_OBJECT
public:
    explicit TSvSelectImage(QWidget* owner = nullptr);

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
    QPoint ControlToPicture(int x, int y) const override { return {CanvasToBitmapX(x), CanvasToBitmapY(y)}; }

private:
    void PaintVariant(bool mask, bool bottom);

};
