#pragma once
// Stripe files (.stp): the native container without its image (header,
// palette, 80 x 100 thumbnail of the pattern), the stripe data marker, then
// the warp and the weft stripe records. Saved whole through the atomic save;
// the reader refuses counts the file cannot hold or the designer cannot
// show, and never indexes past its colour merge table.
#include "image/SelvanFileHeader.h"
#include "textile/core/StripeList.h"
#include "textile/core/StripePattern.h"

#include <QString>
#include <cstdint>

class TPalette;

namespace stripefile {
constexpr std::int32_t kStripeMarker = 100;
constexpr std::uint16_t kSeparator = 10000;
constexpr std::uint32_t kCannotRead = 0x40000101;
constexpr std::uint32_t kPaletteFull = 0xC0000001;
// Not an error: an 8-bit design refuses a full-colour stripe file.
constexpr std::uint32_t kRefusedDepth = 1;
// Not an error either: a list longer than the designer's rows is refused
// whole, since stripes the designer cannot see would be woven and saved again.
constexpr std::uint32_t kTooManyStripes = 2;
} // namespace stripefile

struct TStripeFileSaving {
    SelvanFileHeader Canvas;        // the design's canvas record (size, DPI, paper)
    const TPalette* Palette = nullptr;
    int BitsPerPixel = 8;
    int Dpi = 300;
    std::uint8_t Compress = 0;      // the file manager's choice, stored only
    const TStripePattern* Pattern = nullptr;
};

// Writes the lists (negative lengths and repetitions mended in them first).
// 0 or the error code; a failure leaves an existing file as it was.
std::uint32_t WriteStripeFile(const QString& path, TStripeLists& lists, const TStripeFileSaving& how);

struct TStripeFileReading {
    int BitsPerPixel = 8;           // of the design the stripes go to
    int Dpi = 300;
    // 8-bit: the design's palette, which receives the file's colours the stripes use.
    TPalette* Palette = nullptr;
};

// Reads both lists into `lists` (replaced only when the whole file read).
// 0, stripefile::kRefusedDepth, or an error code.
std::uint32_t ReadStripeFile(const QString& path, TStripeLists& lists, const TStripeFileReading& how);

// The name a save uses: ".stp" added unless the name already ends in it (any case).
QString StripeFileName(const QString& typed);
