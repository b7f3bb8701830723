#pragma once
// Outline tracing: the band, as wide as the pen, along the inside of the
// border of a one-colour area. The area is every pixel matching the pressed
// one that is four-connected to it; its border the area pixels with a
// four-neighbour outside the area (never in the image's first or last row or
// column); the traced ring the eight-connected border pixels that hold the
// border pixel found nearest the press; the band the ring plus every area
// pixel under the pen's footprint stamped at a ring pixel.
//
// Every mark (area, border, ring, band) lives in bit buffers of the tracer,
// never in the design, so an area of any colour or palette index traces and
// ends. The caller supplies which pixels match, a row at a time.
#include "tools/draw/core/DrawTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

// A plane of bits, one a pixel, rows of whole 64-bit words.
class TBitPlane {
public:
    TBitPlane() = default;
    // False when width x height is not positive or too large (over 2^34 pixels).
    bool Create(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Get(int x, int y) const { return (row(y)[x >> 6] >> (x & 63)) & 1u; }
    void Set(int x, int y) { row(y)[x >> 6] |= std::uint64_t(1) << (x & 63); }
    void Clear(int x, int y) { row(y)[x >> 6] &= ~(std::uint64_t(1) << (x & 63)); }
    std::uint64_t* row(int y) { return bits_.data() + size_t(y) * size_t(words_); }
    const std::uint64_t* row(int y) const { return bits_.data() + size_t(y) * size_t(words_); }
    int Words() const { return words_; }

private:
    int width_ = 0, height_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;
};

// The pen's footprint: offsets (-(W-1) .. W-1) stamped around a ring pixel.
// Round pens a disc of radius W - 0.5 row by row, square pens the full square.
struct TOutlineFootprint {
    int reach = 0;                   // W - 1
    std::vector<int> halfWidth;      // per row offset -reach .. reach: columns -h .. h
};
TOutlineFootprint MakeOutlineFootprint(int penWidth, int shape);

enum class TTraceResult { Traced, NoBorder, OutOfMemory };

struct TOutlineTrace {
    TTraceResult result = TTraceResult::NoBorder;
    std::vector<TPixelRun> band;  // image coordinates, by row
};

// Sets bit x of `out` (whole 64-bit words covering `width` pixels) for each
// byte x of `row` equal to `value`, and clears the others: the row test of
// 256-colour designs and byte masks, 16 bytes a step.
void MatchBytes(const std::uint8_t* row, int width, std::uint8_t value, std::uint64_t* out);

// `matches(y, out)` sets out's bit x for each pixel x of row y (0 .. width - 1)
// that belongs with the pressed pixel (colour and layer state).
using TRowMatcher = std::function<void(int y, std::uint64_t* out)>;

// `limit`: the area the fill may reach and whose last row and column are
// never border (the whole image, or the reflection's side).
struct TTraceLimit {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// The bit planes a trace works in. Kept from one trace to the next (the tool
// holds one while it runs), a later trace on a design of the same size finds
// its memory made instead of faulting in fresh pages.
struct TTraceWorkspace {
    TBitPlane match;  // the matching pixels, then the border, then the band
    TBitPlane area;
    TBitPlane ring;
};

TOutlineTrace TraceOutline(int width, int height, const TRowMatcher& matches, TDrawPoint seed, TTraceLimit limit,
                           const TOutlineFootprint& pen, TTraceWorkspace& workspace);
// The same with planes of its own.
TOutlineTrace TraceOutline(int width, int height, const TRowMatcher& matches, TDrawPoint seed, TTraceLimit limit,
                           const TOutlineFootprint& pen);
