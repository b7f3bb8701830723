#pragma once
// What the navigator needs of the active design window. The design window
// implements it and answers as the active one through the provider it
// installs (SetNavigatorHostProvider); the navigator and the tools reach the window only
// through this, so the controls library does not depend on the window.
#include "controls/core/ViewMath.h"

#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class TSvLayerImage;
class TUnionBitmap;

// What the design window keeps of the last placement in the Overlap display,
// so that a new level mixes it again without the tool redoing its work.
struct TOverlapBitmaps {
    std::unique_ptr<TUnionBitmap> OverlapBitmap;      // the floating image over the design
    std::unique_ptr<TUnionBitmap> OverlapBackground;  // the layers under the current one
    std::unique_ptr<TUnionBitmap> OverlapUnder;       // the design under it before the placement
    TRect OverlapRect;                                // design coordinates, as placed before any mirroring
    std::uint8_t SavedColorCount = 0;
    void Reset();
};

// A rectangle's mirror image on the working part, limited to the design, and
// how far its top-left corner moved inward (the floating image's columns and
// rows to skip).
struct TMirroredRect {
    TRect Rect;
    QPoint Skip;
};

class TNavigatorHost {
public:
    virtual ~TNavigatorHost() = default;

    virtual TSvLayerImage* HostLayerImage() = 0;
    // The design's resolution and the window's measuring unit (0 dot, 1 inch, 2 cm).
    virtual int HostDPI() = 0;
    virtual int HostUnit() = 0;
    // The window's zoom, without an anchor point.
    virtual void HostSetZoom(int zoomIn, int zoomOut) = 0;
    virtual void NotifyImageChanged() = 0;
    virtual void UpdateVectorView() = 0;
    // The vector layer's view-moving flag while the navigator drags the view.
    virtual void SetVectorViewMoving(bool moving) = 0;
    // The window's snap-to-grid button is down.
    virtual bool SnapGridDown() = 0;
    // The window's work area holds a selection.
    virtual bool HasSelection() = 0;
    // The small label that shows measured values over the design (may be null).
    virtual QLabel* MeasureLabel() = 0;
    // Tool feedback lines in image coordinates: count 1 one line, 2 the next
    // of two, 0 clears them.
    virtual void SetFeedbackLines(QPoint from, QPoint to, int count) = 0;
    // Turns the selection by an angle in degrees around its centre.
    virtual void RotateSelectionBy(double degrees) = 0;
    // The Overlap display's bitmaps, and the new mix after a level change.
    virtual TOverlapBitmaps& Overlap() = 0;
    virtual void OverlapChange() = 0;
    // The mirror image of a rectangle while the reflection display is on; none otherwise.
    virtual std::optional<TMirroredRect> ReflectedRect(const TRect& r) = 0;
};

// The active design window, or null: the host set last, else what the
// provider answers (a provider that looks the active window up each time
// cannot be left pointing at a window that is gone).
TNavigatorHost* ActiveNavigatorHost();
void SetNavigatorHostProvider(std::function<TNavigatorHost*()> provider);
