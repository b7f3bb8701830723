#pragma once
// The rules of the style library: how a typed name becomes a style file's
// name, how the search matches file names, where the stored category order
// lands, and the search over one category's style columns. Names are
// compared without letter case through one helper, as the library's folders
// were kept on a case-blind file system.
#include <QString>

#include <cstdint>
#include <optional>

class QImage;

class TDirectoryInfor;
class TFileInfor;

namespace stylelibrary {

// The one comparison of file and folder names of the style library.
bool SameName(const QString& a, const QString& b);

// The name a typed name is stored under: ".vst" added for a 24-bit design,
// ".tex" for an 8-bit one, unless it ends in ".ttex" (kept as typed).
QString NewStyleName(const QString& typed, int bitsPerPixel);
// The name an existing style is overwritten as: the extension follows the
// design's depth; `changed` tells whether it did change.
QString OverwriteName(const QString& name, int bitsPerPixel, bool& changed);

// The exact file name a search text stands for: the text when it ends in
// ".tex" (any case), else the text with ".tex".
QString SearchTarget(const QString& text);
// Whether a file name matches: any name holding the text (`anywhere`), or the
// exact target, both without letter case.
bool SearchMatches(const QString& fileName, const QString& text, bool anywhere);

// The stored category order read back against the categories there are:
// below 0 is 0; past the end is the last one (-1 with none).
int ClampOrder(int stored, int categories);

// The style columns of a category and their files, null-safe.
int ColumnCount(const TDirectoryInfor& category);
const TDirectoryInfor* Column(const TDirectoryInfor& category, int column);
int FileCount(const TDirectoryInfor& column);
TFileInfor* File(const TDirectoryInfor& column, int index);

struct TSearchHit {
    int column = 0, file = 0;
};
// Matches in the whole category.
int CountMatches(const TDirectoryInfor& category, const QString& text, bool anywhere);
// The first match from column `column`, file `file` of that column on.
std::optional<TSearchHit> FindFrom(const TDirectoryInfor& category, const QString& text, bool anywhere, int column,
                                   int file);

// Whether a thumbnail read from a style file is a bitmap style's line
// drawing: a native container ("SV", version 210 or later; the first four
// header bytes as read) that is not a vector style (".vst").
bool IsBitmapStyleTag(std::uint32_t versionWord, const QString& suffix);
// A bitmap style's 8-bit thumbnail shown as the line drawing it is: its
// paper (index 1, or 255 in the tags of earlier writers) white and every
// other index, the lines, black, whatever colours the file's palette gives them.
void ShowAsLineDrawing(QImage& tag);

} // namespace stylelibrary
