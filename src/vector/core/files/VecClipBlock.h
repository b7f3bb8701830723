#pragma once
// The vector clipboard block: a 9-byte header (object count, the fill-closed
// flag, format version 181, 182 with laid-out gradients, 183 with stored
// rectangles or ellipses) and one record per object, a motif's records
// followed by the records of its parts.
// Little-endian, no padding. Versions 150 to 183 are read; a block is
// checked whole (every count and length against the bytes it holds) before
// anything is allocated for it.
#include "vector/core/objects/VecData.h"

#include <QByteArray>
#include <cstdint>

// The clipboard's private MIME type for the block.
inline constexpr const char* kVecClipMime = "application/x-drapesmith-vector";

namespace vecclip {

inline constexpr std::int32_t kVersion = 181;
// The version a block holding laid-out gradients is written in: each path
// record carries them after its gradient.
inline constexpr std::int32_t kVersionLaidGradients = 182;
// The version a block holding a stored rectangle or ellipse is written in:
// each such record carries its pen and fill (before it, the box alone), and
// its path records the laid-out gradients as in 182.
inline constexpr std::int32_t kVersionShapes = 183;
inline constexpr std::int32_t kOldestVersion = 150;
inline constexpr std::size_t kHeaderBytes = 9;

// The block of `objects` (each taken as it stands, coordinates unchanged).
QByteArray Write(const TVecDataList& objects, bool fillClosed);

enum class TReadResult {
    Ok,
    Refused,    // short, of a foreign version, or not holding together
    Mirrored,   // a pattern fill or a text box, which the reflection mode cannot take
};

// Reads every record of `block` into new objects of window `window`,
// appended to `out`; with `mirror` the objects the reflection mode cannot
// take refuse the block. On any result but Ok nothing is appended.
TReadResult Read(const QByteArray& block, std::int32_t window, bool mirror, TVecDataList& out);

} // namespace vecclip
