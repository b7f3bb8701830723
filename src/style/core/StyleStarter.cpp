/*
 * Copies delivered folder trees into the folders where the program keeps its style data, once per
 * target. InstallIntoProgramFolders builds the target list from the program paths and hands it to
 * Install, which uses a flag per target in the settings file and the state of the folder to decide
 * whether to copy.
 */
#include "style/core/StyleStarter.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace stylestarter {

namespace {

constexpr char kSection[] = "Starter";

// Looks through subfolders too, so a tree of empty folders, like a missing folder, counts as
// holding nothing.
bool HoldsAFile(const QString& folder) {
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    return it.hasNext();
}

} // namespace

QStringList Install(const QString& starterFolder, const std::vector<TTarget>& targets, const QString& settingsFile) {
    QStringList written;
    if (starterFolder.isEmpty() || !QFileInfo(starterFolder).isDir())
        return written;
    platform::TIniFile settings(settingsFile);
    const QString section = QLatin1String(kSection);
    for (const TTarget& target : targets) {
        const QString from = QDir(starterFolder).filePath(target.name);
        // A target skipped here is not recorded, so a set that is delivered later can still be
        // installed.
        if (target.folder.isEmpty() || !QFileInfo(from).isDir() || settings.ReadBool(section, target.name, false))
            continue;
        // Recorded before the folder is looked at, so a folder already in use is marked as well
        // and stays as it is even if emptied later.
        settings.WriteBool(section, target.name, true);
        if (HoldsAFile(target.folder))
            continue;
        const QDir source(from);
        QDirIterator it(from, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The path below the source is kept: a/b.x under it lands at a/b.x under the target
            // folder.
            const QString to = QDir(target.folder).filePath(source.relativeFilePath(file));
            if (QFileInfo::exists(to) || !platform::ForceDirectories(QFileInfo(to).absolutePath()))
                continue;
            if (platform::CopyFileAtomically(file, to)) {
                // A copy is the user's own from now on.
                QFile(to).setPermissions(QFile(to).permissions() | QFileDevice::WriteOwner);
                written << to;
            }
        }
    }
    return written;
}

QStringList InstallIntoProgramFolders() {
    // An empty path would make QDir mean the current directory. StyleDir and VStyleDir need no
    // test here, as Install skips a target with an empty folder.
    if (BinDir.isEmpty() || BinProductDir.isEmpty() || SettingsDir.isEmpty())
        return {};
    const auto bin = [](const char* sub) { return QDir(BinDir).filePath(QLatin1String(sub)); };
    const std::vector<TTarget> targets = {{QStringLiteral("Bin/Style"), bin("Style")},
                                          {QStringLiteral("Bin/Detail"), bin("Detail")},
                                          {QStringLiteral("Bin/stiSample"), bin("stiSample")},
                                          {QStringLiteral("Style"), StyleDir},
                                          {QStringLiteral("VStyle"), VStyleDir}};
    return Install(QDir(BinProductDir).filePath(QStringLiteral("StyleStarter")), targets,
                   QDir(SettingsDir).filePath(QStringLiteral("Style.ini")));
}

} // namespace stylestarter
