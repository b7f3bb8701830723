#pragma once
// The native image container: header, palette section, 80 x 100 tag and image
// data (raw rows, one compressed block, the single-bitmap form or the tiled
// image block by version). Readers refuse files of a newer version and read
// containers older than 210 in the legacy LZW layout. A failed read leaves the
// caller's image, palette, header and tag as they were.
#include "image/SelvanFileHeader.h"

#include <QImage>
#include <cstdint>

namespace platform { class TFile; }
class TPalette;
class TSelvanBitmap;
class TUnionBitmap;
class WarpinBitmap;
class TProgressSink;

// Status codes of the readers.
constexpr std::uint32_t SELVAN_OK = 0;

constexpr std::uint16_t SELVAN_CURRENT_VERSION = 303;
constexpr std::uint16_t SELVAN_FIRST_VERSION = 210;
constexpr std::uint16_t SELVAN_TILED_VERSION = 300;
constexpr std::uint16_t SELVAN_PALETTE2_VERSION = 302;

constexpr int TAG_WIDTH = 80;
constexpr int TAG_HEIGHT = 100;

// Largest width or height a reader accepts.
constexpr std::int32_t SELVAN_MAX_SIDE = 100000;

// Left, top, right, bottom; right and bottom exclusive.
struct TSelvanRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

std::uint16_t GetCurrentFileVersion(std::int8_t kind);
std::uint16_t GetPaletteLayoutVersion(std::int8_t kind);

// Writes the container at the file's position. A null image writes header,
// palette and tag only; a rectangle stores only that part of the image (the
// caller puts its size in the header).
bool SaveToSelvanFile(platform::TFile& file, const TPalette& palette, const SelvanFileHeader& header,
                      TSelvanBitmap& tag, TUnionBitmap* image, const TSelvanRect* rect = nullptr,
                      TProgressSink* progress = nullptr);

// Document overload: tag target, image and progress may be null. topDown tells how the
// rows of legacy files are stored.
std::uint32_t LoadFromSelvanFile(platform::TFile& file, TPalette& palette, SelvanFileHeader& header,
                                 TSelvanBitmap* tag, bool topDown, std::int8_t kind, TUnionBitmap* image,
                                 TProgressSink* progress = nullptr);
// Single-bitmap overload: the tag is skipped.
std::uint32_t LoadFromSelvanFile(platform::TFile& file, TPalette& palette, SelvanFileHeader& header,
                                 bool topDown, std::int8_t kind, TSelvanBitmap* image);

// Bytes of the pixels the image of the container at the file's position
// holds once read: its drawn tiles (a tile of one colour is read blank), the
// whole canvas for the forms without tiles; -1 when it cannot be read. The
// file is left after the image.
std::int64_t DrawnBytesOfSelvanImage(platform::TFile& file, bool topDown, std::int8_t kind);

// Tag readers at a file positioned at the tag pixels (behind the depth word).
// Rows are taken top row first.
bool ReadTBitmapTag(platform::TFile& file, QImage& picture, std::uint16_t depth, const TPalette& palette);
bool ReadTagIntoBitmap(platform::TFile& file, TSelvanBitmap& target, std::uint16_t depth, const TPalette& palette);
