/*
 * Answers which record versions are accepted and which one a container holds, and converts group
 * codes between their decimal and bit forms.
 */
#include "vector/core/files/VecRecordFormat.h"

#include <algorithm>
#include <iterator>

namespace vecfile {

bool IsAcceptedVersion(std::int32_t version) {
    return std::find(std::begin(kAcceptedVersions), std::end(kAcceptedVersions), version) !=
           std::end(kAcceptedVersions);
}

std::int32_t VersionForContainer(std::int32_t containerVersion) {
    if (containerVersion == 240) return 120;
    if (containerVersion == 300) return 160;
    return kVersionCurrent;
}

std::int32_t GroupCodeToBitForm(std::int32_t code) {
    // 30005 is group 3 with bits 5: it becomes 5 + 4096 = 4101, bit 12 standing for the group.
    const std::int32_t sets = (code % 10000) & 0x1FF;
    const std::int32_t group = code / 10000;
    if (group >= 1 && group <= 22) return std::int32_t(std::uint32_t(sets) + (1u << (9 + group)));
    return sets;
}

std::int32_t GroupCodeFromBitForm(std::int32_t value) {
    const std::uint32_t bits = std::uint32_t(value);
    const std::int32_t sets = std::int32_t(bits & 0x3FF);
    // The lowest set bit from 10 up gives the group: 4101 has bit 12, so 5 + 10000 * 3 = 30005.
    for (int k = 10; k < 32; ++k)
        if (bits & (1u << k)) return sets + 10000 * (k - 9);
    return sets;
}

} // namespace vecfile
