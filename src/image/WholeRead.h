#pragma once
// A save, an export or a print writes only what it read: a tile that could
// not be had while it ran (no memory for its pixels, no room on the temporary
// folder's disk for the tiles the memory had to give up, the file size limit,
// a swap file that could not be read back) fails the writer in the words of
// what ran short, rather than going out as zeros or as the background.
//
// Made before the writer reads anything, asked when it is done, before the
// file replaces the old one.
#include "image/TileCache.h"

#include <cstdint>

class TWholeRead {
public:
    TWholeRead();
    // 0 when every tile asked for since came; else the message code of what
    // ran short (a swap file that could not be read: ERR_FILE_READ).
    std::uint32_t Failure() const;
    // A writer's own failure code, or that code when a tile went unread:
    // the words say why the pixels could not be had, not only that the
    // file was not written.
    std::uint32_t FailureOr(std::uint32_t code) const {
        const std::uint32_t unread = Failure();
        return unread != 0 ? unread : code;
    }

private:
    tilecache::TShortfalls since_;
    std::uint64_t unread_;
};
