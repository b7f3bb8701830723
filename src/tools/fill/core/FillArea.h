#pragma once
// Finding the pixels of one fill into its area mask: the pixels connected to
// the seed (4-connected) that pass the colour test, or, with "All area",
// every pixel of the image or the limit that passes. On a layer with a mask
// a pixel joins only when its mask is in the seed's state, so a fill started
// on an uncovered pixel never spreads into covered ones and the other way.
// The connected searches take the seed itself whether or not it passes.
#include "controls/core/FloodFill.h"
#include "foundation/core/ProgressSink.h"
#include "image/SeedFillWalk.h"
#include "image/UnionBitmap.h"
#include "platform/Region.h"
#include "tools/fill/core/AreaMask.h"
#include "tools/fill/core/FillPixels.h"
#include "tools/fill/core/RowScan.h"

#include <algorithm>
#include <chrono>

namespace fillarea {

// The search's progress: rows' worth of pixels found (a connected search
// over the whole clip reaches its height) or rows passed, with Cancel asked
// between runs. A search is mostly over at once; one still going after a
// quarter of a second shows its progress from then on. Without a sink it
// never stops.
class TSearchProgress {
public:
    TSearchProgress(TProgressSink* sink, const TTileRect& clip)
        : sink_(sink), rows_(std::max<std::int32_t>(0, clip.bottom - clip.top)),
          width_(std::max<std::int64_t>(1, clip.right - clip.left)), begun_(std::chrono::steady_clock::now())
    {
    }
    ~TSearchProgress()
    {
        if (shown_) sink_->Finish();
    }
    TSearchProgress(const TSearchProgress&) = delete;
    TSearchProgress& operator=(const TSearchProgress&) = delete;
    // False once Cancel was asked.
    bool Marked(std::int64_t pixels)
    {
        found_ += pixels;
        if (++calls_ % kRunsAPoll != 0) return !stopped_;
        return Row(found_ / width_);
    }
    bool Row(std::int64_t rows)
    {
        if (!sink_ || stopped_) return !stopped_;
        if (!shown_) {
            if (std::chrono::steady_clock::now() - begun_ < kShownAfter) return true;
            shown_ = true;
            sink_->Start(rows_);
        }
        sink_->Progress(int(std::min<std::int64_t>(rows, rows_)));
        stopped_ = sink_->Cancelled();
        return !stopped_;
    }
    bool Stopped() const { return stopped_; }

private:
    static constexpr std::uint64_t kRunsAPoll = 256;
    static constexpr std::chrono::milliseconds kShownAfter{250};
    TProgressSink* sink_;
    int rows_;
    std::int64_t width_;
    std::chrono::steady_clock::time_point begun_;
    std::int64_t found_ = 0;
    std::uint64_t calls_ = 0;
    bool shown_ = false;
    bool stopped_ = false;
};

inline TTileRect Clip(const TUnionBitmap& layer, const TTileRect* limit)
{
    TTileRect c{0, 0, layer.Width, layer.Height};
    if (limit)
        c = TTileRect{std::max(c.left, limit->left), std::max(c.top, limit->top), std::min(c.right, limit->right),
                      std::min(c.bottom, limit->bottom)};
    return c;
}

// Every pixel of the clip that passes; `area` is their bounding rectangle
// (empty when none passes).
template <int Bits, class TMatch>
bool MatchAll(TUnionBitmap& layer, TUnionBitmap* layerMask, bool seedCovered, const TTileRect& clip,
              const TMatch& match, TAreaMask& mask, TTileRect& area, TSearchProgress* progress = nullptr)
{
    using P = TFillPixels<Bits>;
    area = TTileRect{clip.right, clip.bottom, clip.left, clip.top};
    if (clip.left >= clip.right || clip.top >= clip.bottom) return true;
    if (!layer.BeginScanLine()) return false;
    if (layerMask && !layerMask->BeginScanLine()) {
        layer.EndScanLine();
        return false;
    }
    const std::int32_t width = clip.right - clip.left;
    for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
        if (progress && !progress->Row(y - clip.top)) break;
        const std::uint8_t* row = layer.GetScanLineRange(y, clip.left, width);
        const std::uint8_t* maskRow = layerMask ? layerMask->GetScanLineRange(y, clip.left, width) : nullptr;
        std::uint8_t* bits = mask.Row(y);
        bool any = false;
        for (std::int32_t x = clip.left; x < clip.right; ++x) {
            if (!match(P::Get(row, x)) || (maskRow && P::MaskSet(maskRow, x) != seedCovered)) continue;
            const std::int32_t c = mask.Column(x);
            bits[c >> 3] |= TAreaMask::Bit(c);
            area.left = std::min(area.left, x);
            area.right = std::max(area.right, x + 1);
            any = true;
        }
        if (any) {
            area.top = std::min(area.top, y);
            area.bottom = std::max(area.bottom, y + 1);
        }
    }
    if (layerMask) layerMask->EndScanLine();
    layer.EndScanLine();
    return !(progress && progress->Stopped());
}

