/*
 * Draws into a pixel buffer row by row, without owning a copy of the pixels. An operation cuts its
 * area to the clip, walks it as row spans and turns colours into the target's own byte form before
 * combining. Block transfers convert source rows into a scratch row and apply the raster operation
 * from there. Ellipses, wide lines and solid rectangles are first rendered by QPainter into a
 * mask, and the pen value is then plotted wherever the mask is set. One-pixel lines are stepped
 * directly, with the dash position carried from one line to the next.
 */
#include "platform/DeviceContext.h"
#include "platform/BgrPixel.h"

#include "platform/RasterRow.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

TTargetForm FormOf(const TPixelBufferView& v, COLORREF text, COLORREF bk) {
    TTargetForm f;
    f.bitsPerPixel = v.bitsPerPixel;
    f.palette = v.palette;
    // The palette is taken to hold 256 entries, the same limit the colour table methods use.
    f.paletteCount = 256;
    f.mono = TMonoColors{text, bk};
    return f;
}

// Runs `fn(y, x, count)` over every row span of `region`.
template <class Fn>
void ForEachSpan(const QRegion& region, bool bottomToTop, Fn fn) {
    // QRect::bottom() is the last row itself, not one past it: top 2 with height 3 visits rows 2,
    // 3 and 4.
    for (const QRect& r : region) {
        if (bottomToTop) {
            for (int y = r.bottom(); y >= r.top(); --y)
                fn(y, r.left(), r.width());
        } else {
            for (int y = r.top(); y <= r.bottom(); ++y)
                fn(y, r.left(), r.width());
        }
    }
}

// A pen value as the bytes the two-operand codes combine; a 1-bit pen is all
// ones or all zeros.
struct TPenBytes {
    std::uint8_t bytes[4] = {};
    TPenBytes(std::uint32_t value, int bitsPerPixel)
        : bytes{std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)} {
        if (bitsPerPixel == 1)
            bytes[0] = value ? 0xFF : 0x00;
    }
};

// Combines the pen into pixel x of a row (`unpacked` bytes a pixel).
void PlotPen(std::uint8_t* row, int x, int bitsPerPixel, int unpacked, int rop2, const TPenBytes& pen) {
    // Eight mono pixels share a byte, so the pixel is unpacked, combined on its own and packed
    // back into its place.
    if (bitsPerPixel == 1) {
        std::uint8_t mono = 0;
        UnpackMono(row, x, 1, &mono);
        ApplyRop2(rop2, &mono, pen.bytes, 1, 1);
        PackMono(&mono, 1, row, x);
    } else {
        ApplyRop2(rop2, row + std::size_t(x) * unpacked, pen.bytes, unpacked, std::size_t(unpacked));
    }
}

// On and off runs of the styled pens, in pixels, starting with a dash.
struct TDashPattern {
    int count;
    int runs[6];
};
// Indexed by pen style, so the order must follow PS_SOLID to PS_DASHDOTDOT. The empty first entry
// stands for the solid pen; OnDash returns before reading it, since its zero period would mean a
// division by zero.
constexpr TDashPattern DashPatterns[] = {
    {0, {}}, {2, {18, 6}}, {2, {3, 3}}, {4, {9, 6, 3, 6}}, {6, {9, 3, 3, 3, 3, 3}}};

bool IsStyled(int style) { return style >= PS_DASH && style <= PS_DASHDOTDOT; }

// True when pixel `step` of a line drawn with `style` falls on a dash.
bool OnDash(int style, int step) {
    if (!IsStyled(style)) return true;
    const TDashPattern& pattern = DashPatterns[style];
    int period = 0;
    for (int i = 0; i < pattern.count; ++i) period += pattern.runs[i];
    // Runs at even positions are dashes and those at odd positions gaps. PS_DASHDOT has runs 9, 6,
    // 3, 6 and period 24: step 40 gives 16, less 9 is 7, less 6 is 1, which falls in run 2, a
    // dash.
    int at = step % period;
    for (int i = 0; i < pattern.count; ++i) {
        if (at < pattern.runs[i]) return i % 2 == 0;
        at -= pattern.runs[i];
    }
    return true;
}

} // namespace

TDeviceContext::TDeviceContext(const TPixelBufferView& target) : view_(target) {}

