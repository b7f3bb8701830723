#pragma once
// The walker's designs, written with the program's own design container
// (its layers written by the walk itself, walk/WalkDesignLayers.h): small
// (96 x 72, one tile), large (600 x 520, two tiles each way) or tiled
// (1100 x 1100, three tiles each way), two layers (a patterned background
// under a layer that covers a block of it, on the designs of several tiles
// a block across the first tiles' corner too; tools that need one layer
// get the background alone), vector objects (a filled closed shape, an open
// dashed line, an outlined curve, and on the designs of several tiles a
// dashed closed shape across the first tiles' edge), in 256 colours or full
// colour.
#include "vector/core/objects/VecData.h"

#include <QSize>
#include <QString>

namespace walk {

constexpr int kDesignWidth = 96, kDesignHeight = 72;
constexpr QSize kSmallDesign(kDesignWidth, kDesignHeight), kLargeDesign(600, 520);
// Three tiles each way, the last row and column of tiles wide enough for a
// gesture to end in: a gesture across it has a step of many tiles.
constexpr QSize kTiledDesign(1100, 1100);

// Writes the design of that depth (8 or 24), layers (1 or 2) and size as
// `path` (.tex or .tfc); false when it could not be written.
bool WriteWalkDesign(const QString& path, int depth, int layers = 2, QSize size = kSmallDesign);
// The vector objects the design of that size is written with.
TVecDataList WalkDesignObjects(QSize size);

} // namespace walk
