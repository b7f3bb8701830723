#pragma once
// The element walk of the SVG readers over a parsed tree (SvgDom.h).
#include "vector/core/svg/SvgDom.h"
#include "vector/core/objects/VecData.h"

#include <QString>

// Reads the tree below `document` into `objects`; false with `error` set
// when the document cannot be read. The root is the document element, which
// must be "svg"; with `searchRoot` the first "svg" element anywhere.
bool WalkSvgDocument(const TSvgNode& document, bool searchRoot, const QString& folder, std::int32_t windowNumber,
                     TVecDataList& objects, double& width, double& height, QString& error);
