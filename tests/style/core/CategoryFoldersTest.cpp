// Source folders and the category folder manager on a scratch style root.
#include "style/core/CategoryFolders.h"
#include "style/core/CategoryTree.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace stylefolders;

namespace {

// Gives each test its own scratch folder with an empty Bin, standing for the program's folder, and
// an empty Styles root, so that the rules for names under the program's folder can be told from
// those elsewhere.
class CategoryFoldersTest : public ::testing::Test {
protected:
    // Must stay declared before bin and root: members are initialised in order, and both paths
    // come from scratch.
    testsupport::TScratchDir scratch;
    QString bin = scratch.file(QStringLiteral("Bin"));
    QString root = scratch.file(QStringLiteral("Styles"));
    void SetUp() override {
        QDir().mkpath(bin);
        QDir().mkpath(root);
    }
    // A failed ASSERT in these static helpers leaves just the helper; the test is marked failed
    // but runs on.
    static void Make(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }
    static void File(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(testsupport::WriteAll(path, "sty"));
    }
    // Counts entries at every depth below the folder, the folder itself not included. Hidden
    // entries count too, so a stray dot file would show up in the totals.
    static int CountBelow(const QString& folder, QDir::Filters what) {
        int n = 0;
        // next() runs in the loop's step, after the count, so an entry is counted once and an
        // empty folder gives 0.
        for (QDirIterator it(folder, what | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++n;
        return n;
    }
};

TEST(CategoryTree, HoldsTheFixedFoldersInCreationOrder) {
    const QStringList& tree = CategoryTreeFolders();
    ASSERT_EQ(tree.size(), 145);
    // The patterns sort the paths by depth: no slash, exactly one slash, then two or more under
    // each of the four top folders. Together they cover the whole list: 4 + 37 + 23 + 31 + 34 + 16
    // = 145.
    EXPECT_EQ(tree.filter(QRegularExpression(QStringLiteral("^[^/]+$"))).size(), 4);
    EXPECT_EQ(tree.filter(QRegularExpression(QStringLiteral("^[^/]+/[^/]+$"))).size(), 37);
    EXPECT_EQ(tree.filter(QRegularExpression(QStringLiteral("^Man/[^/]+/"))).size(), 23);
    EXPECT_EQ(tree.filter(QRegularExpression(QStringLiteral("^Woman/[^/]+/"))).size(), 31);
    EXPECT_EQ(tree.filter(QRegularExpression(QStringLiteral("^Child/[^/]+/"))).size(), 34);
    EXPECT_EQ(tree.filter(QRegularExpression(QStringLiteral("^Baby/[^/]+/"))).size(), 16);
    // A folder comes before what it holds, and its first child follows it directly. The order
    // among siblings is not alphabetical, as Shirts before 1-piece shows.
    EXPECT_EQ(tree.indexOf(QStringLiteral("Woman/1-piece")), tree.indexOf(QStringLiteral("Woman")) + 1);
    EXPECT_LT(tree.indexOf(QStringLiteral("Child/Shirts")), tree.indexOf(QStringLiteral("Child/1-piece")));
    EXPECT_TRUE(tree.contains(QStringLiteral("Woman/Skirt/Belt")));
    EXPECT_FALSE(tree.contains(QStringLiteral("Woman/Skirt/Sleeve")));
    EXPECT_FALSE(tree.contains(QStringLiteral("Man/Skirt")));
    EXPECT_FALSE(tree.contains(QStringLiteral("Man/Cape")));
    EXPECT_TRUE(tree.contains(QStringLiteral("Baby/Rompers/Collar")));
}

TEST_F(CategoryFoldersTest, CreateMakesTheWholeTreeAndRefusesWhatItCannotOwn) {
    EXPECT_TRUE(CreateSourceFolder(root, QStringLiteral("Spring")).Ok());
    // The 145 are the folders of CategoryTreeFolders(); Spring is the starting point and is not
    // counted.
    EXPECT_EQ(CountBelow(root + QStringLiteral("/Spring"), QDir::Dirs), 145);
    EXPECT_EQ(CountBelow(root + QStringLiteral("/Spring"), QDir::Files), 0);
    EXPECT_EQ(CreateSourceFolder(root, QStringLiteral("Spring")).text, kTextExists);
    EXPECT_EQ(CreateSourceFolder(root, QString()).text, kTextNoName);
    // Both kinds of slash and both dot names are refused, whatever the platform itself would
    // accept in a folder name.
    for (const char* unsafe : {"../Outside", "a/b", "a\\b", "..", "."})
        EXPECT_EQ(CreateSourceFolder(root, QLatin1String(unsafe)).text, kTextUnsafeName) << unsafe;
    // "../Outside" below root would land here, so this shows the name was refused before anything
    // was made.
    EXPECT_FALSE(QFileInfo::exists(scratch.file(QStringLiteral("Outside"))));
    // A source folder whose place is taken by a file: nothing of the tree can be made.
    ASSERT_TRUE(testsupport::WriteAll(root + QStringLiteral("/Blocked"), "x"));
    const TFolderResult blocked = CreateSourceFolder(root, QStringLiteral("Blocked"));
    EXPECT_EQ(blocked.text, kTextTreeIncomplete);
    // One more than the 145 folders of the tree: the source folder itself counts as failed too.
    EXPECT_EQ(blocked.failed.size(), 146);
}

TEST_F(CategoryFoldersTest, SourceListsUnderTheBinFolderKeepTheProgramsFolders) {
    for (const char* name : {"Woman2010", "Style", "Detail", "GuideImage", "stiSample", "Drapesmith", "Material", ".svn"})
        Make(bin + QLatin1Char('/') + QLatin1String(name));
    // Of the eight folders two are left, compared in sorted order although Woman2010 was made
    // first. For deletion Style drops out as well.
    EXPECT_EQ(SourceFolders(bin, bin, TListPurpose::Sources), (QStringList{"Style", "Woman2010"}));
    EXPECT_EQ(SourceFolders(bin, bin, TListPurpose::Delete), QStringList{"Woman2010"})
        << "the program's own data folders are never offered for deletion";
    // The same names under a root other than bin are ordinary source folders, even for deletion.
    Make(root + QStringLiteral("/detail"));
    Make(root + QStringLiteral("/style"));
    QStringList elsewhere = SourceFolders(root, bin, TListPurpose::Delete);
    // Sorted here so that the check does not rest on the order in which the folders are listed.
    elsewhere.sort();
    EXPECT_EQ(elsewhere, (QStringList{"detail", "style"}));
}

TEST_F(CategoryFoldersTest, RenameRefusesReservedAndTakenNames) {
    Make(root + QStringLiteral("/Old"));
    Make(root + QStringLiteral("/Taken"));
    Make(bin + QStringLiteral("/Mine"));
    // Stands for the user's answer to the confirming question.
    const auto yes = [] { return true; };
    EXPECT_EQ(RenameSourceFolder(root, bin, QStringLiteral("Old"), QStringLiteral("Taken"), yes).text, kTextExists);
    // The new name is refused although bin holds no such folder in this test, and although its
    // letters are all small: the name alone decides.
    EXPECT_EQ(RenameSourceFolder(bin, bin, QStringLiteral("Mine"), QStringLiteral("guideimage"), yes).text,
              kTextReservedName);
    EXPECT_EQ(RenameSourceFolder(root, bin, QStringLiteral("Old"), QStringLiteral("../Up"), yes).text, kTextUnsafeName);
    // A "no" gives text -1, which is neither success nor one of the named messages. Old has to be
    // still in place afterwards, because the next call renames it.
    EXPECT_EQ(RenameSourceFolder(root, bin, QStringLiteral("Old"), QStringLiteral("New"), [] { return false; }).text, -1);
    EXPECT_TRUE(RenameSourceFolder(root, bin, QStringLiteral("Old"), QStringLiteral("New"), yes).Ok());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/New")).isDir());
}

TEST_F(CategoryFoldersTest, DeleteTakesTheWholeTreeButNothingALinkPointsAt) {
    File(root + QStringLiteral("/Gone/Man/Coat/Sleeve/a.sty"));
    // Lies deeper than the fixed tree goes, so a delete that walked just the known category
    // folders would leave it behind and could not remove Gone.
    File(root + QStringLiteral("/Gone/Man/Coat/Sleeve/deeper/still/b.sty"));
    File(root + QStringLiteral("/Gone/.hidden"));
    File(scratch.file(QStringLiteral("outside/keep.sty")));
    // The link leads out of the tree to the folder of keep.sty. It has to go as a link; following
    // it would delete the file outside.
    ASSERT_TRUE(QFile::link(scratch.file(QStringLiteral("outside")), root + QStringLiteral("/Gone/link")));
    int asked = 0;
    // The comma expression counts the question and then answers yes; one question is expected for
    // the whole tree, not one for each file.
    const TFolderResult done = DeleteSourceFolder(root, bin, QStringLiteral("Gone"), [&] { return ++asked, true; });
    EXPECT_TRUE(done.Ok()) << done.failed.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Gone")));
    EXPECT_TRUE(QFileInfo::exists(scratch.file(QStringLiteral("outside/keep.sty"))));
    EXPECT_EQ(DeleteSourceFolder(root, bin, QStringLiteral("Gone"), [] { return true; }).text, kTextMissing);
}

TEST_F(CategoryFoldersTest, DeleteKeepsTheProgramsFoldersAndReportsWhatStays) {
    for (const char* name : {"style", "guideimage", "stisample", "drapesmith", "detail", "material"})
        Make(bin + QLatin1Char('/') + QLatin1String(name));
    const auto yes = [] { return true; };
    // The style folder has a message of its own, apart from the other reserved names.
    EXPECT_EQ(DeleteSourceFolder(bin, bin, QStringLiteral("style"), yes).text, kTextStyleKept);
    for (const char* name : {"guideimage", "stisample", "drapesmith", "detail", "material"})
        EXPECT_EQ(DeleteSourceFolder(bin, bin, QLatin1String(name), yes).text, kTextReservedKept) << name;
    // ".." below root is the scratch folder, which holds both bin and root.
    EXPECT_EQ(DeleteSourceFolder(root, bin, QStringLiteral(".."), yes).text, kTextUnsafeName);

    // A file that cannot be removed (as any user, root included): the rest goes,
    // what stays is listed with its folders.
    const QString locked = root + QStringLiteral("/Locked/Man/a.sty");
    File(locked);
    File(root + QStringLiteral("/Locked/Man/b.sty"));
    // Takes the place of the file removal: it reports failure for the one locked path and really
    // removes the others, so the test needs no file permissions.
    const auto refuseLocked = [&](const QString& f) { return f != locked && QFile::remove(f); };
    const TFolderResult partial = DeleteSourceFolder(root, bin, QStringLiteral("Locked"), yes, refuseLocked);
    EXPECT_EQ(partial.text, kTextNotRemoved) << "a delete that cannot remove something says so";
    EXPECT_TRUE(partial.failed.contains(locked));
    // A folder that still holds something cannot be removed, so the failure of a.sty carries up
    // through Man to Locked, while b.sty beside it is gone.
    EXPECT_TRUE(partial.failed.contains(root + QStringLiteral("/Locked")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Locked/Man/b.sty")));
}

TEST_F(CategoryFoldersTest, TargetPathKeepsTheFilesPlaceInTheTree) {
    // The source folder is the fourth folder up from the file: Sleeve, Coat, Man, Spring. That
    // name alone is exchanged.
    EXPECT_EQ(MakeTargetPath(QStringLiteral("/r/Spring/Man/Coat/Sleeve/a.sty"), QStringLiteral("Summer")),
              QStringLiteral("/r/Summer/Man/Coat/Sleeve/a.sty"));
    // One level short: Sleeve, Coat and Spring are three folders, so there is none to exchange and
    // the result is an empty string. An unsafe target name gives the same.
    EXPECT_EQ(MakeTargetPath(QStringLiteral("/Spring/Coat/Sleeve/a.sty"), QStringLiteral("Summer")), QString());
    EXPECT_EQ(MakeTargetPath(QStringLiteral("/r/Spring/Man/Coat/Sleeve/a.sty"), QStringLiteral("../x")), QString());
}

TEST_F(CategoryFoldersTest, CopyAsksOnceForAllMissingFoldersAndMoveReplacesOnYes) {
    const QString a = root + QStringLiteral("/Spring/Man/Coat/Sleeve/a.sty");
    const QString b = root + QStringLiteral("/Spring/Woman/Skirt/Belt/b.sty");
    File(a);
    File(b);
    Make(root + QStringLiteral("/Summer"));
    QStringList asked;
    // Notes each question as "text:path" and answers 2, which also settles the questions still to
    // come: the two files need different missing folders, yet one question is expected.
    const auto all = [&](const QString& target, int text) { asked << QString::number(text) + QLatin1Char(':') + target; return 2; };
    const TTransferResult copied = CopyStyleFiles(QStringLiteral("Spring"), QStringLiteral("Summer"), {a, b}, all);
    EXPECT_TRUE(copied.transferred);
    EXPECT_EQ(asked.size(), 1) << asked.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Summer/Man/Coat/Sleeve/a.sty")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Summer/Woman/Skirt/Belt/b.sty")));
    // Source and target differ just in case, and that counts as the same folder.
    EXPECT_EQ(CopyStyleFiles(QStringLiteral("Spring"), QStringLiteral("spring"), {a}, all).text, 25);

    // The copy in Summer still holds "sty", so the new content shows later whether the move
    // replaced it.
    ASSERT_TRUE(testsupport::WriteAll(a, "newer"));
    asked.clear();
    const auto yes = [&](const QString& target, int text) { asked << QString::number(text) + QLatin1Char(':') + target; return 1; };
    const TTransferResult moved = MoveStyleFiles(root, bin, QStringLiteral("Spring"), QStringLiteral("Summer"), {a}, yes);
    EXPECT_TRUE(moved.transferred);
    // The folders exist by now, so the one question left is number 21, about the file already
    // there. The answer 1 lets it be replaced.
    EXPECT_EQ(asked, QStringList{QStringLiteral("21:") + root + QStringLiteral("/Summer/Man/Coat/Sleeve/a.sty")});
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(testsupport::ReadAll(root + QStringLiteral("/Summer/Man/Coat/Sleeve/a.sty")), QByteArray("newer"));
    Make(bin + QStringLiteral("/style"));
    // Refused for its source folder: style directly under bin is kept, while the same call for
    // Spring under root went through.
    EXPECT_EQ(MoveStyleFiles(bin, bin, QStringLiteral("style"), QStringLiteral("Other"), {a}, yes).text, 37);
}

// A copy over an existing file replaces it only with the whole new file: a
// source that cannot be read leaves the old target as it was.
TEST_F(CategoryFoldersTest, ACopyOverAFileReplacesItOnlyWhenTheCopySucceeds) {
    const QString a = root + QStringLiteral("/Spring/Man/Coat/Sleeve/a.sty");
    const QString target = root + QStringLiteral("/Summer/Man/Coat/Sleeve/a.sty");
    File(a);
    ASSERT_TRUE(testsupport::WriteAll(a, "newer"));
    Make(root + QStringLiteral("/Summer/Man/Coat/Sleeve"));
    ASSERT_TRUE(testsupport::WriteAll(target, "older"));
    const auto yes = [](const QString&, int) { return 1; };
    const TTransferResult replaced = CopyStyleFiles(QStringLiteral("Spring"), QStringLiteral("Summer"), {a}, yes);
    EXPECT_TRUE(replaced.transferred);
    EXPECT_EQ(testsupport::ReadAll(target), QByteArray("newer"));

    ASSERT_TRUE(testsupport::WriteAll(target, "older"));
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QDir().mkpath(a));  // a folder in the file's place cannot be read as one
    // The path exists and the answer is yes, so the failure comes at the reading of the source,
    // after consent was given.
    const TTransferResult failed = CopyStyleFiles(QStringLiteral("Spring"), QStringLiteral("Summer"), {a}, yes);
    EXPECT_FALSE(failed.transferred);
    // The failure is listed under the target's path, not the source's.
    EXPECT_EQ(failed.failed, QStringList{target});
    EXPECT_EQ(testsupport::ReadAll(target), QByteArray("older"));
    EXPECT_EQ(QDir(QFileInfo(target).path()).entryList(QDir::Files), QStringList{QStringLiteral("a.sty")})
        << "no temporary file is left behind";
}

} // namespace
