#pragma once
// TSvImage: the base of every control that shows a design. It holds the view
// state (TImageViewState: bitmap, scroll position and zoom, grid, display
// mask, floating sub image, cross line, reflection), keeps the view consistent
// (position clamped to the canvas, zoom anchored at a point) and owns the
// finished picture the widget shows. Derived controls render into that
// picture in Paint(); paintEvent only brings it onto the screen. Tools draw
// rubber bands on it through GetCanvas().
#include "controls/ControlEvents.h"
#include "controls/core/ImageViewState.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

class TSvImage : public QWidget, public TImageViewState {
    Q_OBJECT
public:
    explicit TSvImage(QWidget* owner = nullptr);
    ~TSvImage() override;

    // The drawing surface over the control's picture; what is drawn shows at
    // the next screen update, which this call schedules.
    platform::TCanvas* GetCanvas();
    WarpinBitmap* getBitmap() const { return Bitmap; }
    int GetZoomIn();
    int GetZoomOut();

    // Grid setters: nothing with a parent image or an unchanged value; else
    // store and repaint.
    void SetGrid(bool value);
    void SetGridColor(TColor value);
    void SetGridGapX(double value);
    void SetGridGapY(double value);
    void SetGridMark(int value);
    void SetGridMarkColor(TColor value);

    // The control owns the display mask from now; null clears MaskEnabled.
    void SetMask(std::unique_ptr<TUnionBitmap> mask);
    // With a mask set: takes `mask` and returns the old one. Without: returns
    // null and leaves `mask` with the caller.
    std::unique_ptr<TUnionBitmap> ReplaceMask(std::unique_ptr<TUnionBitmap>& mask);
    void SetMaskEnabled(bool value);
    void SetSubEnabled(bool value);
    void SetSubVisible(bool value);
    void SetCrossLine(bool value);
    QPoint GetCrossPos() const { return CrossPos; }
    QPoint GetReflectionPos() const { return ReflectionPos; }

    void SetPositionX(int x);
    void SetPositionY(int y);
    // Re-applies the position after the control or the image changed size.
    void SetPosition();
    void SetPosition(int x, int y);
    // Keeps the image point under `anchor` (control pixels; null: the centre).
    void SetZoom(int zoomIn, int zoomOut, const QPoint* anchor);
    // Loads Bitmap from an image file; true whatever the load did.
    bool LoadFromFile(const QString& fileName);

    // Renders the control's picture; nothing in this class.
    virtual void Paint() {}
    // After the vertical position or the zoom changed; false suppresses the
    // event and repaint where the callers say so.
    virtual bool PositionChange() { return true; }
    virtual void PropertyChange() {}
    // Paint now, then bring it onto the screen.
    void Repaint();
    // The whole picture is rendered again at the next screen update.
    void Invalidate();

    // The finished picture (RGB32, the control's size, also while the
    // control is hidden and its resize event still pending).
    QImage& Picture() { FitPicture(); return picture_; }
    const QImage& Picture() const { return picture_; }
    int Width() const { return width(); }
    int Height() const { return height(); }

    TSvImage* ParentImage = nullptr;

    TSenderEvent OnMouseEnter;
    TSenderEvent OnMouseLeave;
    TSenderEvent OnClick;
    TSenderEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TSenderEvent OnPaint;
    TPaintPointEvent OnPaintCursor;
    TPaintDCEvent OnPaintZoom;
    TPaintDCEvent OnPaintLocate;
    TPaintDCEvent OnPaintCrossLine;
    TPaintDCEvent OnPaintIndexPoint;
    TPaintDCEvent OnPaintVectorReflectIndexPoint;
    TSenderEvent OnPositionChange;

    // Live image controls, and the eight 8 x 8 frame patterns of outline
    // regions, loaded by the first control and freed with the last.
    static int FInstance;
    static std::array<QImage, 8> bmFrameRgn;

protected:
    // Mouse handlers: the base raises the events with the coordinates as given.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void CMMouseEnter();
    void CMMouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void MakePicture();
    void FitPicture() { if (picture_.size() != size().expandedTo(QSize(1, 1))) MakePicture(); }
    void PositionChanged(bool vertical);
    template <class T>
    void SetGridValue(T& field, T value);

    QImage picture_;
    std::unique_ptr<platform::TCanvas> canvas_;
    bool needsPaint_ = true;
    bool pressed_ = false;
};
