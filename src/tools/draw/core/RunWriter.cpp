/*
 * Clips each run to the current bitmap and takes it through one iterator as fetch, change, store.
 * The protect flag and pen value are set before the scan opens, and the scan closes once, after
 * the last run.
 */
#include "tools/draw/core/RunWriter.h"

#include "image/UnionBitmap.h"
#include "tools/pens/core/LineItr.h"

#include <algorithm>

bool WriteRuns(TLineItrOwner& owner, bool maskMode, bool protect, const std::vector<TPixelRun>& runs, int dx, int dy,
               std::uint32_t value) {
    TUnionBitmap* bitmap = owner.CurrentBitmap();
    if (!bitmap)
        return false;
    const int width = bitmap->Width, height = bitmap->Height;
    std::unique_ptr<LineItr> itr = MakeLineItr(&owner, maskMode);
    if (!itr || !itr->Usable())
        return false;
    itr->setProtect(protect);
    itr->SetPenValue(value);
    if (!itr->startScanLine())
        return false;
    for (const TPixelRun& run : runs) {
        const int y = run.y + dy;
        // With dx = -3, a run 0..5 is cut to 0..2; one wholly outside ends with x0 > x1.
        const int x0 = std::max(run.x0 + dx, 0), x1 = std::min(run.x1 + dx, width - 1);
        if (y < 0 || y >= height || x0 > x1)
            continue;
        const int count = x1 - x0 + 1;
        itr->getScanLine(y, x0, count);
        itr->putSpan(x0, count);
        itr->putScanLine(y, x0, count);
    }
    itr->stopScanLine();
    return true;
}
