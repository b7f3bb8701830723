// The water pens: each pixel under a stamp is pulled towards the water colour
// (Simple, Spatter, Diffuse) or towards the colour at the previous stamp
// centre (Pure), by a strength of the function, the distance from the centre
// and, for Diffuse, chance; the spatter throws single stamps near the path.
//
// A stamp reads the rows it covers once into a block (the design, and where
// they take part the work-area mask, the layer's mask and the picture under
// the layer), paints the block and puts each row back once; a Simple stamp
// with no work area to keep and no layer mask blends the rows of its disc
// in place in the design's tiles instead. Simple and
// Spatter depend on nothing but the pixel itself and go row by row; Pure reads
// the colour at the previous centre, which the stamp may already have
// changed, and Diffuse draws a random number a pixel, so both keep the
// footprint's order, nearest first.
#include "tools/pens/core/PenPainter.h"

#include "colour/core/ColorConvert.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

// A 1-bit or 8-bit mask row: pixel x is set.
bool MaskSet(const std::uint8_t* row, int bits, int x) { return bits == 8 ? row[x] != 0 : MaskBitSet(row, x); }

void ClearMask(std::uint8_t* row, int bits, int x) {
    if (bits == 8)
        row[x] = 0;
    else
        row[x >> 3] &= std::uint8_t(~(0x80 >> (x & 7)));
}

std::uint32_t ColourAt(const std::uint8_t* p) { return std::uint32_t(p[2]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]) << 16; }

} // namespace

void TPenPainter::SetWaterPainter() {
    const int function = WaterFunction;
    if (function > 3)
        return;  // Avg paints at the release; the previous painter stays
    const bool masked = host_.MaskMode();
    PenObject.Painter = [this, function, masked](TDabContext& dab) { WaterStamp(dab, function, masked); };
}

// The rows of the stamp's square inside the design into the block; false when
// nothing of it lies inside or the rows cannot be opened.
bool TPenPainter::LoadWaterBlock(const TDabContext& dab, bool masked) {
    TWaterBlock& b = waterBlock_;
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    if (!bitmap || bitmap->BitsPerPixel != 24 || dab.Size < 0)
        return false;
    b.left = std::max(dab.CenterX - dab.Size, 0);
    b.top = std::max(dab.CenterY - dab.Size, 0);
    b.width = std::min(dab.CenterX + dab.Size + 1, bitmap->Width) - b.left;
    b.height = std::min(dab.CenterY + dab.Size + 1, bitmap->Height) - b.top;
    if (b.width <= 0 || b.height <= 0)
        return false;
    b.image = bitmap;
    b.area = masked ? host_.WorkAreaMask() : nullptr;
    b.layerMask = host_.CurrentLayerMask();
    b.background = b.layerMask ? host_.BackgroundComposite() : nullptr;
    if (!b.background)
        b.layerMask = nullptr;
    const std::size_t pixels = std::size_t(b.width) * std::size_t(b.height);
    b.pixels.resize(3 * pixels);
    b.under.resize(b.background ? 3 * pixels : 0);
    b.empty.assign(b.background ? pixels : 0, 0);
    b.kept.assign(b.area ? pixels : 0, 0);
    int opened = 0;
    for (TUnionBitmap* map : {b.image, b.area, b.layerMask, b.background}) {
        if (map && !map->BeginScanLine()) {
            EndWaterRows(opened);
            return false;
        }
        ++opened;
    }
    const std::size_t stride = 3 * std::size_t(b.width);
    for (int r = 0; r < b.height; ++r) {
        const int y = b.top + r;
        const std::size_t at = std::size_t(r) * std::size_t(b.width);
        std::memcpy(b.pixels.data() + 3 * at, b.image->GetScanLineSpan(y, b.left, b.width) + 3 * std::size_t(b.left), stride);
        if (b.area) {
            const std::uint8_t* row = b.area->GetScanLineSpan(y, b.left, b.width);
            for (int c = 0; c < b.width; ++c) b.kept[at + std::size_t(c)] = MaskSet(row, b.area->BitsPerPixel, b.left + c);
        }
        if (b.background) {
            const std::uint8_t* row = b.layerMask->GetScanLineSpan(y, b.left, b.width);
            for (int c = 0; c < b.width; ++c) b.empty[at + std::size_t(c)] = MaskSet(row, b.layerMask->BitsPerPixel, b.left + c);
            std::memcpy(b.under.data() + 3 * at, b.background->GetScanLineSpan(y, b.left, b.width) + 3 * std::size_t(b.left), stride);
        }
    }
    return true;
}

