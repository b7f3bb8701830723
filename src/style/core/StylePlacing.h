#pragma once
// Placing the styles of an opened illustration into a design: copies of the
// objects of one side, marked with the style they came from (LinkNumber: the
// 1-based place of the style's header in the design's list, negative for the
// back side), moved as a whole and their groups given fresh numbers, and
// the sizes the new design's canvas takes.
#include "vector/core/files/IllustFile.h"
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace styleplace {

// The objects of side 0 (front) or 1 (back) of a part.
const TVecDataList& SideObjects(const stylefile::TIllustPart& part, int side);
// The header's count of the side.
std::int32_t SideCount(const stylefile::TIllustPart& part, int side);

// The joint box of objects: their stored boxes, widened on each side by twice
// the largest pen width when `withPen`. Empty when none has a box.
std::optional<TVecRect> JointBox(const TVecDataList& objects, bool withPen);
// Over both sides of a part, pens not counted.
std::optional<TVecRect> PartBox(const stylefile::TIllustPart& part);

// Moves an object by (dx, dy): its points, its box, a text box's frame and a
// motif's children with their centre.
void ShiftObject(TVecData& object, double dx, double dy);

// Deep copies of `objects`, owned by `windowNumber`, unselected, shifted and
// marked with `styleNumber`. Empty when memory could not be had.
TVecDataList PlacedCopies(const TVecDataList& objects, std::int32_t windowNumber, std::int32_t styleNumber,
                          double dx, double dy);

// Fresh group numbers for the groups among `objects`, in the order of their
// old numbers, each 10000 above `groupBase`, which follows.
void RenumberGroups(const std::vector<TVecData*>& objects, std::int32_t& groupBase);

// The canvas of a new design holding one style: its joint box (pens
// counted) plus 100 each way, and the shift that centres the objects on it.
struct TOneStyleLayout {
    std::int32_t width = 0, height = 0;
    double dx = 0, dy = 0;
};
std::optional<TOneStyleLayout> OneStyleLayout(const TVecDataList& shown);

// Top above bottom 50 apart, both centred across the wider: the canvas of a
// new design and each style's shift (new design: 50-pixel margins; merge:
// none, the top staying where it is).
struct TWholeStyleLayout {
    std::int32_t width = 0, height = 0;  // width W, height top + bottom
    double topDx = 0, topDy = 0, bottomDx = 0, bottomDy = 0;
};
TWholeStyleLayout WholeStyleLayout(const stylefile::TIllustPart& top, const stylefile::TIllustPart& bottom,
                                   bool newDesign);

} // namespace styleplace
