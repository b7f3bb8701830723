#pragma once
// The eight 8 x 8 frame patterns of outline regions: in pattern k the pixel
// (x, y) is white when (x + y + k) mod 8 is 4 or more and black otherwise, so
// each pattern is the previous one moved by one pixel and stepping through
// them makes a frame march.
#include <QImage>

constexpr int kFramePatternCount = 8;

inline bool FramePatternWhite(int k, int x, int y) { return ((x + y + k) & 7) >= 4; }

// Pattern k as a black-and-white 8 x 8 picture.
QImage MakeFramePattern(int k);
