#include "image/ThumbnailTag.h"
#include "image/ThumbnailTagMake.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

namespace {

// The tag's pixels from the sums of the source pixels each covers (dw x dh
// cells, three sums a cell); a cell no source pixel covers stays white.
bool WriteAverages(TSelvanBitmap& tag, const std::vector<std::uint64_t>& sums,
                          const std::vector<std::uint32_t>& counts, std::int32_t dw, std::int32_t dh)
{
    if (!tag.BeginScanLine()) return false;
    for (std::int32_t y = 0; y < dh; ++y) {
        std::uint8_t* trow = tag.GetScanLine(y);
        if (!trow) continue;
        for (std::int32_t x = 0; x < dw; ++x) {
            const std::uint32_t n = counts[std::size_t(y) * dw + x];
            if (n == 0) continue;  // no source pixel: the white fill stays
            const std::uint64_t* sum = sums.data() + (std::size_t(y) * dw + x) * 3;
            for (int c = 0; c < 3; ++c) trow[x * 3 + c] = std::uint8_t((sum[c] + n / 2) / n);
        }
        tag.SetScanLine(y);
    }
    tag.EndScanLine();
    return true;
}

// The tag cell of source column x (or row y): trunc((x - left) * s), at most
// the last cell.
std::int32_t AverageCell(std::int64_t at, std::int32_t origin, double s, std::int32_t cells)
{
    return std::min<std::int32_t>(cells - 1, std::int32_t((at - origin) * s));
}

// Nearest pixels read one by one: a blank tile answers without being made.
bool SampleTiles(TUnionBitmap& source, TSelvanBitmap& tag, const TSelvanRect& r, const tagmake::TTagScale& t)
{
    if (t.Empty() || source.BitsPerPixel != tag.BitsPerPixel) return true;
    const int bytes = tag.BitsPerPixel == 8 ? 1 : 3;
    return tagmake::SampleNearestBy(tag, r, t, source.Width, source.Height, bytes,
                                    [&](std::int32_t sx, std::int32_t sy, std::uint8_t* out) {
                                        const COLORREF c = source.GetPixel(sx, sy);
                                        if (bytes == 1) {
                                            out[0] = std::uint8_t(c);
                                        } else {
                                            out[0] = platform::GetBValue(c);
                                            out[1] = platform::GetGValue(c);
                                            out[2] = platform::GetRValue(c);
                                        }
                                        return true;
                                    });
}

// The runs of source columns (or rows) from..to - 1 that fall in one tag
// cell: visit(first, end, cell) for each.
template <class TVisit>
void CellRuns(const std::vector<std::int32_t>& cellOf, std::int32_t origin, std::int32_t from, std::int32_t to,
              const TVisit& visit)
{
    for (std::int32_t a = from; a < to;) {
        const std::int32_t cell = cellOf[std::size_t(a - origin)];
        std::int32_t b = a + 1;
        while (b < to && cellOf[std::size_t(b - origin)] == cell) ++b;
        visit(a, b, cell);
        a = b;
    }
}

// A 24-bit tag whose every pixel is the mean of the source pixels it covers,
// so fine structure (a one-pixel weave) keeps its colour instead of aliasing
// into bars. Tile by tile: a blank tile adds its colour for the pixels it
// gives each cell without being read or made, the others are read row by
// row, each tile alone. False when rows cannot be read.
bool AverageTiles(TUnionBitmap& source, TSelvanBitmap& tag, const TSelvanRect& r, const tagmake::TTagScale& t)
{
    if (t.Empty() || source.BitsPerPixel != 24 || tag.BitsPerPixel != 24 || !source.IsCreated()) return false;
    const std::int32_t dw = std::min<std::int32_t>(t.dw, TAG_WIDTH), dh = std::min<std::int32_t>(t.dh, TAG_HEIGHT);
    std::vector<std::uint64_t> sums(std::size_t(dw) * dh * 3, 0);
    std::vector<std::uint32_t> counts(std::size_t(dw) * dh, 0);
    const std::int32_t top = std::max<std::int32_t>(r.top, 0), bottom = std::min<std::int32_t>(r.bottom, source.Height);
    const std::int32_t left = std::max<std::int32_t>(r.left, 0), right = std::min<std::int32_t>(r.right, source.Width);
    if (top >= bottom || left >= right) return WriteAverages(tag, sums, counts, dw, dh);
    std::vector<std::int32_t> column(std::size_t(right - left)), row(std::size_t(bottom - top));
    for (std::int32_t x = left; x < right; ++x) column[std::size_t(x - left)] = AverageCell(x, r.left, t.s, dw);
    for (std::int32_t y = top; y < bottom; ++y) row[std::size_t(y - top)] = AverageCell(y, r.top, t.s, dh);
    const auto add = [&](std::int32_t tx, std::int32_t ty, const std::uint8_t* bgr, std::uint64_t n) {
        std::uint64_t* sum = sums.data() + (std::size_t(ty) * dw + tx) * 3;
        for (int c = 0; c < 3; ++c) sum[c] += bgr[c] * n;
        counts[std::size_t(ty) * dw + tx] += std::uint32_t(n);
    };
    if (!source.BeginScanLine()) return false;
    for (int i = 0; i < source.Layout().Count(); ++i) {
        const TTileRect& tr = source.TileRect(i, 0);
        const TTileRect part{std::max(tr.left, left), std::max(tr.top, top), std::min(tr.right, right),
                             std::min(tr.bottom, bottom)};
        if (part.left >= part.right || part.top >= part.bottom) continue;
        if (source.State(i, 0).Blank) {
            const COLORREF c = source.BlankColor(i);
            const std::uint8_t bgr[3] = {platform::GetBValue(c), platform::GetGValue(c), platform::GetRValue(c)};
            CellRuns(row, top, part.top, part.bottom, [&](std::int32_t y0, std::int32_t y1, std::int32_t ty) {
                CellRuns(column, left, part.left, part.right, [&](std::int32_t x0, std::int32_t x1, std::int32_t tx) {
                    add(tx, ty, bgr, std::uint64_t(y1 - y0) * std::uint64_t(x1 - x0));
                });
            });
            continue;
        }
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            const std::uint8_t* srow = source.GetScanLineRange(y, part.left, part.right - part.left);
            if (!srow) continue;
            const std::int32_t ty = row[std::size_t(y - top)];
            for (std::int32_t x = part.left; x < part.right; ++x)
                add(column[std::size_t(x - left)], ty, srow + std::int64_t(x) * 3, 1);
        }
    }
    source.EndScanLine();
    return WriteAverages(tag, sums, counts, dw, dh);
}

