#pragma once
// The rows of a picture worked on in chunks: on the shared workers when the
// caller asks (a full view, large enough to repay the hand-offs), else one
// chunk after the other on the calling thread.
#include <cstdint>
#include <functional>

// Rows [from, to) of the picture; false stops the work.
using TRowWork = std::function<bool(std::int32_t from, std::int32_t to)>;

// Calls `work` for consecutive chunks of `chunkRows` rows (the last one
// shorter) covering [0, rows). With `spread` and more than one chunk and
// worker, the calling thread and a few of the shared workers take the chunks
// in turn (a worker that has not started by the time the calling thread runs
// out of chunks takes none), and the call returns when all of them are done:
// `work` must then touch only its own rows. Once a call answered false,
// chunks not begun are left.
// True when every call answered true.
bool ForRowChunks(std::int32_t rows, std::int32_t chunkRows, bool spread, const TRowWork& work);

// Whether composing a view of this many pixels and this depth repays
// spreading over the workers. A tool's repaint of a few hundred pixels square
// stays on the calling thread; so do indexed views, a byte a pixel, whose
// full repaint takes little longer than its conversion alone: on several
// cores (tried on workers only) it cost twice the CPU time for a fraction of
// a millisecond.
inline bool WorthSpreading(std::int64_t pixels, int bitsPerPixel)
{
    return bitsPerPixel >= 24 && pixels >= 512 * 512;
}
