/*
 * Stores and restores a pattern group as a sequence of fields headed by a level number. Saving
 * writes the current level, while reading uses the stored level to decide which fields follow. The
 * palette precedes the pattern in the stream, because an 8-bit pattern takes its colours from it
 * on reading.
 */
#include "mapping3d/n3d/core/PatternGroup.h"

#include "colour/core/Palette.h"
#include "image/InputBounds.h"
#include "image/SelvanBitmap.h"
#include "platform/File.h"

#include <array>

// Defined here, where the pattern and palette types are complete; the header only declares them,
// and unique_ptr needs the full type to delete.
PatternGroup::PatternGroup() = default;
PatternGroup::~PatternGroup() = default;

bool PatternGroup::SaveToFile(platform::TFile& file) const {
    if (!file.WriteI32(kLevel) || !file.WriteI32(XRatio) || !file.WriteI32(YRatio) || !file.WriteU32(BackColor))
        return false;
    // The flag written reflects a palette that is really there, so the reader never expects one
    // that was not saved.
    const bool withPalette = HasPalette && Palette;
    if (!file.WriteU8(withPalette ? 1 : 0)) return false;
    if (withPalette && !Palette->SaveToHandle(file, 2)) return false;
    if (!file.WriteU8(UseKeyColor)) return false;
    const bool withPattern = Pattern && Pattern->IsAllocated() && Pattern->Width > 0 && Pattern->Height > 0;
    // Zero sizes stand for no pattern, and the reader then looks for no pixels.
    if (!file.WriteI32(withPattern ? Pattern->Width : 0) || !file.WriteI32(withPattern ? Pattern->Height : 0) ||
        !file.WriteI32(withPattern ? Pattern->BitsPerPixel : 0))
        return false;
    return !withPattern || Pattern->SaveToHandle(file, kBlockMode);
}

bool PatternGroup::ReadFromFile(platform::TFile& file) {
    std::int32_t level = 0;
    if (!file.ReadI32(level)) return false;
    if (level >= 1) {
        if (!file.ReadI32(XRatio) || !file.ReadI32(YRatio) || !file.ReadU32(BackColor)) return false;
        std::uint8_t byte = 0;
        // Level 2 alone carries an extra byte here; it is read and dropped to keep the following
        // fields aligned.
        if (level == 2 && !file.ReadU8(byte)) return false;
        if (level >= 4) {
            if (!file.ReadU8(HasPalette)) return false;
            if (HasPalette) {
                auto palette = std::make_unique<TPalette>();
                // Levels 4 to 6 load the palette with mode 1, level 7 with mode 2, the mode
                // SaveToFile passes.
                if (!palette->LoadFromHandle(file, level <= 6 ? 1 : 2)) return false;
                Palette = std::move(palette);
            }
        }
        if (level >= 5 && !file.ReadU8(UseKeyColor)) return false;
        // Levels below 6 store no depth, so 24 bits stands for them.
        std::int32_t width = 0, height = 0, bits = 24;
        if (!file.ReadI32(width) || !file.ReadI32(height)) return false;
        if (level >= 6 && !file.ReadI32(bits)) return false;
        if (width != 0 && height != 0) {
            // Only what the pattern can be, and only what the bytes left can hold.
            if (width < 0 || height < 0 || (bits != 8 && bits != 24)) return false;
            const std::int64_t bytes = TSelvanBitmap::PixelBytes(width, height, bits);
            // The sign is tested before the cast, which would turn a negative size into a huge
            // one. Both tests come before Create, so a false size allocates nothing.
            if (bytes <= 0 || !inputbounds::CompressedBlockFits(file, std::uint64_t(bytes), kBlockMode)) return false;
            // An 8-bit pattern takes its colours from the group's palette;
            // without one they stay black.
            std::array<platform::RGBQUAD, 256> colors{};
            if (bits == 8 && Palette) Palette->GetRGBQuads(colors.data(), 256);
            if (!Pattern) Pattern = std::make_unique<TSelvanBitmap>();
            if (!Pattern->Create(width, height, bits, bits == 8 ? colors.data() : nullptr)) return false;
            if (!Pattern->LoadFromHandle(file, kBlockMode)) return false;
        }
    }
    // Whatever level was read, the group now counts as current, as SaveToFile will write it.
    Level = kLevel;
    return true;
}
