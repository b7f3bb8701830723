#pragma once
// The image control of the textile views (repeat view, stripe designer,
// capture viewer): one picture it owns, shown at the view's zoom and scroll
// position, as a repeat laid side by side, or stretched over the control,
// with grid, section lines, display mask and the repeat's edge lines; mouse
// positions can be delivered in picture coordinates. Each paint renders the
// visible part into a buffer and shows it in one copy.
#include "controls/SvPictureImage.h"

#include <functional>
#include <memory>

class TSvTextileImage : public TSvPictureImage {
    Q_OBJECT
public:
    // Raised on the paint buffer before it reaches the screen: isrect false
    // for whole-view paints (x, y 0), true for rectangle paints (x, y the
    // requested rectangle's left and top in image coordinates).
    using TPaintRangeEvent = std::function<void(QObject* Sender, HDC dc, bool isrect, int x, int y)>;
    using TRectEditPaintProc = std::function<void(HDC dc, int x, int y, void* data)>;

    explicit TSvTextileImage(QWidget* owner = nullptr) : TSvPictureImage(owner) {}

    TColor BorderColor = 0;
    bool Repeat = false;
    bool Stretch = false;
    TPaintRangeEvent OnPaintRange;

    void SetBorderColor(TColor color);
    void SetRepeat(bool value);
    void SetStretch(bool value);
    bool PositionChange() override { return true; }
    void PropertyChange() override { Invalidate(); }
    void Paint() override;

    int BitmapToCanvasX(int x);
    int BitmapToCanvasY(int y);
    // Wrapped into the picture (a true modulo) while Repeat is on.
    int CanvasToBitmapX(int x) const;
    int CanvasToBitmapY(int y) const;
    int RectBitmapToRectCanvasX(int x, int left);
    int RectBitmapToRectCanvasY(int y, int top);

    // --- rectangle and edit painting ---
    void RectPaint(TRect r);
    void RectEditPaint(TRect r, const TRectEditPaintProc& cb, void* data);
    void PaintImageEdit(const TPaintDCEvent& cb);
    void FullViewPaint(HDC dc, int zoomIn, int zoomOut);
    void OutlineBitmapRgn(bool byLibrary);

protected:
    QPoint ControlToPicture(int x, int y) const override { return {CanvasToBitmapX(x), CanvasToBitmapY(y)}; }

private:
    void PaintTop(bool mask);
    void PaintRepeatTop(bool mask);
    void PaintPiece(bool mask, bool repeat);
    void PaintStretch(bool mask);
    void TakeParentZoom();
    struct TGridOrigin { double ox, oy; };
    TGridOrigin GridOrigin(double ox, double oy, int left, int top);
    void DrawGrid(HDC dc, double ox, double oy, int width, int height, bool repeatEdges);

};
