#pragma once
// Program-wide values fixed at start: version, folders, registry key, user
// choices read from the registry stand-in, and the format-version numbers.
// DefineProgramPaths and ReadStartupValues fill them (ProgramPaths.cpp,
// StartupValues.cpp); they stay empty until then.
#include <QString>

class QFont;
class TStringTable;

extern QString ProgramVersionText;   // "4.0"
extern QString DataRootDir;          // data root (libraries, colour tables, language files)
extern QString AppDataDir;           // the user's application-data folder
extern QString ProductKey;           // "\Software\Ashgrove\Drapesmith\4.0"

extern int CurrentFileVersion;       // 303
extern int CombiFileVersion;         // 303
extern int PreviousFileVersion;      // 300
extern int VectorVersion240;         // 240
extern int StyleFileVersion;         // 209
extern int ComboFileVersion;         // 151

extern QString LanguageName;         // "English" unless chosen
extern QString PaperSizeName;        // "cstA4" ...
extern QString UnitName;             // "uDot", "uInch", "uCm"
extern QString FileSelectMode;       // "READ" or "MERGE"
extern int TileCacheMegabytes;       // memory for the tiles of all designs; 0: a quarter of the machine's
extern QString DefaultFontName;
extern QString DataDir;
extern QString BinDir;
extern QString BinProductDir;
extern QString TempDir;
extern QString OpenDir;
// The open folder as the registry names it (Directory\DrapelineOpen), empty
// when it names none: the first file manager of a run starts there (and takes
// it, so the later ones do not); else it starts where the designer last
// opened or saved a design.
extern QString FirstFileManagerDir;
extern QString ColorDir;
extern QString TextureDir;
extern QString StyleDir;          // the bitmap style library
// The style source folder chosen in the style illustration browser or the
// garment detail window: a folder of their style root, not the library's.
extern QString StyleSourceDir;
extern QString VStyleDir;
extern QString StyleLibDir;
extern QString TreatmentDir;
extern QString UserDir;              // per-user folder: Configuration.ini, Exception logs
extern QString SettingsDir;          // per-user settings: status.ini, Main.ini, tool settings
extern QString LibraryDir;

// The language table of section "Common" (entries 7 "OK" and 8 "Cancel" serve every dialog).
TStringTable& CommonStrings();

// Sets the version text, the data root, the application-data folder, the
// format-version numbers and the product key, in that order.
void DefineProgramPaths();
// The data root: Directory\DefaultDir of the product key, else the per-user
// default $XDG_DATA_HOME/Ashgrove/Drapesmith<version>.
QString ReadDefaultDir();
// The start-up reading of the data root (after ReadStartupValues): sets
// DataRootDir from Directory\DefaultDir and returns Directory\Bin, the folder
// of the start-up pictures.
QString ReadDataRootAtStart();
