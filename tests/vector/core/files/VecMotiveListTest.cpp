// The motif list file: a round trip gives the same bytes again; a count the
// file cannot hold, a wrong length and a cut file are refused, the motifs
// read before the damage kept; a failed save leaves the old file whole.
#include "vector/core/objects/VecFixtures.h"

#include "platform/File.h"
#include "vector/core/files/VecMotiveList.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vectest;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so the tests
// assert that the save succeeded before comparing bytes.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TVecMotiveList TwoMotives() {
    TVecMotiveList list;
    list.Motives.push_back(std::make_unique<TVecMotive>());
    list.Motives.push_back(std::make_unique<TVecMotive>());
    // The first motif stays empty, so the list covers both an empty and a filled one. The fixtures
    // passed here are temporaries that end with the statement, so the motif cannot lean on them
    // later.
    list.Motives.back()->AddObject(*RichPath(0), 0);
    list.Motives.back()->AddObject(*Motive(0), 0);
    list.Motives.back()->Icon->Handle.Row(3)[4] = 0x40;
    return list;
}

TEST(VecMotiveList, ARoundTripGivesTheSameBytes) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.vml"), b = dir.filePath("b.vml");
    ASSERT_TRUE(TwoMotives().SaveFile(a, 0));
    TVecMotiveList back;
    // Loading stamps window 5 on objects that were added with 0. The second save must still give
    // equal bytes, so that number must not alter the file.
    ASSERT_TRUE(back.LoadFile(a, 5));
    ASSERT_EQ(back.Motives.size(), 2u);
    EXPECT_EQ(back.Motives[1]->Objects.size(), 2u);
    EXPECT_EQ(back.Motives[1]->Objects[0]->WindowNumber, 5);
    EXPECT_EQ(back.Motives[1]->Icon->Handle.Row(3)[4], 0x40);
    ASSERT_TRUE(back.SaveFile(b, 0));
    EXPECT_EQ(Bytes(a), Bytes(b));
    // The file opens with two 4 byte integers, low byte first: 100, then the motif count of 2.
    EXPECT_EQ(Bytes(a).left(8), QByteArray::fromHex("6400000002000000"));
}

TEST(VecMotiveList, HostileFilesAreRefusedKeepingWhatReadBefore) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.vml"), bad = dir.filePath("bad.vml");
    ASSERT_TRUE(TwoMotives().SaveFile(good, 0));
    const QByteArray bytes = Bytes(good);
    struct TCase {
        const char* what;
        QByteArray file;
        std::size_t kept;
    };
    // Offset 4 is the motif count, set here to 2147483647 and then to -1. Offset 8 is the first
    // motif's icon length, which becomes 0x10000000, about 268 million bytes. Cutting 10 bytes off
    // the end damages only the second motif, so the first is kept; 6 bytes end inside the count
    // itself.
    QByteArray huge = bytes;
    huge.replace(4, 4, QByteArray::fromHex("ffffff7f"));
    QByteArray negative = bytes;
    negative.replace(4, 4, QByteArray::fromHex("ffffffff"));
    QByteArray longIcon = bytes;
    longIcon.replace(8, 4, QByteArray::fromHex("00000010"));
    const std::vector<TCase> cases = {
        {"a count the bytes cannot hold", huge, 0},
        {"a negative count", negative, 0},
        {"an icon longer than the file", longIcon, 0},
        {"cut in the second motif", bytes.left(bytes.size() - 10), 1},
        {"the header alone", bytes.left(6), 0},
    };
    for (const TCase& c : cases) {
        Put(bad, c.file);
        TVecMotiveList list;
        EXPECT_FALSE(list.LoadFile(bad, 0)) << c.what;
        EXPECT_EQ(list.Motives.size(), c.kept) << c.what;
    }
}

TEST(VecMotiveList, AFailedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.vml");
    ASSERT_TRUE(TwoMotives().SaveFile(path, 0));
    const QByteArray before = Bytes(path);
    TVecMotiveList broken = TwoMotives();
    // The first motif loses its icon, so the save fails at the start of the list while a good file
    // already stands at the path.
    broken.Motives[0]->Icon.reset();  // a motif that cannot be written
    QString why;
    EXPECT_FALSE(broken.SaveFile(path, 0, &why));
    EXPECT_EQ(Bytes(path), before);
}

} // namespace
