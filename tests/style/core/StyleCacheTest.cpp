// The style file cache: the cache file's bytes, when it is read alone and
// when it is rebuilt, and the search conditions.
#include "StyleFixtures.h"
#include "platform/File.h"
#include "style/core/StyleCache.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

using namespace stylecache;

namespace {

// Checks the style cache in two ways: folder searches through TFileCache, and the entry bytes and
// search conditions on their own. A folder test writes style files, searches by kind, and then
// looks at the names found and the cache file's bytes. Counting the headers read tells a search
// answered from the cache file, which adds none, from a rebuild, which reads them again. The later
// tests need no folder: they fill an entry from a header and put it, or a year and season, to the
// search.
class StyleCacheTest : public ::testing::Test {
protected:
    // Declared before the two paths because members are initialised in order and both are made
    // from it.
    testsupport::TScratchDir scratch;
    QString folder = scratch.file(QStringLiteral("source"));
    QString cacheRoot = scratch.file(QStringLiteral("cache"));
    // Makes the source folder but not the cache root, which is left to the cache to create.
    void SetUp() override { QDir().mkpath(folder); }
    QString Sty(const char* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }
    // The style headers the cache reads, counted: a search of an unchanged folder reads none.
    int headersRead = 0;
    // The reader keeps a pointer to the fixture, so a cache holding it must not outlive the test.
    THeaderReader CountingReader() {
        return [this](platform::TFile& file) {
            ++headersRead;
            return ReadStyleHeader(file);
        };
    }
    static TStyleSearch Kind(int kind) {
        TStyleSearch s;
        s.kind = std::int8_t(kind);
        return s;
    }
};

// Sets a file's last-write time (whole seconds) without changing its bytes.
void Touch(const QString& path, long seconds) {
    // The first time is the last access, the second the last write; both are set to the same
    // second.
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST_F(StyleCacheTest, FirstSearchWritesOneEntryPerStyleFileAndTheNextReadsOnlyTheCache) {
    ASSERT_TRUE(stylefix::WriteSty(Sty("a.sty"), {}));
    ASSERT_TRUE(stylefix::WriteSty(Sty("ABC.STY"), {.partKind = 3}));
    ASSERT_TRUE(testsupport::WriteAll(Sty("notes.txt"), "x"));
    ASSERT_TRUE(stylefix::WriteSty(Sty("x.sty.bak"), {}));
    QDir().mkpath(Sty("sub"));
    ASSERT_TRUE(stylefix::WriteSty(Sty("sub/inner.sty"), {}));

    TFileCache cache(cacheRoot, CountingReader());
    // Two of the files count, whatever the letter case of the ending: a.sty and ABC.STY. The text
    // file, the .bak file and the style in the subfolder get no entry.
    cache.Find(folder, Kind(6));
    const QByteArray file = testsupport::ReadAll(cache.CacheFilePath(folder));
    // The 17 bytes are the signature of 9 (eight letters and a zero), the version of 4 and the
    // entry count of 4.
    ASSERT_EQ(file.size(), 17 + 2 * kEntrySize);
    EXPECT_EQ(QByteArray(file.constData(), 9), QByteArray("STYCache", 9));
    EXPECT_EQ(platform::GetLE32(reinterpret_cast<const std::uint8_t*>(file.constData()) + 9), 100u);
    EXPECT_EQ(platform::GetLE32(reinterpret_cast<const std::uint8_t*>(file.constData()) + 13), 2u);
    EXPECT_EQ(headersRead, 2);
    // A style written with the fixture's defaults has part kind 6, so a search of that kind finds
    // it.
    ASSERT_EQ(cache.KindNames(6), QStringList{Sty("a.sty")});
    EXPECT_EQ(cache.KindEntries(6).front().Size(), std::uint32_t(QFileInfo(Sty("a.sty")).size()));

    cache.Find(folder, Kind(3));
    EXPECT_EQ(headersRead, 2) << "an unchanged folder is answered from the cache file";
    EXPECT_EQ(cache.KindNames(3), QStringList{Sty("ABC.STY")});
    EXPECT_EQ(cache.KindNames(6), QStringList{Sty("a.sty")}) << "another kind's results stay";
}

// Whatever order the file system lists them in (a folder in memory lists the
// newest first), the files of a kind come by name, letter case aside.
TEST_F(StyleCacheTest, TheFilesOfAKindComeByName) {
    // Compared by character code, "Belt-B" would come before the names in small letters; with case
    // aside it falls between "belt-a" and "belt-c". The digit in "belt-10" sorts ahead of the
    // letters.
    for (const char* name : {"belt-c.sty", "Belt-B.sty", "belt-a.sty", "belt-10.sty"})
        ASSERT_TRUE(stylefix::WriteSty(Sty(name), {}));
    TFileCache cache(cacheRoot);
    cache.Find(folder, Kind(6));
    EXPECT_EQ(cache.KindNames(6), QStringList({Sty("belt-10.sty"), Sty("belt-a.sty"), Sty("Belt-B.sty"), Sty("belt-c.sty")}));
    // A second cache object on the same root shares nothing with the first but the files on disk.
    TFileCache again(cacheRoot);
    again.Find(folder, Kind(6));
    EXPECT_EQ(again.KindNames(6), cache.KindNames(6)) << "the same order read from the cache file";
}

TEST_F(StyleCacheTest, AChangedTimeSizeOrNameRebuildsTheWholeCache) {
    ASSERT_TRUE(stylefix::WriteSty(Sty("a.sty"), {}));
    ASSERT_TRUE(stylefix::WriteSty(Sty("b.sty"), {}));
    TFileCache cache(cacheRoot, CountingReader());
    cache.Find(folder, Kind(6));
    ASSERT_EQ(headersRead, 2);
    // The changes add up and their order matters: the rename moves the b.sty that the step before
    // made longer.
    const std::function<void()> changes[] = {
        [&] { Touch(Sty("a.sty"), 1000000000); },
        [&] {
            QFile f(Sty("b.sty"));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("more");
        },
        [&] { ASSERT_TRUE(QFile::rename(Sty("b.sty"), Sty("c.sty"))); },
    };
    int expected = 2;
    for (const auto& change : changes) {
        // A failed ASSERT inside a change ends that change but not the test, so the search below
        // would still run.
        change();
        cache.Find(folder, Kind(6));
        // One file differs, yet both headers are read again: a mismatch discards the whole cache
        // file, not a single entry.
        expected += 2;
        EXPECT_EQ(headersRead, expected);
        EXPECT_EQ(cache.KindEntries(6).size(), 2u);
    }
}

TEST_F(StyleCacheTest, AForeignOrDamagedCacheFileIsReplaced) {
    ASSERT_TRUE(stylefix::WriteSty(Sty("a.sty"), {}));
    TFileCache cache(cacheRoot, CountingReader());
    cache.Find(folder, Kind(6));
    const QString path = cache.CacheFilePath(folder);
    const QByteArray good = testsupport::ReadAll(path);
    // Byte 0 lies in the signature, byte 9 is the low byte of version 100, and byte 16 is the high
    // byte of the count, so one entry becomes 0x7F000001.
    QByteArray otherSignature = good, otherVersion = good, shortFile = good.left(good.size() - 10), hugeCount = good;
    otherSignature[0] = 'X';
    otherVersion[9] = 101;
    hugeCount[16] = char(0x7F);
    int expected = 1;
    for (const QByteArray& bad : {otherSignature, otherVersion, shortFile, hugeCount}) {
        ASSERT_TRUE(testsupport::WriteAll(path, bad));
        cache.Find(folder, Kind(6));
        // The folder holds one style, so a rebuild reads one header.
        EXPECT_EQ(headersRead, ++expected);
        // The rebuilt file must equal the first byte for byte, so nothing that varies between
        // runs, such as the time of the rebuild, may be stored in it.
        EXPECT_EQ(testsupport::ReadAll(path), good);
        EXPECT_EQ(cache.KindNames(6).size(), 1);
    }
}

TEST_F(StyleCacheTest, AnUnwritableCacheAnswersFromTheHeaders) {
    ASSERT_TRUE(stylefix::WriteSty(Sty("a.sty"), {}));
    // The cache root is a file: nothing can be made below it.
    ASSERT_TRUE(testsupport::WriteAll(cacheRoot, "in the way"));
    TFileCache cache(cacheRoot);
    cache.Find(folder, Kind(6));
    EXPECT_EQ(cache.KindNames(6), QStringList{Sty("a.sty")});
    // The first search could leave no cache file behind, so the second has to come to the same
    // answer without one.
    cache.Find(folder, Kind(6));
    EXPECT_EQ(cache.KindNames(6), QStringList{Sty("a.sty")});
}

TEST_F(StyleCacheTest, KindSlots) {
    ASSERT_TRUE(stylefix::WriteSty(Sty("eight.sty"), {.partKind = 8}));
    ASSERT_TRUE(stylefix::WriteSty(Sty("nine.sty"), {.partKind = 9}));
    ASSERT_TRUE(stylefix::WriteSty(Sty("six.sty"), {}));
    TFileCache cache(cacheRoot);
    cache.Find(folder, Kind(8));
    EXPECT_EQ(cache.KindNames(8), QStringList{Sty("eight.sty")});
    // The search for kind 9 overwrites the results for kind 8, so asking for kind 8 now returns
    // nine.sty.
    cache.Find(folder, Kind(9));
    EXPECT_EQ(cache.KindNames(8), QStringList{Sty("nine.sty")}) << "kinds 8 and 9 share one slot";
    cache.Find(folder, Kind(6));
    // Kinds just outside 1 to 9 must not disturb a slot that is already filled.
    for (const int kind : {0, 10}) {
        cache.Find(folder, Kind(kind));
        EXPECT_EQ(cache.KindNames(6).size(), 1) << kind;
    }
    // Kind -1 empties the slots of kinds 1 to 9, where a search of one kind leaves the others as
    // they were.
    cache.Find(folder, Kind(-1));
    for (int kind = 1; kind <= 9; ++kind) {
        EXPECT_TRUE(cache.KindNames(kind).isEmpty()) << kind;
        EXPECT_TRUE(cache.KindEntries(kind).empty()) << kind;
    }
}

// Gives the fields distinct values, so that one stored at a wrong offset shows up. The offsets are
// part of the cache file's format: moving a field makes existing cache files unreadable in the
// same way.
TEST(StyleCacheEntry, HeaderFieldsLandAtTheirOffsets) {
    stylefile::TStyleDataFileHeader h = stylefix::Header({.mainItem = 3, .itemCode = 5, .partKind = 7, .year = 2011,
                                                         .seasons = 12, .comment = "Winter Coat"});
    h.Silhouette = 21;
    h.Belt = 4;
    h.FrontCount = 7;
    h.BackCount = 9;
    h.WithBelt = 1;
    h.ReservedFlag1 = 61;
    h.ReservedFlag2 = 62;
    h.Identification[23] = 0xAB;
    h.ReservedText2[13] = 'z';
    TStyleCacheEntry e;
    ASSERT_TRUE(e.SetPath(QStringLiteral("/styles/a.sty")));
    e.SetWriteTime(0x0102030405060708ull);
    e.SetSize(0xA0B0C0D0u);
    e.SetHeader(h);
    const auto& b = e.Bytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "/styles/a.sty");
    // The write time is stored low byte first: 0x08 at 260 and 0x01 at 267.
    EXPECT_EQ(b[260], 0x08);
    EXPECT_EQ(b[267], 0x01);
    EXPECT_EQ(platform::GetLE32(&b[268]), 0xA0B0C0D0u);
    EXPECT_EQ(std::int32_t(platform::GetLE32(&b[272])), stylefile::kStyleDataFileVersion);
    EXPECT_EQ(b[276], 3);
    EXPECT_EQ(b[277], 5);
    EXPECT_EQ(b[278], 7);
    EXPECT_EQ(b[280], 21);
    EXPECT_EQ(b[284], 4);
    EXPECT_EQ(platform::GetLE32(&b[288]), 7u);
    EXPECT_EQ(platform::GetLE32(&b[292]), 9u);
    EXPECT_EQ(b[298], 1);
    EXPECT_EQ(platform::GetLE32(&b[300]), 2011u);
    EXPECT_EQ(b[304], 12);
    EXPECT_EQ(e.Comment(), QStringLiteral("Winter Coat"));
    // Index 23 at offset 428 means the identification starts at 405; likewise index 13 at 464 puts
    // the second reserved text's start at 451.
    EXPECT_EQ(b[428], 0xAB);
    EXPECT_EQ(b[429], 61);
    EXPECT_EQ(b[430], 62);
    EXPECT_EQ(b[464], 'z');
    // Gaps that no field fills, such as 285 to 287 between the belt at 284 and the front count at
    // 288. They stay zero so that equal headers give equal bytes.
    for (const int zero : {285, 286, 287, 299, 465, 471}) EXPECT_EQ(b[std::size_t(zero)], 0) << zero;
    // The path has to end before offset 260, where the write time begins, so 300 characters are
    // refused.
    EXPECT_FALSE(e.SetPath(QString(300, QLatin1Char('p')))) << "the 260-byte field is never overrun";
}

// One search window and one style to hold against it. Seasons are bits, 1 for Spring, 2 for Summer
// and 4 for Fall; a bound of 0 means any season. Year 0 as the first bound with 9999 as the second
// means any year. The first bound may be the later one, as in 2005 back to 2003.
struct TSeasonCase {
    int yearFrom, seasonFrom, yearTo, seasonTo;
    int year, seasons;
    bool passes;
};

TEST(StyleCacheSearch, YearAndSeasonWindow) {
    const TSeasonCase cases[] = {
        // 2005 Summer back to 2003 Fall: from Fall 2003 to Summer 2005.
        {2005, 2, 2003, 4, 2003, 4, true},
        {2005, 2, 2003, 4, 2003, 2, false},
        {2005, 2, 2003, 4, 2004, 1, true},
        {2005, 2, 2003, 4, 2005, 2, true},
        {2005, 2, 2003, 4, 2005, 4, false},
        // Any year, Fall to Summer: seasons holding Summer or Fall.
        {0, 4, 9999, 2, 1990, 2, true},
        {0, 4, 9999, 2, 1990, 4, true},
        {0, 4, 9999, 2, 1990, 9, false},
        // 2004 to 2004, All to Spring: every style of 2004.
        {2004, 0, 2004, 1, 2004, 8, true},
        {2004, 0, 2004, 1, 2005, 8, false},
        // Any year with one specific bound only: no effect.
        {0, 0, 9999, 8, 2000, 1, true},
        {0, 2, 9999, 15, 2000, 1, true},
    };
    // A bound's season limits its own year alone: for Fall 2003 to Summer 2005, Summer 2003 fails
    // and Spring 2004 passes. With any year, seasons 9 (1 + 8) fails Fall to Summer because it
    // holds neither bit 2 nor bit 4.
    for (const TSeasonCase& c : cases) {
        TStyleSearch s;
        s.yearFrom = c.yearFrom;
        s.seasonFrom = std::uint8_t(c.seasonFrom);
        s.yearTo = c.yearTo;
        s.seasonTo = std::uint8_t(c.seasonTo);
        EXPECT_EQ(InSeasonWindow(c.year, std::uint8_t(c.seasons), s), c.passes)
            << c.yearFrom << "/" << c.seasonFrom << " to " << c.yearTo << "/" << c.seasonTo << ": " << c.year << "/"
            << c.seasons;
    }
}

TEST(StyleCacheSearch, CommentAndPartCodes) {
    // Builds an entry without a path, write time or size, as the conditions tried here look at
    // header fields.
    const auto entry = [](const char* comment, std::int32_t version, int silhouette) {
        stylefile::TStyleDataFileHeader h = stylefix::Header({.comment = comment});
        h.Version = version;
        h.Silhouette = std::uint8_t(silhouette);
        TStyleCacheEntry e;
        e.SetHeader(h);
        return e;
    };
    TStyleSearch coat;
    // The text is looked for anywhere in the comment, letter case aside: "coat" is found in
    // "Winter Coat" and in "coats". An empty comment fails such a search but passes one without
    // conditions.
    coat.comment = QStringLiteral("coat");
    EXPECT_TRUE(Matches(entry("Winter Coat", 209, 0), coat));
    EXPECT_TRUE(Matches(entry("coats", 209, 0), coat));
    EXPECT_FALSE(Matches(entry("", 209, 0), coat));
    EXPECT_FALSE(Matches(entry("jacket", 209, 0), coat));
    EXPECT_TRUE(Matches(entry("", 209, 0), TStyleSearch{}));

    TStyleSearch silhouette;
    silhouette.partCodes[0] = 5;
    EXPECT_TRUE(Matches(entry("", 209, 5), silhouette));
    EXPECT_FALSE(Matches(entry("", 209, 6), silhouette));
    EXPECT_TRUE(Matches(entry("", 509, 6), silhouette)) << "the first part code does not filter versions from 500";
    silhouette.partCodes[0] = -1;
    // The entry keeps silhouette 5, which passed above. It is now turned down because its header
    // has the fixture's default main item, not 3.
    silhouette.mainItem = 3;
    EXPECT_FALSE(Matches(entry("", 209, 5), silhouette));
}

// The grids search through Matches: its year and season window holds there too.
TEST(StyleCacheSearch, TheGridsSearchKeepsTheYearAndSeasonWindow) {
    TStyleCacheEntry summer2004;
    summer2004.SetHeader(stylefix::Header({.year = 2004, .seasons = 2, .comment = "coat"}));
    TStyleSearch s;
    // Seasons 0 to 15 leave the season open, so the year alone turns the style down.
    s.yearFrom = 2005;
    s.seasonFrom = 0;
    s.yearTo = 2005;
    s.seasonTo = 15;
    EXPECT_FALSE(Matches(summer2004, s)) << "a style of 2004 outside a search of 2005";
    // Now the year fits and the season alone decides: the style has bit 2, and the search asks for
    // bit 4.
    s.yearFrom = s.yearTo = 2004;
    s.seasonFrom = s.seasonTo = 4;
    EXPECT_FALSE(Matches(summer2004, s)) << "a summer style outside a search of fall";
    s.seasonFrom = s.seasonTo = 2;
    EXPECT_TRUE(Matches(summer2004, s));
}

} // namespace
