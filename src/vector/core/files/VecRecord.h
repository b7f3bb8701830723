#pragma once
// One vector object as one stored record: a head (kind, bounds, from version
// 150 the anti-alias flag), then the body of its kind (paths, the stored
// shapes, single-line texts, text boxes); a motif path holds the records of
// its children, to any depth. The record carries no version: the block that
// holds it names one (100 to 182) for all its records.
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <functional>

class TVecByteSink;
class TVecByteSource;

// How a block writes its records.
struct TVecRecordWriting {
    std::int32_t version = 182;
    std::int32_t flags = 0;
    // With clipping the coordinates are stored relative to the clip origin.
    bool clipped = false;
    std::int32_t clipLeft = 0, clipTop = 0;
};

// Appends the record of `object` to the sink. A top-level text box carries
// `pathLink`, the position of its path among the block's records, -1 for
// none; a child text box is its head alone. False when a part cannot be
// coded (a pattern picture without memory); the object is never changed.
bool WriteVecRecord(TVecByteSink& sink, const TVecData& object, const TVecRecordWriting& how,
                    std::int32_t pathLink, bool topLevel);

// Builds the pattern fill of a path from its pattern image (the renderer's
// work); may be empty.
using TMakePatternBitmap = std::function<void(TVecData&)>;

struct TVecRecordReading {
    std::int32_t version = 182;
    TMakePatternBitmap makePatternBitmap;
};

// Reads one record into `object`, made by the caller for its window; what
// the record does not carry keeps the object's new values. A top-level text
// box gives its path link in `pathLink` (-1 without one). Children are read
// into the object's Children; those without a segment count are dropped.
// False when the record is short or does not hold together; the caller then
// frees the object.
bool ReadVecRecord(TVecByteSource& in, TVecData& object, const TVecRecordReading& how, bool topLevel,
                   std::int32_t* pathLink);