int TDeviceContext::SetStretchBltMode(int mode) { return std::exchange(stretchMode_, mode); }
COLORREF TDeviceContext::SetTextColor(COLORREF c) { return std::exchange(textColor_, c); }
COLORREF TDeviceContext::SetBkColor(COLORREF c) { return std::exchange(bkColor_, c); }
int TDeviceContext::SetBkMode(int mode) { return std::exchange(bkMode_, mode); }
TPen TDeviceContext::SelectPen(const TPen& pen) {
    // Selecting an equal pen restarts the pattern too. TCanvas selects its pen before every line,
    // so dashes start afresh on each line drawn through a canvas.
    dashStep_ = 0;
    return std::exchange(pen_, pen);
}
TBrush TDeviceContext::SelectBrush(const TBrush& brush) { return std::exchange(brush_, brush); }
int TDeviceContext::SetROP2(int mode) { return std::exchange(rop2_, mode); }

// Null removes the clip. An empty region is not the same: it stays selected and clips everything
// away.
void TDeviceContext::SelectClipRgn(const QRegion* region) {
    if (region)
        clip_ = *region;
    else
        clip_.reset();
}

QRegion TDeviceContext::ClipRegion() const {
    // Drawing methods take their area from here, and this bound is what keeps their row and column
    // offsets inside the buffer. A clip reaching past the target is cut, and a negative size
    // counts as empty.
    QRegion bounds(0, 0, std::max(0, view_.width), std::max(0, view_.height));
    return clip_ ? bounds.intersected(*clip_) : bounds;
}

std::uint32_t TDeviceContext::MapColor(COLORREF color) const {
    std::uint8_t out[4] = {};
    ColorToUnpacked(color, FormOf(view_, textColor_, bkColor_), out);
    switch (view_.bitsPerPixel) {
    case 1: return out[0] ? 1u : 0u;
    case 8: return out[0];
    default:
        // Blue goes in the lowest byte, the reverse of COLORREF: pure red, 0x0000FF, has 0xFF0000
        // in its low 24 bits here. TPenBytes splits the value in the same order, so the two must
        // change together.
        return std::uint32_t(out[0]) | (std::uint32_t(out[1]) << 8) | (std::uint32_t(out[2]) << 16) |
               (std::uint32_t(out[3]) << 24);
    }
}

int TDeviceContext::SetDIBColorTable(int first, int count, const RGBQUAD* entries) {
    if (!view_.palette || !entries || view_.bitsPerPixel > 8 || first < 0 || first >= 256 || count <= 0)
        return 0;
    // Entries past the end of the table are dropped: first 250 with count 10 transfers 6.
    count = std::min(count, 256 - first);
    std::copy_n(entries, count, view_.palette + first);
    return count;
}

int TDeviceContext::GetDIBColorTable(int first, int count, RGBQUAD* entries) const {
    if (!view_.palette || !entries || view_.bitsPerPixel > 8 || first < 0 || first >= 256 || count <= 0)
        return 0;
    count = std::min(count, 256 - first);
    std::copy_n(view_.palette + first, count, entries);
    return count;
}

