#pragma once
// The style vector record: the reduced object record of style data files
// (.sty) and the parts of style illustration files (.sti). Kind, bounds, the
// object's garment-guide anchors, and from version 205 the anti-alias flag;
// the pen, fill, group and points of every kind but the text box (5); from
// 207 the motif part with its children's records; from 209 the arrow types
// and the start cap. The inverted forms (500 and up) number their versions
// 300 higher and store records alike.
#include "vector/core/objects/VecData.h"

#include <cstddef>
#include <cstdint>

class TVecByteSink;

namespace stylefile {

// Whether a record of version `version` carries what came with `step` (205, 206, 207, 209).
bool HasStep(std::int32_t version, std::int32_t step);

// The fewest bytes a record takes (a text box before 205): what a count of
// records is checked against before any is read.
constexpr std::int64_t kMinRecordBytes = 1 + 16 + 32;

// Little-endian 32-bit fields of the style headers.
void PutI32(std::uint8_t* p, std::int32_t v);
std::int32_t GetI32(const std::uint8_t* p);

// Bytes of a style file in memory, read from the front with every read checked.
class TStyleBytes {
public:
    TStyleBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Bytes(void* out, std::size_t n);
    bool U8(std::uint8_t& v) { return Bytes(&v, 1); }
    bool I32(std::int32_t& v);
    bool F64(double& v);
    bool Skip(std::size_t n);
    std::size_t Left() const { return size_ - at_; }
    std::size_t Position() const { return at_; }
    const std::uint8_t* Here() const { return data_ + at_; }
    // Whether `count` items of at least `each` bytes can still follow.
    bool Holds(std::int64_t count, std::int64_t each) const {
        return count >= 0 && each > 0 && count <= std::int64_t(Left()) / each;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The single-line texts among `objects` and their motifs' children whose
// characters a record cannot hold: written, such a text keeps its kind and
// its place, and comes back drawing nothing.
std::int64_t TextsWithoutTheirCharacters(const TVecDataList& objects);

// Appends the record of `object` and its children's.
void WriteStyleRecord(TVecByteSink& sink, const TVecData& object, std::int32_t version);
// Reads one record with its children into `object` (made by the caller with
// its owner number); false when it does not lie wholly in the bytes or does
// not hold together.
bool ReadStyleRecord(TStyleBytes& in, TVecData& object, std::int32_t version);

} // namespace stylefile
