/*
 * Makes backup copies for a save and settles them on destruction: new copies stay if the save was
 * kept, otherwise earlier ones return.
 */
#include "image/SaveBackups.h"

#include "image/FileKind.h"

#include <QFile>

bool TSaveBackups::Add(const QString& folder, const QString& name) {
    TCopy copy;
    copy.backup = BackupCopyPath(name);
    if (QFile::exists(copy.backup)) {
        copy.aside = copy.backup + QStringLiteral(".before");
        // QFile::rename does not replace an existing file, so a leftover has to go first.
        QFile::remove(copy.aside);
        if (!QFile::rename(copy.backup, copy.aside)) copy.aside.clear();
    }
    copy.made = MakeBackupFile(folder, name);
    // Recorded even when the copy failed, so the destructor can still bring back the one set
    // aside.
    copies_.push_back(copy);
    return copy.made;
}

TSaveBackups::~TSaveBackups() {
    for (const TCopy& copy : copies_) {
        if (copy.aside.isEmpty()) {
            if (!kept_ && copy.made) QFile::remove(copy.backup);
            continue;
        }
        // Saved and copied: the earlier copy has served. Otherwise it comes back.
        if (kept_ && copy.made) {
            QFile::remove(copy.aside);
            continue;
        }
        QFile::remove(copy.backup);
        QFile::rename(copy.aside, copy.backup);
    }
}
