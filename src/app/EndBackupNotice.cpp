/*
 * Keeps a list of backup file names in the backup folder between two runs. NoteBackupsOfEnd merges
 * new names into it; TellBackupsOfLastEnd reads it, deletes it and shows the names whose files
 * still exist.
 */
#include "app/EndBackupNotice.h"

#include "foundation/core/RefusalText.h"
#include "image/FileKind.h"
#include "platform/AtomicSave.h"
#include "platform/MessagePresenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One backup's file name a line.
QString NotePath() { return QDir(BackupFolder()).filePath(QStringLiteral("ended-from-outside.list")); }

QStringList NotedNames() {
    QFile file(NotePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

void NoteBackupsOfEnd(const QStringList& paths) {
    if (paths.isEmpty()) return;
    QStringList names = NotedNames();
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        if (!names.contains(name)) names << name;
    }
    // The closing newline yields no empty name, as NotedNames skips empty parts.
    platform::SaveBytesAtomically(NotePath(), names.join(QLatin1Char('\n')).toUtf8() + '\n');
}

void TellBackupsOfLastEnd() {
    const QStringList noted = NotedNames();
    if (noted.isEmpty()) return;
    // The note goes before the message is shown, so a run that stops while the message is open
    // does not repeat it.
    QFile::remove(NotePath());
    QStringList kept;
    const QDir folder(BackupFolder());
    for (const QString& name : noted)
        if (folder.exists(name)) kept << name;
    if (kept.isEmpty()) return;
    // Both values go in with one arg call, so a "%2" inside a file name stays as it is.
    const QString text = LanguageText(QStringLiteral("EndBackups"), 0,
                                      "The program was ended from outside (a terminate signal) last time, and "
                                      "kept the designs changed then as backups: %1. They are in the folder %2.")
                             .arg(kept.join(QStringLiteral(", ")), QDir::toNativeSeparators(BackupFolder()));
    platform::MessageDlg(text, platform::mtInformation, platform::mbOKOnly);
}
