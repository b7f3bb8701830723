#include "image/layers/core/ClearEngine.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

#include <algorithm>

namespace {

void ClearPixel(std::uint8_t* row, std::uint8_t* mask, int depth, int maskDepth, const platform::RGBQUAD& bg, int x) {
    if (depth == 8) {
        row[x] = 1;
    } else {
        row[3 * x] = bg.rgbBlue;
        row[3 * x + 1] = bg.rgbGreen;
        row[3 * x + 2] = bg.rgbRed;
    }
    if (!mask) return;
    if (maskDepth == 8) mask[x] = 255;
    else mask[x / 8] |= std::uint8_t(0x80 >> (x % 8));
}

TUnionBitmap* UsableMask(const TClearTarget& t) {
    TUnionBitmap* m = t.LayerMask;
    return m && m->Width == t.Layer->Width && m->Height == t.Layer->Height ? m : nullptr;
}

// Row access on the layer and its mask for the life of one operation.
class TRows {
public:
    TRows(TUnionBitmap* layer, TUnionBitmap* mask) : layer_(layer), mask_(mask) {
        ok_ = layer_->BeginScanLine();
        if (ok_ && mask_ && !mask_->BeginScanLine()) {
            layer_->EndScanLine();
            ok_ = false;
        }
    }
    ~TRows() {
        if (!ok_) return;
        if (mask_) mask_->EndScanLine();
        layer_->EndScanLine();
    }
    bool Ok() const { return ok_; }

private:
    TUnionBitmap* layer_;
    TUnionBitmap* mask_;
    bool ok_ = false;
};

} // namespace

void ClearWhole(const TClearTarget& t, const QRect& area) {
    LOG_SCOPE("");
    TUnionBitmap& layer = *t.Layer;
    const QRect r = area.isEmpty() ? QRect(0, 0, layer.Width, layer.Height) : area;
    const COLORREF fill = layer.BitsPerPixel == 8
                              ? 0x01000001u
                              : COLORREF(t.Background.rgbRed) | (COLORREF(t.Background.rgbGreen) << 8) |
                                    (COLORREF(t.Background.rgbBlue) << 16);
    layer.FillRect(fill, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    if (TUnionBitmap* mask = UsableMask(t))
        mask->FillRect(mask->BitsPerPixel == 8 ? 0x010000FFu : 0xFFFFFFu, r.left(), r.top(), r.left() + r.width(),
                       r.top() + r.height());
}

bool ClearOutside(const TClearTarget& t, const TSelectionMask& sel) {
    LOG_SCOPE("");
    if (sel.Empty() || sel.Inside.size() != std::size_t(sel.Bounds.width()) * std::size_t(sel.Bounds.height()))
        return false;
    TUnionBitmap& layer = *t.Layer;
    TUnionBitmap* mask = UsableMask(t);
    TRows rows(&layer, mask);
    if (!rows.Ok()) return false;
    const int depth = layer.BitsPerPixel, maskDepth = mask ? mask->BitsPerPixel : 0;
    for (int y = 0; y < layer.Height; ++y) {
        std::uint8_t* row = layer.GetScanLine(y);
        std::uint8_t* m = mask ? mask->GetScanLine(y) : nullptr;
        const bool rowInBox = y >= sel.Bounds.top() && y <= sel.Bounds.bottom();
        for (int x = 0; x < layer.Width; ++x) {
            const bool keep = rowInBox && x >= sel.Bounds.left() && x <= sel.Bounds.right() &&
                              sel.At(x - sel.Bounds.left(), y - sel.Bounds.top());
            if (!keep) ClearPixel(row, m, depth, maskDepth, t.Background, x);
        }
        layer.SetScanLine(y);
        if (mask) mask->SetScanLine(y);
    }
    return true;
}

TSelectionMask FlipSelection(const TSelectionMask& mask, bool leftRight, bool topBottom) {
    TSelectionMask out = mask;
    const int w = mask.Bounds.width(), h = mask.Bounds.height();
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int sc = leftRight ? w - 1 - c : c, sr = topBottom ? h - 1 - r : r;
            out.Inside[std::size_t(r) * std::size_t(w) + std::size_t(c)] = mask.At(sc, sr) ? 1 : 0;
        }
    return out;
}

bool ClearOutsideTwin(const TClearTarget& t, const QRect& working, QPoint twin, const TSelectionMask& twinMask) {
    LOG_SCOPE("");
    TUnionBitmap& layer = *t.Layer;
    const QRect area = working.intersected(QRect(0, 0, layer.Width, layer.Height));
    if (area.isEmpty()) return true;
    TUnionBitmap* mask = UsableMask(t);
    TRows rows(&layer, mask);
    if (!rows.Ok()) return false;
    const int w = twinMask.Bounds.width(), h = twinMask.Bounds.height();
    const int depth = layer.BitsPerPixel, maskDepth = mask ? mask->BitsPerPixel : 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint8_t* row = layer.GetScanLine(y);
        std::uint8_t* m = mask ? mask->GetScanLine(y) : nullptr;
        const int r = y - twin.y();
        for (int x = area.left(); x <= area.right(); ++x) {
            const int c = x - twin.x();
            const bool keep = r >= 0 && r < h && c >= 0 && c < w && twinMask.At(c, r);
            if (!keep) ClearPixel(row, m, depth, maskDepth, t.Background, x);
        }
        layer.SetScanLine(y);
        if (mask) mask->SetScanLine(y);
    }
    return true;
}

void ClearSpan(const TClearTarget& t, int x, int y, int count) {
    TUnionBitmap& layer = *t.Layer;
    if (y < 0 || y >= layer.Height) return;
    const int x0 = std::max(0, x), x1 = std::min(layer.Width, x + count);
    if (x0 >= x1) return;
    TUnionBitmap* mask = UsableMask(t);
    std::uint8_t* row = layer.GetScanLine(y);
    std::uint8_t* m = mask ? mask->GetScanLine(y) : nullptr;
    for (int i = x0; i < x1; ++i) ClearPixel(row, m, layer.BitsPerPixel, mask ? mask->BitsPerPixel : 0, t.Background, i);
    if (mask) mask->SetScanLine(y);
    layer.SetScanLine(y);
}
