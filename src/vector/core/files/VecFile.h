#pragma once
// Vector files (.vst): a vector drawing kept by itself. The container header
// of the design files (signature, version, canvas record, depth 24, the
// caller's byte), the used-colour count and the palette, an 80 x 100 tag
// drawn from the objects, the mark 100 and a vector block that always holds
// its version and count (flag byte 0, which readers ignore).
#include "image/SelvanFileHeader.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/objects/VecData.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform { class TFile; }
class TPalette;
class TSelvanBitmap;
class TNVector;

namespace vecfile {
constexpr std::int32_t kVectorFileMark = 100;
// Codes of the vector files.
constexpr std::uint32_t kCannotCreate = 0x40000100;
constexpr std::uint32_t kNotAVectorFile = 0x40000101;
constexpr std::uint32_t kUnreadable = 0x40000104;
constexpr std::uint32_t kWriteFailed = 0x40000105;
constexpr std::uint32_t kNoTag = 0x40000010;
constexpr std::uint32_t kNewerVersion = 0xC0000017;
// Moves an object's points and box by (dx, dy) image pixels.
void MoveBy(TVecData& o, std::int32_t dx, std::int32_t dy);
}

struct TVecFileSaving {
    // Version (303, or 300 for the older form), canvas record and byte 18;
    // the writer sets the depth to 24 and the rest to 0.
    SelvanFileHeader header;
    const TPalette* palette = nullptr;
    const TVecDataList* objects = nullptr;
    std::int32_t windowNumber = 0;
    // Block flags (vecfile::k...).
    std::int32_t flags = 0;
    // The work area's bounding rectangle: records relative to its top-left.
    std::optional<TVecRect> clip;
    // Draws the objects onto the white 24-bit tag; may be empty.
    std::function<void(TSelvanBitmap&)> drawTag;
};

// Writes the file through the atomic save: 0, or kCannotCreate, kNoTag or
// kWriteFailed (the old file then stays whole).
std::uint32_t WriteVecFile(const QString& path, const TVecFileSaving& how);

// Reads everything before the block into `header` and `palette`, leaving the
// file at the block. 0; kNotAVectorFile for another kind of file (not 'S',
// 'V', or a version before the first container's); kNewerVersion for a
// version this program does not know yet; kUnreadable when short or when the
// mark is below 100. The palette changes only on success.
std::uint32_t ReadVecFileHead(platform::TFile& file, TPalette& palette, SelvanFileHeader& header);

// Reads the block behind the head, appending its objects (those of Count 0
// too) to `objects`; false when the block is short or does not hold
// together, and the list is then as it was.
bool ReadVecFileBlock(platform::TFile& file, TVecDataList& objects, const TVecBlockReading& how);

// The objects of `objects` from `first` on, in the window, become a floating
// merge: selected (a text running along a path stays as it is), their joint
// box moved to the origin and kept in MergeRect, merge mode on. Nothing
// changes when none was read.
void FloatAsMerge(TNVector& state, std::size_t first, std::int32_t windowNumber);