void TPenPainter::EndWaterRows(int opened) {
    TWaterBlock& b = waterBlock_;
    TUnionBitmap* maps[] = {b.image, b.area, b.layerMask, b.background};
    for (int i = 0; i < 4 && opened > 0; ++i, --opened)
        if (maps[i])
            maps[i]->EndScanLine();
}

// Puts the footprint's part of each block row back: the design, and the
// layer's mask where the stamp made empty pixels part of the layer.
void TPenPainter::StoreWaterBlock(const TDabContext& dab) {
    TWaterBlock& b = waterBlock_;
    const std::vector<int>& disc = WaterDisc(dab.Size);
    for (int r = 0; r < b.height; ++r) {
        const int y = b.top + r, dy = std::abs(y - dab.CenterY);
        if (dy > dab.Size)
            continue;
        const int half = disc[std::size_t(dy)];
        const int x0 = std::max(dab.CenterX - half, b.left), x1 = std::min(dab.CenterX + half, b.left + b.width - 1);
        if (x0 > x1)
            continue;
        const std::size_t at = std::size_t(r) * std::size_t(b.width) + std::size_t(x0 - b.left);
        const int n = x1 - x0 + 1;
        std::memcpy(b.image->RowBuffer(0) + 3 * std::size_t(x0), b.pixels.data() + 3 * at, 3 * std::size_t(n));
        b.image->SetScanLineSpan(y, x0, n);
        if (b.background) {
            std::uint8_t* row = b.layerMask->GetScanLineSpan(y, x0, n);
            bool changed = false;
            for (int c = 0; c < n; ++c)
                if (!b.empty[at + std::size_t(c)] && MaskSet(row, b.layerMask->BitsPerPixel, x0 + c)) {
                    ClearMask(row, b.layerMask->BitsPerPixel, x0 + c);
                    changed = true;
                }
            if (changed)
                b.layerMask->SetScanLineSpan(y, x0, n);
        }
    }
    EndWaterRows(4);
}

const std::vector<int>& TPenPainter::WaterDisc(int size) {
    if (size != waterDiscSize_) {
        waterDisc_.resize(std::size_t(std::max(size, 0)) + 1);
        const long long size2 = (long long)size * size;
        for (int dy = 0; dy <= size; ++dy) waterDisc_[std::size_t(dy)] = int(std::sqrt(double(size2 - (long long)dy * dy)));
        waterDiscSize_ = size;
    }
    return waterDisc_;
}

const TWaterBlend& TPenPainter::SimpleBlend(int blue, int green, int red) {
    const double k = 0.2 * WaterColor[0];
    if (!simpleBlend_ || !simpleBlend_->Blends(blue, green, red, k))
        simpleBlend_.emplace(blue, green, red, k);
    return *simpleBlend_;
}

