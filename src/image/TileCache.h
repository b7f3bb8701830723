#pragma once
// The memory budget of tile pixels: one figure for every tiled image of the
// process, all four levels counted. Making a tile resident first sends the
// least recently used tiles of any image to their swap files until the new
// tile fits; busy tiles (open for rows or a device context) stay. Residency
// changes happen on one thread at a time.
#include <cstdint>

class TUnionBitmap;

namespace tilecache {

// A quarter of the physical memory.
std::int64_t DefaultBudget();
// Bytes of resident tile pixels allowed; 0 or less restores the default.
void SetBudget(std::int64_t bytes);
// That figure, under an address-space limit no more than half of what the
// resident tiles and the limit's room (AddressSpaceRoomBytes) come to now.
std::int64_t Budget();
// Bytes of tile pixels resident in all images now.
std::int64_t ResidentBytes();
// Where tiles stop even when none can go out to make room (their disk is
// full): three quarters of what the resident tiles and the address-space
// limit's room come to, or twice the budget without a limit. The rest is
// the program's own, so its windows still paint.
std::int64_t Ceiling();

// The image side of the cache, called by TUnionBitmap only.
void Register(TUnionBitmap& image);
void Unregister(TUnionBitmap& image);
void Charge(std::int64_t bytes);
void Release(std::int64_t bytes);
// Evicts least recently used tiles of all images until `bytes` more fit in
// the budget. Busy: every tile left is in use, so nothing more can go;
// Unwritten: a tile could not be written to its swap file (the disk is full)
// and keeps its memory.
enum class TRoom { Made, Busy, Unwritten };
TRoom MakeRoom(std::int64_t bytes);

// Why a tile could not be had: its pixels found no memory, or its swap or undo
// file could not take what it had to (the disk of the temporary folder is
// full, or the file reached the user's file size limit). Counted for the
// whole process, so a gesture or a paint can tell whether its tiles all came.
enum class TShortOf { Memory, Disk, FileSize };
void NoteShortfall(TShortOf what);
// A write of a swap or undo file that failed with the system's `error`
// (EFBIG: past the file size limit; anything else: the disk).
void NoteWriteShortfall(int error);
// The shortfalls noted of each kind since the process began; they only grow.
struct TShortfalls {
    std::uint64_t memory = 0, disk = 0, fileSize = 0;
    bool operator==(const TShortfalls&) const = default;
};
TShortfalls ShortfallsNow();

// A tile asked for that could not be had (counted by the image that asked),
// so a writer can tell whether every pixel it wrote was read.
void NoteUnreadTile();
std::uint64_t UnreadTilesNow();

} // namespace tilecache

// The message code of what ran short between `since` and `now`: the file
// size limit when a write passed it, else the disk full when the disk ran
// short, else out of memory; 0 when nothing did.
std::uint32_t ShortfallCode(const tilecache::TShortfalls& since, const tilecache::TShortfalls& now);
