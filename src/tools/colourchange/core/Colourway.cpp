/*
 * Computes colourways: which chosen colour goes to which slot, how a group of colours moves in
 * hue, lightness and saturation, the pictures for picking these, and how a recoloured area is
 * stored in an 8-bit layer. ApplyCombination turns a run number into an ordering through
 * NthPermutation, which sizes its blocks with Permutations. WriteColourway first has PlanColourway
 * find palette entries; the plan writes no pixel and no palette entry, so a refusal leaves the
 * design as it was. The functions share no state and pass results through return values and
 * reference arguments.
 */
#include "tools/colourchange/core/Colourway.h"

#include "colour/core/ColorConvert.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cmath>

// Multiplies k falling factors from n: 5 and 2 give 5 * 4 = 20. k = 0 gives 1, the one empty
// ordering, which NthPermutation needs as the block size of its last choice.
std::int64_t Permutations(int n, int k)
{
    if (k < 0 || n < 0 || k > n) return 0;
    std::int64_t p = 1;
    for (int i = 0; i < k; ++i) {
        // Past the cap the exact figure no longer matters to any caller; stop before it overflows.
        if (p > (std::int64_t(1) << 62) / std::max(1, n - i)) return std::int64_t(1) << 62;
        p *= n - i;
    }
    return p;
}

std::vector<int> NthPermutation(int n, int k, std::int64_t r)
{
    std::vector<int> left(std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) left[std::size_t(i)] = i;
    std::vector<int> out;
    if (k > n || k < 0) return out;
    std::int64_t total = Permutations(n, k);
    if (total > 0) r = ((r % total) + total) % total;
    for (int i = 0; i < k; ++i) {
        // Orderings that share the first i + 1 choices.
        const std::int64_t block = Permutations(n - i - 1, k - i - 1);
        // For n = 3, k = 2, r = 3 the first block is 2, so the pick is 1 and r becomes 1; from the
        // remaining 0 and 2 the block is 1 and the pick takes 2, so the result is 1, 2.
        const std::int64_t pick = block > 0 ? r / block : 0;
        r -= pick * block;
        out.push_back(left[std::size_t(pick)]);
        left.erase(left.begin() + pick);
    }
    return out;
}

std::int64_t MultiColourwayTotal(int n, int k)
{
    const std::int64_t p = Permutations(n, k);
    if (n <= 12) return p;
    return p > 0 && p < kColourwayRunCap && k < 20 ? p : kColourwayRunCap;
}

void ApplyCombination(const TPalette& source, TPalette& target, const std::vector<std::uint8_t>& chosen,
                      const std::vector<std::uint8_t>& slotCodes, std::int64_t number)
{
    const int n = int(chosen.size()), k = int(slotCodes.size());
    const std::int64_t total = Permutations(n, k);
    if (total <= 0 || k == 0) return;
    // The number counts from 1 and the ordering from 0; numbers out of range are held to the first
    // or last. Colours are read from source, so a slot that is itself a chosen colour can be
    // overwritten in target without spoiling later reads, provided the two are different palettes.
    const std::vector<int> order = NthPermutation(n, k, std::clamp<std::int64_t>(number, 1, total) - 1);
    for (int j = 0; j < k; ++j)
        target.Copy(slotCodes[std::size_t(j)], source.GetColorData(chosen[std::size_t(order[std::size_t(j)])]));
}

std::optional<int> BoxScrollPosition(int key, int position, int range, int step)
{
    constexpr int vkPrior = 0x21, vkNext = 0x22, vkEnd = 0x23, vkHome = 0x24;
    int to = position;
    switch (key) {
    case vkHome: to = 0; break;
    case vkEnd: to = range; break;
    case vkPrior: to = position - step; break;
    case vkNext: to = position + step; break;
    default: return std::nullopt;
    }
    return std::clamp(to, 0, std::max(range, 0));
}

