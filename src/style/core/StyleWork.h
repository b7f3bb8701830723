#pragma once
// What of the style data editor's work lies in a file: the part (the
// objects of its two views with the traits tied to them) and the size
// values, as they stood when last saved or loaded. A style loaded over the
// editor asks first only when it would drop work that lies in no file.
#include "vector/core/files/StyleFile.h"

#include <array>
#include <cstdint>
#include <vector>

namespace stylework {

using TTraitHandles = std::array<std::int32_t, 80>;
using TSizes = std::array<double, stylefile::kSizeCount>;

// The part being edited: the two views' objects and trait handles.
struct TPart {
    const TVecDataList& front;
    const TVecDataList& back;
    const TTraitHandles& frontHandles;
    const TTraitHandles& backHandles;
};

class TKeptWork {
public:
    // The part, or the sizes, now lie in a file as they stand.
    void KeepPart(const TPart& part);
    void KeepSizes(const TSizes& sizes);
    bool PartChanged(const TPart& part) const;
    bool SizesChanged(const TSizes& sizes) const;

private:
    std::vector<std::uint8_t> part_;
    TSizes sizes_{};
};

} // namespace stylework
