/*
 * Turns style files on disk into the captioned thumbnails of the part grids and the detail panel.
 * LoadPartCells fills a grid from cache entries, while DetailPaths or ListStyleFiles picks the
 * paths that ListedCells turns into numbered entries. Both cell builders go through
 * ReadStyleThumbnail and share its three outcomes: a drawn file becomes a cell, a skipped one is
 * passed over, and one that cannot be opened ends the run with the cells made so far. Cache
 * entries and paths are parallel lists, so index i must mean the same file in both.
 */
#include "style/core/CombiStyleFiles.h"

#include "platform/File.h"
#include "style/core/CombiDrawing.h"
#include "style/core/CombiSearch.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace combi {

namespace {

QString ListedCaption(int number, const QString& path) {
    return QString::number(number + 1) + (IsUserFile(path) ? QStringLiteral(" User") : QString());
}

} // namespace

bool IsUserFile(const QString& path) {
    return QFileInfo(path).fileName().toLower().startsWith(QLatin1String("user"));
}

TStyleRead ReadStyleThumbnail(const QString& path, QImage& thumbnail, std::int32_t& version) {
    {
        // The header is read first so that version is set even when the full read below fails; the
        // block ends the probe's life before ReadStyleFile takes the same path. An unopenable file
        // leaves version as the caller passed it.
        platform::TFile probe(path, platform::TFileMode::Read);
        if (!probe.IsOpen()) return TStyleRead::Unopenable;
        version = 0;
        stylefile::ReadStyleDataFileHeader(probe, version, true);
    }
    stylefile::TStyleDocument style;
    if (stylefile::ReadStyleFile(path, style) != 0) return TStyleRead::Skipped;
    thumbnail = StyleThumbnail(style.front);
    return TStyleRead::Drawn;
}

// The cast keeps the low byte as a signed number, so a stored 200 comes out as -56 and matches no
// named type.
int PartTypeOf(const stylefile::TStyleDataFileHeader& h, int cacheKind) {
    switch (cacheKind) {
    case 2: return std::int8_t(h.Silhouette);
    case 3: return std::int8_t(h.Sleeve);
    case 4: return std::int8_t(h.Collar);
    case 6: return std::int8_t(h.BottomSilhouette);
    case 7: return std::int8_t(h.Belt);
    default: return -1;
    }
}

TPartGridLoad LoadPartCells(const stylecache::TEntryList& entries, const QStringList& paths, TCombiPart part) {
    TPartGridLoad load;
    const int slot = SlotOf(part);
    if (slot < 0) return load;
    const std::size_t count = std::min<std::size_t>(entries.size(), std::size_t(paths.size()));
    const int list = NameListOf(part);
    // Reads one entry into a cell; false ends the whole load.
    const auto tryEntry = [&](std::size_t i, TStyleCell& cell, bool& drawn) {
        const QString& path = paths[qsizetype(i)];
        // Noted before the read, so the list also holds skipped files and the one that ended the
        // load. A version 100 silhouette can appear twice, once from each pass.
        load.tried << path;
        std::int32_t version = 0;
        const TStyleRead read = ReadStyleThumbnail(path, cell.thumbnail, version);
        drawn = read == TStyleRead::Drawn;
        cell.path = path;
        return read != TStyleRead::Unopenable;
    };
    const int types = std::min(NameCount(list), kTypeCount);
    for (int t = 1; t < types; ++t) {
        for (std::size_t i = 0; i < count; ++i) {
            // slot + 1 is the part's own enum number, so sleeves (slot 1) compare part code 2. A
            // skipped file lets the search go on to the next entry of the same type; only a drawn
            // cell breaks out.
            if (entries[i].PartCode(slot + 1) != t) continue;
            TStyleCell cell;
            bool drawn = false;
            if (!tryEntry(i, cell, drawn)) return load;
            if (!drawn) continue;
            cell.number = t;
            // Top silhouettes of the first version name a designer's part by its number.
            const bool userPart = part == cpTopSilhouette && entries[i].Version() == 100 && IsUserFile(cell.path);
            cell.caption = userPart ? QString::number(t) + QStringLiteral(" User") : PartTypeName(list, t);
            load.cells.push_back(std::move(cell));
            break;
        }
    }
    if (part != cpTopSilhouette) return load;
    // Whole styles: every silhouette file of version 100, as many as the choice can hold.
    int made = 0;
    // Counts cells made, not entries seen, so skipped files use up none of the kWholeStyles
    // places.
    for (std::size_t i = 0; i < count && made < kWholeStyles; ++i) {
        if (entries[i].Version() != 100) continue;
        TStyleCell cell;
        bool drawn = false;
        if (!tryEntry(i, cell, drawn)) return load;
        if (!drawn) continue;
        // Whole styles count downwards to stay apart from part types, which start at 1. The third
        // cell gets -2, and 1 - (-2) = 3 gives it the caption "Zipper".
        cell.number = -made;
        cell.caption = IsUserFile(cell.path) ? QString::number(cell.number) + QStringLiteral(" User")
                                             : PartTypeName(list, 1 - cell.number);
        load.cells.push_back(std::move(cell));
        ++made;
    }
    return load;
}

QStringList DetailPaths(const stylecache::TEntryList& entries, const QStringList& paths, int cacheKind) {
    QStringList listed;
    const std::size_t count = std::min<std::size_t>(entries.size(), std::size_t(paths.size()));
    for (std::size_t i = 0; i < count && listed.size() < kMaxListed; ++i) {
        if (cacheKind == 2 && entries[i].Version() < 200) continue;
        listed << paths[qsizetype(i)];
    }
    return listed;
}

QStringList ListStyleFiles(const QString& folder, const TFolderListing& l) {
    QStringList listed;
    // cpWhole stands for kinds 1, 5 and unknown numbers, which have no part type to compare.
    if (PartOfCacheKind(l.cacheKind) == cpWhole || folder.isEmpty()) return listed;
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.sty")}, QDir::Files, QDir::NoSort);  // any case
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        platform::TFile file(path, platform::TFileMode::Read);
        if (!file.IsOpen()) return listed;
        std::int32_t version = 0;
        const stylefile::TStyleDataFileHeader h = stylefile::ReadStyleDataFileHeader(file, version, true);
        const bool sideKind = l.top ? IsTopKind(h.GarmentKind) : IsBottomKind(h.GarmentKind);
        if (PartTypeOf(h, l.cacheKind) == l.type && h.Division == l.category && h.GarmentKind == l.kind &&
            sideKind && IsOffered(l.category, h.GarmentKind) && h.PartKind == l.cacheKind &&
            MatchSearchCondition(h, l.cond))
            listed << path;
    }
    stylecache::SortStyleFilePaths(listed);
    return listed;
}

std::vector<TStyleCell> ListedCells(const QStringList& paths) {
    std::vector<TStyleCell> cells;
    for (const QString& path : paths) {
        TStyleCell cell;
        std::int32_t version = 0;
        const TStyleRead read = ReadStyleThumbnail(path, cell.thumbnail, version);
        if (read == TStyleRead::Unopenable) break;
        if (read == TStyleRead::Skipped) continue;
        // Taken from the cells made so far, so numbers have no gaps: if the second of three paths
        // is skipped, the third gets number 1 and caption "2". A number is therefore no index into
        // paths.
        cell.number = int(cells.size());
        cell.path = path;
        cell.caption = ListedCaption(cell.number, path);
        cells.push_back(std::move(cell));
    }
    return cells;
}

} // namespace combi
