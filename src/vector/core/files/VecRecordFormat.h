#pragma once
// The stored form of vector objects: the versions of a vector block, its
// flags, the group codes of the older versions, and the limits the readers
// apply to data from outside (one place, beside the attack each stops).
#include <cstdint>

namespace vecfile {

// Record versions. The block names one for all its records.
constexpr std::int32_t kVersionCurrent = 182;
// The current version with the laid-out gradients of fills and lines after
// each record's gradient; a block is written in it only when one of its
// objects has such a gradient, so that every other block reads as before.
constexpr std::int32_t kVersionGradientLayouts = 183;
constexpr std::int32_t kAcceptedVersions[] = {100, 110, 120, 130, 140, 150, 160, 170, 180, 181, 182, 183};
bool IsAcceptedVersion(std::int32_t version);
// The record version a container of `containerVersion` holds: 240 holds
// 120, 300 holds 160, every other container the current one.
std::int32_t VersionForContainer(std::int32_t containerVersion);

// Block flags given by the container writing the block.
constexpr std::int32_t kAnyAnchorInClip = 0x02;   // with clipping: one anchor inside
constexpr std::int32_t kWhollyInClip = 0x04;      // with clipping: every anchor inside
constexpr std::int32_t kSelectedOnly = 0x08;      // only selected objects; no clipping
constexpr std::int32_t kEveryWindow = 0x10;       // objects of every window; no clipping
constexpr std::int32_t kColourless = 0x20;        // records without colours, patterns, gradients

// Designs saved in the older container version refuse paths longer than
// this many segments, which the older readers cannot take.
constexpr std::int32_t kOlderFormatMaxSegments = 340;

// Group codes: group number * 10000 + the membership bits 0..8. Versions
// 110 to 159 store them in a bit form: the bits, plus bit 9 + g for the
// groups 1 to 22 (others lose their group).
std::int32_t GroupCodeToBitForm(std::int32_t code);
std::int32_t GroupCodeFromBitForm(std::int32_t value);

// Reader limits.
// Motif children nest records in records: the reader recurses once a level,
// so a file of nested motifs must not take the stack.
constexpr int kMaxChildDepth = 32;
// Every count (points, colours, children, characters, lines, pixels) is
// checked against the bytes left in the file before anything is made: each
// element it announces takes at least this many bytes there.
constexpr std::int64_t kMinRecordBytes = 17;       // a head without Antialias
constexpr std::int64_t kMinLineBytes = 8;          // character count and height
// A zlib stream inflates at most about 1032 times: a packed pattern cannot
// announce more pixels than that many times its own bytes.
constexpr std::int64_t kMaxInflateRatio = 1032;
// The side of a pattern or object picture, as the picture classes accept it.
constexpr std::int32_t kMaxPictureSide = 100000;

} // namespace vecfile
