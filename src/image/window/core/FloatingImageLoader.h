#pragma once
// Reading a design or picture file as a floating image for the document: the
// image is brought to the document's depth and, for 8-bit pictures in 8-bit
// documents, into the document's palette layout; the canvas record of a design
// is scaled to the document's resolution.
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/ErrorLog.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace platform { class TFile; }
class TPalette;
class TUnionBitmap;

struct TFloatingTarget {
    TUnionBitmap* bitmap = nullptr;
    TPalette* palette = nullptr;
    TCanvasInfor* record = nullptr;
    int documentDpi = 0;
    int documentBits = 8;
    // Takes the vector block that follows a design's image, when there is one.
    std::function<void(platform::TFile&)> mergeVectors;
};

// 0, or the error code (logged): 0x40000010 the file cannot be opened or the
// rows of the picture cannot be had, 0x40000102 a .wea/.wav/.knt file is
// missing, 0x40000104 a picture or a damaged design cannot be read (no
// signature, a resolution of 0), 0xC0000017 a design of a newer version, or
// the container reader's own code.
std::uint32_t LoadFloatingImage(const QString& fileName, int fileKind, TFloatingTarget& target);
