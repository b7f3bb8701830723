/*
 * Takes the tile cache's figures when made and, when asked, turns any newly unread tile into an
 * error code.
 */
#include "image/WholeRead.h"

#include "foundation/core/ErrorLog.h"

TWholeRead::TWholeRead() : since_(tilecache::ShortfallsNow()), unread_(tilecache::UnreadTilesNow()) {}

std::uint32_t TWholeRead::Failure() const {
    // A shortfall that left no tile unread is not a failure.
    if (tilecache::UnreadTilesNow() == unread_) return 0;
    const std::uint32_t code = ShortfallCode(since_, tilecache::ShortfallsNow());
    return code != 0 ? code : ERR_FILE_READ;
}
