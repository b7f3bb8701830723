#pragma once
// One pattern the grids of a control-point set draw onto the garment: the
// pattern image (8 or 24 bits), the palette of an 8-bit pattern (also the
// source of the key colour), the ratios and the key-colour option. Grids name
// their group by its index in the set's list.
#include <cstdint>
#include <memory>

namespace platform { class TFile; }
class TSelvanBitmap;
class TPalette;

class PatternGroup {
public:
    static constexpr std::int32_t kLevel = 7;
    // The image block mode of pattern pixels.
    static constexpr std::uint8_t kBlockMode = 2;

    PatternGroup();
    ~PatternGroup();

    bool SaveToFile(platform::TFile& file) const;
    bool ReadFromFile(platform::TFile& file);

    std::uint8_t HasPalette = 0;
    std::uint8_t UseKeyColor = 0;
    std::int32_t Level = kLevel;
    std::int32_t XRatio = 100;
    std::int32_t YRatio = 100;
    std::unique_ptr<TSelvanBitmap> Pattern;
    std::unique_ptr<TPalette> Palette;
    std::uint32_t BackColor = 0x00FFFFFF;
};
