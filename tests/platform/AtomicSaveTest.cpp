#include "platform/AtomicSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(AtomicSave, ReplacesTheFileWholeAndKeepsItsPermissions) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("design.tub");
    ASSERT_TRUE(testsupport::WriteAll(path, QByteArray(5000, 'o')));
    ::chmod(QFile::encodeName(path).constData(), 0640);
    QString error;
    ASSERT_TRUE(SaveBytesAtomically(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"design.tub"}) << "no temporary file stays behind";
}

TEST(AtomicSave, FailuresLeaveTheOldFileWholeAndAreReported) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("palette.fcr");
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(testsupport::WriteAll(path, old));

    // The writer gives up half way.
    QString error;
    EXPECT_FALSE(SaveFileAtomically(path, [](TFile& f) { return f.Write("half", 4) && false; }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testsupport::ReadAll(path), old);

    // The disk fills up while writing.
    {
        testsupport::TFileSizeLimit full(1024);
        error.clear();
        EXPECT_FALSE(SaveBytesAtomically(path, QByteArray(4096, 'n'), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(testsupport::ReadAll(path), old);

    // The commit is never called.
    {
        TAtomicSave save(path);
        ASSERT_TRUE(save.IsOpen());
        ASSERT_TRUE(save.File().Write("abandoned", 9));
    }
    EXPECT_EQ(testsupport::ReadAll(path), old);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"palette.fcr"});
}

TEST(AtomicSave, MissingFolderAndFolderTargetAreRefused) {
    testsupport::TScratchDir dir;
    QString error;
    EXPECT_FALSE(SaveBytesAtomically(dir.file("no/such/folder/x.fcr"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    EXPECT_FALSE(SaveBytesAtomically(dir.file("sub"), "x", &error));
    EXPECT_TRUE(QFileInfo(dir.file("sub")).isDir());
}

TEST(AtomicSave, ALinkedTargetIsSavedThroughTheLink) {
    testsupport::TScratchDir dir;
    const QString real = dir.file("real.ini");
    const QString link = dir.file("link.ini");
    ASSERT_TRUE(testsupport::WriteAll(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(SaveBytesAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::ReadAll(real), QByteArray("new"));
}
