/*
 * Finds, stores and lists working folders. The chosen folder lives in one Main.ini entry, which
 * KeepDesignsFolder writes and DesignsFolder reads again on each call.
 */
#include "foundation/core/DesignsFolder.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString MainIni() { return SettingsDir + QStringLiteral("/Main.ini"); }
} // namespace

QString DesignsFolder() {
    const QString last =
        platform::TIniFile(MainIni()).ReadString(QStringLiteral("FileManager"), QStringLiteral("DirectoryName"), QString());
    // The empty test comes first because QDir takes an empty path as the current directory.
    for (const QString& folder : {last, OpenDir, QDir::homePath()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return QDir::cleanPath(QDir(folder).absolutePath());
    return QDir::homePath();
}

void KeepDesignsFolder(const QString& folder) {
    // With SettingsDir empty, the settings path would become "/Main.ini" at the root.
    if (folder.isEmpty() || SettingsDir.isEmpty() || !QFileInfo(folder).isDir()) return;
    platform::TIniFile(MainIni()).WriteString(QStringLiteral("FileManager"), QStringLiteral("DirectoryName"),
                                              QDir::cleanPath(QDir(folder).absolutePath()));
}

QStringList DesignerFolders() {
    QStringList folders;
    for (const QString& folder : {QDir::homePath(), DataRootDir, DesignsFolder()}) {
        const QString clean = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
        // Paths are compared after cleaning, so "/home/a/" and "/home/a" count as one folder.
        if (!clean.isEmpty() && QFileInfo(clean).isDir() && !folders.contains(clean)) folders << clean;
    }
    return folders;
}