// Combines a block of the source, the brush or both with the target, without scaling. Argument
// checks come before the empty-size check, so a bad operation or depth fails even when there is
// nothing to draw.
bool TDeviceContext::BitBlt(int x, int y, int w, int h, const TDeviceContext* source, int sx, int sy, TRasterOp rop) {
    if (!IsKnownRop(rop) || !view_.IsValid())
        return false;
    const int unpacked = UnpackedBytes(view_.bitsPerPixel);
    if (!unpacked)
        return false;
    // Operations that do not read the source may come with a null one; PatBlt relies on this.
    const bool useSource = RopUsesSource(rop);
    if (useSource && (!source || !source->view_.IsValid()))
        return false;
    if (w <= 0 || h <= 0)
        return true;
    QRect dest(x, y, w, h);
    // The source's bounds are moved into target coordinates, so no column or row outside the
    // source is read. With x 10, sx -3 and a source 8 wide, the target columns are cut to 13 to
    // 20, which read source columns 0 to 7.
    if (useSource)
        dest &= QRect(x - sx, y - sy, source->view_.width, source->view_.height);
    const QRegion area = ClipRegion().intersected(dest);
    if (area.isEmpty())
        return true;

    const TTargetForm form = FormOf(view_, textColor_, bkColor_);
    // The spans lie inside dest, so scratch rows of this width hold any of them.
    const int maxSpan = dest.width();
    std::vector<std::uint8_t> src(std::size_t(maxSpan) * 4 + 4), pat, mono;
    if (RopUsesPattern(rop)) {
        std::uint8_t one[4] = {};
        ColorToUnpacked(brush_.color, form, one);
        pat.resize(std::size_t(maxSpan) * unpacked);
        // The brush is one solid colour, so the row repeats a single pixel and can be used from
        // its start whatever column a span begins at.
        for (std::size_t i = 0; i < pat.size(); ++i)
            pat[i] = one[i % unpacked];
    }
    if (view_.bitsPerPixel == 1)
        mono.resize(std::size_t(maxSpan));

    const TPixelBufferView* sv = useSource ? &source->view_ : nullptr;
    const bool sameBuffer = sv && sv->bits == view_.bits;
    // Equal depths copy bytes unchanged. On 8-bit targets this keeps the indices and does not
    // compare the two palettes. Mono is left out because a span may begin in the middle of a byte.
    const bool plainCopy = rop == SRCCOPY && sv && sv->bitsPerPixel == view_.bitsPerPixel &&
                           (view_.bitsPerPixel == 8 || view_.bitsPerPixel == 24 || view_.bitsPerPixel == 32);
    bool ok = true;
    // When the target lies lower in the same buffer, the rows of a rectangle go last first, so a
    // source row is read before it is overwritten: moving rows 0 to 2 down by one writes rows 3,
    // 2, 1.
    ForEachSpan(area, sameBuffer && sy < y, [&](int yy, int xx, int n) {
        // The span walk cannot be stopped, so after a failure the remaining spans do nothing. Rows
        // already written stay changed although the result is false.
        if (!ok)
            return;
        std::uint8_t* row = view_.Row(yy);
        const std::uint8_t* s = nullptr;
        if (sv) {
            const std::uint8_t* srow = sv->Row(yy - y + sy);
            if (plainCopy) {
                const int bpp = view_.bitsPerPixel / 8;
                // Source and target may overlap within one row, which memmove allows and memcpy
                // does not.
                std::memmove(row + std::size_t(xx) * bpp, srow + std::size_t(xx - x + sx) * bpp, std::size_t(n) * bpp);
                return;
            }
            TSourceRow sr{srow, sv->bitsPerPixel, sv->palette};
            if (!FetchPixels(sr, xx - x + sx, nullptr, n, form, src.data())) {
                ok = false;
                return;
            }
            s = src.data();
        }
        const std::uint8_t* p = pat.empty() ? nullptr : pat.data();
        if (view_.bitsPerPixel == 1) {
            UnpackMono(row, xx, n, mono.data());
            ApplyRop(rop, mono.data(), s, p, std::size_t(n));
            PackMono(mono.data(), n, row, xx);
        } else {
            // Raster operations work on bytes, so the length here is pixels times bytes per pixel.
            // The mono branch passes plain pixels, as each has one byte once unpacked.
            ApplyRop(rop, row + std::size_t(xx) * unpacked, s, p, std::size_t(n) * unpacked);
        }
    });
    return ok;
}

bool TDeviceContext::PatBlt(int x, int y, int w, int h, TRasterOp rop) {
    if (RopUsesSource(rop))
        return false;
    return BitBlt(x, y, w, h, nullptr, 0, 0, rop);
}