std::optional<TColourwaySlot> ColourwaySlotOf(int index, int n)
{
    if (n < 1 || n > kColourwayAreaMax) return std::nullopt;
    const int base = ColourwayBase(n);
    if (index < base || index > 251) return std::nullopt;
    // With n = 3, the index base + 7 gives 2 and 1: the group of n entries, then the place in it.
    return TColourwaySlot{(index - base) / n, (index - base) % n};
}

TMeanHls MeanHls(const TPalette& palette, const std::vector<std::uint8_t>& codes)
{
    TMeanHls sum;
    const int n = int(codes.size());
    if (n == 0) return sum;
    for (int i = 0; i < n; ++i) {
        double h = 0, l = 0, s = 0;
        palette.GetHLS(codes[std::size_t(i)], h, l, s);
        if (h == HLS_NO_HUE) continue;
        if (i > 0) {
            // The running mean over the position, as the colours are taken in order.
            const double m = sum.Hue / i;
            // Hues are brought to the same side of the circle before adding: after 350, a hue of
            // 10 counts as 370, so the mean is 360, folded to 0 below, and not 180.
            if (m < 180 && h >= m + 180) h -= 360;
            else if (m >= 180 && h <= m - 180) h += 360;
        }
        sum.Hue += h;
        sum.Lightness += l;
        sum.Saturation += s;
    }
    sum.Hue /= n;
    sum.Lightness /= n;
    sum.Saturation /= n;
    if (sum.Hue < 0) sum.Hue += 360;
    else if (sum.Hue >= 360) sum.Hue -= 360;
    return sum;
}

void ShiftHls(const TPalette& source, TPalette& target, const std::vector<std::uint8_t>& codes, const TMeanHls& mean,
              double hue, double lightness, double saturation)
{
    for (const std::uint8_t code : codes) {
        double h = 0, l = 0, s = 0;
        source.GetHLS(code, h, l, s);
        if (h != HLS_NO_HUE) {
            // fmod keeps the sign, hence the step below: hue 10 with a target of 20 and a mean of
            // 50 gives -20, then 340.
            h = std::fmod(h + hue - mean.Hue, 360.0);
            if (h < 0) h += 360;
        }
        l = std::clamp(l + lightness - mean.Lightness, 0.0, 1.0);
        s = std::clamp(s + saturation - mean.Saturation, 0.0, 1.0);
        // The whole entry is copied first and the colour set after; in the other order the copy
        // would put the source colour back.
        target.Copy(code, source.GetColorData(code));
        std::uint8_t red = 0, green = 0, blue = 0;
        // A colour without hue is passed saturation 0, so a grey stays grey and takes just the
        // lightness change.
        HLSToRGB(red, green, blue, h == HLS_NO_HUE ? 0 : h, l, h == HLS_NO_HUE ? 0 : s);
        target.SetNormal(code, red, green, blue);
    }
}

namespace {

QRgb HlsPixel(double hue, double lightness, double saturation)
{
    std::uint8_t red = 0, green = 0, blue = 0;
    HLSToRGB(red, green, blue, hue, lightness, saturation);
    return qRgb(red, green, blue);
}

constexpr double kPi = 3.14159265358979323846;

} // namespace

QImage HueSaturationDisc(QRgb background)
{
    QImage disc(65, 65, QImage::Format_RGB32);
    disc.fill(background);
    for (int y = 0; y < 32; ++y) {
        const int w = int(std::sqrt(double(1024 - y * y)));
        for (int x = -w; x <= w; ++x) {
            const double saturation = std::sqrt(double(x * x + y * y)) / 32;
            disc.setPixel(32 + x, 32 - y, HlsPixel(std::atan2(double(y), double(x)) * 180 / kPi, 0.5, saturation));
            // The lower half is the upper one turned about the centre: straight below it atan2
            // gives 90 and the hue is 270. At y = 0 both calls write the middle row, and this one
            // stays.
            disc.setPixel(32 + x, 32 + y, HlsPixel(std::atan2(double(y), double(-x)) * 180 / kPi + 180, 0.5, saturation));
        }
    }
    return disc;
}

