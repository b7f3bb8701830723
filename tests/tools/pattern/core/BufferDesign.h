#pragma once
// A design in plain rows for the stamp and pen tests: its pixels, a layer
// mask and an image mask when given, and the rows it was asked for; and a
// stamp placed in one step.
#include "tools/pattern/core/MotifStamp.h"

#include <vector>

class TBufferDesign : public TStampDesign {
public:
    TBufferDesign(int w, int h, int bytes, std::uint32_t fill) : w_(w), h_(h), b_(bytes) { pixels.Create(w, h, bytes, fill); }
    int Width() override { return w_; }
    int Height() override { return h_; }
    void FetchRows(int y, int n, int, int, TStampRow* rows) override {
        for (int k = 0; k < n; ++k) {
            rowsRead.push_back(y + k);
            rows[k] = {pixels.Row(y + k), layer.empty() ? nullptr : layer.data() + std::size_t(y + k) * Stride(),
                       mask.empty() ? nullptr : mask.data() + std::size_t(y + k) * Stride()};
        }
    }
    void PutRows(int, int n, int, int) override { puts += n; }
    // Bytes a row of the masks.
    std::size_t Stride() const { return b_ == 1 ? std::size_t(w_) : std::size_t((w_ + 7) / 8); }
    TMotifImage pixels;
    std::vector<std::uint8_t> layer, mask;
    std::vector<int> rowsRead;
    int puts = 0;

private:
    int w_, h_, b_;
};

// A stamp of `motif` turned and placed for the point (x, y), as the spray makes it.
inline bool PlaceMotif(const TMotifImage& motif, int angle, int position, int x, int y, std::uint32_t transparent,
                       TPlacedMotif& out) {
    if (!TurnStamp(motif, angle, position, transparent, out))
        return false;
    PlaceStamp(out, motif.Height, angle, position, x, y);
    return true;
}