bool TDeviceContext::StretchBlt(int x, int y, int w, int h, const TDeviceContext* source, int sx, int sy, int sw,
                                int sh, TRasterOp rop) {
    // Equal positive sizes need no scaling. Equal negative sizes go on to the code below, which
    // sorts out their signs.
    if (w == sw && h == sh && w > 0 && h > 0)
        return BitBlt(x, y, w, h, source, sx, sy, rop);
    if (!IsKnownRop(rop) || !view_.IsValid())
        return false;
    const int unpacked = UnpackedBytes(view_.bitsPerPixel);
    if (!unpacked)
        return false;
    // A brush-only operation has nothing to scale or mirror, so a negative size just moves the
    // corner: x 10 with w -4 fills columns 6 to 9.
    if (!RopUsesSource(rop))
        return PatBlt(std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h), rop);
    if (!source || !source->view_.IsValid())
        return false;
    if (w == 0 || h == 0 || sw == 0 || sh == 0)
        return true;
    // Taken before the signs are cleared below. Negative sizes on both sides cancel out, so an
    // axis is mirrored only when the target and source signs differ.
    const bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    if (sw < 0) { sx += sw; sw = -sw; }
    if (sh < 0) { sy += sh; sh = -sh; }
    const TPixelBufferView& sv = source->view_;
    const QRegion area = ClipRegion().intersected(QRect(x, y, w, h));
    if (area.isEmpty())
        return true;

    const double rx = double(sw) / w, ry = double(sh) / h;
    // Source column of each target column, -1 outside the source.
    std::vector<std::int32_t> columns(static_cast<std::size_t>(w));
    for (int i = 0; i < w; ++i) {
        // Enlarging 4 columns to 8 gives a ratio of 0.5 and source columns 0, 0, 1, 1, 2, 2, 3, 3;
        // shrinking 8 to 4 gives 0, 2, 4, 6. Mirroring reads the same sequence from its far end.
        const int k = mirrorX ? w - 1 - i : i;
        const int c = sx + int(std::floor(k * rx));
        columns[i] = (c >= 0 && c < sv.width) ? c : -1;
    }
    auto sourceRowOf = [&](int j) {
        const int k = mirrorY ? h - 1 - j : j;
        return sy + int(std::floor(k * ry));
    };
    const TTargetForm form = FormOf(view_, textColor_, bkColor_);
    std::vector<std::uint8_t> src(std::size_t(w) * 4 + 4), pat, mono(static_cast<std::size_t>(w));
    if (RopUsesPattern(rop)) {
        std::uint8_t one[4] = {};
        ColorToUnpacked(brush_.color, form, one);
        pat.resize(std::size_t(w) * unpacked);
        for (std::size_t i = 0; i < pat.size(); ++i)
            pat[i] = one[i % unpacked];
    }
    // Averaging is limited to 24- and 32-bit targets that shrink on at least one axis. The mean of
    // two palette indices would be an unrelated colour, so indexed and mono targets take one
    // source pixel instead.
    const bool average = stretchMode_ == HALFTONE && unpacked >= 3 && (rx > 1.0 || ry > 1.0);
    std::vector<std::uint32_t> sums;
    std::vector<std::uint8_t> sourceBgr;
    TTargetForm bgrForm = form;
    // Source rows are fetched as 24-bit whatever their own depth, so the sums below add real blue,
    // green and red values.
    bgrForm.bitsPerPixel = 24;
    if (average) {
        // Four counters per target column: blue, green, red and the number of pixels added. At 255
        // a pixel, 32 bits hold a box of about 16.8 million pixels.
        sums.resize(std::size_t(w) * 4);
        sourceBgr.resize(std::size_t(sv.width) * 3 + 4);
    }
    bool ok = true;
    ForEachSpan(area, false, [&](int yy, int xx, int n) {
        if (!ok)
            return;
        const int j = yy - y;
        // The column list runs steadily up or down, so entries of -1 can stand only at its ends.
        // Trimming both ends leaves a run in which every column is valid, and target pixels
        // outside it keep their value.
        int first = xx - x, last = xx - x + n - 1;
        while (first <= last && columns[first] < 0) ++first;
        while (last >= first && columns[last] < 0) --last;
        if (first > last)
            return;
        const int count = last - first + 1;
        std::uint8_t* row = view_.Row(yy);
        if (average) {
            // Box of source rows and columns under each target pixel.
            const int k = mirrorY ? h - 1 - j : j;
            // Boxes meet without gaps or overlap when shrinking: 9 rows onto 4 gives a ratio of
            // 2.25 and rows 0-1, 2-3, 4-5 and 6-8.
            int r0 = sy + int(std::floor(k * ry)), r1 = sy + int(std::floor((k + 1) * ry));
            // If only the width shrinks, both ends can fall on the same row, and the box must
            // still hold one.
            r1 = std::max(r1, r0 + 1);
            r0 = std::max(r0, 0);
            r1 = std::min(r1, sv.height);
            if (r0 >= r1)
                return;
            std::fill(sums.begin(), sums.end(), 0u);
            for (int sr = r0; sr < r1; ++sr) {
                if (!FetchPixels(TSourceRow{sv.Row(sr), sv.bitsPerPixel, sv.palette}, 0, nullptr, sv.width, bgrForm,
                                 sourceBgr.data())) {
                    ok = false;
                    return;
                }
                for (int i = first; i <= last; ++i) {
                    const int kx = mirrorX ? w - 1 - i : i;
                    int c0 = sx + int(std::floor(kx * rx)), c1 = sx + int(std::floor((kx + 1) * rx));
                    c1 = std::min(std::max(c1, c0 + 1), sv.width);
                    c0 = std::max(c0, 0);
                    std::uint32_t* acc = &sums[std::size_t(i) * 4];
                    for (int c = c0; c < c1; ++c) {
                        acc[0] += sourceBgr[3 * c];
                        acc[1] += sourceBgr[3 * c + 1];
                        acc[2] += sourceBgr[3 * c + 2];
                        acc[3] += 1;
                    }
                }
            }
            for (int i = first; i <= last; ++i) {
                const std::uint32_t* acc = &sums[std::size_t(i) * 4];
                const std::uint32_t c = std::max<std::uint32_t>(acc[3], 1);
                // Adding half the count rounds to the nearest value: a sum of 7 over 4 pixels
                // gives 9 / 4, which is 2, where plain division gives 1. Results are stored from
                // the start of the scratch row, as the raster step expects.
                for (int b = 0; b < 3; ++b)
                    src[std::size_t(i - first) * unpacked + b] = std::uint8_t((acc[b] + c / 2) / c);
                if (unpacked == 4)
                    src[std::size_t(i - first) * 4 + 3] = 0xFF;
            }
        } else {
            const int srow = sourceRowOf(j);
            if (srow < 0 || srow >= sv.height)
                return;
            // The column list takes the place of a start column, so scaling and mirroring across
            // the row happen during the fetch.
            if (!FetchPixels(TSourceRow{sv.Row(srow), sv.bitsPerPixel, sv.palette}, 0, columns.data() + first, count,
                             form, src.data())) {
                ok = false;
                return;
            }
        }
        const std::uint8_t* p = pat.empty() ? nullptr : pat.data();
        const int tx = x + first;
        if (view_.bitsPerPixel == 1) {
            UnpackMono(row, tx, count, mono.data());
            ApplyRop(rop, mono.data(), src.data(), p, std::size_t(count));
            PackMono(mono.data(), count, row, tx);
        } else {
            ApplyRop(rop, row + std::size_t(tx) * unpacked, src.data(), p, std::size_t(count) * unpacked);
        }
    });
    return ok;
}

