/*
 * Fills the folder and preference globals from the registry values, with defaults below the data
 * root, and creates the per-user folders. DefineProgramPaths must have run, since the key, the
 * version text and both root folders come from it. The library folder is handled apart, under a
 * key of its own, with the user's value placed before the machine's.
 */
#include "foundation/core/StartupValues.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/UserFolders.h"

#include <QFontDatabase>
#include <algorithm>
#include <QGuiApplication>

namespace {

// An existing folder is accepted as it is; otherwise the missing path is created or start-up ends
// with the exception.
void CreateUserFolder(const QString& path) {
    if (!platform::DirectoryExists(path) && !platform::ForceDirectories(path))
        throw EStartupError(QStringLiteral("Cannot create ") + path);
}

} // namespace

QString SystemDefaultFontName() {
    // The font database needs a QGuiApplication; the cast gives null for a console application or
    // none at all, and the fixed name is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        if (!family.isEmpty())
            return family;
    }
    return QStringLiteral("Sans Serif");
}

void ReadStartupValues() {
    LOG_SCOPE("");
    const QString defaultFont = SystemDefaultFontName();

    TempDir = platform::ProcessTempDir();
    // Leaves the folder without a trailing slash, like the other folder values that get "/" and a
    // name appended.
    if (TempDir.endsWith(u'/'))
        TempDir.chop(1);
    DataDir = DataRootDir;

    UserDir = AppDataDir + QStringLiteral("/Ashgrove");
    // Made one level at a time, so the message of a failure names the level that could not be
    // created.
    CreateUserFolder(UserDir);
    UserDir = UserDir + QStringLiteral("/Drapesmith") + ProgramVersionText;
    CreateUserFolder(UserDir);

    const platform::TRegIniFile reg(ProductKey + u'\\', platform::THive::LocalMachine);
    const QString directory = QStringLiteral("Directory");
    const QString common = QStringLiteral("Common");
    // Default folders follow DataRootDir, so moving the root moves each folder the registry does
    // not name.
    auto under = [](const QString& name) { return platform::JoinPath(DataRootDir, name); };
    BinDir = reg.ReadString(directory, QStringLiteral("Bin"), under(QStringLiteral("Bin")));
    LanguageName = reg.ReadString(common, QStringLiteral("Language"), QStringLiteral("English"));
    DefaultFontName = reg.ReadString(common, QStringLiteral("DefaultFontName"), defaultFont);
    FileSelectMode = reg.ReadString(common, QStringLiteral("Select"), QStringLiteral("READ"));
    PaperSizeName = reg.ReadString(common, QStringLiteral("TREG_Size"), QStringLiteral("cstA4"));
    UnitName = reg.ReadString(common, QStringLiteral("TUnits"), QStringLiteral("uCm"));
    // A negative entry is read as 0, the automatic size.
    TileCacheMegabytes = std::max(0, reg.ReadInteger(common, QStringLiteral("TileCacheMB"), 0));
    FirstFileManagerDir = reg.ReadString(directory, QStringLiteral("DrapelineOpen"), QString());
    // FirstFileManagerDir stays empty when the registry names no folder, while OpenDir always gets
    // a start value; the difference tells a configured folder from the default.
    OpenDir = FirstFileManagerDir.isEmpty() ? DataRootDir : FirstFileManagerDir;
    ColorDir = reg.ReadString(directory, QStringLiteral("Color"), under(QStringLiteral("Color")));
    TextureDir = reg.ReadString(directory, QStringLiteral("Texture"), under(QStringLiteral("Texture")));
    StyleDir = reg.ReadString(directory, QStringLiteral("Style"), under(QStringLiteral("Style")));
    // This folder and StyleLib are not looked up in the registry: they stay below the data root.
    VStyleDir = under(QStringLiteral("VStyle"));
    StyleLibDir = under(QStringLiteral("StyleLib"));
    TreatmentDir = reg.ReadString(directory, QStringLiteral("Treatment"), under(QStringLiteral("Treatment")));

    // Derived from BinDir after it was read, so a Bin folder set in the registry carries this one
    // along.
    BinProductDir = BinDir + QStringLiteral("/Drapesmith");
    // For version 4.0 this ends in Ashgrove/Drapesmith4.0/Drapesmith.
    SettingsDir = UserDir + QStringLiteral("/Drapesmith");
    CreateUserFolder(SettingsDir);
}

namespace {
// Carries no version number, unlike ProductKey, so the library choice does not depend on the
// program version.
const QString kLibraryKey = QStringLiteral("\\Software\\Ashgrove\\Warpin\\Library\\");
}

bool ReadLibraryDir() {
    LOG_SCOPE("");
    // The user's choice, else the installation's, else "Library" in the data
    // folder (made when the library window first opens it).
    const platform::TRegIniFile machine(kLibraryKey, platform::THive::LocalMachine);
    const platform::TRegIniFile user(kLibraryKey, platform::THive::CurrentUser);
    const QString installed = machine.ReadString(QStringLiteral("Directory"), QStringLiteral("DefaultDir"), QString());
    // The installation's folder is passed as the default, so it counts when the user has no entry.
    LibraryDir = user.ReadString(QStringLiteral("Directory"), QStringLiteral("DefaultDir"), installed);
    // Without a data root there is nothing to build on; LibraryDir then stays empty and the result
    // is false.
    if (LibraryDir.isEmpty() && !DataRootDir.isEmpty())
        LibraryDir = platform::JoinPath(DataRootDir, QStringLiteral("Library"));
    return !LibraryDir.isEmpty();
}

bool WriteLibraryDir(const QString& folder) {
    LOG_SCOPE("");
    platform::TRegIniFile user(kLibraryKey, platform::THive::CurrentUser);
    user.WriteString(QStringLiteral("Directory"), QStringLiteral("DefaultDir"), folder);
    // Updates the running program as well, so the new folder counts without another
    // ReadLibraryDir.
    LibraryDir = folder;
    return true;
}
