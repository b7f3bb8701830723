#pragma once
// The workshop's backup colour lists on disk: the colours of each function's
// last run, kept between sessions in small text files. Line 1 is the count;
// then one line a colour, "blue green red" in decimal (CR LF line ends).
#include "tools/grouping/core/AreaImage.h"

#include <QString>
#include <vector>

// The four files, named after their lists.
extern const char* const kFilterBackupFile;
extern const char* const kPenBackupFile;
extern const char* const kIrregularBackupFile;
extern const char* const kGroupingBackupFile;

// The file's text for a list.
QByteArray BackupColourListText(const std::vector<TListColour>& colours);
// Appends the colours the text holds to `colours` (the list is not emptied).
// Values are read as decimal numbers and clamped to 0-255; a count beyond
// the lines present stops at the last whole line, so a damaged file adds
// only what it really holds.
void ParseBackupColourList(const QByteArray& text, std::vector<TListColour>& colours);

// Writes the list atomically unless it is empty and no colour of it was ever
// recalled (`lastCount` below 1): then an existing file is left alone.
// False when the file could not be written.
bool saveBackupColorList(const std::vector<TListColour>& colours, const QString& path, int lastCount);
// Appends the file's colours; a missing or unreadable file changes nothing.
void loadBackupColorList(std::vector<TListColour>& colours, const QString& path);
