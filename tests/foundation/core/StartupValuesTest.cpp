/*
 * Checks how the program finds its folders, names and fonts at start, and how the delivered data
 * files reach those folders. DefineProgramPaths sets the root paths, ReadStartupValues derives the
 * other folders and settings from them, and a registry value wins over the built-in default at
 * each step. The results live in global variables, so a test calls DefineProgramPaths first, then
 * points AppDataDir or DataRootDir at its own folder, and only then reads the startup values. The
 * fixture removes the registry file around each test so that no value leaks into the next.
 */
#include "foundation/core/Fonts.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StartupValues.h"
#include "foundation/core/StringTable.h"
#include "platform/File.h"
#include "platform/Registry.h"
#include "platform/UserFolders.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Each test starts without registry values and with the folders of a fresh start.
struct StartupValues : ::testing::Test {
    void SetUp() override {
        // The LocalMachine hive is a plain file here, so removing it clears every value under that
        // hive at once.
        QFile::remove(platform::HiveFileName(platform::THive::LocalMachine));
        savedAppData = AppDataDir;
    }
    void TearDown() override {
        QFile::remove(platform::HiveFileName(platform::THive::LocalMachine));
        // Order matters: the hive must be gone before the paths are defined again, or a test's
        // registry values would shape them. DefineProgramPaths sets AppDataDir as well, so the
        // saved value goes back last.
        DefineProgramPaths();
        AppDataDir = savedAppData;
    }
    // The folders the delivered data goes into, below `root`.
    static void DataFoldersBelow(const testsupport::TScratchDir& root) {
        // Only the path variables are set; the folders themselves are not made here, which leaves
        // that to the installation being tested.
        BinDir = root.file("Bin");
        BinProductDir = BinDir + "/Drapesmith";
        ColorDir = root.file("Color");
        TextureDir = root.file("Texture");
    }
    static platform::TRegIniFile ProductRegistry() {
        // Each call opens its own object on the same product key, so a value written through one
        // must be visible to the code under test, which opens the key for itself.
        return platform::TRegIniFile(QStringLiteral("\\Software\\Ashgrove\\Drapesmith\\4.0\\"), platform::THive::LocalMachine);
    }
    QString savedAppData;
};


TEST_F(StartupValues, ProgramPathsWithoutAndWithTheRegistryValue) {
    const QString fallback = platform::DataHome() + "/Ashgrove/Drapesmith4.0";
    DefineProgramPaths();
    EXPECT_EQ(ProgramVersionText, "4.0");
    EXPECT_EQ(DataRootDir, fallback);
    EXPECT_EQ(AppDataDir, platform::DataHome());
    EXPECT_EQ(ProductKey, "\\Software\\Ashgrove\\Drapesmith\\4.0");
    EXPECT_EQ(CurrentFileVersion, 303);
    EXPECT_EQ(PreviousFileVersion, 300);
    EXPECT_EQ(VectorVersion240, 240);
    EXPECT_EQ(StyleFileVersion, 209);
    EXPECT_EQ(ComboFileVersion, 151);

    auto reg = ProductRegistry();
    reg.WriteString("Directory", "DefaultDir", "");
    EXPECT_EQ(ReadDefaultDir(), fallback) << "an empty value counts as missing";
    reg.WriteString("Directory", "DefaultDir", "/srv/drapes");
    // DataRootDir is a global filled by DefineProgramPaths, so the new registry value reaches it
    // through another call.
    DefineProgramPaths();
    EXPECT_EQ(DataRootDir, "/srv/drapes");
    // The result is the Bin folder, not the root: the root plus "/Bin" by default, or the
    // registry's own Bin value once there is one, as the next step shows.
    EXPECT_EQ(ReadDataRootAtStart(), "/srv/drapes/Bin");
    reg.WriteString("Directory", "Bin", "/opt/bin");
    EXPECT_EQ(ReadDataRootAtStart(), "/opt/bin");
}

