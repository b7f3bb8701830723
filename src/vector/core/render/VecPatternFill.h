#pragma once
// The pattern fill of vector objects: a rectangle of the design's pixels laid
// into an object's outline as repeated tiles, scaled and turned. An object
// keeps its own tile (PatternImage, 24 bits) with its scale, angle and
// offsets; its work image and mask (the size of its box) are made again
// from them whenever its outline changes.
#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

class TSelvanBitmap;
class TVecData;

// Builds the object's PatternWork (tile pixels inside the outline, black
// outside) and PatternMask (1 bit: 0 inside, 1 outside) from its tile.
// `smooth` stretches the tile with filtering. A tile that scales to nothing
// (or beyond 4,096 x 4,096 pixels) leaves a white mask and no work image.
void MakeObjectPatternBitmap(TVecData& object, bool smooth);
// Whether the object's work image is missing or no longer the size of its box.
bool PatternBitmapStale(const TVecData& object);
// Whether the object's tile shows at its scale (a tile that scales to nothing shows no pattern).
bool PatternTileShows(const TVecData& object);
// The size of the object's box; empty when it has none.
QSize PatternBoxSize(const TVecData& object);
// The work image of the part `part` of the object's box (pixels from the box's
// top-left; the part is kept inside the box), each pixel as the whole box's
// work image has it: so an object far larger than what is drawn needs only
// the pixels drawn. Null when nothing of the part is in the box, the tile
// scales to nothing or memory runs out.
std::unique_ptr<TSelvanBitmap> MakeObjectPatternPart(const TVecData& object, const QRect& part, bool smooth);
// A 24-bit copy of an 8- or 24-bit bitmap (palette indices through its
// colour table); null when it has no pixels, another depth, or memory runs out.
std::unique_ptr<TSelvanBitmap> PatternTileTo24(const TSelvanBitmap& tile);
// The pixels of a 24-bit bitmap seen as a QImage (no copy).
QImage PatternImageView(const TSelvanBitmap& bitmap);
