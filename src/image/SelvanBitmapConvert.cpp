// Depth conversion of a TSelvanBitmap: palette lookups up to 24 bits, a
// gray threshold down to 1 bit, and for 8 bits either a given palette or an
// optimised one of at most the asked number of colours.
#include "image/SelvanBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/NearestCache.h"
#include "image/SelvanBitmapInternal.h"
#include "platform/RasterRow.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

using selvanbitmap::NewPixels;

// Packs as 0x00RRGGBB, so the top byte stays zero and no key can equal 0xFFFFFFFF, which
// ExactColors relies on.
inline std::uint32_t Key(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

// Median cut over a 5-bit-per-channel histogram with true colour sums.
struct THistogram {
    // One bin for each 5-bit red, green and blue triple, 32 * 32 * 32 = 32768.
    std::vector<std::uint64_t> count = std::vector<std::uint64_t>(32768);
    // Three sums per bin, in red, green, blue order, of the full 8-bit values. With 32 bits a sum
    // could overflow after about 16.8 million white pixels.
    std::vector<std::uint64_t> sum = std::vector<std::uint64_t>(32768 * 3);
    void Add(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint64_t n = 1) {
        // Dropping the low three bits puts colours that differ only there into one bin: (200, 100,
        // 50) gives 25, 12, 6 and so bin 25 * 1024 + 12 * 32 + 6 = 25990.
        const int bin = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        count[bin] += n;
        sum[bin * 3] += std::uint64_t(r) * n;
        sum[bin * 3 + 1] += std::uint64_t(g) * n;
        sum[bin * 3 + 2] += std::uint64_t(b) * n;
    }
};

// Starts with one box around all used bins and splits one box per pass until there are maxColors
// boxes or none can be split. Each box then gives one averaged colour, so the palette can come out
// shorter than asked, and is empty for an empty histogram.
std::vector<RGBQUAD> MedianCut(const THistogram& h, int maxColors) {
    // Bounds are 5-bit bin coordinates in red, green, blue order, both ends inclusive; n is the
    // pixel count inside.
    struct TBox { int lo[3], hi[3]; std::uint64_t n; };
    auto population = [&](TBox& box) {
        box.n = 0;
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b)
                    box.n += h.count[r << 10 | g << 5 | b];
    };
    // Pulls the bounds in to the used bins. The split choice measures extents, which would
    // otherwise count empty space.
    auto shrink = [&](TBox& box) {
        int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b)
                    if (h.count[r << 10 | g << 5 | b]) {
                        const int c[3] = {r, g, b};
                        for (int a = 0; a < 3; ++a) { lo[a] = std::min(lo[a], c[a]); hi[a] = std::max(hi[a], c[a]); }
                    }
        // With no used bin lo stays 31 and hi 0; the max keeps hi from ending below lo.
        for (int a = 0; a < 3; ++a) { box.lo[a] = lo[a]; box.hi[a] = std::max(lo[a], hi[a]); }
    };
    std::vector<TBox> boxes{TBox{{0, 0, 0}, {31, 31, 31}, 0}};
    population(boxes[0]);
    if (boxes[0].n == 0)
        return {};
    shrink(boxes[0]);
    while (int(boxes.size()) < maxColors) {
        int pick = -1;
        std::uint64_t best = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const TBox& b = boxes[i];
            const int extent = std::max({b.hi[0] - b.lo[0], b.hi[1] - b.lo[1], b.hi[2] - b.lo[2]});
            // Score is pixels times width: 100 pixels over an extent of 3 score 400 and beat 150
            // pixels over an extent of 1, which score 300. A box of a single bin has extent 0 and
            // cannot be split. On a tie the earlier box wins.
            if (extent > 0 && b.n * std::uint64_t(extent + 1) > best) {
                best = b.n * std::uint64_t(extent + 1);
                pick = i;
            }
        }
        // Every box is down to one bin, so more colours than this cannot be told apart here.
        if (pick < 0)
            break;
        TBox box = boxes[pick];
        int axis = 0;
        // The longest side is cut; on equal sides red goes before green and green before blue.
        for (int a = 1; a < 3; ++a)
            if (box.hi[a] - box.lo[a] > box.hi[axis] - box.lo[axis]) axis = a;
        // Split at the median of the population along the axis.
        std::vector<std::uint64_t> slice(32);
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                    const int c[3] = {r, g, b};
                    slice[c[axis]] += h.count[r << 10 | g << 5 | b];
                }
        std::uint64_t acc = 0;
        int cut = box.lo[axis];
        // Stops short of hi, so the upper half keeps at least the last slice. With slices 10, 50,
        // 40 at 4, 5, 6 and n = 100, the running count reaches 60 at 5, so the halves are 4..5 and
        // 6..6.
        for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
            acc += slice[v];
            cut = v;
            if (acc * 2 >= box.n)
                break;
        }
        TBox low = box, high = box;
        low.hi[axis] = cut;
        high.lo[axis] = cut + 1;
        population(low);
        population(high);
        if (low.n == 0 || high.n == 0)
            break;
        shrink(low);
        shrink(high);
        // The lower half takes the place of the split box and the upper is appended, so each pass
        // adds exactly one box.
        boxes[pick] = low;
        boxes.push_back(high);
    }
    std::vector<RGBQUAD> palette;
    for (const TBox& box : boxes) {
        std::uint64_t n = 0, s[3] = {0, 0, 0};
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                    const int bin = r << 10 | g << 5 | b;
                    n += h.count[bin];
                    for (int a = 0; a < 3; ++a) s[a] += h.sum[bin * 3 + a];
                }
        // The average uses the true 8-bit sums, not the bin centres, so a box holding one colour
        // returns it exactly. RGBQUAD starts with blue, hence s[2] first.
        if (n)
            palette.push_back(RGBQUAD{std::uint8_t(s[2] / n), std::uint8_t(s[1] / n), std::uint8_t(s[0] / n), 0});
    }
    return palette;
}

