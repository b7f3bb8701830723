/*
 * Maps extensions to kind numbers, guards a file that is being overwritten with a backup copy, and
 * walks folders. Making and restoring a backup both get the copy's path from BackupPathOf, so a
 * restore looks where the backup was put. SaveOverWithBackup ties the two around a caller's save.
 * The walk is independent of the rest and appends to lists the caller owns.
 */
#include "image/FileKind.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/AtomicSave.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::int8_t GetFileKind(const QString& extension) {
    static const struct { const char* ext; std::int8_t kind; } kinds[] = {
        {".tex", 1}, {".tfc", 2}, {".wea", 3}, {".wav", 4}, {".knt", 5}, {".vst", 6}, {".bmp", 7},
        {".jpg", 8}, {".pct", 9}, {".pcx", 10}, {".png", 11}, {".psd", 12}, {".ras", 13}, {".tga", 14},
        {".tif", 15}, {".eps", 16}, {".dxf", 17}, {".svg", 18}, {".*", 22}, {".t3d", 26}, {".n3d", 28},
    };
    // The table is in lower case, so ".JPG" gives 8, while "jpg" without its dot gives 0. The ".*"
    // entry is matched as text, not as a pattern.
    const QString lower = extension.toLower();
    for (const auto& k : kinds)
        if (lower == QLatin1String(k.ext))
            return k.kind;
    return 0;
}

// Backups stay with the user's own data even when the data root is a shared folder.
// Before either folder is known there is none: never one under the current folder.
QString BackupFolder() {
    const QString root = UserDir.isEmpty() ? DataRootDir : UserDir;
    return root.isEmpty() ? QString() : platform::JoinPath(root, QStringLiteral("Backup"));
}

namespace {

// Folders play no part in the key: "a/x.tex" and "b/x.tex" share x.tex.bak, and the later backup
// replaces the earlier.
QString BackupPathOf(const QString& name) {
    // The file name alone: a name with folders must not place the copy elsewhere.
    return BackupFolder() + u'/' + QFileInfo(name).fileName() + QStringLiteral(".bak");
}

} // namespace

QString BackupCopyPath(const QString& name) { return BackupPathOf(name); }

bool MakeBackupFile(const QString& folder, const QString& name) {
    LOG_SCOPE("");
    if (BackupFolder().isEmpty() || QFileInfo(name).fileName().isEmpty())
        return false;
    QDir().mkpath(BackupFolder());
    const QString source = folder.isEmpty() ? name : platform::JoinPath(folder, name);
    return platform::CopyFileAtomically(source, BackupPathOf(name));
}

bool RestoreBackupFile(const QString& folder, const QString& name) {
    LOG_SCOPE("");
    if (QFileInfo(name).fileName().isEmpty())
        return false;
    const QString backup = BackupPathOf(name);
    if (!QFileInfo(backup).isFile())
        return false;
    const QString target = folder.isEmpty() ? name : platform::JoinPath(folder, name);
    return platform::CopyFileAtomically(backup, target);
}

std::uint32_t SaveOverWithBackup(const QString& folder, const QString& name, const std::function<std::uint32_t()>& save) {
    // The save runs even when no copy could be made; a failure then restores nothing.
    const bool backedUp = MakeBackupFile(folder, name);
    const std::uint32_t code = save();
    if (code != 0 && backedUp)
        RestoreBackupFile(folder, name);
    return code;
}

void FindFilesInFolder(const QString& folder, QStringList* folders, QStringList* files, const QString& extension,
                       bool recurse) {
    LOG_SCOPE("");
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    const QDir dir(base);
    // The entries come unsorted, so callers must not rely on their order.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                    QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(u'.'))
            continue;
        const QString path = base + name;
        if (entry.isDir()) {
            // A link to a folder could lead outside the tree or round in a loop.
            if (entry.isSymLink())
                continue;
            // Added before the descent, so a folder precedes its own sub-folders in the list.
            // Either list may be null when the caller does not want it.
            if (folders)
                folders->append(path);
            if (recurse)
                FindFilesInFolder(path, folders, files, extension, true);
        } else if (files) {
            // Only the last dot counts: "a.tar.gz" has the extension ".gz". A name without a dot
            // is listed only when no extension is asked for.
            const qsizetype dot = name.lastIndexOf(u'.');
            if (extension.isEmpty() || (dot >= 0 && name.mid(dot) == extension))
                files->append(path);
        }
    }
}
