#pragma once
// Loading a picture file (any format the imaging library reads) into a tiled
// image: 8-bit pictures and Sun raster files whole, uncompressed 24- and
// 32-bit Windows bitmaps tile by tile straight from the file, anything else
// whole or, when that does not fit, in pieces that grow smaller until they do.
#include <QString>
#include <cstdint>
#include <functional>

class TProgressSink;
class TUnionBitmap;

// False when the file could not be loaded; `errorText` (when given) then
// names why where the reader knows (a Photoshop mode we do not read), else
// stays empty for the caller's own read error. `progress` (when given) is
// started with the tiles of a bitmap read tile by tile and stepped per tile
// (the library decodes the other pictures in one call).
// `sizeAgreed` (when given) is asked with the picture's width, height, bits
// per pixel and resolution before its pixels are made; false loads nothing.
using TPictureSizeAgreed = std::function<bool(std::int32_t width, std::int32_t height, int bits, int dpi)>;
bool LoadPictureFile(TUnionBitmap& image, const QString& fileName, QString* errorText = nullptr,
                     TProgressSink* progress = nullptr, const TPictureSizeAgreed& sizeAgreed = nullptr);
