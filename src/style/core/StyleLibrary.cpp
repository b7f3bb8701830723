/*
 * Turns typed names and search texts into the forms the style library compares, and walks a
 * category's columns and files with them. SearchMatches decides on one name; CountMatches and
 * FindFrom both call it in the same column-then-file order, so stepping with FindFrom meets the
 * matches that CountMatches totals. No state is kept between calls.
 */
#include "style/core/StyleLibrary.h"

#include "image/FileInfor.h"

#include <QImage>
#include <algorithm>

namespace stylelibrary {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

namespace {
bool EndsWithNoCase(const QString& name, const QString& tail) { return name.endsWith(tail, Qt::CaseInsensitive); }
} // namespace

QString NewStyleName(const QString& typed, int bitsPerPixel) {
    const int dot = typed.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && SameName(typed.mid(dot), QStringLiteral(".ttex")))
        return typed;
    return typed + (bitsPerPixel == 24 ? QStringLiteral(".vst") : QStringLiteral(".tex"));
}

QString OverwriteName(const QString& name, int bitsPerPixel, bool& changed) {
    changed = false;
    QString stem;
    if (bitsPerPixel == 24) {
        // The dot stays in the stem, so three letters are appended: "rose.ttex" has 9 characters,
        // keeps "rose." and becomes "rose.vst".
        if (EndsWithNoCase(name, QStringLiteral(".ttex")))
            stem = name.left(name.size() - 4);
        else if (EndsWithNoCase(name, QStringLiteral(".tex")))
            stem = name.left(name.size() - 3);
        else
            return name;
        changed = true;
        return stem + QStringLiteral("vst");
    }
    if (!EndsWithNoCase(name, QStringLiteral(".vst")))
        return name;
    changed = true;
    return name.left(name.size() - 3) + QStringLiteral("tex");
}

QString SearchTarget(const QString& text) {
    // The test for at >= 0 matters for three-letter texts: "abc" is not found, giving -1, and its
    // size - 4 is -1 too, so without the test it would go out with no extension.
    const int at = text.toLower().indexOf(QStringLiteral(".tex"));
    return at >= 0 && at == text.size() - 4 ? text : text + QStringLiteral(".tex");
}

bool SearchMatches(const QString& fileName, const QString& text, bool anywhere) {
    if (anywhere)
        return fileName.contains(text, Qt::CaseInsensitive);
    return SameName(fileName, SearchTarget(text));
}

int ClampOrder(int stored, int categories) {
    if (stored < 0)
        return 0;
    // Order 7 of 5 categories becomes 4. A stored 0 passes even with no categories, so the result
    // is an index only once the count is known to be above 0.
    if (stored > 0 && stored >= categories)
        return categories - 1;
    return stored;
}

int ColumnCount(const TDirectoryInfor& category) {
    return category.Folders ? int(category.Folders->size()) : 0;
}

const TDirectoryInfor* Column(const TDirectoryInfor& category, int column) {
    if (column < 0 || column >= ColumnCount(category))
        return nullptr;
    return (*category.Folders)[std::size_t(column)].get();
}

int FileCount(const TDirectoryInfor& column) { return column.Files ? int(column.Files->size()) : 0; }

TFileInfor* File(const TDirectoryInfor& column, int index) {
    if (index < 0 || index >= FileCount(column))
        return nullptr;
    return (*column.Files)[std::size_t(index)].get();
}

int CountMatches(const TDirectoryInfor& category, const QString& text, bool anywhere) {
    int total = 0;
    for (int c = 0; c < ColumnCount(category); ++c)
        for (int f = 0; f < FileCount(*Column(category, c)); ++f)
            total += SearchMatches(File(*Column(category, c), f)->Name, text, anywhere) ? 1 : 0;
    return total;
}

std::optional<TSearchHit> FindFrom(const TDirectoryInfor& category, const QString& text, bool anywhere, int column,
                                   int file) {
    for (int c = std::max(column, 0); c < ColumnCount(category); ++c) {
        const TDirectoryInfor& col = *Column(category, c);
        // The starting file applies to the starting column alone; later columns begin at 0. To go
        // on after a hit, pass its file plus 1: past the column's end the scan moves to the next
        // column.
        for (int f = c == column ? std::max(file, 0) : 0; f < FileCount(col); ++f)
            if (SearchMatches(File(col, f)->Name, text, anywhere))
                return TSearchHit{c, f};
    }
    return std::nullopt;
}

bool IsBitmapStyleTag(std::uint32_t versionWord, const QString& suffix) {
    // The word holds the header bytes lowest first: version 300 reads as 0x012C5653, with 0x53 for
    // 'S', 0x56 for 'V' and 300 in the upper half.
    const bool native = (versionWord & 0xFF) == 'S' && ((versionWord >> 8) & 0xFF) == 'V' && (versionWord >> 16) >= 210;
    return native && suffix.compare(QLatin1String("vst"), Qt::CaseInsensitive) != 0;
}

void ShowAsLineDrawing(QImage& tag) {
    if (tag.format() != QImage::Format_Indexed8)
        return;
    QList<QRgb> colours(256, qRgb(0, 0, 0));
    colours[1] = colours[255] = qRgb(255, 255, 255);
    tag.setColorTable(colours);
}

} // namespace stylelibrary
