/*
 * Turns the set bits of a rendered glyph into horizontal runs and paints them on a canvas or puts
 * the earlier pixels back. WriteGlyph and EraseGlyph share one run finder, so both touch the same
 * pixels for the same bitmap and place. TLayerTextCanvas opens row access in its constructor, and
 * its destructor closes what was opened. Erasing reads the before-rows, so it needs a canvas made
 * with beforeRows.
 */
#include "tools/text/core/TextCanvas.h"

#include "image/UndoManager.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cstring>

namespace {

// Calls run(y, x, length) for each run of set bits of the glyph placed with
// its top-left pixel at (left, top), inside the canvas.
template <class F>
void ForEachRun(const ITextCanvas& canvas, const TTextGlyph& glyph, int left, int top, F run) {
    if (!glyph.Rendered || glyph.Bits.empty())
        return;
    const int W = canvas.Width(), H = canvas.Height();
    const int w = glyph.Metrics.BlackBoxX, h = glyph.Metrics.BlackBoxY;
    // With left at -3, w at 10 and W at 100, the columns are 3 to 9. A glyph wholly off either
    // side gives first >= last.
    const int first = std::max(0, -left), last = std::min(w, W - left);  // columns inside
    if (first >= last)
        return;
    for (int r = 0; r < h; ++r) {
        const int y = top + r;
        if (y < 0 || y >= H)
            continue;
        int c = first;
        while (c < last) {
            while (c < last && !glyph.BitSet(r, c))
                ++c;
            const int start = c;
            while (c < last && glyph.BitSet(r, c))
                ++c;
            // Clear bits at the end of a row leave c at last with nothing counted, so no empty run
            // is reported. Bits 01101 give runs at 1 (length 2) and 4 (length 1).
            if (c > start)
                run(y, left + start, c - start);
        }
    }
}

bool BitOf(const std::uint8_t* row, int x) { return (row[x / 8] & (0x80 >> (x % 8))) != 0; }

void PutBit(std::uint8_t* row, int x, bool on) {
    const std::uint8_t bit = std::uint8_t(0x80 >> (x % 8));
    row[x / 8] = on ? std::uint8_t(row[x / 8] | bit) : std::uint8_t(row[x / 8] & ~bit);
}

// Copies the before-image of a run into the row of a bitmap.
void RestoreRun(TUnionBitmap& bitmap, int y, int x, int length) {
    const std::uint8_t* before = bitmap.GetUndoScanLineRange(y, x, length);
    std::uint8_t* row = bitmap.GetScanLineSpan(y, x, length);
    if (!before || !row)
        return;
    const int bits = bitmap.BitsPerPixel;
    if (bits == 1) {
        // Bit by bit, because the first and last byte of a run can also hold pixels outside it.
        for (int i = x; i < x + length; ++i)
            PutBit(row, i, BitOf(before, i));
    } else {
        const int bytes = bits / 8;
        // Both pointers stand at the start of the row, not of the run, so x is added to each. At
        // 24 bits, x 10 and length 4 copy bytes 30 to 41.
        std::memcpy(row + std::size_t(x) * std::size_t(bytes), before + std::size_t(x) * std::size_t(bytes),
                    std::size_t(length) * std::size_t(bytes));
    }
    bitmap.SetScanLineSpan(y, x, length);
}

// The store's open step as its before-rows show it, taken again only when
// the step saved tiles since `last` (every time without a record).
void TakeStepReference(TUnionBitmap& bitmap, TStepReference* last) {
    TUndoManager* undo = bitmap.UndoManager();
    if (!undo || undo->CurrentIndex() < 0)
        return;
    // The number of saved before-tiles tells a step that has grown from one already read: a record
    // with 12 no longer matches once a 13th is saved.
    const TStepReference now{undo, undo->CurrentIndex(), undo->Step(undo->CurrentIndex()).before.size()};
    if (last && last->store == now.store && last->step == now.step && last->saved == now.saved)
        return;
    undo->UseStepAsReference(nullptr);
    if (last)
        *last = now;
}

} // namespace

void WriteGlyph(ITextCanvas& canvas, const TTextGlyph& glyph, int left, int top) {
    ForEachRun(canvas, glyph, left, top,
               [&](int y, int x, int length) { canvas.PaintRun(y, x, length, glyph.Color); });
}

// Needs the bitmap and position the glyph was written with, so erase before the record is rendered
// again or drops its bits.
void EraseGlyph(ITextCanvas& canvas, const TTextGlyph& glyph, int left, int top) {
    ForEachRun(canvas, glyph, left, top, [&](int y, int x, int length) { canvas.EraseRun(y, x, length); });
}

TLayerTextCanvas::TLayerTextCanvas(TUnionBitmap& layer, TUnionBitmap* mask, bool beforeRows, TRunWriter writer,
                                   TStepReference* references)
    : layer_(layer), mask_(mask), writer_(std::move(writer)) {
    // A mask of another size cannot share the layer's coordinates, so the canvas works as if there
    // were none.
    if (mask_ && (mask_->Width != layer_.Width || mask_->Height != layer_.Height))
        mask_ = nullptr;
    rows_ = layer_.BeginScanLine();
    maskRows_ = rows_ && mask_ && mask_->BeginScanLine();
    ok_ = rows_ && (!mask_ || maskRows_);
    if (!beforeRows || !ok_)
        return;
    // The step's before-images as the step stands now (tiles saved since the
    // last look included).
    TakeStepReference(layer_, references);
    before_ = layer_.BeginUndoScanLine();
    if (before_ && mask_) {
        // The caller's array holds the layer's record first and the mask's second.
        TakeStepReference(*mask_, references ? references + 1 : nullptr);
        maskBefore_ = mask_->BeginUndoScanLine();
    }
    // When before-rows were asked for but did not open, painting is refused too, so nothing is
    // written that could not be erased.
    ok_ = before_ && (!mask_ || maskBefore_);
}

TLayerTextCanvas::~TLayerTextCanvas() {
    if (maskBefore_)
        mask_->EndUndoScanLine();
    if (before_)
        layer_.EndUndoScanLine();
    if (maskRows_)
        mask_->EndScanLine();
    if (rows_)
        layer_.EndScanLine();
}

int TLayerTextCanvas::Width() const { return layer_.Width; }
int TLayerTextCanvas::Height() const { return layer_.Height; }

void TLayerTextCanvas::PaintRun(int y, int x, int length, std::uint32_t colour) {
    if (!ok_)
        return;
    // The writer replaces the whole default path, the clearing of the mask included.
    if (writer_) {
        writer_(y, x, length, colour);
        return;
    }
    if (mask_)
        mask_->FillSpan(y, x, length, 0);
    // The marker byte is dropped: 0x01000005 becomes index 5 on an 8-bit layer.
    layer_.FillSpan(y, x, length, layer_.BitsPerPixel == 8 ? (colour & 0xFF) : (colour & 0xFFFFFF));
}

void TLayerTextCanvas::EraseRun(int y, int x, int length) {
    if (!before_)
        return;
    RestoreRun(layer_, y, x, length);
    if (maskBefore_)
        RestoreRun(*mask_, y, x, length);
}
