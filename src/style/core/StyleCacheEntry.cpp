/*
 * Packs the facts about one style file into a fixed record of bytes and reads them back by offset.
 * The path takes bytes 0 to 259, time and size run to 271, and fields copied from the style header
 * follow. The bytes are written to the cache file as they stand, so moving an offset changes the
 * file format and calls for a new cache version.
 */
#include "style/core/StyleCacheEntry.h"

#include "platform/File.h"
#include "platform/TextCodec.h"

#include <cstring>

namespace stylecache {

namespace {
// strnlen stops at the field's width, so text that fills the field without a NUL is still read
// within bounds.
QString ZeroEnded(const std::uint8_t* p, int width, bool legacy) {
    const auto* text = reinterpret_cast<const char*>(p);
    const qsizetype n = qsizetype(strnlen(text, std::size_t(width)));
    return legacy ? platform::DecodeLegacy(text, n) : QString::fromUtf8(text, n);
}
} // namespace

bool TStyleCacheEntry::SetPath(const QString& path) {
    // Paths are stored in the file system's own encoding.
    const QByteArray bytes = path.toUtf8();
    // The limit counts UTF-8 bytes, not characters: 100 characters of three bytes each make 300
    // and are refused. A NUL inside would cut the path short on reading.
    if (bytes.size() >= kPathField || bytes.contains('\0'))
        return false;
    // Clearing the field first removes the tail of a longer path stored before.
    std::memset(bytes_.data(), 0, kPathField);
    std::memcpy(bytes_.data(), bytes.constData(), std::size_t(bytes.size()));
    return true;
}

QString TStyleCacheEntry::Path() const { return ZeroEnded(bytes_.data(), kPathField, false); }

void TStyleCacheEntry::SetWriteTime(std::uint64_t fileTime) {
    platform::PutLE32(&bytes_[260], std::uint32_t(fileTime));
    platform::PutLE32(&bytes_[264], std::uint32_t(fileTime >> 32));
}

std::uint64_t TStyleCacheEntry::WriteTime() const {
    return std::uint64_t(platform::GetLE32(&bytes_[260])) | (std::uint64_t(platform::GetLE32(&bytes_[264])) << 32);
}

void TStyleCacheEntry::SetSize(std::uint32_t size) { platform::PutLE32(&bytes_[268], size); }
std::uint32_t TStyleCacheEntry::Size() const { return platform::GetLE32(&bytes_[268]); }
std::int32_t TStyleCacheEntry::Version() const { return std::int32_t(platform::GetLE32(&bytes_[272])); }
std::int32_t TStyleCacheEntry::Year() const { return std::int32_t(platform::GetLE32(&bytes_[300])); }

// Codes 6 and 7 lie apart from the first five, hence the table. Its entry 0 only fills the place,
// as n starts at 1.
std::uint8_t TStyleCacheEntry::PartCode(int n) const {
    static constexpr int offsets[8] = {0, 280, 281, 282, 283, 284, 429, 430};
    return n >= 1 && n <= 7 ? bytes_[std::size_t(offsets[n])] : 0;
}

QString TStyleCacheEntry::Comment() const { return ZeroEnded(&bytes_[305], 100, true); }

void TStyleCacheEntry::SetHeader(const stylefile::TStyleDataFileHeader& header) {
    const auto h = header.ToBytes();
    // (entry offset, header offset, width) of every field the entry keeps.
    static constexpr int fields[][3] = {{272, 0, 4},   {276, 4, 9},     {288, 16, 4},   {292, 20, 4},
                                        {296, 760, 3}, {300, 764, 4},   {304, 768, 1},  {305, 769, 100},
                                        {405, 869, 24}, {429, 893, 1},  {430, 894, 1},  {431, 895, 20},
                                        {451, 915, 14}};
    // Bytes that no row covers, such as 285 to 287, keep the zeros from the constructor.
    for (const auto& f : fields)
        std::memcpy(&bytes_[std::size_t(f[0])], &h[std::size_t(f[1])], std::size_t(f[2]));
    bytes_[404] = 0;  // the comment always ends within its field
}

// Header fields are left out of the comparison because a quick listing has none.
bool SameFile(const TStyleCacheEntry& a, const TStyleCacheEntry& b) {
    return a.WriteTime() == b.WriteTime() && a.Size() == b.Size() &&
           a.Path().compare(b.Path(), Qt::CaseInsensitive) == 0;
}

} // namespace stylecache
