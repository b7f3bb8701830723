#pragma once
// Fitting a garment detail onto a style part placed in a design: a sleeve is
// grafted onto an armhole (its cap anchors onto the edge's ends, its cap
// reshaped to follow the edge), a collar or a belt is scaled uniformly onto
// the collar line or the waist line. Anchors are named points: each style
// header gives, per view and per role, the index of the point that plays the
// role in the object carrying it. Every index is checked against the object
// it is applied to; a missing or out-of-range anchor refuses the fit and
// nothing is made.
#include "vector/core/files/StyleFile.h"
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <vector>

namespace garmentdetail {

enum class TDetailFitKind { Sleeve, Collar, Belt };

enum class TDetailFitResult {
    Done,
    TypeMismatch,    // a sleeve made for another kind of armhole
    MissingAnchor,   // a role no object carries, or an index outside its object
    ZeroLength,      // the detail's line of a scale fit has no length
};

// Byte 7 of a style header: the style's sleeve type (2 and 3: armholes with
// a middle anchor); byte 9 of a detail's header: the detail type (3: a
// sleeve made for such armholes).
std::int8_t StyleSleeveType(const stylefile::TStyleDataFileHeader& style);
std::int8_t DetailType(const stylefile::TStyleDataFileHeader& detail);

struct TDetailFitRequest {
    TDetailFitKind kind = TDetailFitKind::Sleeve;
    bool mirror = false;                 // sleeves only: onto edge A, flipped
    std::int32_t windowNumber = 0;       // the design window the new objects belong to
    std::int32_t selectedLink = 0;       // + front view, - back view of the style part
    const stylefile::TStyleDataFileHeader* style = nullptr;
    const stylefile::TStyleDataFileHeader* detail = nullptr;
    const TVecDataList* detailObjects = nullptr;  // the detail's objects of the same view
};

// The body's objects (the design's layer) are read for anchors; their roles
// may change (the collar-line hand-over of type-3 sleeves). On Done `made`
// holds the new objects: of the window, carrying the link, bounds refreshed,
// not yet in the layer.
TDetailFitResult FitDetail(const TDetailFitRequest& request, TVecDataList& layer, TVecDataList& made);

// The neighbour of anchor index i towards index j on a closed outline whose
// last index is `last` (3n): near ends take the next point, ends nine or more
// steps apart the point on the other side.
std::int64_t NeighbourTowards(std::int64_t i, std::int64_t j, std::int64_t last);

// Recomputes an object's box from its points (paths and polygons, free text
// boxes) and widens it for a text running along it; other kinds keep theirs.
void RefreshDetailBounds(TVecData& object);

} // namespace garmentdetail
