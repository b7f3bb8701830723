#pragma once
// The printer colour guide: a computed table of 73 pages laid out by hue,
// saturation and lightness, addressed by page, light (row) and column and named
// by code texts such as 12-5:30. It needs no data file.
#include <QString>
#include <cstdint>

class TPrinterColor {
public:
    static constexpr int PageCount = 73;
    static constexpr int GreyPage = 36;

    TPrinterColor() { Clear(); }

    void Clear();
    // Stores the position and computes its hue, saturation and lightness.
    void SetCode(std::uint16_t page, std::uint16_t light, std::uint16_t column);
    void MakeHueSaturation();
    void MakeLightness();

    // 1-based column number across the whole guide (1..1087).
    std::uint16_t GetNumber() const;
    std::uint8_t GetLight() const { return std::uint8_t(Light); }
    // "page-column:light", 1-based, without leading zeros.
    static QString GetCodeText(std::uint16_t columnNumber, std::uint8_t light);

    // Nearest guide colour (0-based outputs). Leaves the object at the last
    // position visited.
    bool FindColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int& page, int& light, int& column);
    // The two-digit form "pp-cc:ll" of a guide colour; 1-based outputs.
    static bool FindCode(const QString& text, int& page, int& light, int& column);

    static int ColumnsOf(int page) { return page == GreyPage ? 7 : 15; }
    static int LightsOf(int page) { return page <= GreyPage ? 36 : 12; }

    // The colour at the current position.
    void GetRGB(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const;

    std::uint16_t Page = 0;
    std::uint16_t Light = 0;
    std::uint16_t Column = 0;
    double Hue = 0;
    double Lightness = 0;
    double Saturation = 0;
};
