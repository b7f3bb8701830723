#pragma once
// The walker's designs, written with the program's own design container
// (its layers written by the walk itself, walk/WalkDesignLayers.h): small
// (96 x 72, one tile) or large (600 x 520, two tiles each way), two layers
// (a patterned background under a layer that covers a block of it, on the
// large design a block across the tiles' corner too; tools that need one
// layer get the background alone), vector objects (a filled closed shape,
// an open dashed line, an outlined curve, and on the large design a dashed
// closed shape in the far tile), in 256 colours or full colour.
#include "vector/core/objects/VecData.h"

#include <QSize>
#include <QString>

namespace walk {

constexpr int kDesignWidth = 96, kDesignHeight = 72;
constexpr QSize kSmallDesign(kDesignWidth, kDesignHeight), kLargeDesign(600, 520);

// Writes the design of that depth (8 or 24), layers (1 or 2) and size as
// `path` (.tex or .tfc); false when it could not be written.
bool WriteWalkDesign(const QString& path, int depth, int layers = 2, QSize size = kSmallDesign);
// The vector objects the design of that size is written with.
TVecDataList WalkDesignObjects(QSize size);

} // namespace walk
