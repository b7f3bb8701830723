#pragma once
// One record of the style file cache "STYCache.sca": 472 bytes, little-endian,
// packed. The path, last-write time and size say which file it describes;
// the rest are the header fields a style search filters on or hands back.
#include "vector/core/files/StyleFile.h"

#include <QString>
#include <array>
#include <cstdint>

namespace stylecache {

constexpr int kEntrySize = 472;
constexpr int kPathField = 260;  // 259 bytes of path and the closing NUL

class TStyleCacheEntry {
public:
    TStyleCacheEntry() { bytes_.fill(0); }
    std::array<std::uint8_t, kEntrySize>& Bytes() { return bytes_; }
    const std::array<std::uint8_t, kEntrySize>& Bytes() const { return bytes_; }

    // False (nothing stored) for a path that does not fit the field.
    bool SetPath(const QString& path);
    QString Path() const;
    void SetWriteTime(std::uint64_t fileTime);
    std::uint64_t WriteTime() const;
    void SetSize(std::uint32_t size);
    std::uint32_t Size() const;
    // Copies the searched and handed-back fields out of a style header.
    void SetHeader(const stylefile::TStyleDataFileHeader& header);

    std::int32_t Version() const;
    std::uint8_t MainItem() const { return bytes_[276]; }
    std::uint8_t ItemCode() const { return bytes_[277]; }
    std::uint8_t PartKind() const { return bytes_[278]; }
    // Part code n (1 top silhouette, 2 sleeve, 3 collar, 4 bottom silhouette,
    // 5 belt, 6 and 7 the reserved flags).
    std::uint8_t PartCode(int n) const;
    std::int32_t Year() const;
    std::uint8_t Seasons() const { return bytes_[304]; }
    QString Comment() const;

private:
    std::array<std::uint8_t, kEntrySize> bytes_;
};

// Whether the path, time and size of two entries agree (paths without regard to case).
bool SameFile(const TStyleCacheEntry& a, const TStyleCacheEntry& b);

} // namespace stylecache
