#pragma once
// An ordered list of up to 256 chosen palette indices, each with a copy of its
// palette colour, kept in one section of its owner's settings file. Tools use it
// for the colours to change, protect, group, separate, fill or stipple with.
#include "colour/core/ColorData.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class TPalette;

class TChoiceColor {
public:
    TChoiceColor();
    ~TChoiceColor();
    TChoiceColor(const TChoiceColor&) = delete;
    TChoiceColor& operator=(const TChoiceColor&) = delete;

    static constexpr std::uint8_t NoEntry = 255;

    void Clear();
    // False when the list is full or the index is already chosen.
    bool AddColor(const TPalette& palette, std::uint8_t index);
    // False for an index outside 0..255 or not chosen.
    bool DeleteColor(int index);

    int GetCount() const { return Count; }
    std::uint8_t GetCode(int position) const { return Codes[std::size_t(position & 0xFF)]; }
    std::uint8_t GetNumber(int index) const { return Numbers[std::size_t(index & 0xFF)]; }
    // The record held at a list position (not a copy); null for an empty slot.
    TColorData* GetColorMap(int position) const;
    void SetCode(std::uint8_t position, std::uint8_t index) { Codes[position] = index; }
    void SetNumber(std::uint8_t index, std::uint8_t position) { Numbers[index] = position; }
    // Makes every held record a copy of the palette's entry at its code.
    void RefreshFrom(const TPalette& palette);

    void LoadFromFile(const QString& iniPath, const QString& section);
    // An empty list is saved too (Count 0), so cleared colours stay cleared.
    void SaveToFile(const QString& iniPath, const QString& section) const;

private:
    int Count = 0;
    std::array<std::unique_ptr<TColorData>, 256> Colors;
    std::array<std::uint8_t, 256> Codes{};
    std::array<std::uint8_t, 256> Numbers{};
};
