/*
 * Looks up zoom factors in a fixed ladder and derives scroll ranges from them. ZoomPosition is the
 * lookup that ZoomText and ZoomNeighbour build on; its -1 for an unknown zoom becomes their empty
 * text or 0.
 */
#include "tools/grouping/core/WorkshopZoom.h"

#include <algorithm>
#include <array>

namespace {

// Must stay in ascending order, as ZoomNeighbour takes the next entry for the next larger zoom,
// and 1/1 must stay at index kZoomOnePosition.
constexpr std::array<TZoomStep, kZoomSteps> kLadder{{
    {1, 16, "1/16"}, {1, 12, "1/12"}, {1, 8, "1/8"}, {1, 6, "1/6"}, {1, 4, "1/4"}, {1, 3, "1/3"},
    {1, 2, "1/2"},   {2, 3, "2/3"},   {1, 1, "1"},   {3, 2, "3/2"}, {2, 1, "2"},   {3, 1, "3"},
    {4, 1, "4"},     {6, 1, "6"},     {8, 1, "8"},   {12, 1, "12"}, {16, 1, "16"},
}};

} // namespace

const TZoomStep& ZoomStep(int position)
{
    return kLadder[std::size_t(std::clamp(position, 0, kZoomSteps - 1))];
}

int ZoomPosition(int zoomIn, int zoomOut)
{
    for (int i = 0; i < kZoomSteps; ++i)
        if (kLadder[std::size_t(i)].zoomIn == zoomIn && kLadder[std::size_t(i)].zoomOut == zoomOut) return i;
    return -1;
}

QString ZoomText(int zoomIn, int zoomOut)
{
    if (zoomIn >= 4) {
        for (int big : {4, 6, 8, 12, 16})
            if (zoomIn == big) return QString::number(big);
        return {};
    }
    const int position = ZoomPosition(zoomIn, zoomOut);
    return position < 0 ? QString() : QString::fromLatin1(kLadder[std::size_t(position)].text);
}

int ZoomNeighbour(int zoomIn, int zoomOut, bool up)
{
    const int position = ZoomPosition(zoomIn, zoomOut);
    const int next = position + (up ? 1 : -1);
    // The test of position is needed besides that of next: off the ladder, going up would turn -1
    // into 0, a valid index.
    if (position < 0 || next < 0 || next >= kZoomSteps) return 0;
    // 3/2 gives 302. No zoom-out exceeds 16, so dividing by 100 separates the two parts again.
    return kLadder[std::size_t(next)].zoomIn * 100 + kLadder[std::size_t(next)].zoomOut;
}

TWorkshopScroll WorkshopScrollRange(int imageSize, int panelSize, int zoomIn, int zoomOut)
{
    TWorkshopScroll range;
    if (zoomIn <= 0 || zoomOut <= 0) return range;
    // The image pixels that fit in the panel, in 64 bits so the product cannot overflow. A panel
    // of 300 at zoom 1/2 shows 600; an image of 1000 then scrolls by up to 400, in steps of 40 and
    // 80.
    const long long visible = static_cast<long long>(panelSize) * zoomOut / zoomIn;
    range.max = imageSize < visible ? 0 : int(imageSize - visible);
    range.smallChange = range.max / 10;
    range.largeChange = range.max / 5;
    return range;
}
