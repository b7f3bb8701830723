// Texture files byte for byte, hostile texture files, the texture table of a
// folder, and the conversion of the old .inf layout.
#include "platform/File.h"
#include "textile/core/Texture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty array, so a caller sees it as a byte difference.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the folders on the way and truncates, so a path used again keeps no older bytes. It
// returns void because ASSERT_TRUE needs that; a failure there leaves only this function, not the
// test that called it.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Low byte first, so U16(300) is 2C 01. U32 puts the low half first in the same way, and U32(-1)
// comes out as four FF bytes.
QByteArray U16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }
QByteArray U32(int v) { return U16(v & 0xFFFF) + U16((v >> 16) & 0xFFFF); }
// The length prefix counts characters, not bytes: "12" becomes 02 00 00 00 31 00 32 00. Plain
// ASCII only, as each char is widened to one 16-bit unit.
QByteArray Utf16(const char* text) {
    QByteArray out;
    for (const char* c = text; *c; ++c) out += U16(*c);
    return U32(int(strlen(text))) + out;
}

// Cells follow a fixed formula, so the expected bytes can be written out by hand: 2 x 2 gives 0 1
// 1 0. With a plan size the row plan holds planSize * h bytes of 3 and the column plan w *
// planSize bytes of 5; the differing values and lengths show a swap of the two. Without one, the
// plan fields keep their defaults.
TTexBitData Weave(const char* name, int w, int h, int planSize = 0) {
    TTexBitData t;
    t.Name = QLatin1String(name);
    t.Width = std::int16_t(w);
    t.Height = std::int16_t(h);
    for (int i = 0; i < w * h; ++i) t.Bits.push_back(std::uint8_t((i * 7 + i / w) % 2));
    if (planSize) {
        t.HasPlans = 1;
        t.PlanSize = std::int16_t(planSize);
        t.RowPlan.assign(std::size_t(planSize * h), 3);
        t.ColumnPlan.assign(std::size_t(w * planSize), 5);
    }
    return t;
}

class TextureFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(TextureFiles, TwoWeavesTheSecondWithPlansRoundTripByteForByte) {
    TTextureItem item;
    item.FileName = Path(QStringLiteral("t.ttd"));
    item.Name = QStringLiteral("12");
    item.BitList = {Weave("a", 2, 2), Weave("bc", 3, 2, 4)};
    ASSERT_EQ(item.SaveToFile(), 0u);
    // The expected file is put together from the layout, not by the code under test, so a mistake
    // shared by save and load still shows. The second weave's plan size 4 gives 4 * 2 = 8 row
    // bytes and 3 * 4 = 12 column bytes.
    QByteArray want = Utf16("12") + U32(2);
    want += Utf16("a") + U16(0) + U16(2) + U16(2) + QByteArray::fromHex("00010100");
    want += Utf16("bc") + U16(1) + U16(3) + U16(2) + QByteArray::fromHex("000100000100") + U16(4) +
            QByteArray(8, 3) + QByteArray(12, 5);
    const QByteArray bytes = FileBytes(item.FileName);
    EXPECT_EQ(bytes.toHex(), want.toHex());
    TTextureItem read;
    ASSERT_EQ(read.LoadFromFile(item.FileName), 0u);
    EXPECT_EQ(read.Name, item.Name);
    EXPECT_EQ(read.BitList, item.BitList);
    EXPECT_EQ(read.GetNumber(), 12);

    // A shorter texture saved over it leaves no stale bytes behind.
    read.BitList.pop_back();
    // The item was given no path here, so this also relies on the load having stored it. Name (8
    // bytes) and count (4) end at 12; weave "a" takes 6 + 2 + 2 + 2 + 4 = 16 bytes, which is the
    // slice taken from the first file.
    ASSERT_EQ(read.SaveToFile(), 0u);
    EXPECT_EQ(FileBytes(item.FileName), (Utf16("12") + U32(1) + bytes.mid(12, 16)));
}

TEST_F(TextureFiles, NumbersOfNames) {
    TTextureItem t;
    // The whole name must be digits: a letter after them or a blank before them gives -1. "0" is a
    // real number, so callers must test for -1 and not for 0.
    for (auto [name, number] : {std::pair{"12", 12}, {"", -1}, {"twill", -1}, {"3a", -1}, {" 4", -1}, {"0", 0}}) {
        t.Name = QLatin1String(name);
        EXPECT_EQ(t.GetNumber(), number) << name;
    }
}

