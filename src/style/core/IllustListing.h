#pragma once
// The listing of a folder's style illustration files (.sti) for the browser:
// the sorted paths, and per readable file its name and its 200 x 250 tag
// image, read straight behind the header. A file that cannot be opened or
// whose header stylefile::IsListedIllustration refuses has no entry.
#include "vector/core/files/IllustFile.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace illustlist {

struct TIllustEntry {
    QString fileName;  // name and extension
    QString fullPath;
    int index = -1;    // in the folder's sorted list
    QImage tag;        // 200 x 250, 24 bits; blank when the read failed
};

// The .sti files of `folder` (extension without regard to case), sorted in
// the user's locale order without regard to case.
QStringList ListIllustFiles(const QString& folder);
// The entry of one file; none for a file the browser leaves out.
std::optional<TIllustEntry> ReadIllustEntry(const QString& path, int index);
// Reads every file's entry on the worker pool; `read` gets each (none for a
// file left out) on a worker thread, in no fixed order.
using TEntryRead = std::function<void(int index, std::optional<TIllustEntry> entry)>;
void ReadIllustEntriesOnPool(const QStringList& paths, const TEntryRead& read);
// The same, waited for: the entries in list order.
std::vector<TIllustEntry> ReadIllustEntries(const QStringList& paths);
// The tag image of an illustration in memory (the bytes of the preview).
QImage TagImage(const std::vector<std::uint8_t>& preview);

} // namespace illustlist