// The colours of a full-colour handle when there are at most `limit` of them.
bool ExactColors(const TBitmapHandle& src, int limit, std::vector<RGBQUAD>& colors) {
    std::unordered_map<std::uint32_t, int> seen;
    const int step = src.BitsPerPixel / 8;
    for (int y = 0; y < src.Height; ++y) {
        const std::uint8_t* p = src.Row(y);
        // Remembers the previous pixel's key so that runs of one colour skip the map lookup. The
        // start value matches no key, so the first pixel is looked up.
        std::uint32_t last = 0xFFFFFFFFu;
        for (int x = 0; x < src.Width; ++x, p += step) {
            const std::uint32_t k = Key(p[2], p[1], p[0]);
            if (k == last)
                continue;
            last = k;
            if (seen.emplace(k, 0).second) {
                // Tested after the insert: with a limit of 16 the 17th distinct colour ends the
                // scan. `colors` then still holds the first 16, which the caller has to drop.
                if (int(seen.size()) > limit)
                    return false;
                colors.push_back(RGBQUAD{p[0], p[1], p[2], 0});
            }
        }
    }
    return true;
}

// Writes one palette index into a packed row, leftmost pixel in the highest bits. At 4 bits x = 5
// goes to the low half of byte 2 and the other half is kept. At 1 bit it only sets bits and clears
// none, so the row must start zeroed.
void PackIndex(std::uint8_t* row, int x, int bits, std::uint8_t index) {
    if (bits == 8) {
        row[x] = index;
    } else if (bits == 4) {
        std::uint8_t& b = row[x >> 1];
        b = (x & 1) ? std::uint8_t((b & 0xF0) | (index & 0x0F)) : std::uint8_t((b & 0x0F) | (index << 4));
    } else if (index & 1) {
        row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
    }
}

