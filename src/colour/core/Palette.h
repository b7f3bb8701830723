#pragma once
// The 256-entry palette of an indexed design: full colour records, the last
// entry in use (UseColor) and the number of entries shown (ColorCount); the
// palette file (.fcr) and the palette embedded in the system's other files.
#include "colour/core/ColorData.h"
#include "platform/PixelTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace platform { class TFile; }

constexpr std::uint16_t PALETTE_FILE_VERSION = 112;

class TPalette {
public:
    TPalette();
    ~TPalette();
    TPalette(const TPalette& other) = default;
    TPalette& operator=(const TPalette& other) = default;

    // Indices 0..255; not checked.
    TColorData& GetColorData(int index) { return ColorData[std::size_t(index)]; }
    const TColorData& GetColorData(int index) const { return ColorData[std::size_t(index)]; }
    // COLORREF (red in the low byte).
    std::uint32_t GetColor(int index) const { return ColorData[std::size_t(index)].GetColor(); }

    void SetColorData(int index, const TColorData& color);
    void Copy(int index, const TColorData& color) { SetColorData(index, color); }
    void Assign(const TPalette& source);

    void SetNormal(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPrinterColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantone1000(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantoneTextile(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetTSvStandardColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetTSvTextileColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantoneColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetUserColor(int index, std::uint16_t value, std::uint16_t page, std::uint8_t number,
                      std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      const std::optional<QString>& fileName, const std::optional<QString>& colorName,
                      const std::optional<QString>& text3 = std::nullopt,
                      const std::optional<QString>& text4 = std::nullopt);
    void SetUserColor(int index, const TColorData& record);
    void SetPantoneColor2(int index, const TColorData& record);

    void GetHLS(int index, double& hue, double& lightness, double& saturation) const;
    void SetHLS(int index, double hue, double lightness, double saturation);

    std::uint16_t GetUseColor() const { return UseColor; }
    // n is kept to 255 (the last entry); raises ColorCount to n + 1 when it
    // is not above n.
    void SetUseColor(std::uint16_t n);
    std::uint16_t GetColorCount() const { return ColorCount; }
    void SetColorCount(std::uint16_t n) { ColorCount = n; }

    // Entries 0..n-1 as RGBQUAD values (blue in the low byte) for bitmap colour tables.
    void GetRGBQuads(std::uint32_t* table, int n) const;
    void GetRGBQuads(platform::RGBQUAD* table, int n) const;

    // Entry 0 black, entries 1..count from the 8-byte records, the rest grey i,i,i.
    void LoadOldRecords(const std::uint8_t* records, int count);

    // Palette file (.fcr). False when the file cannot be opened (the palette is
    // then untouched) or ends early (reading stops at the first short read).
    bool LoadFromFile(const QString& fileName);
    // Writes version 112 in layout 2, replacing a longer old file. On failure
    // answers false and, when errorText is given, sets "Cannot open file<name>".
    bool SaveToFile(const QString& fileName, QString* errorText = nullptr) const;

    // The palette embedded in another file; the version is also the record layout.
    bool LoadFromHandle(platform::TFile& file, int version);
    bool SaveToHandle(platform::TFile& file, int version) const;

    // Appends colour spreads after the used entries: indices holds n + 1 entry
    // numbers, steps n step counts. Never writes past entry 255.
    void MakeSpread(int n, const std::uint8_t* indices, const std::uint8_t* steps);

private:
    std::array<TColorData, 256> ColorData;
    std::uint16_t UseColor = 1;
    std::uint16_t ColorCount = 2;
};
