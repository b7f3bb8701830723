/*
 * Checks that a save either replaces a file whole or leaves the old one untouched, against real
 * files in a scratch folder made for each test or case. Saves go in through a byte array, a writer
 * callback or a TAtomicSave held open until Commit, and the tests then read back the target and
 * list the folder for leftovers. A failed save also leaves a note of the system's reason, which
 * TakeSaveFailureNamedIn hands out once, to a text that names the file, on the thread that noted
 * it. The later tests pin down when such a note exists and who may take it.
 */
#include "platform/AtomicSave.h"
#include "platform/SaveFailure.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace platform;

namespace {

// Hidden files are listed as well, so a temporary left under a dot name would still show up.
QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(AtomicSave, ReplacesTheFileWholeAndKeepsItsPermissions) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("design.tub");
    // The old content is far longer than the new three bytes, so a save that wrote over it in
    // place without truncating would leave a tail of 'o' behind.
    ASSERT_TRUE(testsupport::WriteAll(path, QByteArray(5000, 'o')));
    ::chmod(QFile::encodeName(path).constData(), 0640);
    QString error;
    ASSERT_TRUE(SaveBytesAtomically(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // st_mode also carries the file type; the mask keeps just the permission bits.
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
    // The `&& false` makes the writer refuse whatever Write returned, so the save has to be
    // dropped after bytes were already handed over.
    EXPECT_FALSE(SaveFileAtomically(path, [](TFile& f) { return f.Write("half", 4) && false; }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testsupport::ReadAll(path), old);

    // The disk fills up while writing.
    {
        // 4096 bytes cannot fit under a limit of 1024. The limit is an object of this block, so it
        // ends before the checks and saves that follow.
        testsupport::TFileSizeLimit full(1024);
        error.clear();
        EXPECT_FALSE(SaveBytesAtomically(path, QByteArray(4096, 'n'), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(testsupport::ReadAll(path), old);

    // The commit is never called.
    {
        // The block ends without Commit, so the destructor alone has to discard what was written
        // before the old content is compared.
        TAtomicSave save(path);
        ASSERT_TRUE(save.IsOpen());
        ASSERT_TRUE(save.File().Write("abandoned", 9));
    }
    EXPECT_EQ(testsupport::ReadAll(path), old);
    // One listing covers all three failures above: a temporary left by any of them would appear
    // beside the palette.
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
    // Renaming a new file over the link's own name would turn it into a regular file and leave
    // real.ini old; both checks together rule that out.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::ReadAll(real), QByteArray("new"));
}

namespace {

// How a save of `path` is made to fail in the test's folder, for a reason
// that holds for root too, and the system's error it fails with.
struct TFailingSave {
    const char* what;
    // Prepares the scratch folder for the case and returns the path to save to.
    std::function<QString(testsupport::TScratchDir&)> target;
    int error;
    // Cases whose path alone makes the save fail use this default; the full-disk cases bring their
    // own.
    std::function<bool(const QString&)> save = [](const QString& path) { return SaveBytesAtomically(path, "new"); };
};

QString Under(testsupport::TScratchDir& dir, const char* folder, const QString& name) {
    EXPECT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
    return dir.file(QString::fromLatin1(folder) + u'/' + name);
}

} // namespace

TEST(AtomicSave, EveryFailureNotesTheSystemReasonForTheFileAsNamed) {
    const TFailingSave cases[] = {
        {"a path through a regular file",
         [](testsupport::TScratchDir& dir) {
             EXPECT_TRUE(testsupport::WriteAll(dir.file("plain"), "not a folder"));
             return dir.file("plain/design.tex");
         },
         ENOTDIR},
        {"a folder that is not there", [](testsupport::TScratchDir& dir) { return dir.file("gone/design.tex"); }, ENOENT},
        {"a link into a folder that is not there",
         [](testsupport::TScratchDir& dir) {
             // The link itself can be made although its target's folder is missing; the save fails
             // on following it, yet the note must carry the link's path, not the target's.
             EXPECT_TRUE(QFile::link(dir.file("gone/real.ini"), dir.file("link.ini")));
             return dir.file("link.ini");
         },
         ENOENT},
        {"a name longer than the system takes",
         [](testsupport::TScratchDir& dir) { return dir.file(QString(NAME_MAX + 1, u'n') + ".tex"); }, ENAMETOOLONG},
        {"a folder of the name",
         [](testsupport::TScratchDir& dir) {
             EXPECT_TRUE(QDir(dir.path()).mkdir("design.tex"));
             return dir.file("design.tex");
         },
         EISDIR},
        {"the disk full while writing, the writer giving up",
         [](testsupport::TScratchDir& dir) { return Under(dir, "full", "design.tex"); }, EFBIG,
         [](const QString& path) {
             testsupport::TFileSizeLimit full(1024);
             return SaveBytesAtomically(path, QByteArray(4096, 'n'));
         }},
        {"the disk full while writing, the writer never committing",
         [](testsupport::TScratchDir& dir) { return Under(dir, "abandoned", "palette.fcr"); }, EFBIG,
         [](const QString& path) {
             testsupport::TFileSizeLimit full(1024);
             TAtomicSave save(path);
             // `&&` stops at the first failure, so when Write reports the error Commit is not
             // called, and the reason has to be noted without it.
             return save.IsOpen() && save.File().Write(QByteArray(4096, 'n').constData(), 4096) && save.Commit();
         }},
    };
    for (const TFailingSave& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TScratchDir dir;
        const QString path = c.target(dir);
        EXPECT_FALSE(c.save(path));
        // The path is followed by a full stop, as in a message to the user, and must still be
        // recognised.
        const std::optional<TSaveFailure> noted = TakeSaveFailureNamedIn(QStringLiteral("Saving ") + path + u'.');
        ASSERT_TRUE(noted.has_value());
        EXPECT_EQ(noted->path.toStdString(), path.toStdString());
        // Comparing with the text for the expected errno also catches a save that failed for some
        // other reason.
        EXPECT_EQ(noted->reason.toStdString(), qt_error_string(c.error).toStdString());
        EXPECT_FALSE(TakeSaveFailureNamedIn(path).has_value()) << "told once";
    }
}

TEST(AtomicSave, AWriterThatRefusesOnItsOwnNotesNoSystemReason) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("motif.tex");
    EXPECT_FALSE(SaveFileAtomically(path, [](TFile& f) {
        // A save that consulted errno after the refusal would wrongly note "no such file" here.
        errno = ENOENT;  // left over from some look-up of the writer's
        return f.Write("half", 4) && false;
    }));
    EXPECT_FALSE(TakeSaveFailureNamedIn(path).has_value());
}

TEST(AtomicSave, ANameNearTheSystemsLimitIsSaved) {
    testsupport::TScratchDir dir;
    // The temporary beside it would be longer than the name itself.
    for (const QString& name : {QString(NAME_MAX - 4, u'n') + ".tex", QString(NAME_MAX, u'n'),
                                QString((NAME_MAX - 4) / 2, QChar(0x00E9)) + ".tex"}) {
        // The limit counts bytes, not characters: with NAME_MAX at 255 the third name is 125
        // two-byte letters in UTF-8 plus ".tex", 254 bytes in only 129 characters.
        SCOPED_TRACE(name.size());
        const QString path = dir.file(name);
        QString error;
        EXPECT_TRUE(SaveBytesAtomically(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(testsupport::ReadAll(path), QByteArray("new"));
        // Removed each time, so that the final listing can hold nothing but forgotten temporaries.
        EXPECT_TRUE(QFile::remove(path));
    }
    EXPECT_EQ(FolderEntries(dir.path()), QStringList()) << "no temporary file stays behind";
}

TEST(SaveFailure, TakenOnlyByATextNamingTheFileWholeOnItsOwnThread) {
    const QString path = QStringLiteral("/designs/flower.tex");
    // This one note must outlive every refused look-up below, since the matching text further down
    // still expects to find it.
    NoteSaveFailure(path, QStringLiteral("Disk quota exceeded"));
    for (const char* other :
         {"/designs/flower.tex.bak", "/designs/myflower.tex", "flower.texture", "/other/flower.tex", ""})
        EXPECT_FALSE(TakeSaveFailureNamedIn(QString::fromLatin1(other)).has_value()) << other;
    std::optional<TSaveFailure> elsewhere;
    // The join comes before `elsewhere` is read, so the two threads never touch it at once.
    std::thread([&] { elsewhere = TakeSaveFailureNamedIn(path); }).join();
    EXPECT_FALSE(elsewhere.has_value()) << "another thread's message took it";
    // The file named alone, on a line of its own and ending a sentence, is named.
    const std::optional<TSaveFailure> taken = TakeSaveFailureNamedIn(QStringLiteral("Not saved:\nflower.tex."));
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->reason, QStringLiteral("Disk quota exceeded"));
    // The latest failure of a file is the one told.
    NoteSaveFailure(path, QStringLiteral("first"));
    NoteSaveFailure(path, QStringLiteral("second"));
    EXPECT_EQ(TakeSaveFailureNamedIn(path)->reason, QStringLiteral("second"));
    // Empty after one take: the second note replaced the first instead of queuing behind it.
    EXPECT_FALSE(TakeSaveFailureNamedIn(path).has_value());
}
