#pragma once
// The records of the call trace as the program writes them: the trace is
// saved into a scratch folder (which empties it) and its record lines counted;
// no file means no record.
#include "foundation/core/CallTrace.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QString>

namespace testsupport {

// The text of the saved trace; empty when there was nothing to save.
inline QString SavedCallTrace() {
    TScratchDir dir;
    if (!LogSaveToFile(dir.path()))
        return QString();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    return files.isEmpty() ? QString() : ReadUtf16(dir.file(files.front()));
}

inline int SavedCallTraceRecords() { return int(SavedCallTrace().count(QStringLiteral(" Line\r\n"))); }

} // namespace testsupport
