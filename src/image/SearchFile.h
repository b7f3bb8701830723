#pragma once
// Recursive search for files of one extension (and a list of further ones)
// below a start folder, building a tree of folder and file records. Works on
// absolute paths and leaves the process's current directory alone.
#include "image/FileInfor.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TSearchFile {
public:
    TSearchFile();
    ~TSearchFile() = default;

    void SetMask(const QString& mask) { if (mask != Mask) Mask = mask; }
    void SetFolder(const QString& folder) { if (folder != Folder) Folder = folder; }
    void SetFileFlag(bool flag) { RecordFlag = flag ? 1 : 0; }
    void SetSubFolders(bool flag) { SubFolders = flag ? 1 : 0; }

    void Search();
    void Finish() {}

    TDirectoryInfor Root;
    QString Mask = QStringLiteral("*.*");
    QString Folder;
    std::uint8_t RecordFlag = 0;
    std::uint8_t SubFolders = 0;
    // Further accepted extensions, each with its dot; looked up ignoring case.
    QStringList Extensions;

private:
    void SearchFolder(const QString& absoluteFolder, std::int32_t level, TDirectoryInfor* record, int depth);
    bool Matches(const QString& fileName) const;
};