// Counterpart of PackIndex for reading: at 1 bit, x = 10 is bit 5 of byte 1.
int IndexAt(const std::uint8_t* row, int x, int bits) {
    switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default: return row[x];
    }
}

// Converts `src` into `dst` (already made at the new depth).
bool ConvertPixels(const TBitmapHandle& src, TBitmapHandle& dst, const RGBQUAD* givenPalette, int colorCount) {
    // The target depth selects the branch. Only the 8 and 4 bit branches look at the given palette
    // and colour count.
    const int w = src.Width, h = src.Height, sb = src.BitsPerPixel, tb = dst.BitsPerPixel;
    const bool srcIndexed = sb <= 8;
    if (tb == 24 || tb == 32) {
        platform::TTargetForm form;
        form.bitsPerPixel = 24;
        form.monoUsesPalette = true;
        // Each row is first brought to blue-green-red triples without padding, whatever the source
        // depth; a 32-bit target then gets a zero fourth byte per pixel.
        std::vector<std::uint8_t> bgr(std::size_t(w) * 3);
        for (int y = 0; y < h; ++y) {
            if (!platform::FetchPixels({src.Row(y), sb, src.Palette.data()}, 0, nullptr, w, form, bgr.data()))
                return false;
            std::uint8_t* out = dst.Row(y);
            if (tb == 24) {
                std::memcpy(out, bgr.data(), bgr.size());
            } else {
                for (int x = 0; x < w; ++x) {
                    out[4 * x] = bgr[3 * x]; out[4 * x + 1] = bgr[3 * x + 1]; out[4 * x + 2] = bgr[3 * x + 2];
                    out[4 * x + 3] = 0;
                }
            }
        }
        return true;
    }
    if (tb == 1) {
        platform::TTargetForm form;
        form.bitsPerPixel = 1;
        form.monoUsesPalette = true;
        // One byte per pixel here; PackMono turns the row into bits.
        std::vector<std::uint8_t> mono(static_cast<std::size_t>(w));
        for (int y = 0; y < h; ++y) {
            if (!platform::FetchPixels({src.Row(y), sb, src.Palette.data()}, 0, nullptr, w, form, mono.data()))
                return false;
            platform::PackMono(mono.data(), w, dst.Row(y), 0);
        }
        // The palette of a 1-bit result is fixed, index 0 black and 1 white, even when the caller
        // passed one.
        dst.Palette[0] = RGBQUAD{0, 0, 0, 0};
        dst.Palette[1] = RGBQUAD{255, 255, 255, 0};
        return true;
    }
    // 8 or 4 bits.
    const int maxColors = std::clamp(colorCount > 0 ? colorCount : 256, 1, tb == 4 ? 16 : 256);
    // A given palette is matched only on the entries asked for: empty entries
    // past them would pull dark pixels to black and add a colour.
    const int matched = maxColors;
    if (srcIndexed) {
        // Remap the source palette; pixels follow through a table.
        const int entries = 1 << sb;
        std::array<std::uint8_t, 256> lut{};
        std::vector<RGBQUAD> newPalette;
        if (givenPalette) {
            // The caller's palette must hold 16 or 256 entries even when colorCount is smaller:
            // all are copied, though only the first `matched` can be chosen.
            newPalette.assign(givenPalette, givenPalette + (tb == 4 ? 16 : 256));
            for (int i = 0; i < entries; ++i)
                lut[i] = platform::NearestIndex(newPalette.data(), matched, src.Palette[i].rgbRed,
                                                src.Palette[i].rgbGreen, src.Palette[i].rgbBlue);
        } else {
            // Counts pixels per index, so entries that no pixel uses neither take up a colour nor
            // affect the reduction.
            std::array<std::uint64_t, 256> used{};
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ++used[IndexAt(src.Row(y), x, sb)];
            const int usedCount = int(std::count_if(used.begin(), used.begin() + entries, [](auto n) { return n > 0; }));
            const int highest = [&] { int hi = 0; for (int i = 0; i < entries; ++i) if (used[i]) hi = i; return hi; }();
            // The source palette can stay in its order only if each used index also fits the new
            // depth. Going from 8 to 4 bits, three colours at indexes 0, 1 and 40 still take the
            // reduction below.
            if (usedCount <= maxColors && highest < (tb == 4 ? 16 : 256)) {
                newPalette.assign(src.Palette.begin(), src.Palette.begin() + (tb == 4 ? 16 : 256));
                // Entries above 15 in a 4-bit target would not fit, but no pixel uses them, so
                // they are never looked up.
                for (int i = 0; i < entries; ++i) lut[i] = std::uint8_t(i);
            } else {
                // The white guard's stand-in colour keeps an entry of its own,
                // so white comes back pure white after the reduction.
                const auto isGuard = [&](int i) {
                    const RGBQUAD& q = src.Palette[i];
                    return q.rgbRed == 253 && q.rgbGreen == 252 && q.rgbBlue == 253;
                };
                bool guardUsed = false;
                THistogram hist;
                for (int i = 0; i < entries; ++i) {
                    if (!used[i])
                        continue;
                    // The guard colour costs one entry of the total. With a single colour allowed
                    // there is none to spare, and it is averaged in with the rest.
                    if (isGuard(i) && maxColors > 1)
                        guardUsed = true;
                    else
                        hist.Add(src.Palette[i].rgbRed, src.Palette[i].rgbGreen, src.Palette[i].rgbBlue, used[i]);
                }
                newPalette = MedianCut(hist, guardUsed ? maxColors - 1 : maxColors);
                // Counted before the guard entry is appended, so other colours cannot be matched
                // to it. At least 1, because an empty palette gets a black entry next.
                const int others = std::max(1, int(newPalette.size()));
                if (newPalette.empty())
                    newPalette.push_back(RGBQUAD{});
                // Must be appended last: the table below finds it at size - 1.
                if (guardUsed)
                    newPalette.push_back(RGBQUAD{253, 252, 253, 0});
                for (int i = 0; i < entries; ++i)
                    lut[i] = guardUsed && isGuard(i)
                                 ? std::uint8_t(newPalette.size() - 1)
                                 : platform::NearestIndex(newPalette.data(), others, src.Palette[i].rgbRed,
                                                          src.Palette[i].rgbGreen, src.Palette[i].rgbBlue);
            }
        }
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* in = src.Row(y);
            std::uint8_t* out = dst.Row(y);
            for (int x = 0; x < w; ++x)
                PackIndex(out, x, tb, lut[IndexAt(in, x, sb)]);
        }
        dst.Palette.fill(RGBQUAD{});
        std::copy(newPalette.begin(), newPalette.end(), dst.Palette.begin());
        dst.ColorCount = givenPalette ? matched : int(newPalette.size());
        return true;
    }
    // Full colour into indices.
    std::vector<RGBQUAD> palette;
    // In order of preference: the caller's palette, the picture's own colours if few enough, else
    // a median cut.
    if (givenPalette) {
        palette.assign(givenPalette, givenPalette + (tb == 4 ? 16 : 256));
    } else if (!ExactColors(src, maxColors, palette)) {
        // ExactColors gave up part way and left the colours found so far.
        palette.clear();
        THistogram hist;
        const int step = sb / 8;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* p = src.Row(y);
            for (int x = 0; x < w; ++x, p += step)
                hist.Add(p[2], p[1], p[0]);
        }
        palette = MedianCut(hist, maxColors);
    }
    // Only a picture without pixels gets here with no colours; the lookup still needs one entry.
    if (palette.empty())
        palette.push_back(RGBQUAD{});
    const int made = givenPalette ? matched : int(palette.size());
    TNearestCache cache(palette.data(), made);
    const int step = sb / 8;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = src.Row(y);
        std::uint8_t* out = dst.Row(y);
        for (int x = 0; x < w; ++x, p += step)
            PackIndex(out, x, tb, cache.Index(p[2], p[1], p[0]));
    }
    // Entries past the new palette become black rather than keeping old values.
    dst.Palette.fill(RGBQUAD{});
    std::copy(palette.begin(), palette.end(), dst.Palette.begin());
    dst.ColorCount = made;
    return true;
}

} // namespace

