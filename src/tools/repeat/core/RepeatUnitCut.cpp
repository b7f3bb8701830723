/*
 * Copies a rectangle of the design into a TRepeatUnit and works out which of its pixels belong to
 * the unit. CutRepeatUnit first checks the rectangle and the pixel depth, then reads the design
 * and, if given, the layer's mask into flat buffers. One pass over those buffers puts each pixel
 * through the selection, mask, background and index tests; a pixel failing one is zeroed and stays
 * marked absent. The error exits go through FailCut, so a failed cut leaves an empty unit.
 */
#include "tools/repeat/core/RepeatUnitCut.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "tools/repeat/core/PixelRect.h"

#include <cstring>
#include <new>

namespace {

// Whether unit pixel (i, j) lies inside the selection: one byte a pixel
// (non-zero inside) or one bit, most significant first (set inside).
class TUnitSelection {
public:
    // A mask that is not allocated counts as no mask, which selects the whole rectangle. The
    // bitmap is only pointed to and must outlive this object.
    explicit TUnitSelection(const TSelvanBitmap* mask) : mask_(mask && mask->IsAllocated() ? mask : nullptr) {}
    // The row of unit row j, or null when the whole row is selected (no mask)
    // or none of it is (below the mask).
    bool Whole() const { return !mask_; }
    // Call this only when Whole() is false, since it reads through mask_. The null for a row below
    // the mask makes Inside answer false.
    const std::uint8_t* Row(std::int32_t j) const { return j < mask_->Height ? mask_->PixelRow(j) : nullptr; }
    bool Inside(const std::uint8_t* row, std::int32_t i) const {
        if (!row || i >= mask_->Width)
            return false;
        // Pixel 10 of a one-bit row is in byte 1, shifted right by 5.
        if (mask_->BitsPerPixel == 1)
            return (row[i >> 3] >> (7 - (i & 7))) & 1;
        return row[i] != 0;
    }

private:
    const TSelvanBitmap* mask_;
};

bool FailCut(TRepeatUnit& unit, QString* error, const QString& message) {
    unit = TRepeatUnit{};
    if (error)
        *error = message;
    return false;
}

} // namespace

bool CutRepeatUnit(const TRepeatUnitSource& source, TRepeatUnit& unit, QString* error) {
    LOG_SCOPE("");
    TUnionBitmap* design = source.Design;
    const TTileRect& r = source.Unit;
    if (!design || !design->IsCreated() || r.left < 0 || r.top < 0 || r.right > design->Width ||
        r.bottom > design->Height || r.Width() <= 0 || r.Height() <= 0)
        return FailCut(unit, error, QStringLiteral("The repeat unit does not lie inside the design."));
    // Any depth but 8 gives 24 here, so the next test turns away everything except 8 and 24.
    const int bits = design->BitsPerPixel == 8 ? 8 : 24;
    if (design->BitsPerPixel != bits)
        return FailCut(unit, error, QStringLiteral("The design's pixel format cannot be repeated."));
    unit.Width = r.Width();
    unit.Height = r.Height();
    unit.BitsPerPixel = bits;
    std::vector<std::uint8_t> layer;
    try {
        // Every pixel starts absent; the loop below clears the mark only for pixels that pass.
        unit.Absent.assign(std::size_t(unit.Width) * std::size_t(unit.Height), 0xFF);
        if (!ReadPixelRect(*design, r, unit.Pixels) ||
            (source.LayerMask && !ReadPixelRect(*source.LayerMask, r, layer)))
            return FailCut(unit, error, QStringLiteral("The design's pixels could not be read for the repeat unit."));
    } catch (const std::bad_alloc&) {
        return FailCut(unit, error, QStringLiteral("There is not enough memory for the repeat unit."));
    }
    const bool layered = source.LayerMask != nullptr;
    const int mode = source.OverlapMode;
    const bool keepBackground = mode == 0;
    const bool cut = mode >= 0 && mode <= 3;  // another display mode leaves the unit empty
    const TUnitSelection selection(source.Selection);
    const int bytes = unit.PixelBytes();
    for (std::int32_t j = 0; j < unit.Height; ++j) {
        const std::uint8_t* sel = selection.Whole() ? nullptr : selection.Row(j);
        std::uint8_t* px = unit.Pixels.data() + std::size_t(j) * std::size_t(unit.Width) * std::size_t(bytes);
        std::uint8_t* absent = unit.Absent.data() + std::size_t(j) * std::size_t(unit.Width);
        const std::uint8_t* transparent = layered ? layer.data() + std::size_t(j) * std::size_t(unit.Width) : nullptr;
        for (std::int32_t i = 0; i < unit.Width; ++i) {
            std::uint8_t* p = px + std::size_t(i) * std::size_t(bytes);
            // A mode outside 0 to 3 keeps no pixel, yet the cut still succeeds. Only mode 0 keeps
            // background pixels.
            const bool part = cut && (selection.Whole() || selection.Inside(sel, i)) &&
                              (!transparent || transparent[i] == 0) &&
                              (keepBackground || !IsBackgroundPixel(p, bits, source.Background)) && (bits == 24 || p[0] != 0);
            if (part)
                absent[i] = 0;
            else
                std::memset(p, 0, std::size_t(bytes));
        }
    }
    return true;
}
