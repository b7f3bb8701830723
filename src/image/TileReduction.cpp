#include "image/TileReduction.h"

#include "image/SelvanBitmap.h"

#include <cstring>
#include <vector>

namespace {

// Every `Step`-th pixel of a row, the last of its block at odd targets (the
// columns CheckKeepingSource gives for a whole even ratio); a fixed step lets
// the compiler move many pixels a step.
template <int Bytes, int Step>
void TakeEveryStep(const std::uint8_t* source, std::uint8_t* target, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        for (int b = 0; b < Bytes; ++b)
            target[Bytes * i + b] = source[Bytes * (Step * i + (i & 1) * (Step - 1)) + b];
}

template <int Bytes>
void TakeColumns(const std::uint8_t* source, std::uint8_t* target, std::int32_t count, std::int32_t step,
                 const std::vector<std::int32_t>& columns)
{
    switch (step) {
    case 2: TakeEveryStep<Bytes, 2>(source, target, count); return;
    case 4: TakeEveryStep<Bytes, 4>(source, target, count); return;
    case 8: TakeEveryStep<Bytes, 8>(source, target, count); return;
    default: break;
    }
    for (std::int32_t i = 0; i < count; ++i)
        std::memcpy(target + Bytes * std::size_t(i), source + Bytes * std::size_t(columns[std::size_t(i)]), Bytes);
}

// Mask rows, most significant bit first; the target row starts cleared.
void TakeBits(const std::uint8_t* source, std::uint8_t* target, std::int32_t count, const std::vector<std::int32_t>& columns)
{
    std::memset(target, 0, std::size_t((count + 7) / 8));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t c = columns[std::size_t(i)];
        if (source[c >> 3] & (0x80 >> (c & 7))) target[i >> 3] |= std::uint8_t(0x80 >> (i & 7));
    }
}

} // namespace

std::int32_t CheckKeepingSource(std::int32_t i, std::int32_t from, std::int32_t to)
{
    if (to <= 0) return 0;
    // A whole even ratio: odd targets take the last pixel of their block, so
    // halving twice picks what quartering once does (levels are made either way).
    if (to < from && from % to == 0) {
        const std::int32_t step = from / to;
        return step * i + (step % 2 == 0 && (i & 1) ? step - 1 : 0);
    }
    const std::int32_t nearest = std::int32_t(std::int64_t(i) * from / to);
    if (to >= from || ((nearest ^ i) & 1) == 0) return nearest;
    return nearest + 1 < from ? nearest + 1 : nearest - 1;
}

bool ReduceTileNearest(const TSelvanBitmap& from, TSelvanBitmap& to)
{
    const int bits = from.BitsPerPixel;
    if (bits != to.BitsPerPixel || (bits != 1 && bits != 8 && bits != 24) || !from.IsAllocated() || !to.IsAllocated())
        return false;
    const std::int32_t fw = from.Width, fh = from.Height, tw = to.Width, th = to.Height;
    if (tw <= 0 || th <= 0 || tw > fw || th > fh || (tw == fw && th == fh))
        return false;
    std::vector<std::int32_t> columns(static_cast<std::size_t>(tw));
    for (std::int32_t i = 0; i < tw; ++i)
        columns[std::size_t(i)] = CheckKeepingSource(i, fw, tw);
    // A whole even ratio (the usual case: each level halves the one above)
    // has its columns computed in the loop.
    const std::int32_t step = fw % tw == 0 ? fw / tw : 0;
    for (std::int32_t j = 0; j < th; ++j) {
        const std::uint8_t* source = from.PixelRow(CheckKeepingSource(j, fh, th));
        std::uint8_t* target = to.PixelRow(j);
        if (bits == 1)
            TakeBits(source, target, tw, columns);
        else if (bits == 8)
            TakeColumns<1>(source, target, tw, step, columns);
        else
            TakeColumns<3>(source, target, tw, step, columns);
    }
    return true;
}

QImage ShrinkKeepingCheck(const QImage& picture, QSize size)
{
    if (picture.isNull() || size.isEmpty()) return QImage();
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(size, QImage::Format_ARGB32);
    std::vector<std::int32_t> columns(std::size_t(size.width()));
    for (std::int32_t i = 0; i < size.width(); ++i)
        columns[std::size_t(i)] = CheckKeepingSource(i, source.width(), size.width());
    for (std::int32_t j = 0; j < size.height(); ++j) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(CheckKeepingSource(j, source.height(), size.height())));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(j));
        for (std::int32_t i = 0; i < size.width(); ++i) to[i] = from[columns[std::size_t(i)]];
    }
    return out;
}