// Writes the colour straight over the target: neither the pen mix mode nor the selected brush has
// a part in it.
void TDeviceContext::FillRgn(const QRegion& region, COLORREF color) {
    if (!view_.IsValid())
        return;
    const int unpacked = UnpackedBytes(view_.bitsPerPixel);
    if (!unpacked)
        return;
    std::uint8_t one[4] = {};
    ColorToUnpacked(color, FormOf(view_, textColor_, bkColor_), one);
    const QRegion area = ClipRegion().intersected(region);
    std::vector<std::uint8_t> line;
    ForEachSpan(area, false, [&](int yy, int xx, int n) {
        std::uint8_t* row = view_.Row(yy);
        if (view_.bitsPerPixel == 1) {
            line.assign(std::size_t(n), one[0]);
            PackMono(line.data(), n, row, xx);
        } else if (unpacked == 1) {
            std::memset(row + xx, one[0], std::size_t(n));
        } else {
            std::uint8_t* p = row + std::size_t(xx) * unpacked;
            for (int i = 0; i < n; ++i, p += unpacked)
                std::memcpy(p, one, std::size_t(unpacked));
        }
    });
}

void TDeviceContext::FillRect(const QRect& rect, COLORREF color) { FillRgn(QRegion(rect), color); }

void TDeviceContext::InvertRect(const QRect& rect) {
    // The bits of the stored value are flipped, so on an 8-bit target index 3 becomes 252,
    // whatever colours those entries hold.
    PatBlt(rect.x(), rect.y(), rect.width(), rect.height(), DSTINVERT);
}

void TDeviceContext::SetPixel(int x, int y, COLORREF color) {
    if (!view_.IsValid() || !ClipRegion().contains(QPoint(x, y)))
        return;
    FillRgn(QRegion(x, y, 1, 1), color);
}

