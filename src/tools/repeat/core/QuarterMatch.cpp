#include "tools/repeat/core/QuarterMatch.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"
#include "tools/repeat/core/PixelRect.h"
#include "tools/repeat/core/RepeatLayout.h"

#include <cstring>

namespace {

// The unit's halves: the left and top ones take the smaller half of an odd side.
struct THalves {
    std::int32_t hw, hh, rw, rh;
};

THalves HalvesOf(std::int32_t w, std::int32_t h) { return {w / 2, h / 2, w - w / 2, h - h / 2}; }

// The band that the drop moves: its shift within the split quarter, and
// whether the drop is below half the side (then quarter A is split, else C or B).
struct TSplit {
    bool belowHalf;
    std::int32_t k;
};

TSplit SplitOf(std::int32_t drop, std::int32_t side) {
    const std::int32_t half = side / 2;
    const std::int32_t d = ClampRepeatDrop(drop, side);
    return d < half ? TSplit{true, d} : TSplit{false, d - half};
}

void AddCopy(std::vector<TQuarterCopy>& copies, TQuarterCopy c) {
    if (c.width > 0 && c.height > 0)
        copies.push_back(c);
}

// The bottom band (the unit's top quarters A and C) moved right by the drop;
// the top band is D B as in the normal step.
void HorizontalCopies(const THalves& h, TSplit s, std::vector<TQuarterCopy>& c) {
    const std::int32_t k = s.k;
    if (!s.belowHalf) {
        AddCopy(c, {0, 0, h.hw, h.hh, k, h.rh});
        AddCopy(c, {h.hw, 0, h.rw - k, h.hh, h.hw + k, h.rh});
        AddCopy(c, {h.hw + h.rw - k, 0, k, h.hh, 0, h.rh});
    } else {
        AddCopy(c, {0, 0, h.hw - k, h.hh, h.rw + k, h.rh});
        AddCopy(c, {h.hw - k, 0, k, h.hh, 0, h.rh});
        AddCopy(c, {h.hw, 0, h.rw, h.hh, k, h.rh});
    }
    AddCopy(c, {0, h.hh, h.hw, h.rh, h.rw, 0});
    AddCopy(c, {h.hw, h.hh, h.rw, h.rh, 0, 0});
}

// The right column (the unit's left quarters A and B) moved down by the drop;
// the left column is D over C as in the normal step.
void VerticalCopies(const THalves& h, TSplit s, std::vector<TQuarterCopy>& c) {
    const std::int32_t k = s.k;
    if (!s.belowHalf) {
        AddCopy(c, {0, 0, h.hw, h.hh, h.rw, k});
        AddCopy(c, {0, h.hh, h.hw, h.rh - k, h.rw, h.hh + k});
        AddCopy(c, {0, h.hh + h.rh - k, h.hw, k, h.rw, 0});
    } else {
        AddCopy(c, {0, 0, h.hw, h.hh - k, h.rw, h.rh + k});
        AddCopy(c, {0, h.hh - k, h.hw, k, h.rw, 0});
        AddCopy(c, {0, h.hh, h.hw, h.rh, h.rw, k});
    }
    AddCopy(c, {h.hw, 0, h.rw, h.hh, 0, h.rh});
    AddCopy(c, {h.hw, h.hh, h.rw, h.rh, 0, 0});
}

void CopyQuarters(const std::vector<TQuarterCopy>& copies, bool forward, std::int32_t width, int bytes,
                  const std::vector<std::uint8_t>& from, std::vector<std::uint8_t>& to) {
    const std::size_t stride = std::size_t(width) * std::size_t(bytes);
    for (const TQuarterCopy& c : copies) {
        const std::int32_t sx = forward ? c.x : c.toX, sy = forward ? c.y : c.toY;
        const std::int32_t dx = forward ? c.toX : c.x, dy = forward ? c.toY : c.y;
        for (std::int32_t r = 0; r < c.height; ++r)
            std::memcpy(to.data() + std::size_t(dy + r) * stride + std::size_t(dx) * std::size_t(bytes),
                        from.data() + std::size_t(sy + r) * stride + std::size_t(sx) * std::size_t(bytes),
                        std::size_t(c.width) * std::size_t(bytes));
    }
}

// The unit of one bitmap read and rearranged, ready to be written back.
bool RearrangedRect(const std::vector<TQuarterCopy>& copies, bool forward, const TTileRect& unit, TUnionBitmap& bitmap,
                    std::vector<std::uint8_t>& rearranged) {
    std::vector<std::uint8_t> pixels;
    if (!ReadPixelRect(bitmap, unit, pixels))
        return false;
    rearranged.assign(pixels.size(), 0);
    CopyQuarters(copies, forward, unit.Width(), PlainPixelBytes(bitmap.BitsPerPixel), pixels, rearranged);
    return true;
}

} // namespace

std::vector<TQuarterCopy> QuarterMatchCopies(const TQuarterMatch& match, std::int32_t width, std::int32_t height) {
    std::vector<TQuarterCopy> copies;
    if (width <= 0 || height <= 0)
        return copies;
    const THalves h = HalvesOf(width, height);
    switch (match.Kind) {
    case qmNormal:
        AddCopy(copies, {0, 0, h.hw, h.hh, h.rw, h.rh});
        AddCopy(copies, {0, h.hh, h.hw, h.rh, h.rw, 0});
        AddCopy(copies, {h.hw, 0, h.rw, h.hh, 0, h.rh});
        AddCopy(copies, {h.hw, h.hh, h.rw, h.rh, 0, 0});
        break;
    case qmHorizontal:
        HorizontalCopies(h, SplitOf(match.HorzDrop, width), copies);
        break;
    case qmVertical:
        VerticalCopies(h, SplitOf(match.VertDrop, height), copies);
        break;
    default:
        break;
    }
    return copies;
}

bool MatchRepeatQuarters(const TQuarterMatch& match, bool forward, const TTileRect& unit, TUnionBitmap& image,
                         TUnionBitmap* layerMask, QString* error) {
    LOG_SCOPE("");
    const std::vector<TQuarterCopy> copies = QuarterMatchCopies(match, unit.Width(), unit.Height());
    if (copies.empty() || !image.IsCreated() || unit.left < 0 || unit.top < 0 || unit.right > image.Width ||
        unit.bottom > image.Height)
        return true;
    if (layerMask && !layerMask->IsCreated())
        layerMask = nullptr;
    // Both read before either is written, so a failed read leaves the unit as it was.
    std::vector<std::uint8_t> pixels, mask;
    bool done = RearrangedRect(copies, forward, unit, image, pixels) &&
                (!layerMask || RearrangedRect(copies, forward, unit, *layerMask, mask));
    done = done && WritePixelRect(image, unit, pixels) && (!layerMask || WritePixelRect(*layerMask, unit, mask));
    if (!done && error)
        *error = QStringLiteral("The repeat unit's pixels could not be read or written.");
    return done;
}
