#pragma once
// The file manager's file operations on the folder shown: a new folder,
// rename, delete to the desktop trash after the question, and copy or move
// of the clipboard's files into a folder. Every failed step is reported to
// the user by name; none is passed over as done.
#include <QString>
#include <QStringList>

// The texts of section "FileManager" of the language files.
QString FileManagerText(int index, const char* fallback);

// Makes `base`, or "base (2)"... when taken, inside `folder`; its path, empty on failure.
QString NewFolderIn(const QString& folder, const QString& base);
// Renames folder/from to folder/to; false when `to` exists or the rename fails.
bool RenameFileIn(const QString& folder, const QString& from, const QString& to);
// Asks once, then moves each file to the trash; true when anything was moved.
bool DeleteFilesAsked(const QString& folder, const QStringList& names);
// Copies (or moves) the files into `target`; only a name that exists there
// leads to the overwrite question. The number of files done.
int PasteFiles(const QStringList& paths, const QString& target, bool move);