TEST_F(StartupValues, DefaultsWithoutRegistryAndCreatedUserFolders) {
    testsupport::TScratchDir scratch;
    DefineProgramPaths();
    // Both assignments must follow DefineProgramPaths, which would overwrite them, and precede
    // ReadStartupValues, which builds on them. The data root need not exist; the scratch folder
    // keeps the user folders out of the real home.
    DataRootDir = "/data/root";
    AppDataDir = scratch.path();
    ReadStartupValues();
    EXPECT_EQ(LanguageName, "English");
    EXPECT_EQ(PaperSizeName, "cstA4");
    EXPECT_EQ(UnitName, "uCm");
    EXPECT_EQ(FileSelectMode, "READ");
    EXPECT_FALSE(DefaultFontName.isEmpty());
    EXPECT_EQ(DataDir, "/data/root");
    EXPECT_EQ(OpenDir, "/data/root");
    EXPECT_EQ(FirstFileManagerDir, "") << "no open folder named by the registry";
    const struct { const QString* value; const char* name; } folders[] = {
        {&BinDir, "Bin"}, {&ColorDir, "Color"}, {&TextureDir, "Texture"}, {&StyleDir, "Style"},
        {&VStyleDir, "VStyle"}, {&StyleLibDir, "StyleLib"}, {&TreatmentDir, "Treatment"}};
    // With no registry value, each folder is the data root plus its own name, so Color is expected
    // at /data/root/Color.
    for (const auto& f : folders)
        EXPECT_EQ(*f.value, QString("/data/root/") + f.name);
    EXPECT_EQ(BinProductDir, "/data/root/Bin/Drapesmith");
    EXPECT_EQ(UserDir, scratch.path() + "/Ashgrove/Drapesmith4.0");
    EXPECT_EQ(SettingsDir, UserDir + "/Drapesmith");
    // The user's settings folder is created on the way, two levels of parents included, while the
    // data folders are only named.
    EXPECT_TRUE(QFileInfo(SettingsDir).isDir());
    EXPECT_FALSE(TempDir.isEmpty());
    EXPECT_FALSE(TempDir.endsWith('/'));
}

TEST_F(StartupValues, RegistryValuesWinOverDefaults) {
    testsupport::TScratchDir scratch;
    // The values must be in the registry before ReadStartupValues runs, since it copies them into
    // the globals.
    auto reg = ProductRegistry();
    reg.WriteString("Common", "Language", "Korean");
    reg.WriteString("Common", "TREG_Size", "cstLetter");
    reg.WriteString("Common", "TUnits", "uInch");
    reg.WriteString("Common", "Select", "MERGE");
    reg.WriteString("Common", "DefaultFontName", "Serif");
    reg.WriteString("Directory", "Bin", "/b");
    reg.WriteString("Directory", "Color", "/c");
    reg.WriteString("Directory", "DrapelineOpen", "/o");
    DefineProgramPaths();
    AppDataDir = scratch.path();
    ReadStartupValues();
    EXPECT_EQ(LanguageName, "Korean");
    EXPECT_EQ(PaperSizeName, "cstLetter");
    EXPECT_EQ(UnitName, "uInch");
    EXPECT_EQ(FileSelectMode, "MERGE");
    EXPECT_EQ(DefaultFontName, "Serif");
    EXPECT_EQ(BinDir, "/b");
    // The product folder follows the replaced Bin folder and has no registry value of its own
    // here.
    EXPECT_EQ(BinProductDir, "/b/Drapesmith");
    EXPECT_EQ(ColorDir, "/c");
    // One registry value feeds both variables. Without it they differ: OpenDir falls back to the
    // data root and FirstFileManagerDir stays empty.
    EXPECT_EQ(OpenDir, "/o");
    EXPECT_EQ(FirstFileManagerDir, "/o");
}

TEST_F(StartupValues, UserFolderThatCannotBeMadeStopsWithItsPath) {
    testsupport::TScratchDir scratch;
    // A plain file under the name of the first folder to be made blocks it whatever rights the
    // test runs with, which a read-only folder would not do for an administrator.
    ASSERT_TRUE(testsupport::WriteAll(scratch.file("Ashgrove"), "a file in the way"));
    DefineProgramPaths();
    AppDataDir = scratch.path();
    try {
        ReadStartupValues();
        FAIL() << "no error for a folder that cannot be made";
    } catch (const EStartupError& e) {
        // The message names the level that failed, not the deeper settings folder that was wanted
        // in the end.
        EXPECT_EQ(e.Message(), "Cannot create " + scratch.path() + "/Ashgrove");
    }
}

