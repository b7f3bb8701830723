#include "style/core/StyleWork.h"

#include <algorithm>

namespace stylework {

namespace {

// The part as a style data file keeps it: every object's record, front then
// back, then the trait handles of both views. The header, which carries a
// fresh stamp at every writing, is left out.
std::vector<std::uint8_t> PartRecords(const TPart& part) {
    stylefile::TStyleDataFileHeader header;
    stylefile::InitStyleDataFileHeader(header);
    std::vector<std::uint8_t> bytes = stylefile::StyleBytes(header, part.front, part.back, true);
    const auto head = std::min<std::ptrdiff_t>(stylefile::kHeaderSize, std::ptrdiff_t(bytes.size()));
    bytes.erase(bytes.begin(), bytes.begin() + head);
    for (const TTraitHandles* handles : {&part.frontHandles, &part.backHandles}) {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(handles->data());
        bytes.insert(bytes.end(), raw, raw + sizeof(*handles));
    }
    return bytes;
}

} // namespace

void TKeptWork::KeepPart(const TPart& part) { part_ = PartRecords(part); }

void TKeptWork::KeepSizes(const TSizes& sizes) { sizes_ = sizes; }

bool TKeptWork::PartChanged(const TPart& part) const { return PartRecords(part) != part_; }

bool TKeptWork::SizesChanged(const TSizes& sizes) const { return sizes != sizes_; }

} // namespace stylework
