#pragma once
// TFileCache: which .sty files of one style folder describe a part kind and
// match a search. The header fields of every file of the folder are kept with
// its path, last-write time and size in "STYCache.sca"; a search lists the
// folder and, while that listing equals the cache, filters the cache alone.
// Any difference rebuilds the cache file from the headers. The cache files
// live in the per-user data folder (one subfolder per style folder), so a
// shared or read-only style folder is never written. Nothing is ever shown:
// a failure only changes where the answer comes from.
#include "style/core/StyleCacheEntry.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace stylecache {

using TEntryList = std::vector<TStyleCacheEntry>;

// The conditions of a search; -1 in a byte condition matches any value.
struct TStyleSearch {
    std::int8_t mainItem = -1, itemCode = -1, kind = -1;
    std::int32_t yearFrom = 0, yearTo = 9999;
    std::uint8_t seasonFrom = 0, seasonTo = 15;
    QString comment;
    std::array<std::int8_t, 7> partCodes{-1, -1, -1, -1, -1, -1, -1};
};

// Whether an entry passes every condition but the cache's own.
bool Matches(const TStyleCacheEntry& entry, const TStyleSearch& search);
// The year and season window alone.
bool InSeasonWindow(std::int32_t year, std::uint8_t seasons, const TStyleSearch& search);
// A style's comment against the text searched for: an empty search takes
// every style, any other only a comment holding it, without regard to case.
bool CommentMatches(const QString& comment, const QString& wanted);

// "STYCache.sca" as bytes, and back: false for a file of another signature,
// version or a count the bytes cannot hold (nothing is then added).
QByteArray CacheFileBytes(const TEntryList& entries);
bool ParseCacheFile(const QByteArray& bytes, TEntryList& entries);

// The order style files are listed in: by their paths, as a designer reads
// them, whatever the letter case, not in the file system's order.
void SortStyleFilePaths(QStringList& paths);

// A style file's header, read from the file open at its start.
stylefile::TStyleDataFileHeader ReadStyleHeader(platform::TFile& file);
using THeaderReader = std::function<stylefile::TStyleDataFileHeader(platform::TFile&)>;

class TFileCache {
public:
    // `cacheRoot`: the per-user folder under which each style folder's cache
    // lies; `readHeader` reads the headers of a folder not answered from it.
    explicit TFileCache(QString cacheRoot, THeaderReader readHeader = ReadStyleHeader);

    void Find(const QString& folder, const TStyleSearch& search);
    // Slot of a kind: 1 to 7 their own, 8 and 9 share slot 8; -1 none.
    static int SlotOfKind(int kind);
    const TEntryList& KindEntries(int kind) const;
    const QStringList& KindNames(int kind) const;

    // The cache file of a style folder.
    QString CacheFilePath(const QString& folder) const;

private:
    TEntryList ScanFolder(const QString& folder, bool readHeaders);
    bool LoadCacheFile(const QString& folder, TEntryList& target) const;
    bool SaveCacheFile(const QString& folder);
    void RefreshKind(int slot, const QString& folder);
    void FilterEntries(int slot, const TStyleSearch& search);
    void ClearSlot(int slot);

    QString cacheRoot_;
    TEntryList scanList_;
    std::array<TEntryList, 9> kindEntries_;
    std::array<QStringList, 9> kindNames_;
    THeaderReader readHeader_;
};

} // namespace stylecache