TEST_F(TextureFiles, HostileTexturesAreRefused) {
    // The intact base of the cases: one weave of 2 x 1 cells without plans. The first case swaps
    // its count of 1 for 3, the second drops its last cell.
    const QByteArray good = Utf16("x") + U32(1) + Utf16("w") + U16(0) + U16(2) + U16(1) + QByteArray(2, 1);
    struct TCase {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"more weaves than records", Utf16("x") + U32(3) + good.mid(Utf16("x").size() + 4)},
        {"cut inside a record", good.left(good.size() - 1)},
        {"a huge name length", U32(0x7FFFFFFF)},
        {"a negative weave count", Utf16("x") + U32(-1)},
        {"a weave of no cells", Utf16("x") + U32(1) + Utf16("w") + U16(0) + U16(0) + U16(5)},
        {"cells beyond the file", Utf16("x") + U32(1) + Utf16("w") + U16(0) + U16(30000) + U16(30000)},
        {"plans beyond the file", Utf16("x") + U32(1) + Utf16("w") + U16(1) + U16(1) + U16(1) + QByteArray(1, 1) + U16(32000)},
    };
    for (const TCase& c : cases) {
        Write(Path(QStringLiteral("bad.ttd")), c.bytes);
        TTextureItem t;
        EXPECT_NE(t.LoadFromFile(Path(QStringLiteral("bad.ttd"))), 0u) << c.what;
    }
    // The undamaged bytes must load, or the refusals above could come from a wrongly built base.
    Write(Path(QStringLiteral("good.ttd")), good);
    TTextureItem t;
    EXPECT_EQ(t.LoadFromFile(Path(QStringLiteral("good.ttd"))), 0u);
}

TEST_F(TextureFiles, AFailedSaveKeepsTheOldFile) {
    TTextureItem item;
    // The folders are not made first: a save reports that it cannot write and creates nothing.
    item.FileName = Path(QStringLiteral("missing/folder/t.ttd"));
    EXPECT_EQ(item.SaveToFile(), texturefile::kCannotWrite);
    EXPECT_FALSE(QFileInfo::exists(item.FileName));
}

TEST_F(TextureFiles, TheTableReadsEachKindAndGroupAndLeavesBadFilesOut) {
    const QString root = dir.path();
    // Saves one valid 2 x 2 texture in a folder under the root, whose name is also its file name.
    auto save = [&](const QString& folder, const char* name) {
        QDir().mkpath(root + folder);
        TTextureItem t;
        t.FileName = root + folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".ttd");
        t.Name = QLatin1String(name);
        t.BitList = {Weave("w", 2, 2)};
        ASSERT_EQ(t.SaveToFile(), 0u);
    };
    save(QStringLiteral("/Found/Plain"), "1");
    save(QStringLiteral("/Found/satin"), "7");  // the group folder in another case
    save(QStringLiteral("/Deriv/Twill"), "cord");
    save(QStringLiteral("/Special"), "odd");
    // One byte is too short even for the name's length. The bad file adds one failure, yet the
    // load still returns true and the good texture beside it stays listed.
    Write(root + QStringLiteral("/Special/broken.ttd"), QByteArray("\x05", 1));
    TTexture table;
    std::vector<std::uint32_t> failures;
    ASSERT_TRUE(table.LoadFromFolder(root, &failures));
    EXPECT_EQ(table.List(0, 0).size(), 1u);
    EXPECT_EQ(table.List(0, 2).size(), 1u);
    EXPECT_EQ(table.List(1, 1).at(0).Name, QStringLiteral("cord"));
    EXPECT_EQ(table.List(2, 1).size(), 1u) << "special has one list whatever the group";
    EXPECT_EQ(failures.size(), 1u);
    TTexture empty;
    // A root that does not exist is no error: it gives empty lists.
    EXPECT_TRUE(empty.LoadFromFolder(Path(QStringLiteral("none"))));
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(empty.List(k, 0).empty());
}

// Old signed record: 22-byte name, plan flag, sides, cells.
QByteArray OldSigned(const char* name, int w, int h) {
    // The name is padded with zeros to its fixed 22 bytes, so it must not be longer than that.
    QByteArray n(22, 0);
    n.replace(0, int(strlen(name)), name);
    return n + U16(0) + U16(w) + U16(h) + QByteArray(w * h, 1);
}