// Marks columns x0 to x1 (inclusive) of row y, a whole byte at a time
// between the ends.
inline void MarkRun(TAreaMask& mask, std::int32_t y, std::int32_t x0, std::int32_t x1)
{
    std::uint8_t* bits = mask.Row(y);
    const std::int32_t c0 = mask.Column(x0), c1 = mask.Column(x1);
    const std::int32_t b0 = c0 >> 3, b1 = c1 >> 3;
    const std::uint8_t head = std::uint8_t(0xFFu >> (c0 & 7)), tail = std::uint8_t(0xFF00u >> ((c1 & 7) + 1));
    if (b0 == b1) {
        bits[b0] |= std::uint8_t(head & tail);
        return;
    }
    bits[b0] |= head;
    std::fill(bits + b0 + 1, bits + b1, std::uint8_t(0xFF));
    bits[b1] |= tail;
}

// The connected search without a layer mask, run by run. A span is always
// widened to the whole run of passing pixels around its start (the seed
// alone may not pass), so a run of passing pixels is either all marked or
// not at all: runs are found by the colour test alone, a marked stretch of
// a neighbouring row is a run taken already and is stepped over by its
// marks, and a taken run is marked a byte at a time. The same pixels and
// rectangle as the pixel-by-pixel walk.
template <int Bits, class TMatch>
void MatchRuns(TUnionBitmap& layer, const TTileRect& clip, std::int32_t sx, std::int32_t sy, const TMatch& match,
               TAreaMask& mask, TTileRect& area, TSearchProgress* progress = nullptr)
{
    using P = TFillPixels<Bits>;
    seedfill::TFillRows rows(layer);
    std::vector<seedfill::TFillPoint> stack{{sx, sy}};
    bool first = true;
    while (!stack.empty()) {
        const seedfill::TFillPoint p = stack.back();
        stack.pop_back();
        if (!first && mask.Test(p.x, p.y)) continue;
        first = false;
        int line = 0;
        const std::uint8_t* row = rows.Row(p.y, p.x, p.x, line);
        // Tile share by tile share: the next one is read only when the run reaches it.
        std::int32_t xr = p.x;
        while (xr + 1 < clip.right) {
            const std::int32_t end = std::min(clip.right, rows.TileEnd(xr + 1));
            rows.Load(line, xr + 1, xr + 1);
            xr = RunEnd<Bits>(row, xr + 1, end, match) - 1;
            if (xr + 1 < end) break;
        }
        std::int32_t xl = p.x;
        while (xl - 1 >= clip.left) {
            const std::int32_t start = std::max(clip.left, rows.TileStart(xl - 1));
            rows.Load(line, xl - 1, xl - 1);
            xl = RunStart<Bits>(row, xl - 1, start, match);
            if (xl > start) break;
        }
        MarkRun(mask, p.y, xl, xr);
        if (progress && !progress->Marked(xr - xl + 1)) return;
        seedfill::Widen(area, xl, p.y);
        seedfill::Widen(area, xr, p.y);
        for (const std::int32_t ny : {p.y + 1, p.y - 1}) {
            if (ny < clip.top || ny >= clip.bottom) continue;
            int nextLine = 0;
            const std::uint8_t* next = rows.Row(ny, xl, xr, nextLine);
            std::int32_t x = xl;
            while (x <= xr) {
                x = mask.NextClear(ny, x, xr + 1);
                if (x > xr) break;
                if (!match(P::Get(next, x))) {
                    ++x;
                    continue;
                }
                // An unmarked run: taken from its last pixel within the span.
                x = RunEnd<Bits>(next, x + 1, xr + 1, match);
                stack.push_back({x - 1, ny});
            }
        }
    }
}

// The pixels connected to (sx, sy) inside the clip that pass.
template <int Bits, class TMatch>
bool MatchConnected(TUnionBitmap& layer, TUnionBitmap* layerMask, bool seedCovered, const TTileRect& clip,
                    std::int32_t sx, std::int32_t sy, const TMatch& match, TAreaMask& mask, TTileRect& area,
                    TSearchProgress* progress = nullptr)
{
    using P = TFillPixels<Bits>;
    area = TTileRect{sx, sy, sx + 1, sy + 1};
    if (sx < clip.left || sy < clip.top || sx >= clip.right || sy >= clip.bottom) return true;
    if (!layerMask) {
        if (!layer.BeginScanLine()) return false;
        MatchRuns<Bits>(layer, clip, sx, sy, match, mask, area, progress);
        layer.EndScanLine();
        return !(progress && progress->Stopped());
    }
    ScanFill(layer, *layerMask, QPoint(sx, sy), clip, false, area,
             [&](std::uint8_t* row, std::uint8_t* maskRow, std::int32_t x, std::int32_t y) {
                 return !mask.Test(x, y) && match(P::Get(row, x)) && P::MaskSet(maskRow, x) == seedCovered;
             },
             [&](std::uint8_t*, std::int32_t x, std::int32_t y) { mask.Set(x, y); });
    return true;
}

// The selection's pixels that lie on the layer: `area` their bounding
// rectangle, `mask` over it. False when the mask cannot be had.
inline bool FromSelection(const platform::TRegion& selection, const TUnionBitmap& layer, TAreaMask& mask,
                          TTileRect& area)
{
    const platform::TRegionRect b = selection.BoundingRect();
    area = TTileRect{std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, layer.Width),
                     std::min(b.bottom, layer.Height)};
    if (area.left >= area.right || area.top >= area.bottom) return true;
    if (!mask.Create(area.Width(), area.Height(), area.left, area.top)) return false;
    selection.ToMask(mask.Data(), {area.left, area.top, area.right, area.bottom}, mask.Stride, 1);
    return true;
}

} // namespace fillarea
