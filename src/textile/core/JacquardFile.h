#pragma once
// Jacquard files (.jqd): the native container with the design's current
// layer (or the selection's part of it), then the texture block of the weave
// entries laid into it. Saved whole through the atomic save; the reader
// checks every count against the bytes left and refuses newer versions.
#include "image/SelvanFileHeader.h"
#include "image/TileLayout.h"
#include "textile/core/JacquardList.h"

#include <QString>
#include <vector>

class TPalette;
class TUnionBitmap;

namespace jacquardfile {
constexpr int kNameUnits = 22;
constexpr int kEntryBytes = 1 + 1 + 2 * kNameUnits * 2 + 1 + 1;  // 92
} // namespace jacquardfile

struct TJacquardFileSaving {
    SelvanFileHeader Canvas;      // the design's canvas record
    const TPalette* Palette = nullptr;
    TUnionBitmap* Layer = nullptr;
    const TTileRect* Part = nullptr;  // the selection's bounding rectangle, or the whole layer
    std::uint8_t Mode = 0;        // the image data's mode byte
};

// Only used entries are written (at most 255). 0 or the error code.
std::uint32_t WriteJacquardFile(const QString& path, const std::vector<tagTexureData>& entries, const TJacquardFileSaving& how);

// The picture into `image`, its palette and canvas record, and the entries
// (each marked used). 0 or the error code; on failure the palette, header
// and entries are left as they were (`image` is a new bitmap of the caller's).
std::uint32_t ReadJacquardFile(const QString& path, TPalette& palette, TUnionBitmap& image, SelvanFileHeader& header,
                               std::vector<tagTexureData>& entries);

// The name a save uses: ".jqd" added unless the name is longer than four
// characters and ends in exactly ".jqd".
QString JacquardFileName(const QString& typed);

// The picture of a .jqd file taken into a design's palette: each colour the
// picture uses is found among the design's colours in use or added after
// them, and the picture's pixels renumbered to match. Indices 0 and 1 keep
// their fixed purposes. False, with nothing changed, when the colours do not
// fit (the error code of a full palette in `error`).
bool MapJacquardPicture(TUnionBitmap& picture, const TPalette& file, TPalette& design, std::uint32_t& error);
