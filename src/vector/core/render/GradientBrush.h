#pragma once
// The brush of a laid-out gradient (objects/GradientLayout.h) in the
// design's pixels, for the fill or the line of an object.
#include "vector/core/objects/VecData.h"

#include <QBrush>

// `kind` 3 is radial, any other linear; the colours stand at the layout's
// offsets.
QBrush LaidGradientBrush(const TVecData& object, std::int32_t kind, const std::vector<platform::COLORREF>& colours,
                         const TGradientLayout& layout);