// Stretch mode; with fallback the tag is sampled pixel by pixel when the
// drawing fails.
void MakeStretched(TUnionBitmap& source, TSelvanBitmap& tag, const TSelvanRect& rect, bool fallback)
{
    if (!tagmake::PrepareTag(source, tag, false)) return;
    const tagmake::TTagScale t = tagmake::ComputeScale(rect);
    if (t.Empty()) return;
    // A reduced full-colour design is averaged: a stretch samples one pixel per tag pixel.
    if (source.BitsPerPixel == 24 && t.s < 1.0 && AverageTiles(source, tag, rect, t)) return;
    // Indices cannot be averaged: they are picked as every shrunken view picks them.
    if (source.BitsPerPixel == 8) {
        SampleTiles(source, tag, rect, t);
        return;
    }
    HDC tagDC = tag.GetDC();
    if (!tagDC) {
        tagmake::Report(tagmake::ERR_NO_DC, __LINE__);
        return;
    }
    tagDC->SetStretchBltMode(platform::COLORONCOLOR);
    const bool drawn = source.StretchBltOnceToDC(tagDC, 0, 0, t.dw, t.dh, rect.left, rect.top, rect.right - rect.left,
                                                 rect.bottom - rect.top, platform::SRCCOPY);
    tag.ReleaseDC(tagDC);
    if (!drawn && fallback) SampleTiles(source, tag, rect, t);
}

} // namespace

void MakeSelvanTag(TUnionBitmap& source, TSelvanBitmap& tag, const TSelvanRect& rect)
{
    LOG_SCOPE("");
    MakeStretched(source, tag, rect, true);
}

void MakeSelvanTag(TUnionBitmap& source, TSelvanBitmap& tag, int mode, const TSelvanRect& rect)
{
    LOG_SCOPE("");
    if (mode == TAG_MODE_STRETCH) MakeStretched(source, tag, rect, false);
    else if (mode == TAG_MODE_INK && source.BitsPerPixel == 8) tagmake::DrawInk(source, tag, rect);
}
