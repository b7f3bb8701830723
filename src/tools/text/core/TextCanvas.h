#pragma once
// Where the text tool's glyphs go: runs of set glyph bits written in a
// colour, and the same runs put back as they were before the open undo step
// (a changed glyph is erased under its own bits only). The layer canvas
// works on a design layer, its mask and the undo store's before-rows.
#include "tools/text/core/TextGlyph.h"

#include <cstdint>
#include <functional>

class TUnionBitmap;

class ITextCanvas {
public:
    virtual ~ITextCanvas() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Pixels x .. x + length - 1 of row y (inside the canvas) in the colour:
    // a palette index (0x01000000 plus the index) or an RGB colour (red low).
    virtual void PaintRun(int y, int x, int length, std::uint32_t colour) = 0;
    // The same pixels (and their mask) as they were before the open undo step.
    virtual void EraseRun(int y, int x, int length) = 0;
};

// The glyph's bitmap with its top-left pixel at (left, top), clipped to the canvas.
void WriteGlyph(ITextCanvas& canvas, const TTextGlyph& glyph, int left, int top);
void EraseGlyph(ITextCanvas& canvas, const TTextGlyph& glyph, int left, int top);

// Which state of an undo store's open step its before-rows were last read
// from: while the step has saved no further tile, the before-tiles already
// read stay good and are not read again.
struct TStepReference {
    const void* store = nullptr;
    int step = -1;
    std::size_t saved = 0;
};

// A design layer as a text canvas. Row access to the layer and its mask is
// open while the canvas lives, and with `beforeRows` the undo store's
// before-rows of the open step too (taken from the step as it stands, when
// it saved tiles since `references` were last taken: two records, the
// layer's and the mask's, kept by the caller between canvases).
// Runs are written by `writer` when given (the design window's pen span
// writer, which keeps protected colours and the mask area), else straight
// into the layer, clearing the layer mask under them.
class TLayerTextCanvas : public ITextCanvas {
public:
    using TRunWriter = std::function<void(int y, int x, int length, std::uint32_t colour)>;
    TLayerTextCanvas(TUnionBitmap& layer, TUnionBitmap* mask, bool beforeRows, TRunWriter writer = {},
                     TStepReference* references = nullptr);
    ~TLayerTextCanvas() override;
    TLayerTextCanvas(const TLayerTextCanvas&) = delete;
    TLayerTextCanvas& operator=(const TLayerTextCanvas&) = delete;
    // False when a row access could not be opened (nothing is written then).
    bool Ok() const { return ok_; }

    int Width() const override;
    int Height() const override;
    void PaintRun(int y, int x, int length, std::uint32_t colour) override;
    void EraseRun(int y, int x, int length) override;

private:
    TUnionBitmap& layer_;
    TUnionBitmap* mask_;
    TRunWriter writer_;
    bool ok_ = true;
    // The row accesses opened: the layer's and the mask's rows and before-rows.
    bool rows_ = false, maskRows_ = false, before_ = false, maskBefore_ = false;
};
