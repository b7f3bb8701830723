#include "foundation/core/DesignsFolder.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

QString DesignsFolder() {
    const platform::TIniFile mainIni(SettingsDir + QStringLiteral("/Main.ini"));
    const QString last = mainIni.ReadString(QStringLiteral("FileManager"), QStringLiteral("DirectoryName"), QString());
    for (const QString& folder : {last, OpenDir, QDir::homePath()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return QDir::cleanPath(QDir(folder).absolutePath());
    return QDir::homePath();
}

QStringList DesignerFolders() {
    QStringList folders;
    for (const QString& folder : {QDir::homePath(), DataRootDir, DesignsFolder()}) {
        const QString clean = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
        if (!clean.isEmpty() && QFileInfo(clean).isDir() && !folders.contains(clean)) folders << clean;
    }
    return folders;
}
