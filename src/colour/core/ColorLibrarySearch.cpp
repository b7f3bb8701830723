/*
 * Finds colours by name, by text or by nearness, in lists already loaded or straight from an open
 * book file, and gathers the library files of a folder. The two book searches read records one
 * after another from the current file position, so ReadBookHead must have just been called on that
 * file. They hold one record at a time and copy a hit out to the caller. A result of -1 means
 * nothing was found.
 */
#include "colour/core/ColorLibrarySearch.h"

#include "foundation/core/CallTrace.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstring>

// Compares whole names without regard to case and answers the first match; colours without a name
// are passed over.
int FindNameInList(const TColorList& colours, const QString& name) {
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const QString* own = colours[i].GetColorName();
        if (own && own->compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The best match so far is carried in search from one list to the next, so BestIndex only has
// meaning together with BestFile. On equal distance the earlier colour stays. A quad of 0x00FF8000
// is red 255, green 128, blue 0.
void CompareNearestInList(const TColorList& colours, std::uint32_t quad, const QString& file, TNearestSearch& search) {
    const auto blue = std::uint8_t(quad), green = std::uint8_t(quad >> 8), red = std::uint8_t(quad >> 16);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const double d = LibraryDistance(colours[i], red, green, blue);
        if (d < search.BestDistance) {
            search.BestDistance = d;
            search.BestIndex = int(i);
            search.BestFile = file;
        }
    }
}

namespace {
void WalkFolder(const QString& folder, bool subFolders, QStringList& out) {
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // Linked folders are not entered, so a link back to a parent cannot make the walk
            // endless.
            if (subFolders && !entry.isSymLink())
                WalkFolder(entry.filePath(), subFolders, out);
        } else if (entry.fileName().endsWith(QString::fromUtf16(USER_LIBRARY_EXTENSION), Qt::CaseSensitive)) {
            out << entry.filePath();
        }
    }
}
} // namespace

QStringList UserLibrariesInFolder(const QString& folder, bool subFolders) {
    QStringList out;
    // An empty path would make QDir stand for the current directory, whose files would then be
    // listed.
    if (!folder.isEmpty() && QDir(folder).exists())
        WalkFolder(folder, subFolders, out);
    return out;
}

QString BookColorText(const TColorData& colour, std::uint16_t tagId) {
    if (tagId == 0)
        return colour.GetColorName() ? *colour.GetColorName() : QString();
    const TAdditionalColorDataTag* tag = colour.GetAdditional().FindTag(tagId);
    if (!tag)
        return QString();
    if (tag->Type == 2) {
        const auto* bytes = reinterpret_cast<const char*>(tag->Data.data());
        // The text may lack its closing zero, so the search stops at the end of the data.
        const auto* end = std::find(bytes, bytes + tag->Data.size(), '\0');
        return platform::DecodeLegacy(bytes, qsizetype(end - bytes));
    }
    if (tag->Type == 4 && tag->Data.size() >= 4) {
        std::int32_t v = 0;
        std::memcpy(&v, tag->Data.data(), 4);
        return QString::number(v);
    }
    return QString();
}

int FindBookCode(platform::TFile& file, const TBookHead& head, const TBookCodeQuery& query, TColorData& found) {
    LOG_SCOPE("");
    if (query.Text.isEmpty())
        return -1;
    // With record 5 selected, a relative search covers 0 to 4 going back and starts at 6 going
    // forward.
    int first = 0, last = head.Count - 1;
    // A selection past the book's end never takes the search past its records.
    if (query.Relative && query.Backward)
        last = std::min(query.SelectedOrder - 1, head.Count - 1);
    else if (query.Relative)
        first = std::max(0, query.SelectedOrder + 1);
    const QString wanted = query.Text.toLower();
    TColorData record;
    if (!record.SkipInHandle(file, head.Layout(), first))
        return -1;
    int hit = -1;
    for (int order = first; order <= last; ++order) {
        // A record that cannot be read ends the search, but an earlier hit is still answered.
        if (!record.LoadFromHandle(file, head.Layout()))
            break;
        bool final = false;
        for (std::uint16_t id : query.TagIds) {
            const QString text = BookColorText(record, id).toLower();
            if (!text.contains(wanted))
                continue;
            hit = order;
            found.Assign(record);
            found.GetAdditional().DeleteTag(TAG_BOOK_VIEW_ONLY);
            // Records can only be read forwards, so a backward search keeps reading after a
            // partial match and lets a later one replace it. An exact match ends either direction.
            if (text == wanted || !query.Backward)
                final = true;
        }
        if (final)
            break;
    }
    return hit;
}

int FindBookNearest(platform::TFile& file, const TBookHead& head, std::uint32_t quad, TColorData* found) {
    LOG_SCOPE("");
    const int blue = std::uint8_t(quad), green = std::uint8_t(quad >> 8), red = std::uint8_t(quad >> 16);
    // Starts above the largest possible distance, about 441.7 between black and white, so the
    // first readable record is always taken. For example, differences of 3, 4 and 0 give 5.
    float best = 2147483648.0f;
    int hit = -1;
    TColorData record;
    for (int order = 0; order < head.Count; ++order) {
        if (!record.LoadFromHandle(file, head.Layout()))
            break;
        const double dr = record.Red - red, dg = record.Green - green, db = record.Blue - blue;
        const auto d = float(std::sqrt(dr * dr + dg * dg + db * db));
        // Strictly less, so the first of equally near records wins.
        if (d < best) {
            best = d;
            hit = order;
            if (found)
                found->Assign(record);
        }
    }
    return hit;
}
