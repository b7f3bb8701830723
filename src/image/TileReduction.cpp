#include "image/TileReduction.h"

#include "image/SelvanBitmap.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Every `Step`-th pixel of a row, the columns of a whole-number ratio; a
// fixed step lets the compiler move many pixels a step.
template <int Bytes, int Step>
void TakeEveryStep(const std::uint8_t* source, std::uint8_t* target, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        for (int b = 0; b < Bytes; ++b)
            target[Bytes * i + b] = source[Bytes * Step * i + b];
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

} // namespace

bool ReduceTileNearest(const TSelvanBitmap& from, TSelvanBitmap& to)
{
    const int bits = from.BitsPerPixel;
    if (bits != to.BitsPerPixel || (bits != 8 && bits != 24) || !from.IsAllocated() || !to.IsAllocated())
        return false;
    const std::int32_t fw = from.Width, fh = from.Height, tw = to.Width, th = to.Height;
    if (tw <= 0 || th <= 0 || tw > fw || th > fh || (tw == fw && th == fh))
        return false;
    // The same arithmetic as the device context's stretch, so the same pixels.
    const double rx = double(fw) / tw, ry = double(fh) / th;
    std::vector<std::int32_t> columns(static_cast<std::size_t>(tw));
    for (std::int32_t i = 0; i < tw; ++i)
        columns[std::size_t(i)] = std::int32_t(std::floor(i * rx));
    // A whole ratio (the usual case: each level halves the one above) takes
    // every step-th column, as floor(i * rx) then is exactly i * step.
    const std::int32_t step = fw % tw == 0 ? fw / tw : 0;
    for (std::int32_t j = 0; j < th; ++j) {
        const std::uint8_t* source = from.PixelRow(std::int32_t(std::floor(j * ry)));
        std::uint8_t* target = to.PixelRow(j);
        if (bits == 8)
            TakeColumns<1>(source, target, tw, step, columns);
        else
            TakeColumns<3>(source, target, tw, step, columns);
    }
    return true;
}
