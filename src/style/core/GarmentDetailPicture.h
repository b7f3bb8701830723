#pragma once
// The picture of a style detail in the detail library's grid: its objects
// through the one vector renderer, what they draw scaled to fill the
// picture from its corner, the proportions kept.
#include "vector/core/objects/VecData.h"

#include <QImage>
#include <QSize>

namespace garmentdetail {

// A white picture of `size` with the objects drawn in it; white alone when
// what they draw has no width or no height.
QImage DetailPicture(TVecDataList& objects, QSize size);

} // namespace garmentdetail
