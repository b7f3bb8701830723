#pragma once
// The style files the combination window shows: the part cells of a part
// grid (one per part type, from its first readable file in the style cache's
// order, and in the top silhouette grid one cell per whole style of version
// 100), the files of one part type the detail panel lists (from the cache, or
// straight from the part folder after files were deleted), and each listed
// file's caption and thumbnail.
#include "style/core/CombiChoice.h"
#include "style/core/StyleCache.h"
#include "vector/core/files/StyleFile.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace combi {

// A cell of a part grid or of the detail panel.
struct TStyleCell {
    int number = 0;     // part type (whole styles 0, -1, ...), or the listed position
    QString caption;
    QString path;
    QImage thumbnail;   // 80 x 100 on white
};

// The outcome of reading one style file for its thumbnail.
enum class TStyleRead { Drawn, Skipped, Unopenable };
// Reads a style file's front objects into a thumbnail; `version` gets the
// file's version. Skipped: a version the reader does not take, or objects
// that do not lie in the file.
TStyleRead ReadStyleThumbnail(const QString& path, QImage& thumbnail, std::int32_t& version);

// Whether the file's name (after the last separator, without regard to
// case) begins with "user": parts the designer made.
bool IsUserFile(const QString& path);

// The cells of a part grid from the cache's entries of the part's kind
// (`entries` and `paths` as TFileCache::KindEntries/KindNames give them).
struct TPartGridLoad {
    std::vector<TStyleCell> cells;
    QStringList tried;   // every path read, in the order read
};
TPartGridLoad LoadPartCells(const stylecache::TEntryList& entries, const QStringList& paths, TCombiPart part);

// The paths the detail panel lists for a part kind from the cache's result:
// in the cache's order, at most kMaxListed, top silhouettes before version 200 left out.
QStringList DetailPaths(const stylecache::TEntryList& entries, const QStringList& paths, int cacheKind);

// The paths of one part type straight from a part folder: the .sty files
// whose category and garment kind are those chosen, whose part kind is
// `cacheKind` and part type `type`, and that meet the condition; sorted by
// name without regard to case. A file that cannot be opened ends the scan
// (the paths before it kept, in folder order).
struct TFolderListing {
    int category = 0, kind = 0;
    bool top = true;
    int cacheKind = 0, type = 0;
    TSearchCond cond;
};
QStringList ListStyleFiles(const QString& folder, const TFolderListing& listing);

// The detail panel's entries of the listed paths, numbered from 0 in the
// order made: a file of a version the reader does not take gets no entry,
// one that cannot be opened ends the list. Caption: the number + 1, and
// " User" for a designer's part.
std::vector<TStyleCell> ListedCells(const QStringList& paths);

// The part type byte a part kind stores its type in (top silhouette,
// sleeve, collar, bottom silhouette, belt); -1 for other kinds.
int PartTypeOf(const stylefile::TStyleDataFileHeader& header, int cacheKind);

} // namespace combi
