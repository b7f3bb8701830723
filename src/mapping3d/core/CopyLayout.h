#pragma once
// The sheet of copies: copies of one area of the garment picture laid side by
// side in reading order after the home area (copy 0 at the top-left corner),
// each copy w x h on a lattice whose rows hold image width div w of them.
#include <QPoint>
#include <optional>
#include <vector>

// Where copy k (1 and up) of size `size` lies on an image `imageWidth` wide;
// k 0 is the home area at (0, 0).
QPoint CopyPosition(int k, QPoint size, int imageWidth);
// Whether `count` copies of `size` fit after the home area inside `image`.
bool CopiesFit(int count, QPoint size, QPoint image);
// The copy size for `count` copies: `area` shrunk a pixel of its longer side
// at a time, keeping its proportions, until they fit; none when even 1 x 1
// copies do not.
std::optional<QPoint> AutoCopySize(int count, QPoint area, QPoint image);
// The sheet size in pixels that `count` copies of `area` need after the home
// area, as the canvas-size message names it.
QPoint NeededSheetSize(int count, QPoint area);
// Whether a sheet of `count` copies of the copy area's own size fits.
bool NormalSheetFits(int count, QPoint area, QPoint image);

// What lies under `p`: kHomeCopy, a copy k (1 and up) of `positions`, or kNoCopy.
constexpr int kHomeCopy = -1;
constexpr int kNoCopy = -2;
int CopyUnder(const std::vector<QPoint>& positions, QPoint size, QPoint p);
