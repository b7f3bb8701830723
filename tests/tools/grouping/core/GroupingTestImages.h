#pragma once
// Small layers for the grouping engines' tests, drawn from text: one
// character a pixel, each character naming a palette index or a colour.
#include "image/UnionBitmap.h"
#include "image/layers/core/ClearEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace groupingtest {

// An 8-bit layer whose pixels are the rows' characters minus '0'.
inline void Draw8(TUnionBitmap& b, const std::vector<std::string>& rows)
{
    platform::RGBQUAD table[256] = {};
    ASSERT_TRUE(b.Create(int(rows[0].size()), int(rows.size()), 8, table));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[0].size()); ++x) b.SetPixel(x, y, 0x01000000u | std::uint32_t(rows[std::size_t(y)][std::size_t(x)] - '0'));
}

inline std::vector<std::string> Read8(TUnionBitmap& b)
{
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height; ++y) {
        std::string row;
        for (int x = 0; x < b.Width; ++x) row += char('0' + (b.GetPixel(x, y) & 0xFF));
        rows.push_back(row);
    }
    return rows;
}

// A 24-bit layer; each character maps to a colour 0x00BBGGRR.
inline void Draw24(TUnionBitmap& b, const std::vector<std::string>& rows, const std::map<char, std::uint32_t>& colours)
{
    ASSERT_TRUE(b.Create(int(rows[0].size()), int(rows.size()), 24, nullptr));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[0].size()); ++x) b.SetPixel(x, y, colours.at(rows[std::size_t(y)][std::size_t(x)]));
}

inline std::vector<std::string> Read24(TUnionBitmap& b, const std::map<char, std::uint32_t>& colours)
{
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height; ++y) {
        std::string row;
        for (int x = 0; x < b.Width; ++x) {
            const std::uint32_t c = b.GetPixel(x, y) & 0xFFFFFF;
            char name = '?';
            for (const auto& [k, v] : colours)
                if (v == c) name = k;
            row += name;
        }
        rows.push_back(row);
    }
    return rows;
}

// A selection from text: '#' inside.
inline TSelectionMask Selection(int left, int top, const std::vector<std::string>& rows)
{
    TSelectionMask s;
    s.Bounds = QRect(left, top, int(rows[0].size()), int(rows.size()));
    for (const std::string& r : rows)
        for (char c : r) s.Inside.push_back(c == '#' ? 1 : 0);
    return s;
}

} // namespace groupingtest
