#pragma once
// The nearest-pixel reduction that makes a reduced level's tile from a larger
// one, for tiles of the same depth.
class TSelvanBitmap;

// Writes every pixel of `to` (not its rows' padding) from `from`: for target
// pixel (i, j) the source pixel (floor(i * fw / tw), floor(j * fh / th)),
// which is the pixel a COLORONCOLOR stretch of the device context takes.
// False, with nothing written, unless both tiles hold 8- or 24-bit pixels of
// the same depth and `to` is smaller on some axis and larger on none.
bool ReduceTileNearest(const TSelvanBitmap& from, TSelvanBitmap& to);
