#pragma once
// Reading a design container (.tex, .tfc and the weave, knit and pile files)
// into a design: the image into the current bitmap, the palette, the header,
// then the layer block and the vector section that follow by version.
//
// The header is checked before anything is allocated: signature, a version
// not newer than the program's, width and height from 1 to the container's
// limit, depth 8 or 24. Layers of another depth than the one wanted are read
// aside and dropped, so the vector section behind them is found.
#include "image/SelvanFileHeader.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace platform { class TFile; }
class TLayerStack;
class TPalette;
class TProgressSink;
class TUnionBitmap;

constexpr std::uint16_t kLayerFlagVersion = 230;
constexpr std::uint16_t kVectorFlagVersion = 240;

// The user chose not to make the canvas a file or a command asked for (it
// needed more than the memory free): nothing was made, and nothing is told.
constexpr std::uint32_t CANVAS_DECLINED = 0x00000003;
// No design was made and why has been told (memory run out while it was
// made, told once it had given its memory back): nothing more is told.
constexpr std::uint32_t DESIGN_FAILURE_TOLD = 0x00000004;

struct TDesignTarget {
    TUnionBitmap* bitmap = nullptr;   // the current bitmap (used when there are no layers)
    TPalette* palette = nullptr;
    TLayerStack* layers = nullptr;    // null: a layer block is read aside and dropped
    int wantedBits = 8;
    // The vector section after its flag byte; false fails the read.
    std::function<bool(platform::TFile&)> readVectors;
    TProgressSink* progress = nullptr;  // the image's tiles as they are read
    // Asked with the header's canvas and the bytes its images will hold once
    // read (the drawn tiles only) before any of it is made; false stops the
    // read with CANVAS_DECLINED.
    std::function<bool(const SelvanFileHeader&, std::int64_t drawnBytes)> canvasAgreed;
};

struct TDesignRead {
    SelvanFileHeader header;
    bool layersRead = false;
    bool hadVectors = false;
};

// 0 or the error code (logged): 0x40000010 the file cannot be opened,
// 0x40000101 a wrong header, 0xC0000017 a newer version, 0x40000104 a flag
// byte or a block cannot be read, or the container reader's own code.
// `kind` 1 or 2 stores rows top-down, 3 to 5 bottom-up.
std::uint32_t ReadDesignFile(const QString& path, int kind, TDesignTarget& target, TDesignRead& result);
std::uint32_t ReadDesignHandle(platform::TFile& file, int kind, TDesignTarget& target, TDesignRead& result);

// The header checks above on the first 32 bytes; 0 when they hold.
std::uint32_t CheckDesignHeader(const SelvanFileHeader& header, int kind);
