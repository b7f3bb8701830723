#pragma once
// The raster preview of the vector repeat: the block rendered once (colour
// and shape, unsmoothed) and laid at every place the next click fills, shown
// as the design canvas's floating sub image.
#include <QRect>

#include <cstdint>
#include <vector>

class TMainImageForm;
class TVecDraw;
class TVectorRepeat;

class TVectorRepeatPreview {
public:
    // Renders the block of `repeat`; false when it has no size.
    bool Build(TVecDraw& engine, const TVectorRepeat& repeat, TMainImageForm& window);
    // The copies of the repeat's placements on the canvas.
    void Show(const TVectorRepeat& repeat, TMainImageForm& window) const;
    static void Hide(TMainImageForm& window);
    // The image rectangle the preview covers (empty when it shows nothing).
    QRect Shown() const { return shown_; }

private:
    int width_ = 0, height_ = 0, bytes_ = 3;
    std::vector<std::uint8_t> pixels_;  // width_ x height_ x bytes_
    std::vector<bool> opaque_;          // where the block's shapes cover
    mutable QRect shown_;
};
