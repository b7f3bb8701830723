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

// The mask's rows of the part of the box at `origin`: bit 1 (white)
// outside the outline, 0 inside, the leftmost pixel in the highest bit.
void PaintMask(TSelvanBitmap& mask, const TVecData& o, QPoint origin) {
    const TBitmapHandle& h = mask.Handle;
    QImage cover(h.Width, h.Height, QImage::Format_Grayscale8);
    cover.fill(255);
    {
        QPainter p(&cover);
        p.translate(-origin);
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

// The most pixels a tile may have at its object's scale (4,096 x 4,096): a
// scale from a file could ask for gigabytes before a pixel is drawn.
constexpr std::int64_t kMaxScaledTilePixels = std::int64_t(1) << 24;

// The size of the tile at the object's scale; empty when it scales to
// nothing or beyond the most pixels a tile may have.
QSize ScaledTileSize(const TVecData& o) {
    if (!o.PatternImage || !o.PatternImage->IsAllocated()) return {};
    const std::int64_t w = std::int64_t(o.PatternImage->Handle.Width) * o.PatternScaleX / 100;
    const std::int64_t h = std::int64_t(o.PatternImage->Handle.Height) * o.PatternScaleY / 100;
    if (w <= 0 || h <= 0 || w > kMaxScaledTilePixels || h > kMaxScaledTilePixels || w * h > kMaxScaledTilePixels)
        return {};
    return QSize(int(w), int(h));
}

// The tile at the object's scale, or a null image when it scales to nothing.
QImage ScaledTile(const TVecData& o, bool smooth) {
    const QSize size = ScaledTileSize(o);
    if (size.isEmpty()) return {};
    return PatternImageView(*o.PatternImage)
        .scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
        .convertToFormat(QImage::Format_BGR888);
}

// The work image's pixels of the part of the box at `origin` (the size of
// `work` and `mask`): the tile, turned and offset as the object says, inside
// the outline, black outside. A pixel depends only on its place in the box.
void LayTile(const TVecData& o, const QImage& tile, const TSelvanBitmap& mask, QPoint origin, TSelvanBitmap& work) {
    const int tw = tile.width(), th = tile.height();
    const double phi = o.PatternAngle * std::numbers::pi / 180.0;
    const double c = std::cos(phi), s = std::sin(phi);
    // Offsets from a file may be negative: the remainder is kept in the tile.
    const auto wrap = [](std::int64_t a, int n) {
        const std::int64_t r = a % n;
        return int(r < 0 ? r + n : r);
    };
    for (int row = 0; row < work.Handle.Height; ++row) {
        std::uint8_t* line = work.Handle.Row(row);
        const std::int64_t y = std::int64_t(row) + origin.y();
        for (int column = 0; column < work.Handle.Width; ++column) {
            std::uint8_t* px = line + 3 * column;
            if (Outside(mask, column, row)) {
                px[0] = px[1] = px[2] = 0;
                continue;
            }
            const std::int64_t x = std::int64_t(column) + origin.x();
            std::int64_t u = x, v = y;
            if (o.PatternAngle != 0) {
                u = std::int64_t(std::trunc(double(x) * c + double(y) * s));
                v = std::int64_t(std::trunc(double(y) * c - double(x) * s));
                if (u < 0) u += (-u / tw + 1) * tw;
                if (v < 0) v += (-v / th + 1) * th;
            }
            std::memcpy(px, tile.constScanLine(wrap(v + o.PatternY, th)) + 3 * wrap(u + o.PatternX, tw), 3);
        }
    }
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
    return QSize(o.PatternWork->Handle.Width, o.PatternWork->Handle.Height) != PatternBoxSize(o);
}

bool PatternTileShows(const TVecData& o) { return !ScaledTileSize(o).isEmpty(); }

QSize PatternBoxSize(const TVecData& o) {
    const std::int64_t w = std::int64_t(o.Bounds.right) - o.Bounds.left, h = std::int64_t(o.Bounds.bottom) - o.Bounds.top;
    return w > 0 && h > 0 && w <= INT_MAX && h <= INT_MAX ? QSize(int(w), int(h)) : QSize();
}

std::unique_ptr<TSelvanBitmap> MakeObjectPatternPart(const TVecData& o, const QRect& part, bool smooth) {
    const QRect inBox = part.intersected(QRect(QPoint(0, 0), PatternBoxSize(o)));
    if (inBox.isEmpty()) return nullptr;
    const QImage tile = ScaledTile(o, smooth);
    if (tile.isNull()) return nullptr;
    TSelvanBitmap mask;
    auto work = std::make_unique<TSelvanBitmap>();
    if (!mask.Create(inBox.width(), inBox.height(), 1, nullptr) ||
        !work->Create(inBox.width(), inBox.height(), 24, nullptr))
        return nullptr;
    PaintMask(mask, o, inBox.topLeft());
    LayTile(o, tile, mask, inBox.topLeft(), *work);
    return work;
}

void MakeObjectPatternBitmap(TVecData& o, bool smooth) {
    o.PatternWork.reset();
    o.PatternMask.reset();
    const QSize box = PatternBoxSize(o);
    auto mask = std::make_unique<TSelvanBitmap>();
    if (!mask->Create(box.isEmpty() ? 1 : box.width(), box.isEmpty() ? 1 : box.height(), 1, nullptr)) return;
    std::memset(mask->Handle.Bits.get(), 0xFF, std::size_t(mask->Handle.ImageBytes()));
    if (!box.isEmpty()) PaintMask(*mask, o, QPoint(0, 0));
    o.PatternMask = std::move(mask);
    if (box.isEmpty()) return;
    const QImage tile = ScaledTile(o, smooth);
    if (tile.isNull()) return;
    auto work = std::make_unique<TSelvanBitmap>();
    if (!work->Create(box.width(), box.height(), 24, nullptr)) return;
    LayTile(o, tile, *o.PatternMask, QPoint(0, 0), *work);
    o.PatternWork = std::move(work);
}
