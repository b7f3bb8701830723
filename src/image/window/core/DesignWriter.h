#pragma once
// Writing a whole design into its own container file (.tex or .tfc): header,
// palette, tag, the image, the layer marker with the layers, then the vector
// section, exactly as the ordinary save lays it out. The file is replaced
// only when every byte is written, so a failed save leaves the old file whole.
#include "foundation/core/CanvasInfor.h"

#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform { class TFile; }
class TPalette;
class TProgressSink;
class TSelvanBitmap;
class TUnionBitmap;
struct SelvanFileHeader;
struct TSelvanRect;

// A save or export that was refused or cancelled: nothing was written, the
// document keeps its name, kind and modified flag, and nothing is shown.
constexpr std::uint32_t SAVE_NOT_WRITTEN = 0x00000001;
// A kind whose subsystem is not built yet: nothing was read or written; the
// command tells the user it is not available (silent as an error code).
constexpr std::uint32_t ERR_NOT_AVAILABLE = 0x00000002;

// What the writer needs of a design window.
class TDesignSource {
public:
    virtual ~TDesignSource() = default;
    virtual TUnionBitmap* CurrentBitmap() = 0;
    virtual const TPalette& DesignPalette() const = 0;
    virtual TCanvasInfor DesignCanvas() const = 0;
    virtual int LayerCount() const = 0;
    // Whether the container holds the layer block (a design of one layer
    // keeps it only for what the image alone loses, the layer's name).
    virtual bool KeepsLayerBlock() const { return LayerCount() > 1; }
    // The layers composed into one new image; null on failure.
    virtual std::unique_ptr<TUnionBitmap> Composition() = 0;
    // The layer block of the container at the file's position.
    virtual bool SaveLayers(platform::TFile& file, std::uint16_t version) = 0;
    // The layer block cut to a rectangle of the image.
    virtual bool SaveLayersIn(platform::TFile& file, std::uint16_t version, const TSelvanRect& rect) { return false; }
    // The vector section: its marker byte and, when not 0, the objects, in
    // the form of the container `version`; with `area` (the saved part of
    // the image) only the objects there, placed relative to it.
    virtual bool SaveVectors(platform::TFile& file, std::uint16_t version, const TSelvanRect* area) = 0;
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

// How much of a design a save writes.
struct TDesignSaveOptions {
    std::uint16_t version = 0;          // 0: the current version of the kind
    const QRegion* selection = nullptr; // the saved area: its bounding rectangle, outside in the background
    bool workAreaItem = false;          // the selection as a mask picture: black inside, white outside
    bool currentLayerOnly = false;      // a motif: the current layer alone, no layer block, no vectors
    // The image's tiles as they are written; its Cancel stops the save
    // between tiles, and the save then answers SAVE_NOT_WRITTEN.
    TProgressSink* progress = nullptr;
};

// A new bitmap holding `area` of `image` (with its colour table). With
// `inside`, pixels of the area outside the region take the background
// (index 1, or palette entry 1's colour); `maskPicture` paints inside black
// (index 0) and outside white (index 255) instead. Null when no memory.
std::unique_ptr<TUnionBitmap> CopyDesignArea(TUnionBitmap& image, const QRect& area, const QRegion* inside,
                                             const TPalette& palette, bool maskPicture);

// Writes `path` as kind 1 (.tex), 2 (.tfc) or 26 (.t3d). Returns 0 or the
// error code (0x40000100 the file could not be made, 0x40000010 no memory,
// 0x40000105 a write failed, SAVE_NOT_WRITTEN cancelled); the code of a
// failure is also in the exception log. On failure or Cancel only the
// temporary file is removed.
std::uint32_t WriteDesignFile(TDesignSource& design, const QString& path, int fileKind, std::uint8_t saveOption,
                              QString* errorText = nullptr, const TDesignSaveOptions& options = {});
