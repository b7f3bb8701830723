#pragma once
// Automatic colour grouping of an area of a 256-colour design by median cut:
// the area's colours, 6 bits a component, are counted in a histogram; the
// colour space is cut into as many boxes as colours are asked for (fewer when
// the area holds fewer distinct 6-bit colours); each box's mean colour
// becomes a group, the groups ordered from dark to light; every pixel of the
// area inside the selection receives index 2 + its group.
#include "image/layers/core/ClearEngine.h"
#include "platform/PixelTypes.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

class TUnionBitmap;

class TAutoGrouping {
public:
    explicit TAutoGrouping(TUnionBitmap* target);

    // One histogram cell range per axis (red, blue, green), both ends included.
    struct TBox {
        std::int32_t min[3] = {0, 0, 0};
        std::int32_t max[3] = {63, 63, 63};
        std::int32_t count = 0;
    };

    // The area to group; sizes the component planes. False (nothing kept)
    // when the planes cannot be allocated.
    bool SetArea(const QRect& area);
    void SetRed(std::int32_t position, std::uint8_t value) { red_[std::size_t(position)] = value; }
    void SetGreen(std::int32_t position, std::uint8_t value) { green_[std::size_t(position)] = value; }
    void SetBlue(std::int32_t position, std::uint8_t value) { blue_[std::size_t(position)] = value; }
    std::uint8_t GetRed(std::int32_t position) const { return red_[std::size_t(position)]; }
    std::uint8_t GetGreen(std::int32_t position) const { return green_[std::size_t(position)]; }
    std::uint8_t GetBlue(std::int32_t position) const { return blue_[std::size_t(position)]; }

    // Histogram, box selection, colours and the pixel mapping. False when the
    // target's rows cannot be opened: no pixel is written then.
    bool Processing();
    void make_rgb_cube();
    void SelectColorBoxes();
    void SortColors();
    bool Postprocessing();
    void Shrink(int box);

    // Colours asked for, 1 to 250 (the caller keeps it in range).
    std::int32_t ColorCount = 1;
    // The pixels of the area that the mapping writes (empty: all of it).
    TSelectionMask WorkArea;

    std::int32_t BoxCount() const { return boxCount_; }
    // Entry j (1 to BoxCount) is the j-th group, darkest first, 6 bits a component.
    const std::array<platform::RGBQUAD, 256>& ResultPalette() const { return result_; }
    const TBox& Box(int i) const { return boxes_[std::size_t(i)]; }
    // After Processing: the group (0 to BoxCount - 1, darkest first) of a
    // 6-bit colour, or -1 for a colour in no group.
    int GroupOf(int red, int green, int blue);

private:
    std::int32_t& Cell(int r, int b, int g) { return histogram_[std::size_t((r * 64 + b) * 64 + g)]; }
    bool InsideWorkArea(int x, int y) const;
    // Sum of the cells of plane p of `axis` within the box's ranges on the other two.
    std::int64_t PlaneSum(const TBox& box, int axis, int p);

    TUnionBitmap* target_;
    QRect area_;
    std::int32_t pixelCount_ = 0;
    std::vector<std::uint8_t> red_, green_, blue_;
    std::vector<std::int32_t> histogram_;
    std::array<std::array<std::uint8_t, 3>, 256> boxColours_{};
    std::int32_t boxCount_ = 0;
    std::array<TBox, 256> boxes_{};
    std::array<TBox, 256> sorted_{};
    std::array<platform::RGBQUAD, 256> result_{};
};
