#pragma once
// The stripe designer's model: one stripe (colour, method, width in three
// units, repetition), the warp and weft lists, their drawn lengths and the
// one row of stripe colours a list lays out. Direction 0 is the warp, 1 the weft.
#include <array>
#include <cstdint>
#include <vector>

enum TStripeMethod : std::int8_t { smNormal = 0, smReverse = 1, smCenter = 2 };
enum TStripeUnit : std::uint8_t { suDots = 0, suInch = 1, suCm = 2 };

constexpr double kInchPerCm = 0.39370078740157477;
// Add mode inserts only while a list holds fewer stripes than the grid rows.
constexpr int kStripeGridRows = 150;

struct TStripeItem {
    std::uint8_t ColorIndex = 0;
    std::uint8_t Blue = 0, Green = 0, Red = 0, Reserved = 0;
    std::int8_t Method = smNormal;
    std::int16_t Length = 0;
    float LengthInch = 0;
    float LengthCm = 0;
    std::int16_t Repetition = 1;
    std::uint8_t InUse = 1;

    bool operator==(const TStripeItem&) const = default;
};

using TStripeList = std::vector<TStripeItem>;

struct TStripeLists {
    std::array<TStripeList, 2> List;      // 0 warp, 1 weft
    std::array<std::uint8_t, 2> Complete{1, 1};  // 0 while the list holds a placeholder

    bool HasPlaceholder() const { return !Complete[0] || !Complete[1]; }
};

// 1 cm at `dpi`, in pixels.
std::int16_t DefaultStripeLength(int dpi);
// A stripe with the default length and repetition 1.
TStripeItem DefaultStripe(int dpi);
// The inch and cm widths derived from the pixel width, as a read stripe gets them.
void DeriveStripeLengths(TStripeItem& item, int dpi);
// A stored stripe made sound: a negative length takes the default, a negative repetition 1.
void MendStripe(TStripeItem& item, int dpi);

// Pixels the list lays out: every defined stripe length x repetition, and the
// mirrored copy of the reverse stripes each centre stripe adds.
std::int64_t StripeListWidth(const TStripeList& list);

// The stripe row of a list: `bytes` per pixel (1: the colour index, 3: blue,
// green, red), StripeListWidth pixels long.
std::vector<std::uint8_t> MakeStripeRow(const TStripeList& list, int bytes);

// The method a click on the method cell gives a stripe below `above`: Normal,
// Reverse, Normal...; below a Reverse stripe Normal, Reverse, Center, Reverse, Center...
std::int8_t NextStripeMethod(std::int8_t current, std::int8_t above);
