/*
 * Turns one file's size and times into finished texts, all read from a single QFileInfo; a time
 * that is missing or out of range becomes a text instead of an error.
 */
#include "files/core/FileProperties.h"
#include "files/core/FileListing.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

// The English locale fixes the comma as the group sign whatever the system's own settings.
QString FileSizeInBytes(qint64 bytes) {
    return QLocale(QLocale::English).toString(bytes) + QStringLiteral(" Bytes");
}

QString FileTimeText(const QDateTime& time, bool withTime) {
    if (!time.isValid()) return QStringLiteral("(Unknown)");
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    // The year is checked after the change to local time, as the shown date is local.
    if (d.year() < 1980 || d.year() > 2107) return QStringLiteral("(Unknown)");
    const QString date = QString::asprintf("%2d-%2d-%d", d.month(), d.day(), d.year());
    if (!withTime) return date;
    const QTime t = local.time();
    // Whole-number division steps the seconds: 37 / 2 * 2 gives 36.
    return date + QString::asprintf("   %2d : %2d : %2d", t.hour(), t.minute(), t.second() / 2 * 2);
}

TFileProperties ReadFileProperties(const QString& folder, const QString& name) {
    const QFileInfo file(PathInFolder(folder, name));
    TFileProperties facts;
    facts.name = name;
    facts.location = folder;
    facts.size = FileSizeInBytes(file.size());
    facts.created = FileTimeText(file.birthTime(), true);
    facts.changed = FileTimeText(file.lastModified(), true);
    facts.lastUsed = FileTimeText(file.lastRead(), false);
    return facts;
}
