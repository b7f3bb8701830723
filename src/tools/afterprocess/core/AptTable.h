#pragma once
// After-processing tables (.apt): a grey texture tile in a file of the native
// container, written from an 8-bit design (or a rectangle of it) with a
// thumbnail that repeats the rectangle across 80 x 100 pixels. The readers
// are the container's (LoadFromSelvanTag, LoadFromSelvanFile).
#include "image/SelvanFile.h"

#include <QImage>
#include <QString>

#include <cstdint>

class TPalette;
class TSelvanBitmap;
class TUnionBitmap;
struct TCanvasInfor;

constexpr std::int8_t kAptFileKind = 35;
constexpr std::uint32_t kAptOpenError = 0x40000100;
constexpr std::uint32_t kAptMemoryError = 0x40000010;
constexpr std::uint32_t kAptCanvasError = 0x40000011;
constexpr std::uint32_t kAptWriteError = 0x40000105;

// The thumbnail: the rectangle stretched by nearest pixel so that the
// decisive side fills the tag, repeated along the other side (a last partial
// tile shows the rectangle's left or top part), on white. 8-bit images give
// an 8-bit tag with their colour table, others 24 bits. 0 or an error code.
std::uint32_t MakeAptThumbnail(TUnionBitmap& image, const TSelvanRect& rect, TSelvanBitmap& tag);

// The header of a table of `width` x `height` pixels from a design's canvas record.
SelvanFileHeader AptHeader(const TCanvasInfor& canvas, std::int32_t width, std::int32_t height);

// Writes the table atomically (the old file stays whole on a failure): the
// whole image, or `rect` of it. 0 or an error code.
std::uint32_t WriteAptTable(const QString& path, TUnionBitmap& image, const TPalette& palette,
                            const TCanvasInfor& canvas, const TSelvanRect* rect);

// The thumbnail of a table file; false when the file cannot be opened or its
// header or tag cannot be read.
bool ReadAptThumbnail(const QString& path, QImage& picture);

// A typed table name as a file name: ".apt" appended unless it already ends
// so (in lower case). Empty when the name is empty or holds a path separator.
QString AptFileName(const QString& typed);