// Builds the result in a separate handle and replaces Handle only at the end, so a failure leaves
// the picture as it was. The BitsPerPixel member is left to the caller.
bool TSelvanBitmap::ConvertDepth(int bitsPerPixel, std::int32_t option, const RGBQUAD* palette,
                                 std::int32_t colorCount) {
    LOG_SCOPE("");
    if (!Handle.Allocated)
        return false;
    const int sb = Handle.BitsPerPixel;
    // Equal depth is no work except at 8 and 4 bits, where the call can still reduce the colours
    // or move the pixels to another palette.
    if (bitsPerPixel == sb && sb != 8 && sb != 4)
        return true;
    TBitmapHandle converted;
    if (!NewPixels(converted, Handle.Width, Handle.Height, bitsPerPixel))
        return false;
    if (!ConvertPixels(Handle, converted, palette, colorCount))
        return false;
    // ConvertPixels fills only pixels and palette data, so the resolution has to be carried over
    // before the old handle is replaced.
    converted.XResolution = Handle.XResolution;
    converted.YResolution = Handle.YResolution;
    Handle = std::move(converted);
    return true;
}

bool TSelvanBitmap::ChangeBitsPerPixel(std::uint16_t bitsPerPixel, std::int32_t option, const RGBQUAD* palette,
                                       std::int32_t colorCount) {
    LOG_SCOPE("");
    if (!Handle.Allocated)
        return false;
    std::optional<selvanbitmap::TWhiteGuard> guard;
    if (BitsPerPixel == 8 && bitsPerPixel == 8)
        guard.emplace(Handle);
    const bool ok = ConvertDepth(bitsPerPixel, option, palette, colorCount);
    // Runs before the result is tested, so the guard is also undone when the conversion failed.
    if (guard)
        guard->Restore();
    if (!ok)
        return false;
    // Set only after success, so the member keeps matching the depth of the pixels.
    BitsPerPixel = bitsPerPixel;
    return true;
}

