#pragma once
// What reading our export of an object back costs the import, weighed before
// the document is written (svglimits::kMaxDocumentWeight), so that a design
// whose document our open would take too long or too much memory to read is
// refused at once.
#include "vector/core/objects/VecData.h"

#include <cstdint>

// The weight of the elements the export writes for one object of the list:
// its element, a path's or polygon's numbers, a text's characters, lines and
// runs of one style, its gradients and pattern group, and a motif's children
// stored with it and defined once as its copy. Not a motif's uses (their
// weight is counted as the export places them), nor the path a text runs
// along, which is weighed as an object of the list.
std::int64_t SvgExportWeight(const TVecData& object);
