#pragma once
// Decoder of the LZW code stream of older native container files: 9- to
// 12-bit codes packed least significant bit first in length-prefixed
// sub-blocks, clear code 256, end code 257.
#include <cstddef>
#include <cstdint>

namespace platform { class TFile; }

struct TLzwResult {
    bool ok = false;               // the end code was decoded without a fault
    std::int64_t inputBytes = 0;   // stream bytes taken (length bytes and terminator included)
    std::int64_t outputBytes = 0;  // bytes written to the destination
};

// Decodes at most `capacity` bytes into `destination`. Stops with ok = false on
// a code above the next free code, on table overflow, on output beyond the
// capacity and when the input ends before the end code. Nothing beyond the
// capacity is written; bytes within it past `outputBytes` may be.
TLzwResult DecodeLzw(platform::TFile& file, std::uint8_t* destination, std::size_t capacity,
                     std::int64_t codedLength = -1);

// Runs the decoder without a destination: what DecodeLzw would write into
// `capacity` bytes, counted, not kept. Tells a stream that cannot fill an
// image from one that can before the image's memory is taken.
TLzwResult MeasureLzw(platform::TFile& file, std::size_t capacity, std::int64_t codedLength = -1);

// Stream of unknown length: returns the stream bytes taken, -1 on a fault.
// The file is read ahead; the caller seeks to the stream start plus the count.
std::int32_t LZWdecoder(platform::TFile& file, std::uint8_t* destination, std::size_t capacity);
// Stream of known coded length: returns the bytes written, -1 on a fault.
std::int32_t LZWdecoder_1(platform::TFile& file, std::uint8_t* destination, std::size_t capacity,
                          std::int32_t codedLength);