// Copies the overlap from the top left without scaling; both bitmaps must already have pixels. The
// target keeps its size and depth, and is left unchanged if a needed conversion fails.
void TSelvanBitmap::CopyTo(TSelvanBitmap& target) const {
    LOG_SCOPE("");
    if (!Handle.Allocated || !target.Handle.Allocated)
        return;
    const TBitmapHandle* source = &Handle;
    TBitmapHandle converted;
    // The source is converted into a temporary handle with no given palette, so the target's
    // present palette has no influence on the colours chosen.
    if (target.Handle.BitsPerPixel != Handle.BitsPerPixel) {
        if (!NewPixels(converted, Handle.Width, Handle.Height, target.Handle.BitsPerPixel) ||
            !ConvertPixels(Handle, converted, nullptr, 0))
            return;
        source = &converted;
    }
    // A source of 60 rows in a target of 100 leaves rows 60 to 99 as they were.
    const int rows = std::min(source->Height, target.Handle.Height);
    const std::size_t bytes = std::size_t(std::min(source->BytesPerLine, target.Handle.BytesPerLine));
    for (int y = 0; y < rows; ++y)
        std::memcpy(target.Handle.Row(y), source->Row(y), bytes);
    // The copied indexes mean something only with the palette they were made for. Rows the copy
    // did not reach are shown through it too.
    if (source->BitsPerPixel <= 8)
        target.Handle.Palette = source->Palette;
}