QImage LightnessTriangle(double hue, QRgb background)
{
    QImage triangle(65, 65, QImage::Format_RGB32);
    triangle.fill(background);
    for (int y = 0; y <= 32; ++y) {
        const int w = 2 * (32 - y);
        for (int x = 0; x <= w; ++x) {
            // The middle row is the widest, 64 steps at lightness 0.5; at y = 32 the row is a
            // single pixel, lightness 1 above and 0 below, and the guard avoids 0 / 0.
            const double saturation = w == 0 ? 0 : double(x) / w;
            triangle.setPixel(x, 32 - y, HlsPixel(hue, 0.5 + y / 64.0, saturation));
            triangle.setPixel(x, 32 + y, HlsPixel(hue, 0.5 - y / 64.0, saturation));
        }
    }
    return triangle;
}

void DiscPoint(int x, int y, int& hue, int& saturation)
{
    const double dx = x - 32, dy = 32 - y;
    double h = std::atan2(dy, dx) * 180 / kPi;
    if (h < 0) h += 360;
    hue = int(h) % 360;
    // Points outside the circle are held to 100; the top point (32, 0) gives hue 90 and saturation
    // 100.
    saturation = std::min(100, int(std::sqrt(dx * dx + dy * dy) * 100 / 32));
}

int TrianglePoint(int y) { return std::clamp((63 - std::clamp(y, 0, 63)) * 100 / 63, 0, 100); }

QList<QRgb> PaletteColourTable(const TPalette& palette)
{
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = palette.GetColor(i);
        table[i] = qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
    return table;
}

int HighestIndex(TUnionBitmap& layer)
{
    if (layer.BitsPerPixel != 8 || !layer.BeginScanLine()) return -1;
    int highest = 0;
    // 255 cannot be exceeded, so the scan stops there; -1 is kept for a layer that is not 8 bits
    // or cannot be read.
    for (int y = 0; y < layer.Height && highest < 255; ++y) {
        const std::uint8_t* row = layer.GetScanLine(y);
        highest = std::max<int>(highest, *std::max_element(row, row + layer.Width));
    }
    layer.EndScanLine();
    return highest;
}

namespace {

// The entries a layer's pixels use, outside `skip` (an empty rectangle skips nothing).
bool MarkUsedEntries(TUnionBitmap& layer, const QRect& skip, std::array<bool, 256>& used)
{
    if (layer.BitsPerPixel != 8) return true;
    if (!layer.BeginScanLine()) return false;
    for (int y = 0; y < layer.Height; ++y) {
        const std::uint8_t* row = layer.GetScanLine(y);
        const bool crosses = y >= skip.top() && y <= skip.bottom() && !skip.isEmpty();
        for (int x = 0; x < layer.Width; ++x)
            if (!crosses || x < skip.left() || x > skip.right()) used[row[x]] = true;
    }
    layer.EndScanLine();
    return true;
}

// Entries 0 and 1 keep their meaning (1 is the background); 252 to 255 are reserved.
constexpr int kFirstFreeEntry = 2, kReservedEntries = 252;

} // namespace

std::optional<TPagedColours> PagedColours(const TPalette& design, const TPalette& page,
                                         const std::vector<std::uint8_t>& pixels, const QRect& area, const QSize& layer)
{
    if (std::int64_t(area.width()) * area.height() > std::int64_t(pixels.size())) return std::nullopt;
    const QRect inside = area.intersected(QRect(QPoint(0, 0), layer));
    TPagedColours colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const std::uint8_t* from = pixels.data() + std::size_t(y - area.top()) * std::size_t(area.width());
        for (int x = inside.left(); x <= inside.right(); ++x) colours.shown[from[x - area.left()]] = true;
    }
    // The rising order of p leaves changed sorted, which the binary search in PlanColourway relies
    // on.
    for (int p = 0; p < 256; ++p)
        if (colours.shown[std::size_t(p)] && (page.GetColor(p) & 0xFFFFFF) != (design.GetColor(p) & 0xFFFFFF))
            colours.changed.push_back(p);
    return colours;
}

