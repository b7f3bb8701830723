#pragma once
// Writes the selection of the active design laid into a frame (the free
// transform's commit, the image assembly's Range Modify): the selected
// pixels are lifted into a floating image, laid into the frame's corners
// (FrameImage.h), and written into the design through the line iterators,
// so protected colours, the display mask and the layer's mask are honoured;
// a move first clears the source. One undo step; a failure puts the design
// back and drops it.
#include "tools/pens/DesignLineOwner.h"
#include "platform/PixelTypes.h"
#include "tools/pens/core/LineItr.h"
#include "tools/transform/core/FrameImage.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

class TMainImageForm;
class TUnionBitmap;

// The active design as the line iterators see it.
using TTransformDesign = TDesignLineOwner;

class TTransformWriter {
public:
    explicit TTransformWriter(TMainImageForm* window);

    // The selection's rectangle; false without a selection.
    bool LoadWorkAreaRect();
    // Lifts the selection into the floating image by a display mode (fdOff:
    // every selected pixel).
    bool SetMoveCopyImage(int displayMode);
    // Lays the floating image into the frame: the design window's sub image
    // holds the result at Target.
    bool MakeRotateImage(const TFrameCorners& corners);
    // Writes the result into the design: a move clears the source first and,
    // with `takeSelection`, the selection becomes the result's shape.
    bool SymmetryMouseDown(bool move, bool takeSelection);

    bool EraseWorkAreaIn();
    bool MakeSubBitmap(bool force);
    std::uint32_t CopyToImage();

    TMainImageForm* Window() const { return design_.Window(); }
    TUnionBitmap& FloatImage() { return *floatImage_; }
    TUnionBitmap& FloatMask() { return *floatMask_; }
    // The design's colours (8-bit designs), as lifted.
    const platform::RGBQUAD* Palette() const { return paletteQuads_.data(); }

    MCWindow Area;     // the selection's rectangle and the floating bitmaps
    TFrameBox Target;  // where the result goes

private:
    std::uint32_t Background24() const;
    bool MakeFloatingBitmaps(int width, int height);

    TTransformDesign design_;
    std::unique_ptr<TUnionBitmap> floatImage_;
    std::unique_ptr<TUnionBitmap> floatMask_;
    std::array<platform::RGBQUAD, 256> paletteQuads_{};
};

// Logs and shows the memory error of an operation.
void ShowTransformError(const char* function, int line);
