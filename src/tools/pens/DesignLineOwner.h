#pragma once
// A design window as the line iterators see it: its current bitmap, the
// current layer's mask, the selection mask and the palette that protects
// colours. The window is held by a guarded pointer, so a closed design is
// seen as none.
#include "tools/pens/core/LineItr.h"

#include <QPointer>

class TMainImageForm;
class TUnionBitmap;

class TDesignLineOwner : public TLineItrOwner {
public:
    void SetWindow(TMainImageForm* window);
    TMainImageForm* Window() const;
    TUnionBitmap* CurrentBitmap() override;
    TUnionBitmap* CurrentLayerMask() override;
    TUnionBitmap* WorkAreaMask() override;
    const TPalette* ProtectPalette() override;

private:
    QPointer<TMainImageForm> window_;
};