// The library folder: "Library" in the data folder on a fresh installation,
// the installation's value over it, the user's choice over both (kept for the
// next start).
TEST_F(StartupValues, LibraryFolderFromTheUserTheInstallationOrTheDataFolder) {
    // The three sources are added from the weakest to the strongest, each expected to override the
    // one before.
    DataRootDir = "/data/root";
    EXPECT_TRUE(ReadLibraryDir());
    EXPECT_EQ(LibraryDir, "/data/root/Library");
    // The installation's value sits under a key of its own, apart from the product key the other
    // tests write to.
    platform::TRegIniFile lib("\\Software\\Ashgrove\\Warpin\\Library\\", platform::THive::LocalMachine);
    lib.WriteString("Directory", "DefaultDir", "/motifs");
    EXPECT_TRUE(ReadLibraryDir());
    EXPECT_EQ(LibraryDir, "/motifs");
    EXPECT_TRUE(WriteLibraryDir("/mine"));
    // Cleared so that the next read has to fetch the choice from where it was stored; a value left
    // in memory would pass unnoticed.
    LibraryDir.clear();
    EXPECT_TRUE(ReadLibraryDir());
    EXPECT_EQ(LibraryDir, "/mine");
    DataRootDir.clear();
}

// Sources are added from the weakest to the strongest: the global default name, the status file,
// the registry, and last the Configuration.ini that SaveFont writes. Each LoadFont call must pick
// the newest one, so the order of these steps is part of the test.
TEST_F(StartupValues, FontNameFromConfigurationThenRegistryThenSettings) {
    testsupport::TScratchDir scratch;
    // UserDir points to the scratch folder so that the saved configuration does not land among the
    // user's real files.
    UserDir = scratch.path();
    DefaultFontName = "Fallback";
    const QString status = scratch.file("status.ini");
    QFont font;
    LoadFont(status, font, "Font");
    EXPECT_EQ(font.family(), "Fallback");

    ASSERT_TRUE(testsupport::WriteAll(status, "[Font]\nName=FromStatus\n"));
    LoadFont(status, font, "Font");
    EXPECT_EQ(font.family(), "FromStatus");
    ProductRegistry().WriteString("Common", "DefaultFontName", "FromRegistry");
    LoadFont(status, font, "Font");
    EXPECT_EQ(font.family(), "FromRegistry");

    QFont chosen;
    chosen.setFamily("Chosen");
    SaveFont(status, chosen, "Font");
    LoadFont(status, font, "Font");
    EXPECT_EQ(font.family(), "Chosen") << "Configuration.ini now decides";
    EXPECT_EQ(testsupport::ReadAll(status), "[Font]\nName=FromStatus\n") << "status.ini is not written";

    QFont form;
    form.setFamily("Other");
    form.setPointSize(20);
    // With no application font only the size changes, from 20 to 8 points, and the family stays.
    // With one set, its family is taken over too.
    AppFont = nullptr;
    SetDefaultFont(form);
    EXPECT_EQ(form.family(), "Other");
    EXPECT_EQ(form.pointSize(), 8);
    QFont app;
    app.setFamily("AppFace");
    AppFont = &app;
    SetDefaultFont(form);
    EXPECT_EQ(form.family(), "AppFace");
    // The pointer refers to a local font, so it must be cleared before that font goes out of
    // scope.
    AppFont = nullptr;
}

TEST(LogFont, EightBitRecordBecomesUtf16WithEveryField) {
    TLogFontA a{};
    // Every field gets a value of its own, and the eight byte fields get 1 to 8 in order, so that
    // a swapped or forgotten field shows in the loop below.
    a.lfHeight = -13; a.lfWidth = 7; a.lfEscapement = 900; a.lfOrientation = 450; a.lfWeight = 700;
    a.lfItalic = 1; a.lfUnderline = 2; a.lfStrikeOut = 3; a.lfCharSet = 4;
    a.lfOutPrecision = 5; a.lfClipPrecision = 6; a.lfQuality = 7; a.lfPitchAndFamily = 8;
    // Ten bytes: nine characters and the terminating zero.
    std::memcpy(a.lfFaceName, "Caf\xe9 Sans", 10);   // 0xE9 is e-acute in the legacy code page
    TLogFontW w;
    // The target starts full of 0xCC, so a field that MakeLogFont fails to write, or a missing
    // terminator, cannot pass as zero.
    std::memset(&w, 0xCC, sizeof w);
    MakeLogFont(w, a);
    EXPECT_EQ(w.lfHeight, -13);
    EXPECT_EQ(w.lfWidth, 7);
    EXPECT_EQ(w.lfEscapement, 900);
    EXPECT_EQ(w.lfOrientation, 450);
    EXPECT_EQ(w.lfWeight, 700);
    const std::uint8_t bytes[8] = {w.lfItalic, w.lfUnderline, w.lfStrikeOut, w.lfCharSet,
                                   w.lfOutPrecision, w.lfClipPrecision, w.lfQuality, w.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[i], i + 1);
    EXPECT_EQ(QString::fromUtf16(w.lfFaceName), QString::fromUtf8("Caf\xc3\xa9 Sans"));

    std::memset(a.lfFaceName, 'A', sizeof a.lfFaceName);   // no terminating zero
    MakeLogFont(w, a);
    // The last place is kept for the terminating zero, so a name that fills the whole source field
    // is cut to 31 characters.
    EXPECT_EQ(QString::fromUtf16(w.lfFaceName), QString(31, 'A'));
}