bool TPenPainter::SimpleStampInRows(const TDabContext& dab, bool masked) {
    if ((masked && host_.WorkAreaMask()) || host_.CurrentLayerMask())
        return false;
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    if (!bitmap || bitmap->BitsPerPixel != 24 || dab.Size < 0)
        return true;
    const int left = std::max(dab.CenterX - dab.Size, 0), top = std::max(dab.CenterY - dab.Size, 0);
    const int right = std::min(dab.CenterX + dab.Size + 1, bitmap->Width), bottom = std::min(dab.CenterY + dab.Size + 1, bitmap->Height);
    if (right <= left || bottom <= top || !bitmap->BeginScanLine())
        return true;
    const TWaterBlend& blend = SimpleBlend(int((WaterRGB >> 16) & 0xFF), int((WaterRGB >> 8) & 0xFF), int(WaterRGB & 0xFF));
    const std::vector<int>& disc = WaterDisc(dab.Size);
    const auto span = [&](std::int32_t y, std::int32_t& x0, std::int32_t& x1) {
        const int half = disc[std::size_t(std::abs(y - dab.CenterY))];
        x0 = dab.CenterX - half, x1 = dab.CenterX + half;
    };
    bitmap->EditRows(top, bottom, span, [&blend](std::uint8_t* p, std::size_t n) { blend.Row(p, n); });
    bitmap->EndScanLine();
    return true;
}

