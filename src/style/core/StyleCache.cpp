/*
 * Answers a style search of one folder from a cache file, and rewrites that file from the style
 * headers once the folder no longer agrees with it. Find lists the folder without headers, loads
 * the cache into the slot of the searched kind, compares the two position by position and then
 * filters the slot in place. The file keeps the entries of the whole folder, since filtering
 * touches only the copy in memory. scanList_ carries the listing between these steps, so their
 * order matters. Results are read by kind after Find.
 */
#include "style/core/StyleCache.h"

#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cstring>
#include <sys/stat.h>

namespace stylecache {

namespace {
constexpr char kSignature[9] = "STYCache";
constexpr std::int32_t kCacheVersion = 100;
// Nine bytes of signature with its closing NUL, four of version and four of entry count.
constexpr int kCacheHead = 17;

// The last-write time as the 100-nanosecond ticks since 1601 the cache stores.
std::uint64_t FileTimeOf(const QString& path) {
    struct stat st {};
    // A file that cannot be queried gets time 0 and is still listed.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    // Ticks from 1601 to 1970, where the system's own count starts; a file written one second
    // after that start gives 116444736010000000.
    constexpr std::uint64_t kEpochTicks = 116444736000000000ull;
    return kEpochTicks + std::uint64_t(st.st_mtim.tv_sec) * 10000000ull + std::uint64_t(st.st_mtim.tv_nsec) / 100;
}

// Season s and the later seasons of the year, and s and the earlier ones.
std::uint8_t LowerMask(std::uint8_t s) {
    // Seasons are single bits, so 2 gives 2 + 4 + 8 = 14. Values that are not one of these bits,
    // such as 0, set no limit.
    switch (s) {
    case 2: return 14;
    case 4: return 12;
    case 8: return 8;
    default: return 15;
    }
}
std::uint8_t UpperMask(std::uint8_t s) {
    switch (s) {
    case 1: return 1;
    case 2: return 3;
    case 4: return 7;
    default: return 15;
    }
}
bool WholeYear(std::uint8_t s) { return s == 0 || s == 15; }
} // namespace

void SortStyleFilePaths(QStringList& paths) {
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(paths.begin(), paths.end(), [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
}

// Seasons limit only the first and last year here; years between pass whole. From 2020 season 4 to
// 2021 season 2, an entry of 2020 needs a bit of 12 and one of 2021 a bit of 3.
bool InSeasonWindow(std::int32_t y, std::uint8_t z, const TStyleSearch& search) {
    std::int32_t y1 = search.yearFrom, y2 = search.yearTo;
    std::uint8_t s1 = search.seasonFrom, s2 = search.seasonTo;
    // Reversed years are turned round together with their seasons, so that each season stays with
    // its own year.
    if (y1 > y2) {
        std::swap(y1, y2);
        std::swap(s1, s2);
    }
    std::uint8_t lower = LowerMask(s1), upper = UpperMask(s2);
    // With the years left at their full range the seasons apply to every year: 2 to 4 gives 14 & 7
    // = 6, so an entry marked only 1 or only 8 fails.
    if (y1 == 0 && y2 == 9999 && !WholeYear(s1) && !WholeYear(s2)) {
        if (s1 > s2) {
            lower = LowerMask(s2);
            upper = UpperMask(s1);
        }
        if ((lower & upper & z) == 0)
            return false;
    }
    if (y1 == y2) {
        // Without this swap, 8 to 2 within one year would give 8 & 3 = 0 and match nothing.
        if (s1 > s2) {
            lower = LowerMask(s2);
            upper = UpperMask(s1);
        }
        return y == y1 && (WholeYear(s1) || WholeYear(s2) || (lower & upper & z) != 0);
    }
    const bool fromHolds = y > y1 || (y == y1 && (WholeYear(s1) || (lower & z) != 0));
    const bool toHolds = y < y2 || (y == y2 && (WholeYear(s2) || (upper & z) != 0));
    return fromHolds && toHolds;
}

bool Matches(const TStyleCacheEntry& e, const TStyleSearch& s) {
    const auto differs = [](std::int8_t wanted, std::uint8_t have) { return wanted != -1 && std::uint8_t(wanted) != have; };
    if (differs(s.mainItem, e.MainItem()) || differs(s.itemCode, e.ItemCode()) || differs(s.kind, e.PartKind()))
        return false;
    // When the first code is passed over, a wanted value for it neither admits nor rejects the
    // entry.
    for (int n = 1; n <= 7; ++n) {
        // The first part code means the top silhouette only in versions 200 to 499.
        if (n == 1 && (e.Version() < 200 || e.Version() > 499))
            continue;
        if (differs(s.partCodes[std::size_t(n - 1)], e.PartCode(n)))
            return false;
    }
    return InSeasonWindow(e.Year(), e.Seasons(), s) && CommentMatches(e.Comment(), s.comment);
}

bool CommentMatches(const QString& comment, const QString& wanted) {
    return wanted.isEmpty() || (!comment.isEmpty() && comment.toLower().contains(wanted.toLower()));
}

QByteArray CacheFileBytes(const TEntryList& entries) {
    QByteArray bytes(kCacheHead, '\0');
    std::memcpy(bytes.data(), kSignature, 9);
    auto* head = reinterpret_cast<std::uint8_t*>(bytes.data());
    platform::PutLE32(head + 9, std::uint32_t(kCacheVersion));
    platform::PutLE32(head + 13, std::uint32_t(entries.size()));
    for (const TStyleCacheEntry& e : entries)
        bytes.append(reinterpret_cast<const char*>(e.Bytes().data()), kEntrySize);
    return bytes;
}

bool ParseCacheFile(const QByteArray& bytes, TEntryList& entries) {
    if (bytes.size() < kCacheHead || std::memcmp(bytes.constData(), kSignature, 9) != 0)
        return false;
    const auto* head = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto version = std::int32_t(platform::GetLE32(head + 9));
    // Read as signed, a count of 2^31 or more turns negative and is refused below. A file of 961
    // bytes has room for (961 - 17) / 472 = 2 entries.
    const auto count = std::int64_t(std::int32_t(platform::GetLE32(head + 13)));
    // The count is checked against the bytes that follow before anything is made.
    if (version != kCacheVersion || count < 0 || count > (std::int64_t(bytes.size()) - kCacheHead) / kEntrySize)
        return false;
    // Entries are added behind those already in the list, so a caller wanting the file alone must
    // pass an empty one.
    entries.reserve(entries.size() + std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        TStyleCacheEntry e;
        std::memcpy(e.Bytes().data(), head + kCacheHead + i * kEntrySize, kEntrySize);
        entries.push_back(e);
    }
    return true;
}

stylefile::TStyleDataFileHeader ReadStyleHeader(platform::TFile& file) {
    std::int32_t version = 0;
    return stylefile::ReadStyleDataFileHeader(file, version, true);
}

TFileCache::TFileCache(QString cacheRoot, THeaderReader readHeader)
    : cacheRoot_(std::move(cacheRoot)), readHeader_(std::move(readHeader)) {}

int TFileCache::SlotOfKind(int kind) { return kind >= 1 && kind <= 9 ? (kind >= 8 ? 8 : kind) : -1; }

// The reference points into this object, so a later Find on the same slot changes what it shows. A
// kind without a slot gets a shared empty list.
const TEntryList& TFileCache::KindEntries(int kind) const {
    static const TEntryList none;
    const int slot = SlotOfKind(kind);
    return slot < 0 ? none : kindEntries_[std::size_t(slot)];
}

const QStringList& TFileCache::KindNames(int kind) const {
    static const QStringList none;
    const int slot = SlotOfKind(kind);
    return slot < 0 ? none : kindNames_[std::size_t(slot)];
}

QString TFileCache::CacheFilePath(const QString& folder) const {
    // Spellings such as "a/b/" and "a/./b" clean to one key and share a cache file. The hash turns
    // a path of whatever length into a folder name of 40 hex digits.
    const QString key = QDir::cleanPath(QDir(folder).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(cacheRoot_).filePath(QString::fromLatin1(hash) + QStringLiteral("/STYCache.sca"));
}

// Without headers the header fields stay zero, which is enough for SameFile but not for Matches.
TEntryList TFileCache::ScanFolder(const QString& folder, bool readHeaders) {
    TEntryList found;
    // Hidden and system files count too.
    QStringList paths;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) paths << it.next();
    // The iterator promises no order, while RefreshKind compares listing and cache position by
    // position.
    SortStyleFilePaths(paths);
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.fileName().startsWith(QLatin1Char('.')) || info.suffix().compare(u"sty", Qt::CaseInsensitive) != 0)
            continue;
        TStyleCacheEntry e;
        // A path too long for the record cannot be cached and is left out.
        if (!e.SetPath(info.filePath()))
            continue;
        e.SetWriteTime(FileTimeOf(info.filePath()));
        // The record has 32 bits for the size, so a larger file is known by the low 32 bits of it.
        e.SetSize(std::uint32_t(info.size()));
        if (readHeaders) {
            platform::TFile file(info.filePath(), platform::TFileMode::Read);
            if (!file.IsOpen())
                continue;
            e.SetHeader(readHeader_(file));
        }
        found.push_back(e);
    }
    return found;
}

// A missing cache file counts as success and leaves the target as it was; only one that exists but
// cannot be opened gives false.
bool TFileCache::LoadCacheFile(const QString& folder, TEntryList& target) const {
    const QString path = CacheFilePath(folder);
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A foreign or damaged cache adds nothing, so it is found stale and rebuilt.
    ParseCacheFile(file.readAll(), target);
    return true;
}

bool TFileCache::SaveCacheFile(const QString& folder) {
    // The listing without headers is replaced here, because the entries written must carry the
    // header fields later searches filter on.
    scanList_ = ScanFolder(folder, true);
    const QString path = CacheFilePath(folder);
    if (!platform::ForceDirectories(QFileInfo(path).path()))
        return false;
    return platform::SaveBytesAtomically(path, CacheFileBytes(scanList_));
}

void TFileCache::RefreshKind(int slot, const QString& folder) {
    TEntryList& entries = kindEntries_[std::size_t(slot)];
    LoadCacheFile(folder, entries);
    // Comparing the sizes first keeps std::equal from reading past the end of scanList_. An empty
    // folder without a cache file counts as current, so none is written for it.
    const bool current = entries.size() == scanList_.size() &&
                         std::equal(entries.begin(), entries.end(), scanList_.begin(), SameFile);
    if (current)
        return;
    if (SaveCacheFile(folder)) {
        // Loading appends, so the stale entries must go first.
        entries.clear();
        LoadCacheFile(folder, entries);
        return;
    }
    // Unwritable: this search works from the headers; the next one tries again.
    entries = ScanFolder(folder, true);
    scanList_ = entries;
}

// Entries and names are pushed together, so one index means the same file in KindEntries and
// KindNames.
void TFileCache::FilterEntries(int slot, const TStyleSearch& search) {
    TEntryList kept;
    QStringList names;
    for (const TStyleCacheEntry& e : kindEntries_[std::size_t(slot)])
        if (Matches(e, search)) {
            kept.push_back(e);
            names.push_back(e.Path());
        }
    kindEntries_[std::size_t(slot)] = std::move(kept);
    kindNames_[std::size_t(slot)] = std::move(names);
}

void TFileCache::ClearSlot(int slot) {
    kindEntries_[std::size_t(slot)].clear();
    kindNames_[std::size_t(slot)].clear();
}

void TFileCache::Find(const QString& folder, const TStyleSearch& search) {
    scanList_.clear();
    // A kind of -1 has no slot of its own: it empties slots 1 to 8 and fills none.
    if (search.kind == -1)
        for (int slot = 1; slot <= 8; ++slot)
            ClearSlot(slot);
    const int slot = SlotOfKind(search.kind);
    scanList_ = ScanFolder(folder, false);
    if (slot < 0)
        return;
    // The slot must be empty before RefreshKind loads into it. As kinds 8 and 9 share a slot, a
    // search for one discards the results of the other.
    ClearSlot(slot);
    RefreshKind(slot, folder);
    FilterEntries(slot, search);
}

} // namespace stylecache
