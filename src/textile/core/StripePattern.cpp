/*
 * Weaves the warp and weft stripe lists into a pattern bitmap and scales such patterns.
 * MakeStripePattern measures both lists, refuses sizes over the limits, and either fills from the
 * one list that has length or crosses the two row by row. In 8-bit mixtures TIndexMixer finds or
 * adds a palette entry for each pair of colours, so the palette, the top index and the full flag
 * are shared through the whole crossing.
 */
#include "textile/core/StripePattern.h"

#include "colour/core/Palette.h"
#include "image/TileReduction.h"
#include "platform/PixelTypes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr int kPaletteFull = 251;  // a used-colour count from which mixing adds no colour

// Turns a percentage into 0 to 63 parts, cut down: 50 gives 31, 100 gives 63 and 1 gives 0.
int OverlapWeight(int overlap) { return std::clamp(overlap, 1, 100) * 63 / 100; }

// The 8-bit mix of two indices, through the cache; 255 when the palette is full.
class TIndexMixer {
public:
    TIndexMixer(TPalette& palette, int overlap) : palette_(palette), overlap_(overlap) {}

    std::uint8_t Mix(std::uint8_t a, std::uint8_t b, int& top) {
        if (a == 0) return b;
        if (b == 0 || a == b) return a;
        // One byte per ordered pair, since the overlap weighs warp and weft differently. Zero can
        // mean "not mixed yet" because a stored result is at least 2.
        std::uint8_t& cached = cache_[std::size_t(a) * 256 + b];
        if (cached) return cached;
        const int n = palette_.GetUseColor();
        // A found or added mix is at most 251, so 255 is free to report a full palette. Pairs
        // mixed earlier are still answered from the cache above.
        if (n >= kPaletteFull) return 255;
        const std::uint32_t ca = palette_.GetColor(a), cb = palette_.GetColor(b);
        const std::uint8_t r = MixStripeChannel(platform::GetRValue(ca), platform::GetRValue(cb), overlap_);
        const std::uint8_t g = MixStripeChannel(platform::GetGValue(ca), platform::GetGValue(cb), overlap_);
        const std::uint8_t bl = MixStripeChannel(platform::GetBValue(ca), platform::GetBValue(cb), overlap_);
        // An entry with exactly the mixed colour is reused before a new one is taken; entries 0
        // and 1 are not considered.
        for (int i = 2; i <= n; ++i)
            if ((palette_.GetColor(i) & 0xFFFFFF) == platform::RGB(r, g, bl)) return cached = std::uint8_t(i);
        // Raising the used count brings the new entry into the next search and moves the next free
        // place on.
        palette_.SetUseColor(std::uint16_t(n + 1));
        palette_.SetNormal(n + 1, r, g, bl);
        top = std::max(top, n + 1);
        return cached = std::uint8_t(n + 1);
    }

private:
    TPalette& palette_;
    int overlap_;
    std::vector<std::uint8_t> cache_ = std::vector<std::uint8_t>(256 * 256, 0);
};

// A part as wide as its list, `height` rows of its stripe row.
TStripePattern FillPart(const std::vector<std::uint8_t>& row, int bytes, std::int64_t height, bool across) {
    TStripePattern p;
    p.Bytes = bytes;
    // The row's length in pixels becomes the width when laid across and the height otherwise: 28
    // pixels with height 4 make 28 x 4 or 4 x 28.
    const std::int64_t length = std::int64_t(row.size()) / bytes;
    p.Width = int(across ? length : height);
    p.Height = int(across ? height : length);
    p.Pixels.resize(std::size_t(p.Width) * std::size_t(p.Height) * std::size_t(bytes));
    for (int y = 0; y < p.Height; ++y) {
        std::uint8_t* out = p.Row(y);
        if (across) {
            std::memcpy(out, row.data(), row.size());
        } else {
            for (int x = 0; x < p.Width; ++x) std::memcpy(out + std::size_t(x) * bytes, row.data() + std::size_t(y) * bytes, std::size_t(bytes));
        }
    }
    return p;
}

void CrossRow8(std::uint8_t* out, const std::uint8_t* warp, std::uint8_t weft, int width, int y, TStripeMix mix,
               TIndexMixer& mixer, int& top, bool& full) {
    for (int x = 0; x < width && !full; ++x) {
        const std::uint8_t p = warp[x];
        std::uint8_t v = p;
        // Indices 0 and 1 give way to the other direction's colour, and the warp's index stays if
        // both are that low. These cases come before the mixer, so it gets two indices of 2 or
        // more.
        if (weft <= 1) v = p;
        else if (p <= 1) v = weft;
        else if (mix == mixGauze) v = ((x + y) & 1) ? weft : p;
        else {
            v = mixer.Mix(p, weft, top);
            if (v == 255) {
                full = true;
                return;
            }
        }
        out[x] = v;
    }
}

