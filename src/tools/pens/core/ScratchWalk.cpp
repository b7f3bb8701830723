// The scratch walk. The random decisions along a scan line do not depend on
// the pixels, so each scan line's decisions are drawn first, a list of its
// scratched groups; the strokes are then written as spans of their shapes.
// The row walk goes on one thread (TRowWalk), over the whole work buffer or
// a band of rows at a time (TRowWindow); the column walk writes strips of
// rows side by side over the whole work buffer (TColumnWalk), or a band of
// rows at a time once every decision is drawn (TColumnBandWalk).
#include "tools/pens/core/ScratchEffect.h"

#include "platform/ZeroedMemory.h"
#include "tools/pens/core/ScratchColumnBands.h"
#include "tools/pens/core/ScratchColumnWalk.h"
#include "tools/pens/core/ScratchDecisions.h"
#include "tools/pens/core/ScratchRowWalk.h"
#include "tools/pens/core/ScratchWriter.h"

#include <algorithm>
#include <new>

namespace scratch_walk {

bool GoesByRows(const TScratchSettings& s) {
    const int angle = s.Clamped().Angle;
    return angle >= 45 && angle <= 135;
}

template <int Bpp>
bool Scratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random, int strips) {
    const TScratchSettings s = job.Settings.Clamped();
    if (GoesByRows(s)) {
        TStrokeWriter<Bpp> writer(job, s, work, stride);
        TRowWalk<Bpp> walk(job, s, work, stride);
        if (!walk.Allocate())
            return false;
        TDecisions decisions(s, random);
        walk.Run(decisions, writer);
    } else {
        TColumnWalk<Bpp> walk(job, s, work, stride, strips);
        walk.Allocate();
        TDecisions decisions(s, random);
        walk.Run(decisions);
    }
    return true;
}

template <int Bpp>
bool ScratchByRows(const TScratchJob& job, const TScratchSettings& s, TScratchRows& rows, std::size_t stride,
                   TStrokeRandom& random) {
    const int held = std::min(job.Rect.Height(), TRowWalk<Bpp>::WindowRows(s));
    platform::TZeroedMemory buffer;
    if (!buffer.Reset(stride * std::size_t(held), platform::TZeroedMemory::TPages::MappedAtOnce))
        return false;
    TRowWindow window(job.Rect, rows, buffer.Data(), held, stride);
    TStrokeWriter<Bpp> writer(job, s, buffer.Data(), stride);
    TRowWalk<Bpp> walk(job, s, buffer.Data(), stride);
    if (!walk.Allocate())
        return false;
    // Every stroke's shape made before the first band goes back, so that a
    // lack of memory never leaves the rectangle half scratched.
    for (int code = 0; code < s.Length * s.Length; ++code)
        writer.Shape(code);
    TDecisions decisions(s, random);
    return walk.Run(decisions, writer, &window);
}

template <int Bpp>
bool ScratchByBands(const TScratchJob& job, TScratchRows& rows, std::size_t stride, TStrokeRandom& random) {
    const TScratchSettings s = job.Settings.Clamped();
    if (GoesByRows(s))
        return ScratchByRows<Bpp>(job, s, rows, stride, random);
    if (!TColumnBandWalk<Bpp>::Packs(job, s))
        return false;  // a job the band walk cannot number: the caller holds all rows instead
    TColumnBandWalk<Bpp> walk(job, s, rows, stride);
    TDecisions decisions(s, random);
    return walk.Run(decisions);
}

template <int Bpp>
bool GoesByBands(const TScratchJob& job) {
    const TScratchSettings s = job.Settings.Clamped();
    return GoesByRows(s) || TColumnBandWalk<Bpp>::Fits(job, s);
}

} // namespace scratch_walk

bool ScratchGoesByBands(const TScratchJob& job) {
    return job.BytesPerPixel == 1 ? scratch_walk::GoesByBands<1>(job) : scratch_walk::GoesByBands<3>(job);
}

bool RunScratchByBands(const TScratchJob& job, TScratchRows& rows, std::size_t stride, TStrokeRandom& random) {
    if (job.Rect.Width() <= 0 || job.Rect.Height() <= 0)
        return true;
    try {
        return job.BytesPerPixel == 1 ? scratch_walk::ScratchByBands<1>(job, rows, stride, random)
                                      : scratch_walk::ScratchByBands<3>(job, rows, stride, random);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool RunScratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random, int strips) {
    if (job.Rect.Width() <= 0 || job.Rect.Height() <= 0)
        return true;
    // The walk takes memory as it goes (the strokes' shapes and their runs);
    // lacking it is answered as memory lacking before the walk is.
    try {
        return job.BytesPerPixel == 1 ? scratch_walk::Scratch<1>(job, work, stride, random, strips)
                                      : scratch_walk::Scratch<3>(job, work, stride, random, strips);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

