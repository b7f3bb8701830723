#pragma once
// File kinds by extension, backup copies of files about to be overwritten,
// and a folder walk that lists files and sub-folders.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// 1 .tex, 2 .tfc, 3 .wea, 4 .wav, 5 .knt, 6 .vst, 7 .bmp, 8 .jpg, 9 .pct,
// 10 .pcx, 11 .png, 12 .psd, 13 .ras, 14 .tga, 15 .tif, 16 .eps, 17 .dxf,
// 18 .svg, 22 ".*"; 0 for anything else. The extension carries its dot; case is ignored.
std::int8_t GetFileKind(const QString& extension);

// The folder of backup copies: "Backup" under the per-user data folder.
QString BackupFolder();
// Copies folder/name (the name alone when the folder is empty) to
// BackupFolder()/<file name>.bak, replacing an earlier backup.
bool MakeBackupFile(const QString& folder, const QString& name);
// Where MakeBackupFile puts the copy of a file of this name.
QString BackupCopyPath(const QString& name);
// Copies the backup back over folder/name; false when there is no backup.
bool RestoreBackupFile(const QString& folder, const QString& name);
// Saves over folder/name through `save` (its result code, 0 when written)
// with a backup copy made first; when the save fails, the copy made by this
// call is put back (never an older backup of the same name). The save's code.
std::uint32_t SaveOverWithBackup(const QString& folder, const QString& name, const std::function<std::uint32_t()>& save);

// Lists the full paths of the sub-folders and of the files (those whose
// extension equals `extension`, case-sensitive, or all when it is empty) below
// `folder`, depth first when `recurse` is set. Names starting with '.' are
// skipped; symbolic links to folders are not followed.
void FindFilesInFolder(const QString& folder, QStringList* folders, QStringList* files, const QString& extension,
                       bool recurse);
