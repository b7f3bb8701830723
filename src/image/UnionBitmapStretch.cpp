// TUnionBitmap: raster-operation copies and nearest-pixel stretches by rows,
// without device contexts.
#include "image/UnionBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/RasterOps.h"
#include "image/SelvanBitmap.h"

using rasterops::MirrorFlip;
using rasterops::MirrorLeftRight;
using rasterops::MirrorNone;

// This image is the destination and the single bitmap the source. One width and height serve both
// sides, so the copy never scales; the raster operation goes through unchanged, and the result is
// whatever the row code reports.
bool TUnionBitmap::BlitSelvanRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                  TSelvanBitmap& source, std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
    LOG_SCOPE("");
    return rasterops::BlitRectRows(*this, x, y, width, height, source, sx, sy, rop);
}

// Both images come in as arguments and nothing of this object is read, so the result does not
// depend on which image it is called on. The target rectangle comes first, then the source
// rectangle, then the raster operation and the mode, which is handed on as given.
bool TUnionBitmap::StretchRectToSelvan(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height, TUnionBitmap& source, std::int32_t sx, std::int32_t sy,
                                       std::int32_t sw, std::int32_t sh, std::uint32_t rop, std::int32_t mode) {
    LOG_SCOPE("");
    return rasterops::StretchRectRows(target, x, y, width, height, source, sx, sy, sw, sh, rop, mode);
}

// The same row code as for a single bitmap, here with a tiled target. Target and source have the
// same type, so swapping them would still compile: the target comes first.
bool TUnionBitmap::StretchRectToUnion(TUnionBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height, TUnionBitmap& source, std::int32_t sx, std::int32_t sy,
                                      std::int32_t sw, std::int32_t sh, std::uint32_t rop, std::int32_t mode) {
    LOG_SCOPE("");
    return rasterops::StretchRectRows(target, x, y, width, height, source, sx, sy, sw, sh, rop, mode);
}

// This image is the source. The eight numbers travel as one braced group, target x, y, width,
// height and then source x, y, width, height. All have the same type, so a wrong order would go
// unnoticed by the compiler. For instance {0, 0, 200, 100, 0, 0, 100, 50} asks for 100 by 50
// source pixels at twice their size.
bool TUnionBitmap::StretchToSelvan(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                   std::int32_t sh, std::uint32_t rop) {
    return rasterops::StretchFrontEnd(target, *this, {x, y, width, height, sx, sy, sw, sh}, rop, MirrorNone);
}

// Differs from the plain stretch in its last argument alone: the rectangles go in unmirrored, and
// the mirroring is left to the front end.
bool TUnionBitmap::StretchToSelvanFlip(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                       std::int32_t sh, std::uint32_t rop) {
    return rasterops::StretchFrontEnd(target, *this, {x, y, width, height, sx, sy, sw, sh}, rop, MirrorFlip);
}

// The left-right counterpart of the flip; the caller gives ordinary rectangles here too, with no
// negative width needed to ask for mirroring.
bool TUnionBitmap::StretchToSelvanMirror(TSelvanBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                         std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                         std::int32_t sh, std::uint32_t rop) {
    return rasterops::StretchFrontEnd(target, *this, {x, y, width, height, sx, sy, sw, sh}, rop, MirrorLeftRight);
}

// As for a single bitmap, but into a tiled target. Keep the group's order the same in all six of
// these forwarders.
bool TUnionBitmap::StretchToUnion(TUnionBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                  std::int32_t sh, std::uint32_t rop) {
    return rasterops::StretchFrontEnd(target, *this, {x, y, width, height, sx, sy, sw, sh}, rop, MirrorNone);
}

bool TUnionBitmap::StretchToUnionFlip(TUnionBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                      std::int32_t sh, std::uint32_t rop) {
    return rasterops::StretchFrontEnd(target, *this, {x, y, width, height, sx, sy, sw, sh}, rop, MirrorFlip);
}

// The mirror constant is what sets this apart from the flip above it.
bool TUnionBitmap::StretchToUnionMirror(TUnionBitmap& target, std::int32_t x, std::int32_t y, std::int32_t width,
                                        std::int32_t height, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                                        std::int32_t sh, std::uint32_t rop) {
    return rasterops::StretchFrontEnd(target, *this, {x, y, width, height, sx, sy, sw, sh}, rop, MirrorLeftRight);
}
