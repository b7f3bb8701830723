#pragma once
// The colours picked on a full-colour design for the image vectorizer: one
// bit per 24-bit colour (a COLORREF, red in the low byte), colour c being bit
// 0x80 >> (c mod 8) of byte c / 8. At most 255 of them can be shown and
// chosen; the lowest values win.
#include <cstdint>
#include <vector>

class TVectorizerColours {
public:
    static constexpr int kMaxChosen = 255;

    TVectorizerColours() : bits_(std::size_t(1) << 21, 0) {}
    void Set(std::uint32_t colour, bool on) {
        const std::uint32_t c = colour & 0xFFFFFF;
        const auto bit = std::uint8_t(0x80u >> (c % 8));
        if (on) bits_[c / 8] |= bit;
        else bits_[c / 8] &= std::uint8_t(~bit);
    }
    bool Test(std::uint32_t colour) const {
        const std::uint32_t c = colour & 0xFFFFFF;
        return bits_[c / 8] & (0x80u >> (c % 8));
    }
    // The set colours in increasing order, at most kMaxChosen; `tooMany`
    // tells whether more were set.
    std::vector<std::uint32_t> Chosen(bool& tooMany) const;

private:
    std::vector<std::uint8_t> bits_;
};