void TPenPainter::WaterStamp(TDabContext& dab, int function, bool masked) {
    if (function == 0 && SimpleStampInRows(dab, masked))
        return;
    if (!LoadWaterBlock(dab, masked))
        return;
    TWaterBlock& b = waterBlock_;
    const int w = std::max(PenObject.GetCurrentWidth(), 1);
    const int tr = int(WaterRGB & 0xFF), tg = int((WaterRGB >> 8) & 0xFF), tb = int((WaterRGB >> 16) & 0xFF);
    // The source pixel of block index i: the picture under an empty layer
    // (which the pixel then joins), else the design; null when masked.
    const auto source = [&](std::size_t i) -> const std::uint8_t* {
        if (b.area && b.kept[i])
            return nullptr;
        if (b.background && b.empty[i]) {
            b.empty[i] = 0;
            return b.under.data() + 3 * i;
        }
        return b.pixels.data() + 3 * i;
    };
    const auto put = [&](std::size_t i, const std::uint8_t* v, int r, int g, int bl, double k) {
        std::uint8_t* out = b.pixels.data() + 3 * i;
        const std::uint8_t nb = TWaterBlend::Blend(v[0], bl, k), ng = TWaterBlend::Blend(v[1], g, k),
                           nr = TWaterBlend::Blend(v[2], r, k);
        out[0] = nb, out[1] = ng, out[2] = nr;
    };
    if (function == 0 || function == 1) {
        // Row by row; Simple's strength is the same for every pixel, so each
        // channel's result comes from a table (or its fixed-point steps).
        const TWaterBlend* simple = function == 0 ? &SimpleBlend(tb, tg, tr) : nullptr;
        const double c = WaterColor[1], e = WaterEffect[1];
        const std::vector<int>& disc = WaterDisc(dab.Size);
        for (int r = 0; r < b.height; ++r) {
            const int dy = b.top + r - dab.CenterY;
            if (std::abs(dy) > dab.Size)
                continue;
            const int half = disc[std::size_t(std::abs(dy))];
            const int x0 = std::max(dab.CenterX - half, b.left), x1 = std::min(dab.CenterX + half, b.left + b.width - 1);
            if (x0 > x1)
                continue;
            std::size_t i = std::size_t(r) * std::size_t(b.width) + std::size_t(x0 - b.left);
            if (function == 0 && !b.area && !b.background) {
                simple->Row(b.pixels.data() + 3 * i, std::size_t(x1 - x0 + 1));
                continue;
            }
            for (int x = x0; x <= x1; ++x, ++i) {
                const std::uint8_t* v = source(i);
                if (!v)
                    continue;
                std::uint8_t* out = b.pixels.data() + 3 * i;
                if (function == 0) {
                    const std::uint8_t nb = simple->Channel(0, v[0]), ng = simple->Channel(1, v[1]), nr = simple->Channel(2, v[2]);
                    out[0] = nb, out[1] = ng, out[2] = nr;
                } else {
                    const int dx = x - dab.CenterX;
                    const double d = std::sqrt(double(dx * dx + dy * dy));
                    put(i, v, tr, tg, tb, c - (c - e) * std::clamp(2 * d / w, 0.0, 1.0));
                }
            }
        }
        StoreWaterBlock(dab);
        return;
    }
    // Pure and Diffuse: the footprint's own order.
    TUnionBitmap* bitmap = b.image;
    const int lastX = std::clamp(dab.LastX, 0, bitmap->Width - 1), lastY = std::clamp(dab.LastY, 0, bitmap->Height - 1);
    const bool lastInside = lastX >= b.left && lastX < b.left + b.width && lastY >= b.top && lastY < b.top + b.height;
    const std::size_t lastAt = lastInside ? std::size_t(lastY - b.top) * std::size_t(b.width) + std::size_t(lastX - b.left) : 0;
    const std::uint32_t lastOutside = lastInside ? 0 : bitmap->GetPixel(lastX, lastY);
    const std::uint32_t lastUnder = b.background ? b.background->GetPixel(lastX, lastY) : 0;
    for (const TStampPoint& p : PenObject.Footprint()) {
        if (p.distance > dab.Size)
            break;
        const int X = dab.CenterX + p.dx, Y = dab.CenterY + p.dy;
        if (X < b.left || Y < b.top || X >= b.left + b.width || Y >= b.top + b.height)
            continue;
        const std::size_t i = std::size_t(Y - b.top) * std::size_t(b.width) + std::size_t(X - b.left);
        const std::uint8_t* v = source(i);
        if (!v)
            continue;
        const bool under = v != b.pixels.data() + 3 * i;
        std::uint32_t target = WaterRGB;
        double k = 0.0;
        if (function == 2) {
            target = under ? lastUnder : lastInside ? ColourAt(b.pixels.data() + 3 * lastAt) : lastOutside;
            double hue = 0, lightness = 0, saturation = 0;
            ColorRefToHLS(ColourAt(v), hue, lightness, saturation);
            k = saturation == 0 && lightness >= 1 ? WaterColor[2] : (1 - lightness) * WaterColor[2];
        } else {
            const double e = WaterEffect[3], c = WaterColor[3];
            const double q = std::clamp(p.distance / (w * 0.25), 0.0, 2.0), base = q * e;
            double f = 1.0;
            if (q > 1.75) {
                if (Rand() % 9 >= 4)
                    continue;
            } else if (q > 0.25) {
                struct Band { double above; int modulus, below; double factor; };
                static constexpr Band kBands[] = {{1.5, 8, 3, 1 / 1.1}, {1.25, 7, 3, 1 / 1.2}, {1.0, 6, 3, 1 / 1.3},
                                                  {0.75, 5, 3, 1 / 1.4}, {0.5, 4, 2, 1 / 1.5}, {0.25, 3, 2, 1 / 1.6}};
                for (const Band& band : kBands)
                    if (q > band.above) {
                        if (Rand() % band.modulus < band.below)
                            f = band.factor;
                        break;
                    }
            }
            k = base * f;
            if (k < 0)
                k = 0;
            if (k > (1.5 + e) / 2)
                k = 1;
            k = 0.2 * c * (2 - k);
        }
        put(i, v, int(target & 0xFF), int((target >> 8) & 0xFF), int((target >> 16) & 0xFF), k);
    }
    StoreWaterBlock(dab);
}

void TPenPainter::spatter(int x, int y) {
    const int setWidth = PenObject.Width;
    const int w = std::max(PenObject.GetCurrentWidth(), 1);
    const int rho = Rand() % (3 * w);
    const double alpha = (Rand() % 360) * std::numbers::pi / 180.0;
    const int cx = int(x + rho * std::cos(alpha)), cy = int(y + rho * std::sin(alpha));
    static constexpr double kLimit[] = {1.0, 0.75, 0.5, 0.25, 0.1};
    const double limit = kLimit[std::clamp(WaterDensity, 1, 5) - 1] * w;
    if (!(std::abs(cx - x) > limit && std::abs(cy - y) > limit))
        return;
    DabContext.Size = Rand() % w + 1;
    PenObject.StampDab(DabContext, cx, cy);
    PenObject.SetWidth(setWidth);
}
