/*
 * Walks a folder tree on disk and mirrors it as nested records under Root, which a new search
 * clears first. Within a folder the accepted files are recorded before its subfolders are entered,
 * both in name order. Mask, Folder and the two flags must be set beforehand; without RecordFlag
 * the walk runs but records nothing.
 */
#include "image/SearchFile.h"

#include "foundation/core/CallTrace.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Extension with its dot, as the file-name helpers of the program give it:
// from the last dot on, empty when there is none.
QString ExtractFileExt(const QString& name)
{
    // Only the last dot counts: "a.tar.gz" gives ".gz".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString ChildFolder(const TDirectoryInfor& record)
{
    if (record.Folder.isEmpty()) return record.Name;
    return record.Folder + QLatin1Char('/') + record.Name;
}

// Guard against symbolic-link loops and absurdly deep trees.
constexpr int kMaxDepth = 64;

} // namespace

TSearchFile::TSearchFile() = default;

bool TSearchFile::Matches(const QString& fileName) const
{
    // The mask counts only by its extension and is compared with case, so "*.abc" takes "x.abc"
    // but not "x.ABC" unless Extensions lists it.
    const QString ext = ExtractFileExt(fileName);
    if (ext == ExtractFileExt(Mask)) return true;
    return Extensions.contains(ext, Qt::CaseInsensitive);
}

void TSearchFile::Search()
{
    LOG_SCOPE("");
    Root.Clear();
    const QString start = QFileInfo(Folder).absoluteFilePath();
    SearchFolder(start, 0, &Root, 0);
}

void TSearchFile::SearchFolder(const QString& absoluteFolder, std::int32_t level, TDirectoryInfor* record, int depth)
{
    QDir dir(absoluteFolder);
    if (!dir.exists()) return;

    // Files first: ordinary files only, hidden ones are not listed.
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : files) {
        if (!Matches(name) || !RecordFlag || !record) continue;
        auto info = std::make_unique<TFileInfor>();
        info->Name = name;
        info->Folder = ChildFolder(*record);
        info->Level = level;
        if (!record->Files) record->Files = std::make_unique<TDirectoryInfor::TFileList>();
        record->Files->push_back(std::move(info));
    }

    // A folder at depth 64 still has its files listed; only its subfolders are left out.
    if (!SubFolders || depth >= kMaxDepth) return;
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : folders) {
        if (name.startsWith(QLatin1Char('.'))) continue;
        TDirectoryInfor* child = nullptr;
        if (RecordFlag && record) {
            auto sub = std::make_unique<TDirectoryInfor>();
            sub->Name = name;
            sub->Folder = ChildFolder(*record);
            sub->Level = level;
            // The record lives on the heap, so this pointer stays valid after ownership moves into
            // the list.
            child = sub.get();
            if (!record->Folders) record->Folders = std::make_unique<TDirectoryInfor::TFolderList>();
            record->Folders->push_back(std::move(sub));
        }
        SearchFolder(dir.absoluteFilePath(name), level + 1, child, depth + 1);
    }
}
