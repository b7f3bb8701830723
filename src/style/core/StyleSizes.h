#pragma once
// The size information of the style data editor: nine upper and nine lower
// garment measurements of the base size, kept as texts, and the size
// information file (.sif), an INI file of sections "UpperSize" and
// "LowerSize" with the keys "0" to "8".
#include <QString>
#include <array>

namespace stylesizes {

constexpr int kRows = 9;
using TSizeTexts = std::array<QString, kRows>;

// A cell's number as the file keeps it ('.' whatever the locale; typed with
// either separator), else empty.
QString StoredSize(const QString& cell);
// A stored number as its cell shows it (the user's separator), else empty.
// Either separator is read: files written under a comma locale hold ','.
QString ShownSize(const QString& stored);
// A size value of a style data file as its cell shows it: 0.0, the file's
// "no value", and anything that is no number leave the cell empty.
QString SizeCell(double value);
// Writes every row (an empty value for a cell that is no number); keys of
// other sections stay. False when the file could not be written.
bool WriteSizeFile(const QString& path, const TSizeTexts& upper, const TSizeTexts& lower);
// Every row from the file: a missing key or a value that is no number is empty.
void ReadSizeFile(const QString& path, TSizeTexts& upper, TSizeTexts& lower);

// What the size grids do with a typed character: digits, either decimal
// separator, the characters % & ' ( and backspace pass; Enter passes and
// moves to the next row; everything else is dropped.
enum class TSizeKey { Pass, PassAndNextRow, Drop };
TSizeKey SizeGridKey(QChar typed);

} // namespace stylesizes