COLORREF TDeviceContext::GetPixel(int x, int y) const {
    // The clip does not limit reading. The failure value differs from white, which is 0x00FFFFFF.
    if (!view_.IsValid() || x < 0 || y < 0 || x >= view_.width || y >= view_.height)
        return 0xFFFFFFFF;
    const std::uint8_t* row = view_.Row(y);
    switch (view_.bitsPerPixel) {
    case 1: {
        // The leftmost pixel is the highest bit of its byte: x 10 is in byte 1 at bit 5.
        const int bit = (row[x >> 3] >> (7 - (x & 7))) & 1;
        if (view_.palette)
            return ToColorRef(view_.palette[bit]);
        return bit ? 0xFFFFFF : 0;
    }
    case 8:
        // Without a palette the index itself is read as a gray level.
        return view_.palette ? ToColorRef(view_.palette[row[x]]) : RGB(row[x], row[x], row[x]);
    case 24:
    case 32: {
        return BgrToColorRef(row + std::size_t(x) * (view_.bitsPerPixel / 8));
    }
    default:
        return 0xFFFFFFFF;
    }
}

void TDeviceContext::PaintCoverage(const QRegion& area, const QImage& coverage, const QRect& coverageRect,
                                   std::uint32_t value, int rop2) {
    const int unpacked = UnpackedBytes(view_.bitsPerPixel);
    if (!unpacked)
        return;
    const TPenBytes pen(value, view_.bitsPerPixel);
    // The area must already lie inside the target, as DrawShape ensures; cutting it to the mask's
    // rectangle keeps the mask offsets in range as well.
    ForEachSpan(area.intersected(coverageRect), false, [&](int yy, int xx, int n) {
        std::uint8_t* row = view_.Row(yy);
        const std::uint8_t* m = coverage.constScanLine(yy - coverageRect.top()) + (xx - coverageRect.left());
        for (int i = 0; i < n; ++i)
            if (m[i])
                PlotPen(row, xx + i, view_.bitsPerPixel, unpacked, rop2, pen);
    });
}

// Renders a shape as a mask and plots `value` through it with the mix mode. `draw` works in target
// coordinates and runs once per band, so it must draw the same shape every time. Its colour does
// not matter as long as it is opaque, since the mask keeps only alpha.
template <class Draw>
void TDeviceContext::DrawShape(const QRect& bounds, std::uint32_t value, int rop2, Draw draw) {
    const QRegion area = ClipRegion();
    const QRect box = bounds.intersected(area.boundingRect());
    if (box.isEmpty())
        return;
    // Coverage is rendered in bands, so a shape over a large image never
    // needs a mask of the whole image.
    constexpr int Band = 256;
    for (int top = box.top(); top <= box.bottom(); top += Band) {
        // A box 600 rows high is done in bands of 256, 256 and 88 rows.
        const QRect band(box.left(), top, box.width(), std::min(Band, box.bottom() - top + 1));
        QImage coverage(band.size(), QImage::Format_Alpha8);
        coverage.fill(0);
        {
            QPainter painter(&coverage);
            // PaintCoverage plots any nonzero mask value in full, so soft edges would make shapes
            // thicker.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.translate(-band.topLeft());
            draw(painter);
        }
        PaintCoverage(area, coverage, band, value, rop2);
    }
}

void TDeviceContext::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
    dashStep_ = 0;
}

