/*
 * Holds the program-wide path, version and preference variables and fills those that identify the
 * installation. DefineProgramPaths comes first: ReadDataRootAtStart builds its registry key from
 * ProductKey, and ReadStartupValues derives its folders from DataRootDir, AppDataDir and
 * ProgramVersionText. The variables are plain mutable globals without locking, so a reader gets
 * whatever was assigned last.
 */
#include "foundation/core/ProgramPaths.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/StringTable.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/UserFolders.h"

QString ProgramVersionText;
QString DataRootDir;
QString AppDataDir;
QString ProductKey;

int CurrentFileVersion = 0;
int CombiFileVersion = 0;
int PreviousFileVersion = 0;
int VectorVersion240 = 0;
int StyleFileVersion = 0;
int ComboFileVersion = 0;

QString LanguageName;
QString PaperSizeName;
QString UnitName;
QString FileSelectMode;
int TileCacheMegabytes = 0;
QString DefaultFontName;
QString DataDir;
QString BinDir;
QString BinProductDir;
QString TempDir;
QString OpenDir;
QString FirstFileManagerDir;
QString ColorDir;
QString TextureDir;
QString StyleDir;
QString StyleSourceDir;
QString VStyleDir;
QString StyleLibDir;
QString TreatmentDir;
QString UserDir;
QString SettingsDir;
QString LibraryDir;

TStringTable& CommonStrings() {
    // Built on the first call and shared from then on, so a section loaded through one reference
    // shows through the others too.
    static TStringTable table;
    return table;
}

namespace {
const QString kVersionText = QStringLiteral("4.0");
} // namespace

QString ReadDefaultDir() {
    LOG_SCOPE("");
    // The constant stands in while ProgramVersionText is unset, so the root can be looked up
    // before DefineProgramPaths has run.
    const QString version = ProgramVersionText.isEmpty() ? kVersionText : ProgramVersionText;
    // Reading only: the key is not created here.
    const platform::TRegIniFile reg(QStringLiteral("Software\\Ashgrove\\Drapesmith\\") + version, platform::THive::LocalMachine);
    const QString dir = reg.ReadString(QStringLiteral("Directory"), QStringLiteral("DefaultDir"), QString());
    if (!dir.isEmpty())
        return dir;
    return platform::JoinPath(platform::DataHome(), QStringLiteral("Ashgrove/Drapesmith") + version);
}

void DefineProgramPaths() {
    LOG_SCOPE("");
    ProgramVersionText = kVersionText;
    DataRootDir = ReadDefaultDir();
    AppDataDir = platform::DataHome();
    CurrentFileVersion = 303;
    CombiFileVersion = 303;
    PreviousFileVersion = 300;
    VectorVersion240 = 240;
    StyleFileVersion = 209;
    ComboFileVersion = 151;
    // Ends without a backslash; the code that opens the key appends one.
    ProductKey = QStringLiteral("\\Software\\Ashgrove\\Drapesmith\\") + ProgramVersionText;
}

QString ReadDataRootAtStart() {
    LOG_SCOPE("");
    const platform::TRegIniFile reg(ProductKey + u'\\', platform::THive::LocalMachine);
    const QString dir = reg.ReadString(QStringLiteral("Directory"), QStringLiteral("Defaultdir"), DataRootDir);
    // The present root was passed as the default, so a missing entry keeps it and only an empty
    // result starts the search again.
    DataRootDir = dir.isEmpty() ? ReadDefaultDir() : dir;
    // Read after DataRootDir is settled, because the default Bin folder lies below the new root.
    return reg.ReadString(QStringLiteral("Directory"), QStringLiteral("Bin"), platform::JoinPath(DataRootDir, QStringLiteral("Bin")));
}
