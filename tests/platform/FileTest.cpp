/*
 * Exercises binary file access, exclusive creation and the temporary folders of processes on the
 * real file system. Stored bytes and permissions are checked outside TFile, by a raw read or stat,
 * so that a mistake shared by its reading and writing cannot hide.
 */
#include "platform/File.h"
#include "platform/UserFolders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

TEST(File, LittleEndianRoundTripAndTruncate) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("f.bin");
    {
        TFile f(path, TFileMode::CreateAlways);
        ASSERT_TRUE(f.IsOpen());
        ASSERT_TRUE(f.WriteU16(0x5653));
        ASSERT_TRUE(f.WriteI32(-2));
        ASSERT_TRUE(f.WriteU32(0xDEADBEEF));
        // Offset 6 is just behind the 2 byte and the 4 byte value, so Truncate cuts off the last
        // number written.
        ASSERT_TRUE(f.Seek(6));
        ASSERT_TRUE(f.Truncate());
        EXPECT_EQ(f.Size(), 6);
    }
    // The low byte comes first: 0x5653 is stored as 53 56, "SV", and -2 as FE FF FF FF.
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("SV\xfe\xff\xff\xff", 6));
    TFile f(path, TFileMode::Read);
    std::uint16_t sig = 0;
    std::int32_t v = 0;
    ASSERT_TRUE(f.ReadU16(sig));
    ASSERT_TRUE(f.ReadI32(v));
    EXPECT_EQ(sig, 0x5653);
    EXPECT_EQ(v, -2);
    std::uint8_t extra;
    EXPECT_FALSE(f.ReadU8(extra)) << "a short read is a failure";
}

TEST(File, ReadsAndWritesAtAnOffsetLeaveThePositionAlone) {
    testsupport::TScratchDir dir;
    TFile f(dir.file("p.bin"), TFileMode::CreateAlways);
    ASSERT_TRUE(f.Write("abcd", 4));
    // Four bytes are written, so offset 6 leaves bytes 4 and 5 as the gap and makes the size 8.
    ASSERT_TRUE(f.WriteAt(6, "xy", 2));  // past the end: the gap reads as zeros
    EXPECT_EQ(f.Position(), 4);
    EXPECT_EQ(f.Size(), 8);
    char got[8] = {};
    ASSERT_TRUE(f.ReadAt(0, got, 8));
    EXPECT_EQ(QByteArray(got, 8), QByteArray("abcd\0\0xy", 8));
    EXPECT_EQ(f.Position(), 4);
    // Only one byte is left at offset 7, and part of a request does not count as success.
    EXPECT_FALSE(f.ReadAt(7, got, 2)) << "a short read is a failure";
    EXPECT_FALSE(f.ReadAt(-1, got, 1));
    TFile closed;
    EXPECT_FALSE(closed.ReadAt(0, got, 1));
    EXPECT_FALSE(closed.WriteAt(0, got, 1));
}

TEST(File, CreateNewRefusesExistingFiles) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("x.tub");
    TFile a, b;
    ASSERT_TRUE(CreateExclusiveFile(path, a));
    EXPECT_FALSE(CreateExclusiveFile(path, b));
    struct stat st {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
    // The mask drops the file type bits; what remains is reading and writing for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(TFile(dir.path(), TFileMode::Read).IsOpen()) << "a folder is not a file";
}

TEST(UserFolders, PrivateTempFolderAndStaleCleanUp) {
    const QString mine = ProcessTempDir();
    ASSERT_FALSE(mine.isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(PrivateTempRoot().toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder of a process that is gone is removed; ours and a live one stay.
    const QString stale = PrivateTempRoot() + "/999999999";
    ASSERT_TRUE(ForceDirectories(stale));
    ASSERT_TRUE(testsupport::WriteAll(stale + "/TU00001.tub", "x"));
    const QString live = PrivateTempRoot() + "/1";  // init is always running
    ASSERT_TRUE(ForceDirectories(live));
    // At least one, since the root is shared and may hold leftovers of other runs.
    EXPECT_GE(CleanStaleTempDirs(), 1);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(mine));
    EXPECT_TRUE(QFileInfo::exists(live));
    // The clean-up spares this folder because process 1 is alive, so the test has to remove it
    // itself.
    QDir(live).removeRecursively();
}