void TDeviceContext::LineTo(int x, int y) {
    const QPoint from = position_, to(x, y);
    // The position moves even when a null pen or an invalid target leaves nothing to draw.
    position_ = to;
    if (pen_.style == PS_NULL || !view_.IsValid())
        return;
    const std::uint32_t value = MapColor(pen_.color);
    if (pen_.width <= 1) {
        // Bresenham from the start point up to, not including, the end point.
        const QRegion area = ClipRegion();
        const QRect bounds = area.boundingRect();
        // With a single rectangle the bounds test alone decides, which saves a region lookup for
        // each pixel. An empty region has empty bounds and lets nothing through.
        const bool simple = area.rectCount() <= 1;
        const int unpacked = UnpackedBytes(view_.bitsPerPixel);
        if (!unpacked)
            return;
        const TPenBytes pen(value, view_.bitsPerPixel);
        const TPenBytes gap(MapColor(bkColor_), view_.bitsPerPixel);
        const bool styled = IsStyled(pen_.style);
        int x0 = from.x(), y0 = from.y();
        const int dx = std::abs(to.x() - x0), dy = -std::abs(to.y() - y0);
        const int stepX = x0 < to.x() ? 1 : -1, stepY = y0 < to.y() ? 1 : -1;
        int err = dx + dy;
        // As the end point is left out, joined lines plot a shared joint once; under an XOR mix a
        // second plot would undo the first.
        while (!(x0 == to.x() && y0 == to.y())) {
            // The pattern runs on through clipped pixels, so a dash keeps its place on screen.
            const bool dash = !styled || OnDash(pen_.style, dashStep_++);
            if ((dash || bkMode_ == OPAQUE) && bounds.contains(x0, y0) && (simple || area.contains(QPoint(x0, y0))))
                PlotPen(view_.Row(y0), x0, view_.bitsPerPixel, unpacked, rop2_, dash ? pen : gap);
            // Both tests need the error as it was before either step. From (0,0) to (3,1), err
            // starts at 2 and the pixels are (0,0), (1,0) and (2,1).
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += stepX; }
            if (e2 <= dx) { err += dx; y0 += stepY; }
        }
        return;
    }
    const int pad = pen_.width;
    DrawShape(QRect(from, to).normalized().adjusted(-pad, -pad, pad, pad), value, rop2_, [&](QPainter& p) {
        p.setPen(QPen(Qt::black, pen_.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(from, to);
    });
}

// Only the first point resets the dash pattern, so it runs on round the corners. A single point
// moves the position and draws nothing.
void TDeviceContext::Polyline(const QPolygon& points) {
    if (points.isEmpty())
        return;
    MoveTo(points[0].x(), points[0].y());
    for (int i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
}

void TDeviceContext::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top || !view_.IsValid())
        return;
    const QRect r(left, top, right - left, bottom - top);
    if (brush_.style != BS_NULL) {
        // The one-pixel border is left to the pen, so a thin outline is not mixed on top of the
        // fill. Without a pen the fill takes the whole box.
        const QRect inside = pen_.style == PS_NULL ? r : r.adjusted(1, 1, -1, -1);
        if (!inside.isEmpty())
            DrawShape(inside, MapColor(brush_.color), rop2_, [&](QPainter& p) { p.fillRect(inside, Qt::black); });
    }
    if (IsStyled(pen_.style) && pen_.width <= 1) {
        // One styled run round the outline, clockwise from the top left corner.
        const QPoint position = position_;
        MoveTo(left, top);
        LineTo(right - 1, top);
        LineTo(right - 1, bottom - 1);
        LineTo(left, bottom - 1);
        LineTo(left, top);
        position_ = position;
    } else if (pen_.style != PS_NULL) {
        DrawShape(r, MapColor(pen_.color), rop2_, [&](QPainter& p) {
            const int pw = std::max(1, pen_.width);
            // A wide pen grows inwards: width 2 on a 10 by 10 box leaves a 6 by 6 hole. When the
            // pen is too wide for any hole, the whole box is painted.
            QRegion ring = QRegion(r).subtracted(QRegion(r.adjusted(pw, pw, -pw, -pw)));
            for (const QRect& part : ring)
                p.fillRect(part, Qt::black);
        });
    }
}

void TDeviceContext::Ellipse(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top || !view_.IsValid())
        return;
    // QPainter's one-pixel outline reaches one pixel past the given width, so the box is made one
    // smaller: left 0 and right 10 give width 9 and an outline over columns 0 to 9.
    const QRect r(left, top, right - left - 1, bottom - top - 1);
    const QRect bounds(left, top, right - left, bottom - top);
    if (brush_.style != BS_NULL) {
        DrawShape(bounds, MapColor(brush_.color), rop2_, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(r);
        });
    }
    if (pen_.style != PS_NULL) {
        // A wide pen's stroke lies half outside the box, as with lines and polygons.
        const int pad = std::max(1, pen_.width);
        DrawShape(bounds.adjusted(-pad, -pad, pad, pad), MapColor(pen_.color), rop2_, [&](QPainter& p) {
            p.setPen(QPen(Qt::black, std::max(1, pen_.width)));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r);
        });
    }
}

} // namespace platform
