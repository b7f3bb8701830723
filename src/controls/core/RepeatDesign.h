#pragma once
// The design a running automatic repeat view stands for. While the view runs
// the repeat layer (and, when the canvas had to grow, every layer) shows an
// enlarged view bitmap and keeps its own aside; the design is the layers' own
// bitmaps with the unit, as painted in the view, back in its home, exactly
// what the view's end leaves. A save made in the view writes this design,
// never the view's tiled picture.
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"

#include <QPoint>

// Where the unit of a running view goes back: the layer that takes it, the
// unit's rectangle in the view bitmaps, and its top left corner in the design.
struct TRepeatHome {
    int layer = 0;
    TRect unit;
    QPoint target;
};

// Copies the unit of the view bitmaps (`view`, `viewMask`) home into the
// layer's own bitmaps (`own`, `ownMask`); a bitmap missing on either side is left out.
void CopyRepeatUnitHome(const TRepeatHome& home, TUnionBitmap* own, TUnionBitmap* ownMask, TUnionBitmap* view,
                        TUnionBitmap* viewMask);

class TRepeatDesign {
public:
    // A stack of its own holding the design of `shown`'s running view.
    TRepeatDesign(TLayerStack& shown, const TRepeatHome& home);
    TRepeatDesign(const TRepeatDesign&) = delete;
    TRepeatDesign& operator=(const TRepeatDesign&) = delete;
    // False when a bitmap could not be made (no memory).
    bool Ready() const { return ready_; }
    TLayerStack& Stack() { return stack_; }
    const TLayerStack& Stack() const { return stack_; }

private:
    bool Build(TLayerStack& shown, const TRepeatHome& home);

    TImageViewState view_;
    TLayerStack stack_;
    bool ready_ = false;
};
