#pragma once
// The data files delivered with the program (language tables, pictures, colour
// tables) are copied into the data folders at start when they are missing there
// or older than the delivered copy.
#include <QString>
#include <QStringList>

// The delivered data folder: <exe dir>/../share/drapesmith when installed,
// <exe dir>/data in the build tree. Empty when neither exists.
QString ShippedDataDir();

// Copies from `shippedDir` into BinDir (top-level files and Bin/), BinProductDir
// (language tables, also needed there), ColorDir (Color/) and TextureDir
// (Texture/). Returns the paths written; failures leave the folder as it was
// and are not reported.
QStringList InstallShippedData(const QString& shippedDir);

class TStringTable;
// Loads a section of the language texts in the chosen language (English when
// none is chosen): from the Bin folder, or the delivered data before the
// program's folders are set up.
void LoadProgramTexts(TStringTable& table, const QString& section);