TEST_F(TextureFiles, TheOldLayoutConvertsOnceAndMissingDataIsSkipped) {
    const QString root = dir.path();
    const QString plain = root + QStringLiteral("/Found/Plain/");
    // Found plain: textures 3 (headless, two weaves), 5 (data missing) and 10 (signed).
    Write(plain + QStringLiteral("plain.inf"), U16(3) + U16(3) + U16(2) + U16(5) + U16(1) + U16(10) + U16(1));
    // Headless records carry only width, height and cells: 2 x 1, then 1 x 1. They have no names,
    // so the conversion numbers them "1" and "2".
    Write(plain + QStringLiteral("plain.3"), U16(2) + U16(1) + QByteArray::fromHex("0100") + U16(1) + U16(1) + QByteArray(1, 1));
    Write(plain + QStringLiteral("plain.10"), QByteArray("SV\x01\x02", 4) + OldSigned("basket", 2, 2));
    // Special: named entries, data files numbered by position.
    QByteArray name(22, 0);
    name.replace(0, 4, "odds");
    Write(root + QStringLiteral("/Special/Special.inf"), U16(1) + name + U16(1));
    Write(root + QStringLiteral("/Special/Special.1"), U16(1) + U16(2) + QByteArray::fromHex("0001"));

    TTexture table;
    ASSERT_TRUE(table.LoadFromFolder(root));
    ASSERT_EQ(table.List(0, 0).size(), 2u);
    // Picks the texture by name, so the test does not depend on the list's order.
    TTextureItem three = table.List(0, 0)[0].Name == QStringLiteral("3") ? table.List(0, 0)[0] : table.List(0, 0)[1];
    ASSERT_EQ(three.BitList.size(), 2u);
    EXPECT_EQ(three.BitList[0].Name, QStringLiteral("1"));
    EXPECT_EQ(three.BitList[1].Name, QStringLiteral("2"));
    EXPECT_EQ(three.FileName, plain + QStringLiteral("plain.3.ttd"));
    ASSERT_EQ(table.List(2, 0).size(), 1u);
    EXPECT_EQ(table.List(2, 0)[0].Name, QStringLiteral("odds"));
    EXPECT_EQ(table.List(2, 0)[0].BitList[0].Height, 2);
    // The old index and data move to the backup folder, which is why the second load has nothing
    // left to convert.
    EXPECT_TRUE(QFileInfo::exists(plain + QStringLiteral("OldBackup/plain.inf")));
    EXPECT_TRUE(QFileInfo::exists(plain + QStringLiteral("OldBackup/plain.10")));
    EXPECT_FALSE(QFileInfo::exists(plain + QStringLiteral("plain.inf")));
    // A second load finds nothing to convert and reads the same table.
    TTexture again;
    ASSERT_TRUE(again.LoadFromFolder(root));
    EXPECT_EQ(again.List(0, 0).size(), 2u);
}

TEST_F(TextureFiles, AFailedConversionStopsAndGoesOnAtTheNextLoad) {
    const QString root = dir.path();
    const QString twill = root + QStringLiteral("/Deriv/Twill/");
    QByteArray a(22, 0), b(22, 0);
    a.replace(0, 1, "a");
    b.replace(0, 1, "b");
    Write(twill + QStringLiteral("twill.inf"), U16(2) + a + U16(1) + b + U16(1));
    Write(twill + QStringLiteral("twill.1"), U16(1) + U16(1) + QByteArray(1, 1));
    // The header promises 16 cells and none follow. Unlike a missing data file, which is skipped,
    // a damaged one stops the conversion; the entry before it is already converted and stays.
    Write(twill + QStringLiteral("twill.2"), U16(4) + U16(4));  // cut short
    TTexture table;
    EXPECT_EQ(table.CheckOldTextureFile(root), texturefile::kReadFailed);
    EXPECT_TRUE(QFileInfo::exists(twill + QStringLiteral("twill.1.ttd")));
    EXPECT_TRUE(QFileInfo::exists(twill + QStringLiteral("twill.inf"))) << "the index stays until every entry converted";
    Write(twill + QStringLiteral("twill.2"), U16(1) + U16(1) + QByteArray(1, 0));
    // The second run starts from the same index with entry 1 already done; two textures at the end
    // show that it was neither lost nor doubled.
    EXPECT_EQ(table.CheckOldTextureFile(root), 0u);
    ASSERT_TRUE(table.LoadFromFolder(root));
    EXPECT_EQ(table.List(1, 1).size(), 2u);
}

} // namespace
