#pragma once
// Small settings files of the colour windows: the palette window's editor
// (Palette.ini) and the colour book the book window shows (ColorLibrary.ini).
#include <QString>

// The palette window's colour editor: 2 HLS, 7 RGB, anything else CMY.
// Palette.ini [Palette] ColorMode, 0 .. 7 (beyond: the default, 1).
int ReadPaletteColourMode(const QString& path);
bool WritePaletteColourMode(const QString& path, int mode);

// The book last shown: its file name in the book folder (or the path of a
// book read from elsewhere), or empty. A name longer than a path can be
// reads as none.
constexpr int kMaxChosenBookName = 4096;
QString ReadChosenBookName(const QString& path, const QString& fallback);
bool WriteChosenBookName(const QString& path, const QString& name);
