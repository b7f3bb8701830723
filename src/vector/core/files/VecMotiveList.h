#pragma once
// The motif list of the vector tool window and its .vml file: a version
// (written 100), the number of motifs, then each motif's stored form
// (VecMotive.h), little-endian, field by field. Reading appends to the list;
// the motifs read before a damaged one stay.
#include "vector/core/files/VecMotive.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform { class TFile; }

class TVecMotiveList {
public:
    static constexpr std::int32_t kVersion = 100;
    // The smallest motif record: the icon's length and at least one byte of
    // it, the bounds and the object flag. A count that the bytes left cannot
    // hold is refused before anything is made.
    static constexpr std::int64_t kMinRecordBytes = 4 + 1 + 16 + 1;

    std::vector<std::unique_ptr<TVecMotive>> Motives;

    bool SaveToFile(platform::TFile& file, std::int32_t windowNumber) const;
    // False at the first failure: a short read, a count the file cannot
    // hold, or a motif that does not read.
    bool LoadFromFile(platform::TFile& file, std::int32_t windowNumber);
    // The whole file through the atomic save: a failed save keeps the old file.
    bool SaveFile(const QString& path, std::int32_t windowNumber, QString* why = nullptr) const;
    bool LoadFile(const QString& path, std::int32_t windowNumber);
    // The motif at `index` goes; a negative index empties the list.
    void Delete(std::int32_t index);
};
