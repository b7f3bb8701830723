#include "tools/movecopy/core/FloatingPlacement.h"

#include "image/MaskRuns.h"
#include "image/UnionBitmap.h"
#include "tools/pens/core/LineItr.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

bool Covered(const std::uint8_t* maskRow, int x, bool bits) {
    return bits ? (maskRow[x >> 3] & (0x80 >> (x & 7))) == 0 : maskRow[x] == 0;
}

// Row access to the two bitmaps of a floating image, closed on every exit.
class TPairAccess {
public:
    TPairAccess(TUnionBitmap& a, TUnionBitmap& b) : a_(a), b_(b) {
        okA_ = a_.BeginScanLine();
        okB_ = okA_ && b_.BeginScanLine();
    }
    ~TPairAccess() {
        if (okB_) b_.EndScanLine();
        if (okA_) a_.EndScanLine();
    }
    bool Ok() const { return okA_ && okB_; }

private:
    TUnionBitmap& a_;
    TUnionBitmap& b_;
    bool okA_ = false, okB_ = false;
};

class TLineAccess {
public:
    explicit TLineAccess(LineItr& itr) : itr_(itr), ok_(itr.startScanLine()) {}
    ~TLineAccess() {
        if (ok_) itr_.stopScanLine();
    }
    bool Ok() const { return ok_; }

private:
    LineItr& itr_;
    bool ok_;
};

// One row of an 8-bit floating image with a byte coverage mask: a pixel shows
// where it is covered (cover 0) and not hidden, else the shown pixel keeps its
// value and its mask hides it. Branch-free on unaliased rows, so it vectorises.
void ShowByteRow(const std::uint8_t* __restrict src, const std::uint8_t* __restrict cover,
                 const std::uint8_t* __restrict hide, std::uint8_t* __restrict out, std::uint8_t* __restrict outMask,
                 int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint8_t hidden = std::uint8_t(-std::uint8_t((hide[i] | cover[i]) != 0));
        out[i] = std::uint8_t((src[i] & ~hidden) | (out[i] & hidden));
        outMask[i] = hidden;
    }
}

// The columns of `span` that fall on a design of width W: [first, last).
void ClipColumns(const TFloatingSpan& span, int W, int& first, int& last) {
    first = std::max(0, -span.left);
    last = std::min(span.width, W - span.left);
}

} // namespace

namespace {

// The written columns of one design row: first and last, -1 before any.
struct TWrittenColumns {
    int first = -1, last = -1;
    void Add(int from, int to) {
        if (first < 0) first = from;
        last = to;
    }
};

// Source columns c0 .. c1 - 1 of one floating row copied into the fetched
// design row, a covered run at a time.
void CopyCoveredRuns(LineItr& itr, const TFloatingSpan& span, const std::uint8_t* src, const std::uint8_t* cover,
                     bool bits, int bpp, int c0, int c1, TWrittenColumns& written) {
    const std::int64_t end = span.sourceX + c1;
    for (std::int64_t sx = span.sourceX + c0; sx < end;) {
        // Covered pixels are the mask's zero bytes or clear bits.
        const std::int64_t runEnd = MaskRunEnd(cover, sx, end, bits, false);
        if (runEnd > sx) {
            const int tx = span.left + int(sx - span.sourceX), count = int(runEnd - sx);
            itr.copySpan(tx, count, src + sx * bpp);
            written.Add(tx, tx + count - 1);
        }
        sx = runEnd < end ? MaskRunEnd(cover, runEnd, end, bits, true) : end;
    }
}

// The Overlap rule, pixel by pixel: each covered pixel over a design colour
// is mixed with it. False when the palette has no room for a mix.
bool BlendCoveredPixels(LineItr& itr, const TFloatingSpan& span, const TPlaceRule& rule, const std::uint8_t* src,
                        const std::uint8_t* cover, bool bits, bool eight, int c0, int c1, TWrittenColumns& written) {
    const int bpp = eight ? 1 : 3;
    for (int x = c0; x < c1; ++x) {
        const int sx = span.sourceX + x;
        if (!Covered(cover, sx, bits)) continue;
        const int tx = span.left + x;
        const std::uint8_t* pixel = src + std::size_t(sx) * std::size_t(bpp);
        const std::uint32_t under = std::uint32_t(itr.GetPixel(tx));
        const bool background = eight ? under <= 1 : under == (rule.background24 & 0xFFFFFF);
        if (background) {
            itr.copyPixel(tx, pixel);
        } else {
            const std::uint32_t mixed = rule.blend(under, std::uint32_t(itr.GetLinePixel(src, sx)));
            if (eight && mixed == 255) return false;
            itr.SetPenValue(mixed);
            itr.putPixel(tx);
        }
        written.Add(tx, tx);
    }
    return true;
}

} // namespace

TPlaceResult PlaceFloatingImage(LineItr& itr, TUnionBitmap& image, TUnionBitmap& mask, const TFloatingSpan& span,
                                const TPlaceRule& rule, bool protect) {
    if (!itr.Usable()) return TPlaceResult::NoAccess;
    itr.setProtect(protect);
    TLineAccess lines(itr);
    if (!lines.Ok()) return TPlaceResult::NoAccess;
    TPairAccess floating(image, mask);
    if (!floating.Ok()) return TPlaceResult::NoAccess;
    const bool eight = image.BitsPerPixel == 8;
    const bool bits = mask.BitsPerPixel == 1;
    const int W = span.designWidth, H = span.designHeight;
    int c0 = 0, c1 = 0;
    ClipColumns(span, W, c0, c1);
    if (c0 >= c1) return TPlaceResult::Done;
    for (int y = 0; y < span.height; ++y) {
        const int ty = span.top + y;
        if (ty < 0 || ty >= H) continue;
        itr.getScanLine(ty, span.left + c0, c1 - c0);
        const std::uint8_t* src = image.GetScanLine(span.sourceY + y);
        const std::uint8_t* cover = mask.GetScanLine(span.sourceY + y);
        TWrittenColumns written;
        if (!rule.blend) CopyCoveredRuns(itr, span, src, cover, bits, eight ? 1 : 3, c0, c1, written);
        else if (!BlendCoveredPixels(itr, span, rule, src, cover, bits, eight, c0, c1, written))
            return TPlaceResult::PaletteFull;
        if (written.first >= 0) itr.putScanLine(ty, written.first, written.last - written.first + 1);
    }
    return TPlaceResult::Done;
}

