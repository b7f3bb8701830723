/*
 * Finds the delivered data folder, copies what is missing or outdated into the program's folders,
 * and loads language texts from there. InstallShippedData takes its targets from the globals
 * ReadStartupValues fills, so it has to run after that. LoadProgramTexts also works earlier,
 * reading the delivered folder while BinDir is empty.
 */
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// Copies one file when the target is missing or older; true when it was written.
bool Refresh(const QString& source, const QString& target) {
    const QFileInfo from(source);
    const QFileInfo to(target);
    // An equal time counts as current, and a target changed later than the delivered file is kept
    // until a newer one is delivered.
    if (to.exists() && to.lastModified() >= from.lastModified())
        return false;
    if (!platform::ForceDirectories(to.absolutePath()))
        return false;
    return platform::CopyFileAtomically(source, target);
}

// Every regular file below `folder`, relative to it; links are not followed.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext())
        files << base.relativeFilePath(it.next());
    return files;
}

} // namespace

QString ShippedDataDir() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {exeDir + QStringLiteral("/../share/drapesmith"), exeDir + QStringLiteral("/data")}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return QString();
}

QStringList InstallShippedData(const QString& shippedDir) {
    LOG_SCOPE("");
    QStringList written;
    // With BinDir empty the targets would begin at the file system root.
    if (shippedDir.isEmpty() || BinDir.isEmpty())
        return written;
    auto copy = [&](const QString& source, const QString& target) {
        // Only files really written are listed; a current file and a failed copy both go unlisted.
        if (Refresh(source, target))
            written << target;
    };
    const QDir shipped(shippedDir);
    for (const QString& name : shipped.entryList(QDir::Files | QDir::NoSymLinks)) {
        copy(shipped.filePath(name), BinDir + u'/' + name);
        // These files are wanted in two folders, and each copy is judged by its own time.
        if (name.endsWith(QStringLiteral(".tdw"), Qt::CaseInsensitive) && !BinProductDir.isEmpty())
            copy(shipped.filePath(name), BinProductDir + u'/' + name);
    }
    // Top-level files were copied to BinDir above, so a file of the same name in Bin replaces one
    // only when it is newer than the copy there.
    const struct { const char* sub; const QString* target; } folders[] = {{"Bin", &BinDir}, {"Color", &ColorDir}, {"Texture", &TextureDir}};
    for (const auto& f : folders) {
        const QString from = shipped.filePath(QLatin1String(f.sub));
        if (f.target->isEmpty() || !QFileInfo(from).isDir())
            continue;
        // The relative path is kept, so subfolders reappear below the target, where Refresh
        // creates them as needed.
        for (const QString& rel : FilesBelow(from))
            copy(from + u'/' + rel, *f.target + u'/' + rel);
    }
    return written;
}

void LoadProgramTexts(TStringTable& table, const QString& section) {
    const QString folder = BinDir.isEmpty() ? ShippedDataDir() : BinDir;
    table.LoadSection(folder, LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, section);
}
