#include "tools/pens/core/ScratchDesign.h"

#include "image/UnionBitmap.h"
#include "platform/ZeroedMemory.h"

#include <cstdint>

namespace {

// The job's rectangle of the design, read and written back by bands of rows.
class TDesignRows final : public TScratchRows {
public:
    TDesignRows(TUnionBitmap& bitmap, const TScratchJob& job, std::int32_t stride)
        : bitmap_(bitmap), job_(job), stride_(stride) {}

    bool Read(int top, int bottom, std::uint8_t* to) override {
        return bitmap_.ReadRowSegment(to, stride_, Band(top, bottom), kTraffic);
    }
    bool Write(int top, int bottom, const std::uint8_t* from) override {
        // Whole rows without a selection go straight into the tiles: all of
        // them at once, or a band.
        if (!job_.Selection && job_.Rect.left == 0 && job_.Rect.right == bitmap_.Width) {
            if (top == 0 && bottom == bitmap_.Height)
                bitmap_.SetAllScanLines(from, stride_, false);
            else
                bitmap_.SetScanLineRows(from, stride_, top, bottom, kTraffic);
            return true;
        }
        return bitmap_.WriteRowSegment(from, stride_, Band(top, bottom));
    }

private:
    static constexpr TUnionBitmap::TRowTraffic kTraffic = TUnionBitmap::TRowTraffic::Streamed;
    TTileRect Band(int top, int bottom) const { return {job_.Rect.left, top, job_.Rect.right, bottom}; }

    TUnionBitmap& bitmap_;
    const TScratchJob& job_;
    std::int32_t stride_;
};

} // namespace

bool ScratchDesign(TUnionBitmap& bitmap, const TScratchJob& job, TStrokeRandom& random) {
    const TTileRect& r = job.Rect;
    if (r.Width() <= 0 || r.Height() <= 0)
        return true;
    // Rows padded to four bytes, as the design's own rows are.
    const std::uint64_t stride = (std::uint64_t(r.Width()) * std::uint64_t(job.BytesPerPixel) + 3) & ~std::uint64_t(3);
    const std::uint64_t bytes = stride * std::uint64_t(r.Height());
    if (stride > std::uint64_t(INT32_MAX) || bytes > SIZE_MAX)
        return false;
    TDesignRows rows(bitmap, job, std::int32_t(stride));
    // Mostly the walk needs only a band of the rows at a time.
    if (ScratchGoesByBands(job))
        return RunScratchByBands(job, rows, std::size_t(stride), random);
    // Otherwise all of them, in one band. The read writes every byte at
    // once: its pages are best mapped before.
    platform::TZeroedMemory work;
    return work.Reset(std::size_t(bytes), platform::TZeroedMemory::TPages::MappedAtOnce) &&
           rows.Read(r.top, r.bottom, work.Data()) && RunScratch(job, work.Data(), std::size_t(stride), random) &&
           rows.Write(r.top, r.bottom, work.Data());
}
