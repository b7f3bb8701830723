#pragma once
// What a colour change does to one pixel value. A 256-colour design maps
// indices through a table of 256 entries (swap, one or many to one, the
// preview marks and their targets are all tables); a full-colour design
// applies a rule to the COLORREF value (red in the low byte).
#include <array>
#include <cstdint>
#include <vector>

// One bit per 24-bit colour (2 MiB), most significant bit first: the source
// list of a full-colour "many to one" change.
class TFullColourSet {
public:
    TFullColourSet() : bits_(std::size_t(1) << 21, 0) {}
    bool Has(std::uint32_t colour) const
    {
        colour &= 0xFFFFFF;
        return (bits_[colour >> 3] & (0x80u >> (colour & 7))) != 0;
    }
    // True when the bit changed.
    bool Add(std::uint32_t colour);
    bool Remove(std::uint32_t colour);
    void Clear();
    bool Empty() const;
    // The colours in ascending value, at most `limit` of them; `total` is
    // told how many the set holds.
    std::vector<std::uint32_t> Colours(std::size_t limit, std::size_t* total = nullptr) const;

private:
    std::vector<std::uint8_t> bits_;
};

using TIndexMap = std::array<std::uint8_t, 256>;

TIndexMap IdentityMap();
// Every listed index to `to`; the others stay.
TIndexMap ManyToOneMap(const std::vector<std::uint8_t>& from, std::uint8_t to);
// a to b and b to a.
TIndexMap SwapMap(std::uint8_t a, std::uint8_t b);

struct TRgbRule {
    enum class TKind {
        Keep,   // nothing changes
        Swap,   // From <-> To
        One,    // From -> To
        Set,    // every colour of Set -> To
        Shift,  // every channel moved by the difference To - From, held to 0..255
    };
    TKind Kind = TKind::Keep;
    std::uint32_t From = 0, To = 0;
    const TFullColourSet* Set = nullptr;

    std::uint32_t Apply(std::uint32_t colour) const
    {
        switch (Kind) {
        case TKind::Keep: return colour;
        case TKind::Swap: return colour == From ? To : colour == To ? From : colour;
        case TKind::One: return colour == From ? To : colour;
        case TKind::Set: return Set && Set->Has(colour) ? To : colour;
        case TKind::Shift: return Shifted(colour);
        }
        return colour;
    }

private:
    std::uint32_t Shifted(std::uint32_t colour) const;
};

// The change of one operation for either depth.
struct TColourRule {
    TIndexMap Index = IdentityMap();  // 8 bits
    TRgbRule Rgb;                     // 24 bits
};