TEST_F(StartupValues, ShippedDataFillsMissingAndOlderFilesOnly) {
    testsupport::TScratchDir shipped, root;
    ASSERT_TRUE(testsupport::WriteAll(shipped.file("English.tdw"), "[Common]\nLength=1\n0=OK\n"));
    ASSERT_TRUE(QDir(shipped.path()).mkpath("Color/Tables"));
    ASSERT_TRUE(testsupport::WriteAll(shipped.file("Color/Tables/a.tbl"), "table"));
    ASSERT_TRUE(QDir(shipped.path()).mkpath("Texture/Found/Plain"));
    ASSERT_TRUE(testsupport::WriteAll(shipped.file("Texture/Found/Plain/2.ttd"), "weave"));
    DataFoldersBelow(root);

    const QStringList written = InstallShippedData(shipped.path());
    // Three shipped files give four written ones, because the language file at the top of the
    // shipped folder goes both to Bin and to the product folder below it.
    EXPECT_EQ(written.size(), 4);
    EXPECT_EQ(testsupport::ReadAll(BinDir + "/English.tdw"), "[Common]\nLength=1\n0=OK\n");
    EXPECT_TRUE(QFileInfo::exists(BinProductDir + "/English.tdw"));
    EXPECT_EQ(testsupport::ReadAll(ColorDir + "/Tables/a.tbl"), "table");
    EXPECT_EQ(testsupport::ReadAll(TextureDir + "/Found/Plain/2.ttd"), "weave");

    EXPECT_TRUE(InstallShippedData(shipped.path()).isEmpty()) << "files already there are kept";
    TStringTable common;
    // Loading a section shows that the installed copy can be used, not merely that it exists.
    ASSERT_TRUE(common.LoadSection(BinDir, "English", "Common"));
    EXPECT_EQ(common.GetString(0), "OK");
    EXPECT_TRUE(InstallShippedData(QString()).isEmpty());
}

// An older copy is refreshed through the one atomic copy: a file of the
// user's named like a half-made copy ("<name>.part") is neither taken nor
// removed, and nothing is left beside the refreshed file.
TEST_F(StartupValues, ARefreshLeavesTheUsersFilesOfLikeNamesAlone) {
    testsupport::TScratchDir shipped, root;
    ASSERT_TRUE(QDir(shipped.path()).mkpath("Color/Tables"));
    ASSERT_TRUE(testsupport::WriteAll(shipped.file("Color/Tables/a.tbl"), "new table"));
    DataFoldersBelow(root);
    const QString tables = ColorDir + "/Tables";
    ASSERT_TRUE(QDir().mkpath(tables));
    ASSERT_TRUE(testsupport::WriteAll(tables + "/a.tbl", "old table"));
    ASSERT_TRUE(testsupport::WriteAll(tables + "/a.tbl.part", "mine"));
    // Older than the shipped file by the file times the refresh compares, not
    // by the process's clock, which may be set to another day than the disk's.
    QFile older(tables + "/a.tbl");
    // Qt sets a file's time only through an open file.
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QFileInfo(shipped.file("Color/Tables/a.tbl")).lastModified().addDays(-1),
                                  QFileDevice::FileModificationTime));
    // Closed before the refresh, so that no open handle of the test stands in the way of replacing
    // the file.
    older.close();

    EXPECT_EQ(InstallShippedData(shipped.path()).size(), 1);
    EXPECT_EQ(testsupport::ReadAll(tables + "/a.tbl"), "new table");
    EXPECT_EQ(testsupport::ReadAll(tables + "/a.tbl.part"), "mine");
    // Hidden files are listed too, so a leftover temporary copy with a dotted name would show.
    EXPECT_EQ(QDir(tables).entryList(QDir::Files | QDir::Hidden), QStringList({"a.tbl", "a.tbl.part"}));
}

} // namespace
