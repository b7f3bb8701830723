/*
 * Tests the mapping from extension to kind number, the backup and restore functions, atomic
 * copying and the folder search. The backup and copy tests share a fixture with two scratch
 * folders: the global UserDir points at one, where backups are expected under Backup, and the
 * files worked on lie in the other. Files get short, differing contents, so reading one back tells
 * which version survived.
 */
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "platform/AtomicSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(FileKind, KindsByExtension) {
    struct Case { const char* ext; int kind; };
    // The rows fix three rules: case is ignored (.TFC, .Svg), the dot is required (tex gives 0),
    // and the whole text must match, so .jpeg, .tiff and a trailing space give 0 as well.
    const Case cases[] = {
        {".tex", 1}, {".tfc", 2}, {".TFC", 2}, {".wea", 3}, {".wav", 4}, {".knt", 5}, {".vst", 6}, {".bmp", 7},
        {".jpg", 8}, {".pct", 9}, {".pcx", 10}, {".png", 11}, {".psd", 12}, {".ras", 13}, {".tga", 14},
        {".tif", 15}, {".eps", 16}, {".dxf", 17}, {".Svg", 18}, {".*", 22}, {".T3D", 26},
        {"tex", 0}, {".jpeg", 0}, {".tiff", 0}, {"", 0}, {".tex ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileKind(c.ext), c.kind) << c.ext;
}

namespace {
// UserDir is a global that outlives the test, so TearDown must put it back; otherwise later tests
// would work with a scratch folder that belonged to this one. TearDown runs before the members are
// destroyed, so the folders still exist at that point.
struct BackupFiles : ::testing::Test {
    void SetUp() override {
        saved = UserDir;
        UserDir = root.path();
    }
    void TearDown() override { UserDir = saved; }
    testsupport::TScratchDir root, work;
    QString saved;
};

TEST_F(BackupFiles, BackupAndRestoreByWholeFileName) {
    ASSERT_TRUE(QDir(work.path()).mkpath("a"));
    ASSERT_TRUE(QDir(work.path()).mkpath("b"));
    // Two folders hold the same file name with different contents, to show what the backup name is
    // made from.
    ASSERT_TRUE(testsupport::WriteAll(work.file("a/d.tex"), "first"));
    ASSERT_TRUE(testsupport::WriteAll(work.file("b/d.tex"), "second"));

    // Without a backup, restoring must report failure and leave the present file untouched.
    EXPECT_FALSE(RestoreBackupFile(work.file("a"), "d.tex")) << "no backup yet";
    EXPECT_EQ(testsupport::ReadAll(work.file("a/d.tex")), "first");

    ASSERT_TRUE(MakeBackupFile(work.file("a"), "d.tex"));
    EXPECT_EQ(BackupFolder(), root.path() + "/Backup");
    EXPECT_EQ(testsupport::ReadAll(root.file("Backup/d.tex.bak")), "first");
    // The backup is named by file name plus .bak, without the folder, so this one replaces the
    // backup made from folder a.
    ASSERT_TRUE(MakeBackupFile(work.file("b"), "d.tex"));
    EXPECT_EQ(testsupport::ReadAll(root.file("Backup/d.tex.bak")), "second") << "same name, one backup";

    ASSERT_TRUE(testsupport::WriteAll(work.file("a/d.tex"), "changed"));
    // The latest backup wins: folder a gets back "second", which came from folder b, and not its
    // own "first".
    EXPECT_TRUE(RestoreBackupFile(work.file("a"), "d.tex"));
    EXPECT_EQ(testsupport::ReadAll(work.file("a/d.tex")), "second");
    EXPECT_TRUE(QFile::exists(root.file("Backup/d.tex.bak"))) << "the backup stays";

    // An empty folder: the name is the path.
    ASSERT_TRUE(testsupport::WriteAll(work.file("whole.tfc"), "whole"));
    EXPECT_TRUE(MakeBackupFile("", work.file("whole.tfc")));
    EXPECT_EQ(testsupport::ReadAll(root.file("Backup/whole.tfc.bak")), "whole");
    EXPECT_FALSE(MakeBackupFile(work.path(), "missing.tex"));
    EXPECT_FALSE(QFile::exists(root.file("Backup/missing.tex.bak")));
}

TEST_F(BackupFiles, SavingOverPutsTheFileBackOnlyFromItsOwnBackup) {
    // The save callbacks below return 0 for success. The failing one returns 7 once its write has
    // worked and 1 if the write itself failed, so the 7 expected back proves that the file really
    // was spoiled first.
    ASSERT_TRUE(testsupport::WriteAll(work.file("t.apt"), "old"));
    // Written: the former file stays in the backup folder.
    EXPECT_EQ(SaveOverWithBackup(work.path(), "t.apt", [&] { return testsupport::WriteAll(work.file("t.apt"), "new") ? 0u : 1u; }), 0u);
    EXPECT_EQ(testsupport::ReadAll(work.file("t.apt")), "new");
    EXPECT_EQ(testsupport::ReadAll(root.file("Backup/t.apt.bak")), "old");
    // A save that fails after spoiling the file: the file as it was comes back.
    EXPECT_EQ(SaveOverWithBackup(work.path(), "t.apt", [&] { return testsupport::WriteAll(work.file("t.apt"), "spo") ? 7u : 1u; }), 7u);
    // The result is "new", not "old": the second call had to replace the backup left by the first
    // before it ran the save.
    EXPECT_EQ(testsupport::ReadAll(work.file("t.apt")), "new");
    // No backup could be made (the file is not there): an older backup of the
    // same name is not put in its place.
    ASSERT_TRUE(QFile::remove(work.file("t.apt")));
    // Backup/t.apt.bak still exists from the calls above, so a restore that looked only for a
    // backup by name would bring the file back here.
    EXPECT_EQ(SaveOverWithBackup(work.path(), "t.apt", [] { return 7u; }), 7u);
    EXPECT_FALSE(QFile::exists(work.file("t.apt")));
}

// Copies replace through a temporary name of their own: a file of the user's
// named like a half-made copy ("<name>.part") is neither taken nor removed.
TEST_F(BackupFiles, ACopyLeavesTheUsersFilesOfLikeNamesAlone) {
    ASSERT_TRUE(testsupport::WriteAll(work.file("d.tex"), "design"));
    ASSERT_TRUE(testsupport::WriteAll(work.file("copy.tex"), "old"));
    ASSERT_TRUE(testsupport::WriteAll(work.file("copy.tex.part"), "mine"));
    ASSERT_TRUE(platform::CopyFileAtomically(work.file("d.tex"), work.file("copy.tex")));
    EXPECT_EQ(testsupport::ReadAll(work.file("copy.tex")), "design");
    EXPECT_EQ(testsupport::ReadAll(work.file("copy.tex.part")), "mine");
    // Hidden files are listed too, so a leftover temporary name starting with a dot would also be
    // noticed. The comparison depends on order, and entryList sorts by name by default.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"copy.tex", "copy.tex.part", "d.tex"}))
        << "a temporary file was left behind";
    // A missing source must fail without damaging the target that is already there.
    EXPECT_FALSE(platform::CopyFileAtomically(work.file("missing.tex"), work.file("copy.tex")));
    EXPECT_EQ(testsupport::ReadAll(work.file("copy.tex")), "design");
}

// Before the program's folders are known, backups have nowhere to go: none
// is written under the current folder.
TEST_F(BackupFiles, NoFoldersKnownMeansNoBackupInTheCurrentFolder) {
    // The fixture restores only UserDir, so this test saves DataRootDir itself. Both are emptied
    // to leave BackupFolder with no base.
    const QString savedRoot = DataRootDir;
    UserDir.clear();
    DataRootDir.clear();
    const QString before = QDir::currentPath();
    // With the work folder as current folder, a relative Backup path would appear exactly where
    // the check below looks.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    ASSERT_TRUE(testsupport::WriteAll(work.file("d.tex"), "design"));
    EXPECT_TRUE(BackupFolder().isEmpty());
    EXPECT_FALSE(MakeBackupFile(work.path(), "d.tex"));
    EXPECT_FALSE(QFileInfo::exists(work.file("Backup")));
    // The process must leave the scratch folder before that is removed.
    QDir::setCurrent(before);
    DataRootDir = savedRoot;
}

TEST(FindFiles, DepthFirstWithFilterAndNoHiddenOrLinkedFolders) {
    testsupport::TScratchDir dir;
    QDir d(dir.path());
    ASSERT_TRUE(d.mkpath("sub/deeper"));
    ASSERT_TRUE(d.mkpath(".hidden"));
    ASSERT_TRUE(d.mkpath("other"));
    for (const char* f : {"a.mtl", "a.MTL", "b.txt", ".dot.mtl", "sub/c.mtl", "sub/deeper/d.mtl", ".hidden/e.mtl", "other/f.mtl"})
        ASSERT_TRUE(testsupport::WriteAll(dir.file(f), "x"));
    ASSERT_TRUE(QFile::link(dir.file("other"), dir.file("link")));
    // This link leads back to the top folder, so a search that followed it would go round in a
    // circle.
    ASSERT_TRUE(QFile::link(dir.path(), dir.file("sub/loop")));

    QStringList folders, files;
    // The filter respects case, which drops a.MTL, and .dot.mtl is left out as hidden although its
    // ending matches.
    FindFilesInFolder(dir.path(), &folders, &files, ".mtl", true);
    const QString base = dir.path() + "/";
    // Both lists are sorted because the order among neighbours is not part of what is tested here.
    folders.sort();
    EXPECT_EQ(folders, QStringList({base + "other", base + "sub", base + "sub/deeper"}));
    files.sort();
    EXPECT_EQ(files, QStringList({base + "a.mtl", base + "other/f.mtl", base + "sub/c.mtl", base + "sub/deeper/d.mtl"}));

    // A folder's contents follow it directly.
    QStringList all;
    // One list takes both folders and files, which makes their relative order visible. The
    // trailing slash must not double in the results, or the lookup of base + "sub" would fail.
    FindFilesInFolder(dir.path() + "/", &all, &all, QString(), true);
    const qsizetype sub = all.indexOf(base + "sub");
    ASSERT_GE(sub, 0);
    // sub contributes three entries: c.mtl, deeper and deeper/d.mtl. Whether files or folders come
    // first, c.mtl must therefore be among the three that follow sub.
    EXPECT_TRUE(all.mid(sub + 1, 3).contains(base + "sub/c.mtl"));

    QStringList top;
    // A null folder list is accepted when only files are wanted. Neither .dot.mtl nor the link to
    // a folder counts as a file.
    FindFilesInFolder(dir.path(), nullptr, &top, QString(), false);
    EXPECT_EQ(top.size(), 3) << top.join(",").toStdString();   // a.mtl, a.MTL, b.txt
    QStringList none;
    // A folder that does not exist adds nothing to either list.
    FindFilesInFolder(dir.file("absent"), &none, &none, QString(), true);
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
