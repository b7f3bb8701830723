#pragma once
// TSvLayerImage: the editing canvas of every image window. A TSvImage that
// holds the design as a stack of layers (TLayerStack), renders the visible part
// of it with the sub image, display mask, grid, reflection and the owner's
// vector objects through view bitmaps into the control's picture, repaints
// changed rectangles for the tools, draws the marching outline of the
// selection and reports mouse positions in image coordinates.
//
// Files: SvLayerImage.cpp (life cycle, coordinates, input, reflection),
// LayerImagePaint.cpp (full and rectangle paints).
#include "controls/SvImage.h"
#include "controls/core/LayerStack.h"

#include <functional>

class TSvLayerImage : public TSvImage, public TLayerStack {
    Q_OBJECT
public:
    using TEditCallback = std::function<void(HDC dc, int x, int y, void* data)>;
    using TImageEditCallback = std::function<void(QObject* Sender, HDC dc)>;

    explicit TSvLayerImage(QWidget* owner = nullptr);
    ~TSvLayerImage() override;

    // --- painting ---
    void Paint() override;
    void PaintTop();
    // Composes the view into RenderBitmap and draws what goes over it there;
    // `bands` as for ComposeWholeView.
    void PaintBitmap(const TComposeBands& bands = {});
    HDC paint_init();
    void rectpaint_init(TRect& r, int& dstX, int& dstY);
    // Repaints an image rectangle of the view (left and top inclusive).
    bool RectPaint(TRect r, bool showOnly);
    bool RectScreenPaint(TRect r, bool showOnly);
    // Repaints a rectangle and lets the callback draw a preview into it first.
    bool RectEditPaint(TRect r, const TEditCallback& callback, void* data);
    void PaintImageEdit(const TImageEditCallback& callback);
    // Grid lines over a region of dc whose (0, 0) shows image point (x, y).
    bool Paint_GridLine(HDC dc, double x, double y, int width, int height);

    // --- coordinates, outline, input ---
    int BitmapToCanvasX(int x) const { return ImageToControl(x, PositionX, ZoomIn, ZoomOut); }
    int BitmapToCanvasY(int y) const { return ImageToControl(y, PositionY, ZoomIn, ZoomOut); }
    TRect BitmapToCanvasRect(const TRect& r) const;
    int CanvasToBitmapX(int x) const { return ControlToImage(x, PositionX, ZoomIn, ZoomOut); }
    int CanvasToBitmapY(int y) const { return ControlToImage(y, PositionY, ZoomIn, ZoomOut); }
    void SetCrossPos(QPoint p);
    void SetReflectionPos(QPoint p);
    // Draws the next phase of the marching outline of the selection.
    void OutlineBitmapRgn(bool useLibrary);
    // Draws the selection's outline in its present phase onto `dc`, which
    // shows the view: each full paint of a view with a selection draws it.
    void PaintSelectionOutline(HDC dc);
    void WAOutlineBitmapRgn(TSelvanBitmap* bitmap, bool useLibrary);
    void WAOutlineBitmapRgn(TUnionBitmap* bitmap, bool useLibrary);
    void SetBorderColor(TColor color);
    void SetReflection(bool on);
    void SetReflectionGridVisible(bool visible);
    void SetVectorModify(bool value) { if (VectorModify != value) VectorModify = value; }
    void callBackPaint(int y);
    void LineRePaint(int row);

    bool PositionChange() override { return true; }
    void PropertyChange() override { Invalidate(); }

    TColor BorderColor = 0;
    double MouseX = 0.0;
    double MouseY = 0.0;
    TPaintPointEvent OnPaintRange;
    // Tells the layer grid which part of the image the view shows.
    void NotifyLayerGridRect();

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void LayerBitmapChanged() override { PropertyChange(); }

private:
    // Control pixels to image coordinates for the mouse handlers.
    bool ToImage(int& x, int& y);
    // The current layer's selection mask when it holds a region to outline
    // and is not being drawn into; null otherwise.
    TSelvanBitmap* OutlinedSelection() const;
    // The region's picture (8- or 24-bit view bitmap) onto the control's picture.
    void ShowOnControl(const TSelvanBitmap& source, int sx, int sy, int width, int height, int dx, int dy);
    void ShowDisplayMask(HDC dc);
    // True when a full paint draws nothing over the composed view nor over
    // its shown copy: the view can then reach the picture band by band as it
    // is composed.
    bool NothingDrawnOverView() const;
    // Pieces shared by the rectangle repaints, drawn into the temporary view
    // whose (0, 0) is control point (dstX, dstY): the reflection, and the range,
    // grid and vector overlays (false when the grid could not be drawn).
    void PaintReflectionRect(HDC dc, bool showOnly);
    bool PaintRectOverlays(HDC dc, int dstX, int dstY);
    bool mirrorRepaint_ = false;  // repainting the mirror of a rectangle
    TScratchPixels paintScratch_;  // the rectangle repaints' view bitmap
};
