// The scratch walk. The random decisions along a scan line do not depend on
// the pixels, so each scan line's decisions are drawn first, a list of its
// scratched groups; the strokes are then written as spans of their shapes.
// The row walk goes on one thread (TRowWalk); the column walk writes strips
// of rows side by side (TColumnWalk).
#include "tools/pens/core/ScratchEffect.h"
#include "tools/pens/core/ScratchColumnWalk.h"
#include "tools/pens/core/ScratchDecisions.h"
#include "tools/pens/core/ScratchRowWalk.h"
#include "tools/pens/core/ScratchWriter.h"

#include <new>

namespace scratch_walk {

template <int Bpp>
bool Scratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random, int strips) {
    const TScratchSettings s = job.Settings.Clamped();
    if (s.Angle >= 45 && s.Angle <= 135) {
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

} // namespace scratch_walk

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

