#pragma once
// The walker's designs, written with the program's own design writer: small
// (96 x 72), two layers (a patterned background under a layer that covers a
// block of it; tools that need one layer get the background alone), three
// vector objects (a filled closed shape, an open dashed line, an outlined
// curve), in 256 colours or full colour.
#include <QString>

namespace walk {

constexpr int kDesignWidth = 96, kDesignHeight = 72;

// Writes the design of that depth (8 or 24) and layers (1 or 2) as `path`
// (.tex or .tfc); false when it could not be written.
bool WriteWalkDesign(const QString& path, int depth, int layers = 2);

} // namespace walk
