#pragma once
// Bands of a job over a large image that go through three steps: read in,
// worked on, written back. Reading and writing go on the calling thread
// alone, in the bands' order (the image's tile cache is not shared between
// threads); the work goes on any thread of a crew, the calling one among
// them when it has nothing to read or write. A band reads rows of the bands
// beside it as they were: band k + 1 is read before band k is written back.
// At most `slotCount` bands are held at a time (read and not yet written
// back), and at least two, a band and the one below it; band k is held in
// slot k % slotCount.
#include <functional>

namespace platform {

struct TBandSteps {
    std::function<bool(int band, int slot)> read;   // on the calling thread; false stops the job
    std::function<void(int band, int slot, int taker)> work;  // taker: 0 the calling thread, helpers 1 on
    std::function<bool(int band, int slot)> write;  // on the calling thread; false stops the job
};

// Runs the job's `bands` bands with up to `helpers` of the pool's workers
// beside the calling thread; false when a read or a write failed (the bands
// written back before stay written, no band is worked on after). An
// exception thrown by a work step stops the job the same way and is
// rethrown here, after every thread has left the job.
bool RunBandPipeline(int bands, int slotCount, int helpers, const TBandSteps& steps);

} // namespace platform
