#pragma once
// A small control that shows one picture stretched over its whole area, or
// lets its owner paint the whole content through a full-view painter. The
// zoom is only kept and handed to that painter. Owners may draw on its
// canvas between paints (the navigator's view rectangle); OnPaintEnd runs
// after every painted content so they can draw again.
#include "controls/core/ScreenSurface.h"
#include "image/SelvanBitmap.h"

#include <QWidget>
#include <functional>
#include <memory>

// Paints a whole picture into a device context at zoomIn : zoomOut.
using TFullViewPaintEvent = std::function<void(HDC dc, int zoomIn, int zoomOut)>;

class TSvStretchImage : public QWidget {
    Q_OBJECT
public:
    explicit TSvStretchImage(QWidget* owner = nullptr);
    ~TSvStretchImage() override;

    // Never null: an empty bitmap owned by the control until the owner hands in its own.
    TSelvanBitmap* Bitmap = nullptr;
    bool OwnsBitmap = true;
    int ZoomIn = 1;
    int ZoomOut = 1;
    TFullViewPaintEvent OnFullViewPaint;
    std::function<void(TSvStretchImage* sender)> OnPaintEnd;

    platform::TCanvas* GetCanvas();
    // The caller keeps b and must not delete it while it is shown; null
    // goes back to an owned empty bitmap.
    void SetBitmap(TSelvanBitmap* b);
    void SetZoom(int zoomIn, int zoomOut);
    // Paints the content at once; Invalidate has it painted on the next paint event.
    void Paint();
    void Invalidate();
    // Shows what was drawn on the canvas since the last paint.
    void Refresh() { update(); }

    const QImage& Picture() const { return surface_.Image(); }

Q_SIGNALS:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Render();

    std::unique_ptr<TSelvanBitmap> owned_;  // the bitmap while OwnsBitmap
    TScreenSurface surface_;
    bool dirty_ = true;
};
