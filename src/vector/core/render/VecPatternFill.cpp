// The pattern of one object: its work image and mask made from its tile so
// that they follow its outline.
#include "vector/core/render/VecPatternFill.h"

#include "image/SelvanBitmap.h"
#include "vector/core/objects/VecEditCommon.h"

#include <QPainter>
#include <QPainterPath>

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

using vecedit::Trunc;

// The outline as whole pixels relative to the box's top-left; a closed
// path ends on its first point. Paths are Bezier segments, polygons straight.
QPainterPath OutlineInBox(const TVecData& o) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // A stored rectangle or ellipse is its box.
    if (o.Kind == 2 || o.Kind == 3) {
        const QRectF box(0, 0, o.Bounds.right - o.Bounds.left, o.Bounds.bottom - o.Bounds.top);
        if (o.Kind == 3) path.addEllipse(box);
        else path.addRect(box);
        return path;
    }
    const std::size_t n = o.PathPointsHeld();
    if (n == 0) return path;
    auto at = [&](std::size_t i) {
        const tagDPOINT& p = o.Points[o.Closed && i + 1 == n ? 0 : i];
        return QPointF(Trunc(p.x) - o.Bounds.left, Trunc(p.y) - o.Bounds.top);
    };
    path.moveTo(at(0));
    if (o.Kind == 1) {
        for (std::size_t i = 1; i + 2 < n; i += 3) path.cubicTo(at(i), at(i + 1), at(i + 2));
    } else {
        for (std::size_t i = 1; i < n; ++i) path.lineTo(at(i));
    }
    path.closeSubpath();
    return path;
}

// The mask's rows: bit 1 (white) outside the outline, 0 inside, the leftmost
// pixel in the highest bit.
void PaintMask(TSelvanBitmap& mask, const TVecData& o) {
    const TBitmapHandle& h = mask.Handle;
    QImage cover(h.Width, h.Height, QImage::Format_Grayscale8);
    cover.fill(255);
    {
        QPainter p(&cover);
        p.fillPath(OutlineInBox(o), Qt::black);
    }
    for (int y = 0; y < h.Height; ++y) {
        std::uint8_t* row = h.Row(y);
        const uchar* c = cover.constScanLine(y);
        std::memset(row, 0, std::size_t(h.BytesPerLine));
        for (int x = 0; x < h.Width; ++x)
            if (c[x] >= 128) row[x >> 3] |= std::uint8_t(0x80u >> (x & 7));
    }
}

bool Outside(const TSelvanBitmap& mask, int x, int y) { return (mask.Handle.Row(y)[x >> 3] >> (7 - (x & 7))) & 1; }

// The tile at the object's scale, or a null image when it scales to nothing.
QImage ScaledTile(const TVecData& o, bool smooth) {
    const TSelvanBitmap& source = *o.PatternImage;
    const std::int64_t w = std::int64_t(source.Handle.Width) * o.PatternScaleX / 100;
    const std::int64_t h = std::int64_t(source.Handle.Height) * o.PatternScaleY / 100;
    if (w <= 0 || h <= 0 || w > INT_MAX / 4 || h > INT_MAX / 4) return {};
    return PatternImageView(source)
        .scaled(int(w), int(h), Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
        .convertToFormat(QImage::Format_BGR888);
}

} // namespace

QImage PatternImageView(const TSelvanBitmap& bitmap) {
    const TBitmapHandle& h = bitmap.Handle;
    return QImage(h.Bits.get(), h.Width, h.Height, h.BytesPerLine, QImage::Format_BGR888);
}

std::unique_ptr<TSelvanBitmap> PatternTileTo24(const TSelvanBitmap& tile) {
    const TBitmapHandle& s = tile.Handle;
    if (!s.Allocated || (s.BitsPerPixel != 8 && s.BitsPerPixel != 24)) return nullptr;
    auto copy = std::make_unique<TSelvanBitmap>();
    if (!copy->Create(s.Width, s.Height, 24, nullptr)) return nullptr;
    for (int y = 0; y < s.Height; ++y) {
        const std::uint8_t* from = s.Row(y);
        std::uint8_t* to = copy->Handle.Row(y);
        if (s.BitsPerPixel == 24) {
            std::memcpy(to, from, std::size_t(s.Width) * 3);
            continue;
        }
        for (int x = 0; x < s.Width; ++x) {
            const RGBQUAD& c = s.Palette[from[x]];
            to[3 * x] = c.rgbBlue, to[3 * x + 1] = c.rgbGreen, to[3 * x + 2] = c.rgbRed;
        }
    }
    return copy;
}

bool PatternBitmapStale(const TVecData& o) {
    if (!o.PatternFill || !o.PatternImage) return false;
    if (!o.PatternWork) return true;
    return o.PatternWork->Handle.Width != o.Bounds.right - o.Bounds.left ||
           o.PatternWork->Handle.Height != o.Bounds.bottom - o.Bounds.top;
}

void MakeObjectPatternBitmap(TVecData& o, bool smooth) {
    o.PatternWork.reset();
    o.PatternMask.reset();
    const std::int32_t w = o.Bounds.right - o.Bounds.left, h = o.Bounds.bottom - o.Bounds.top;
    auto mask = std::make_unique<TSelvanBitmap>();
    if (!mask->Create(w > 0 && h > 0 ? w : 1, w > 0 && h > 0 ? h : 1, 1, nullptr)) return;
    std::memset(mask->Handle.Bits.get(), 0xFF, std::size_t(mask->Handle.ImageBytes()));
    if (w > 0 && h > 0) PaintMask(*mask, o);
    o.PatternMask = std::move(mask);
    if (w <= 0 || h <= 0 || !o.PatternImage || !o.PatternImage->IsAllocated()) return;
    const QImage tile = ScaledTile(o, smooth);
    if (tile.isNull()) return;
    auto work = std::make_unique<TSelvanBitmap>();
    if (!work->Create(w, h, 24, nullptr)) return;
    const int tw = tile.width(), th = tile.height();
    const double phi = o.PatternAngle * std::numbers::pi / 180.0;
    const double c = std::cos(phi), s = std::sin(phi);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = work->Handle.Row(y);
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = row + 3 * x;
            if (Outside(*o.PatternMask, x, y)) {
                px[0] = px[1] = px[2] = 0;
                continue;
            }
            std::int64_t u = x, v = y;
            if (o.PatternAngle != 0) {
                u = std::int64_t(std::trunc(x * c + y * s));
                v = std::int64_t(std::trunc(y * c - x * s));
                if (u < 0) u += (-u / tw + 1) * tw;
                if (v < 0) v += (-v / th + 1) * th;
            }
            // Offsets from a file may be negative: the remainder is kept in the tile.
            const auto wrap = [](std::int64_t a, int n) {
                const std::int64_t r = a % n;
                return int(r < 0 ? r + n : r);
            };
            const int column = wrap(u + o.PatternX, tw), line = wrap(v + o.PatternY, th);
            std::memcpy(px, tile.constScanLine(line) + 3 * column, 3);
        }
    }
    o.PatternWork = std::move(work);
}
