#pragma once
// The facts the file manager's properties panel shows of one file: its
// folder, size and times in the panel's fixed forms.
#include <QDateTime>
#include <QString>

struct TFileProperties {
    QString name, location, size, created, changed, lastUsed;
};

// "1,234 Bytes".
QString FileSizeInBytes(qint64 bytes);
// "month-day-year   hour : minute : second" in local time at two-second
// steps (the panel's date form, years 1980 to 2107); without `withTime` the
// date alone. "(Unknown)" for a time the form cannot hold or none at all.
QString FileTimeText(const QDateTime& time, bool withTime);
TFileProperties ReadFileProperties(const QString& folder, const QString& name);