void CrossRow24(std::uint8_t* out, const std::uint8_t* warp, const std::uint8_t* weft, int width, int y, TStripeMix mix,
                int overlap) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = warp + std::size_t(x) * 3;
        std::uint8_t* o = out + std::size_t(x) * 3;
        for (int c = 0; c < 3; ++c) {
            // Gauze takes the weft where x + y is odd and the warp elsewhere, which makes a
            // one-pixel check without new colours.
            if (mix == mixGauze) o[c] = ((x + y) & 1) ? weft[c] : p[c];
            else o[c] = p[c] == weft[c] ? p[c] : MixStripeChannel(p[c], weft[c], overlap);
        }
    }
}

} // namespace

std::uint8_t MixStripeChannel(std::uint8_t warp, std::uint8_t weft, int overlap) {
    const int ov = OverlapWeight(overlap);
    // The weights add up to 63, so the result stays between the two inputs. Warp 200 and weft 100
    // at overlap 50 give (200 * 32 + 100 * 31) / 63 = 150.
    return std::uint8_t((warp * (63 - ov) + weft * ov) / 63);
}

TStripeMade MakeStripePattern(const TStripeLists& lists, const TStripeMaking& how) {
    TStripeMade made;
    const int bytes = how.BitsPerPixel == 8 ? 1 : 3;
    const std::int64_t warpLength = StripeListWidth(lists.List[0]), weftLength = StripeListWidth(lists.List[1]);
    const std::int64_t thickness = std::max(how.Thickness, 1);
    // With nothing to lay, the result keeps its empty pattern and no flag is set.
    if (warpLength == 0 && weftLength == 0) return made;
    // The sides the lists make; a list without length takes the thickness.
    const std::int64_t width = warpLength ? warpLength : thickness, height = weftLength ? weftLength : thickness;
    // Tested before any stripe row or pixel is allocated. The sides are checked first, so the
    // 64-bit product is formed from limited values, and the int casts further down depend on this
    // too.
    if (width > kStripePatternMaxSide || height > kStripePatternMaxSide || width * height > how.MaxPixels) {
        made.TooLarge = true;
        return made;
    }
    if (weftLength == 0) {
        made.Pattern = FillPart(MakeStripeRow(lists.List[0], bytes), bytes, thickness, true);
        return made;
    }
    if (warpLength == 0) {
        made.Pattern = FillPart(MakeStripeRow(lists.List[1], bytes), bytes, thickness, false);
        return made;
    }
    const std::vector<std::uint8_t> warp = MakeStripeRow(lists.List[0], bytes);
    const std::vector<std::uint8_t> weft = MakeStripeRow(lists.List[1], bytes);
    TStripePattern& p = made.Pattern;
    p.Width = int(warpLength);
    p.Height = int(weftLength);
    p.Bytes = bytes;
    p.Pixels.resize(std::size_t(p.Width) * std::size_t(p.Height) * std::size_t(bytes));
    // Each row starts as the warp. If the 8-bit crossing stops on a full palette, the pixels it
    // did not reach keep the warp's colour.
    for (int y = 0; y < p.Height; ++y) std::memcpy(p.Row(y), warp.data(), warp.size());
    if (bytes == 3) {
        for (int y = 0; y < p.Height; ++y) CrossRow24(p.Row(y), warp.data(), weft.data() + std::size_t(y) * 3, p.Width, y, how.Mix, how.Overlap);
        return made;
    }
    TPalette scratch;
    // Without a palette the mixes go into a scratch one that is dropped on return.
    TPalette& palette = how.Palette ? *how.Palette : scratch;
    const int start = palette.GetUseColor();
    // Stays at the used count when no colour is added; otherwise it ends at the highest entry
    // added.
    made.MixTopIndex = start;
    TIndexMixer mixer(palette, how.Overlap);
    for (int y = 0; y < p.Height && !made.PaletteFull; ++y)
        CrossRow8(p.Row(y), warp.data(), weft[std::size_t(y)], p.Width, y, how.Mix, mixer, made.MixTopIndex, made.PaletteFull);
    // The mixed colours stay in the palette above its used colours until a run makes them used.
    if (how.Mix == mixMixture) palette.SetUseColor(std::uint16_t(start));
    return made;
}

TStripePattern StretchStripePattern(const TStripePattern& pattern, int w, int h) {
    TStripePattern out;
    out.Width = w;
    out.Height = h;
    out.Bytes = pattern.Bytes;
    out.Pixels.assign(std::size_t(w) * std::size_t(h) * std::size_t(pattern.Bytes), 0);
    if (pattern.Empty()) return out;
    // Shrunk, the gauze's check stays a check (see CheckKeepingSource).
    for (int y = 0; y < h; ++y) {
        // Each target pixel is copied from one source pixel and never averaged, so 8-bit indices
        // stay valid. An empty pattern has returned before this, leaving the zero fill.
        const std::uint8_t* src = pattern.Row(CheckKeepingSource(y, pattern.Height, h));
        std::uint8_t* dst = out.Row(y);
        for (int x = 0; x < w; ++x)
            std::memcpy(dst + std::size_t(x) * out.Bytes, src + std::size_t(CheckKeepingSource(x, pattern.Width, w)) * out.Bytes,
                        std::size_t(out.Bytes));
    }
    return out;
}