bool MakeShownImage(LineItr& itr, TUnionBitmap& image, TUnionBitmap& mask, TUnionBitmap& shown,
                    TUnionBitmap& shownMask, const TFloatingSpan& span, bool gauze, bool protect,
                    std::uint32_t background24) {
    if (!itr.Usable()) return false;
    itr.setProtect(protect);
    TLineAccess lines(itr);
    if (!lines.Ok()) return false;
    TPairAccess built(image, mask);
    if (!built.Ok()) return false;
    TPairAccess target(shown, shownMask);
    if (!target.Ok()) return false;
    const bool eight = image.BitsPerPixel == 8;
    const bool bits = mask.BitsPerPixel == 1;
    const std::size_t bpp = eight ? 1 : 3;
    const int W = span.designWidth, H = span.designHeight;
    int c0 = 0, c1 = 0;
    ClipColumns(span, W, c0, c1);
    if (c0 >= c1) return true;
    std::vector<std::uint8_t> hidden(std::size_t(c1 - c0));
    for (int y = 0; y < span.height; ++y) {
        const int ty = span.top + y;
        if (ty < 0 || ty >= H) continue;
        const int sy = span.sourceY + y;
        itr.getScanLine(ty, span.left + c0, c1 - c0);
        // Only the span's pixels move between the tiles and the row buffers; a
        // byte mask is written whole over the span, so it is not read.
        const int s0 = span.sourceX + c0, s1 = span.sourceX + c1;
        const std::uint8_t* src = image.GetScanLineSpan(sy, s0, s1 - s0);
        const std::uint8_t* cover = mask.GetScanLineSpan(sy, s0, s1 - s0);
        std::uint8_t* out = shown.GetScanLineSpan(sy, s0, s1 - s0);
        std::uint8_t* outMask = bits ? shownMask.GetScanLineSpan(sy, s0, s1 - s0) : shownMask.RowBuffer(0);
        if (bits)
            for (int b = s0 >> 3; b <= (s1 - 1) >> 3; ++b) {
                // Bits of the byte outside [s0, s1) keep their state.
                for (int k = 0; k < 8; ++k) {
                    const int sx = b * 8 + k;
                    if (sx >= s0 && sx < s1) outMask[b] &= std::uint8_t(~(0x80 >> k));
                }
            }
        // Which columns are hidden, a row at a time: locked, gauzed, not covered.
        itr.protectedSpan(span.left + c0, c1 - c0, hidden.data());
        if (gauze)
            for (int x = c0 + ((y + c0) & 1); x < c1; x += 2) {
                // (y + x) even: shown over the background only.
                const std::uint32_t under = std::uint32_t(itr.GetPixel(span.left + x));
                if (!(eight ? under <= 1 : under == (background24 & 0xFFFFFF))) hidden[std::size_t(x - c0)] = 1;
            }
        if (!bits && bpp == 1) {
            ShowByteRow(src + s0, cover + s0, hidden.data(), out + s0, outMask + s0, s1 - s0);
        } else {
            const std::uint8_t* hide = hidden.data();  // hide[sx - s0] for source column sx
            for (int sx = s0; sx < s1; ++sx) {
                if (!hide[sx - s0] && Covered(cover, sx, bits)) {
                    std::copy_n(src + std::size_t(sx) * bpp, bpp, out + std::size_t(sx) * bpp);
                    if (!bits) outMask[sx] = 0;
                } else if (bits) {
                    outMask[sx >> 3] |= std::uint8_t(0x80 >> (sx & 7));
                } else {
                    outMask[sx] = 255;
                }
            }
        }
        shown.SetScanLineSpan(sy, s0, s1 - s0);
        shownMask.SetScanLineSpan(sy, s0, s1 - s0);
    }
    return true;
}

void FloatingCorner(int& x, int& y, int anchor, bool rotation, int w, int h, int W, int H) {
    if (rotation || anchor == 5 || anchor < 1 || anchor > 5) {
        x = int(x - w * 0.5);
        y = int(y - h * 0.5);
    } else {
        if (anchor == 2 || anchor == 4) x -= w;
        if (anchor == 3 || anchor == 4) y -= h;
    }
    if (x < 0) x = 0;
    else if (x > W - w) x = W - w;
    if (y < 0) y = 0;
    else if (y > H - h) y = H - h;
}

void SnapFloatingCorner(int& x, int& y, int w, int h, const std::function<QPoint(QPoint)>& snap) {
    if (!snap) return;
    QPoint p = snap(QPoint(x, y));
    if (p.x() == x || p.y() == y) {
        const QPoint q = snap(QPoint(x + w, y + h));
        if (p.x() == x) p.rx() = q.x() - w;
        if (p.y() == y) p.ry() = q.y() - h;
    }
    x = p.x(), y = p.y();
}

void LockToAxis(int& x, int& y, int sourceLeft, int sourceTop) {
    const long dx = std::labs(long(x) - sourceLeft), dy = std::labs(long(y) - sourceTop);
    if (dx < dy) x = sourceLeft;
    else y = sourceTop;
}
