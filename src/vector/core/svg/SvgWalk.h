#pragma once
// The element walk of the SVG readers over a parsed tree (SvgDom.h).
#include "vector/core/objects/VecData.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgReadOtherwise.h"
#include "vector/core/svg/SvgStroke.h"

#include <QString>
#include <optional>
#include <utility>

struct TSvgWalkResult {
    // The document's size in the design's pixels; 0 when it gives none.
    double width = 0, height = 0;
    // The dots to the inch our own export wrote it at; 0 for another document.
    double resolution = 0;
    // The document's own size in the design's pixels when it is larger than
    // the largest canvas (width and height are 0 then); else 0.
    double ownWidth = 0, ownHeight = 0;
    // The width and height a document gives as written, when they make no
    // size the canvas takes (the design keeps its own canvas); else empty.
    std::optional<std::pair<QString, QString>> unreadSize;
    TSvgRefusal refusal = TSvgRefusal::None;
    QString error;
    // Uses left out because they draw themselves again.
    std::int64_t recursiveUses = 0;
    // The lines whose ends or corners the pen draws otherwise.
    TSvgPenApproximations penApproximations;
    // The elements read otherwise than the document says.
    TSvgReadOtherwiseCounts readOtherwise;
    // Parts left out for their place or values beyond the limits.
    std::int64_t beyondLimits = 0;
};

// Reads the tree below `document` into `objects`. The root is the document
// element, which must be "svg"; with `searchRoot` the first "svg" element
// anywhere. Physical sizes of the root are taken at `dpi`. `ourExport`:
// the document comes from our export (IsOurSvgExport), whose older plain
// texts hold their top as y.
TSvgWalkResult WalkSvgDocument(const TSvgNode& document, bool searchRoot, const QString& folder,
                               std::int32_t windowNumber, double dpi, bool ourExport, TVecDataList& objects);
