#pragma once
// The vector layer drawn into a design's own pixel rows. Full-colour rows
// are wrapped as a QImage with their stride and drawn on directly. Palette
// rows cannot take a painter: each band is drawn into a coverage picture and
// the palette index of the colour drawn is written where it covers, never a
// blend of two colours.
#include <QImage>

#include <cstdint>
#include <functional>

class QPainter;

// Draws one pass of objects; the painter maps the design's pixels 1:1.
using TVecDrawPass = std::function<void(QPainter&)>;
// The palette index a drawn colour (0xRRGGBB) is written as.
using TPaletteIndexOf = std::function<std::uint8_t(QRgb)>;

// Rows of 8-bit indices, top row first. Rows are drawn `bandRows` at a time
// so the coverage picture stays small whatever the design's size. False for
// empty or inconsistent sizes.
bool RasterizeIndexed(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw,
                      const TPaletteIndexOf& indexOf, int bandRows = 256);

// Rows of 1-bit pixels, the leftmost in the top bit of a byte: a covered
// pixel takes bit 0 or 1 as `indexOf` answers (a two-colour table's entry).
bool RasterizeMono(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw,
                   const TPaletteIndexOf& indexOf, int bandRows = 256);

// Rows of 24-bit pixels (blue, green, red), top row first.
bool Rasterize24(std::uint8_t* rows, std::int64_t stride, int width, int height, const TVecDrawPass& draw);

namespace platform { class TDeviceContext; }
// Draws `draw` into a device context's pixels: palette and 1-bit ones through
// coverage (the nearest entry of each drawn colour), full-colour rows
// directly, other depths as the context paints.
void DrawPassIntoContext(platform::TDeviceContext& dc, const TVecDrawPass& draw);
