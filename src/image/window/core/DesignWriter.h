#pragma once
// Writing a whole design into its own container file (.tex or .tfc): header,
// palette, tag, the image, the layer marker with the layers, then the vector
// section, exactly as the ordinary save lays it out. The file is replaced
// only when every byte is written, so a failed save leaves the old file whole.
#include "foundation/core/CanvasInfor.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform { class TFile; }
class TPalette;
class TSelvanBitmap;
class TUnionBitmap;
struct SelvanFileHeader;
struct TSelvanRect;

// What the writer needs of a design window.
class TDesignSource {
public:
    virtual ~TDesignSource() = default;
    virtual TUnionBitmap* CurrentBitmap() = 0;
    virtual const TPalette& DesignPalette() const = 0;
    virtual TCanvasInfor DesignCanvas() const = 0;
    virtual int LayerCount() const = 0;
    // The layers composed into one new image; null on failure.
    virtual std::unique_ptr<TUnionBitmap> Composition() = 0;
    // The layer block of the container at the file's position.
    virtual bool SaveLayers(platform::TFile& file, std::uint16_t version) = 0;
    // The vector section: its marker byte and, when not 0, the objects.
    virtual bool SaveVectors(platform::TFile& file) = 0;
    // The vector objects drawn into the tag scaled from the image rectangle.
    virtual void DrawVectorsToTag(TSelvanBitmap& tag, const TSelvanRect& from) {}
    // The 3D mapping writer of .t3d documents: 0 or its error code.
    virtual std::uint32_t Save3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag) {
        return 0x40000105;
    }
};

// The container header of a design: version word, canvas record with the
// image's width and height, depth and the save-option byte.
SelvanFileHeader DesignHeader(const TCanvasInfor& canvas, const TUnionBitmap& image, std::int8_t kind,
                              std::uint8_t saveOption);

// Writes `path` as kind 1 (.tex), 2 (.tfc) or 26 (.t3d). Returns 0 or the
// error code (0x40000100 the file could not be made, 0x40000010 no memory,
// 0x40000105 a write failed); the code is also in the exception log. On
// failure only the temporary file is removed.
std::uint32_t WriteDesignFile(TDesignSource& design, const QString& path, int fileKind, std::uint8_t saveOption,
                              QString* errorText = nullptr);