TColourwayWrite PlanColourway(TUnionBitmap& layer, const TPalette& design, const TPalette& page,
                              const std::vector<std::uint8_t>& pixels, const QRect& area,
                              const std::vector<TUnionBitmap*>& others, std::array<int, 256>& entryOf, int& highest)
{
    entryOf.fill(-1);
    highest = HighestIndex(layer);
    if (highest < 0) return TColourwayWrite::RowsFailed;
    const std::optional<TPagedColours> paged = PagedColours(design, page, pixels, area, QSize(layer.Width, layer.Height));
    if (!paged) return TColourwayWrite::RowsFailed;
    const std::vector<int>& changed = paged->changed;
    if (changed.empty()) return TColourwayWrite::Unchanged;
    const QRect inside = area.intersected(QRect(0, 0, layer.Width, layer.Height));
    // A colour the page shows as the design does keeps its entry: only the
    // colours the page changed take entries of their own.
    std::array<bool, 256> used{};
    for (int p = 0; p < 256; ++p)
        if (paged->shown[std::size_t(p)] && !std::binary_search(changed.begin(), changed.end(), p)) {
            entryOf[std::size_t(p)] = p;
            used[std::size_t(p)] = true;
        }
    // Entries no pixel outside the area (nor another layer) shows: those
    // behind the used colours first, then the free ones among them.
    if (!MarkUsedEntries(layer, inside, used)) return TColourwayWrite::RowsFailed;
    // The layer itself is skipped if listed, since a scan that does not leave out the area would
    // mark those entries after all.
    for (TUnionBitmap* other : others)
        if (other && other != &layer && !MarkUsedEntries(*other, QRect(), used)) return TColourwayWrite::RowsFailed;
    std::vector<int> free;
    for (int e = highest + 1; e < kReservedEntries; ++e)
        if (!used[std::size_t(e)]) free.push_back(e);
    for (int e = kFirstFreeEntry; e <= highest && e < kReservedEntries; ++e)
        if (!used[std::size_t(e)]) free.push_back(e);
    // With highest at 10, two changed colours take entries 11 and 12 if no other layer uses them;
    // too few free entries end the plan before anything is written.
    if (free.size() < changed.size()) {
        entryOf.fill(-1);
        return TColourwayWrite::NoRoom;
    }
    for (std::size_t i = 0; i < changed.size(); ++i) entryOf[std::size_t(changed[i])] = free[i];
    return TColourwayWrite::Done;
}

TColourwayWrite WriteColourway(TUnionBitmap& layer, TPalette& design, const TPalette& page,
                               const std::vector<std::uint8_t>& pixels, const QRect& area, int& highest,
                               const std::vector<TUnionBitmap*>& others)
{
    std::array<int, 256> entryOf{};
    const TColourwayWrite plan = PlanColourway(layer, design, page, pixels, area, others, entryOf, highest);
    if (plan != TColourwayWrite::Done) return plan;
    const QRect inside = area.intersected(QRect(0, 0, layer.Width, layer.Height));
    if (!layer.BeginScanLine()) return TColourwayWrite::RowsFailed;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        std::uint8_t* row = layer.GetScanLine(y);
        const std::uint8_t* from = pixels.data() + std::size_t(y - area.top()) * std::size_t(area.width());
        // The plan gave an entry to each index shown inside this same area, so -1 is not met here.
        for (int x = inside.left(); x <= inside.right(); ++x)
            row[x] = std::uint8_t(entryOf[from[x - area.left()]]);
        layer.SetScanLine(y);
    }
    layer.EndScanLine();
    int top = highest;
    for (int p = 0; p < 256; ++p)
        if (entryOf[std::size_t(p)] >= 0) {
            // The palette changes after the rows, so a failed row access leaves it alone. Colours
            // come from page, so an entry overwritten earlier in this loop does not matter while
            // page and design are different palettes.
            design.Copy(entryOf[std::size_t(p)], page.GetColorData(p));
            top = std::max(top, entryOf[std::size_t(p)]);
        }
    // top rises with the new entries, while highest still hands back the value from before the
    // write: 12 and 10 when entries 11 and 12 were added.
    design.SetUseColor(std::uint16_t(top));
    return TColourwayWrite::Done;
}
