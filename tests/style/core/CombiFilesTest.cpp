// The combination window's style files: part cells, detail listings from
// the cache and from a folder, thumbnails, and the search conditions.
#include "StyleFixtures.h"
#include "style/core/CombiDrawing.h"
#include "style/core/CombiSearch.h"
#include "style/core/CombiStyleFiles.h"
#include "support/TestSupport.h"
#include "vector/core/objects/VecObjects.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace combi;

namespace combifiles {

// Describes one style file and, where it differs, what the cache claims about it. The defaults
// suit a plain readable part, so a row in a test names just what matters to it.
struct TPartFile {
    const char* name;
    int partKind, type;
    int version = 209;     // stored in the file (209 or 300)
    int cachedVersion = 0; // what the cache says; 0: the file's
    int year = 2004, seasons = 1;
    const char* comment = "";
};

class CombiFilesTest : public ::testing::Test {
protected:
    // Declared before folder, whose path is made from it.
    testsupport::TScratchDir scratch;
    QString folder = scratch.file(QStringLiteral("parts"));
    void SetUp() override { QDir().mkpath(folder); }

    // Writes a real style file and returns its path. category and kind are parameters and not
    // fields of TPartFile, because a single test varies them and Cache uses 2 and 2 throughout.
    QString Write(const TPartFile& f, int category = 2, int kind = 2) {
        stylefile::TStyleDocument style;
        style.header = stylefix::Header({category, kind, f.partKind, f.year, f.seasons, f.comment});
        SetType(style.header, f.partKind, f.type);
        style.front.push_back(vectest::Path(0, 1, 10, 10));
        style.front.back()->PenWidth = 3;
        const QString path = folder + QLatin1Char('/') + QLatin1String(f.name);
        EXPECT_EQ(stylefile::WriteStyleFile(path, style), 0u);
        // The writer's output is patched for another version: the version is the first four bytes
        // of the file, in the machine's byte order. ReadWrite keeps the rest, where WriteOnly
        // alone would empty the file.
        if (f.version != 209) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadWrite));
            const qint32 v = f.version;
            file.write(reinterpret_cast<const char*>(&v), 4);
        }
        return path;
    }
    // The header has a separate type field for each part kind, so the kind decides where the type
    // goes. Other kinds leave the header as it was.
    static void SetType(stylefile::TStyleDataFileHeader& h, int partKind, int type) {
        const auto t = std::uint8_t(type);
        switch (partKind) {
        case 2: h.Silhouette = t; break;
        case 3: h.Sleeve = t; break;
        case 4: h.Collar = t; break;
        case 6: h.BottomSilhouette = t; break;
        case 7: h.Belt = t; break;
        default: break;
        }
    }
    // The cache's view of the files, in the given order.
    void Cache(const std::vector<TPartFile>& files, stylecache::TEntryList& entries, QStringList& paths) {
        for (const TPartFile& f : files) {
            // A file already in the folder is used as it is, so a test can write a special one
            // first.
            const QString path = QFile::exists(folder + "/" + f.name) ? folder + "/" + f.name : Write(f);
            stylefile::TStyleDataFileHeader h = stylefix::Header({2, 2, f.partKind, f.year, f.seasons, f.comment});
            SetType(h, f.partKind, f.type);
            // The cache may name another version than the file holds. That is how a test gets a
            // style of the first version, cached as 100, whose file can still be read at 209.
            h.Version = f.cachedVersion ? f.cachedVersion : f.version;
            stylecache::TStyleCacheEntry e;
            e.SetPath(path);
            e.SetHeader(h);
            entries.push_back(e);
            paths << path;
        }
    }
};

} // namespace combifiles

using combifiles::CombiFilesTest;

TEST_F(CombiFilesTest, PartCellsTakeTheFirstReadableFileOfEachType) {
    stylecache::TEntryList entries;
    QStringList paths;
    Cache({{"s7.sty", 3, 7}, {"s3old.sty", 3, 3, 300}, {"s3.sty", 3, 3}, {"s3b.sty", 3, 3}, {"s0.sty", 3, 0},
           {"s30.sty", 3, 30}},
          entries, paths);
    const TPartGridLoad load = LoadPartCells(entries, paths, cpTopSleeve);
    // The cells come in the order of the types, 3 before 7, although s7.sty is first in the cache.
    ASSERT_EQ(load.cells.size(), 2u);  // type 0 and type 30 (outside the names) get none
    EXPECT_EQ(load.cells[0].number, 3);
    EXPECT_EQ(load.cells[0].caption, "Raglan");
    EXPECT_TRUE(load.cells[0].path.endsWith("/s3.sty"));
    EXPECT_EQ(load.cells[1].number, 7);
    EXPECT_EQ(load.cells[1].caption, "Puff");
    // The skipped file was tried; the second file of type 3 was not.
    EXPECT_EQ(load.tried.size(), 3);
    EXPECT_TRUE(load.tried[0].endsWith("/s3old.sty"));
    const QImage& thumb = load.cells[0].thumbnail;
    ASSERT_EQ(thumb.size(), QSize(kThumbWidth, kThumbHeight));
    // Pixels in the darker half of the lightness range count as drawn, which leaves out the pale
    // edges of smoothed lines.
    int dark = 0;
    for (int y = 0; y < thumb.height(); ++y)
        for (int x = 0; x < thumb.width(); ++x) dark += thumb.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 500) << "the part is drawn scaled up to the thumbnail";
    EXPECT_EQ(thumb.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(CombiFilesTest, AnUnopenableFileEndsTheLoad) {
    stylecache::TEntryList entries;
    QStringList paths;
    Cache({{"a.sty", 3, 2}, {"b.sty", 3, 5}, {"c.sty", 3, 9}}, entries, paths);
    // The cache still lists the file, so the load meets it on its way from type 2 to type 9.
    ASSERT_TRUE(QFile::remove(paths[1]));
    const TPartGridLoad load = LoadPartCells(entries, paths, cpTopSleeve);
    // Unlike a file of another version, which is passed over, a file that cannot be opened stops
    // the load. The cell made before it stays, and c.sty is not tried.
    ASSERT_EQ(load.cells.size(), 1u);
    EXPECT_EQ(load.cells[0].number, 2);
    EXPECT_EQ(load.tried.size(), 2);
}

TEST_F(CombiFilesTest, TopSilhouettesOfTheFirstVersionAreWholeStylesAndUserParts) {
    stylecache::TEntryList entries;
    QStringList paths;
    Cache({{"USER_05.sty", 2, 5, 209, 100}, {"plain.sty", 2, 14, 209, 100}, {"new.sty", 2, 100}, {"mid.sty", 2, 20, 209, 150}, {"far.sty", 2, 120}},
          entries, paths);
    const TPartGridLoad load = LoadPartCells(entries, paths, cpTopSilhouette);
    struct Row { int number; const char* caption; const char* file; };
    // A version between the first and the second (150) is named and numbered
    // like any; a type beyond the names gets no cell.
    const Row rows[] = {{5, "5 User", "USER_05.sty"}, {14, "Plain", "plain.sty"}, {20, "High Waist", "mid.sty"},
                        {100, "User10", "new.sty"},
                        {0, "0 User", "USER_05.sty"}, {-1, "Double Button", "plain.sty"}};
    // Six cells from five files. Four stand for types 5, 14, 20 and 100. The two files cached as
    // version 100 then appear a second time as whole styles, numbered downwards from 0, and
    // far.sty has none.
    ASSERT_EQ(load.cells.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(load.cells[i].number, rows[i].number) << i;
        EXPECT_EQ(load.cells[i].caption, rows[i].caption) << i;
        EXPECT_TRUE(load.cells[i].path.endsWith(rows[i].file)) << i;
    }
}

TEST_F(CombiFilesTest, DetailPathsFromTheCache) {
    stylecache::TEntryList entries;
    QStringList paths;
    Cache({{"old.sty", 2, 4, 209, 100}, {"new.sty", 2, 4}}, entries, paths);
    EXPECT_EQ(DetailPaths(entries, paths, 2), QStringList{paths[1]});
    EXPECT_EQ(DetailPaths(entries, paths, 3), paths) << "only top silhouettes leave out the first versions";
    // 450 copies of one entry with bare numbers for paths, so that a path tells its place in the
    // list.
    stylecache::TEntryList many(450, entries[1]);
    QStringList manyPaths;
    for (int i = 0; i < 450; ++i) manyPaths << QString::number(i);
    const QStringList listed = DetailPaths(many, manyPaths, 3);
    ASSERT_EQ(listed.size(), kMaxListed);
    // The limit keeps the first 400, numbers 0 to 399, and drops the rest.
    EXPECT_EQ(listed.last(), "399");
}

TEST_F(CombiFilesTest, FolderListingFiltersOnTheHeaderAndSortsByName) {
    Write({"b.sty", 3, 7});
    Write({"A.sty", 3, 7});
    Write({"USER_01.sty", 3, 7});
    // From here on most files differ from the wanted ones in a single point: type, part kind,
    // year, category or kind. A filter that fails to look at it lets that file through by name.
    Write({"other-type.sty", 3, 8});
    Write({"collar.sty", 4, 7});
    Write({"year.sty", 3, 7, 209, 0, 1999});
    Write({"silk.sty", 3, 7, 209, 0, 2004, 1, "Raw SILK blend"});
    Write({"v300.sty", 3, 7, 300});
    Write({"man.sty", 3, 7}, 1, 2);
    Write({"bottomkind.sty", 3, 7}, 2, 5);
    // 3 and 7 are the part kind and the type looked for; the search condition is left at its
    // defaults but for the first year.
    TFolderListing l{2, 2, true, 3, 7, {}};
    l.cond.YearFrom = 2000;
    QStringList names;
    const auto namesOf = [&](const QStringList& paths) {
        QStringList n;
        for (const QString& p : paths) n << QFileInfo(p).fileName();
        return n;
    };
    // The order ignores case: by plain character codes USER_01.sty would stand before b.sty. The
    // file of version 300 is listed, since the filter does not turn on the version.
    EXPECT_EQ(namesOf(ListStyleFiles(folder, l)), QStringList({"A.sty", "b.sty", "silk.sty", "USER_01.sty", "v300.sty"}));
    // The comment is searched for as a part of the text and without regard to case, so "silk"
    // finds "Raw SILK blend".
    l.cond.Comment = "silk";
    EXPECT_EQ(namesOf(ListStyleFiles(folder, l)), QStringList({"silk.sty"}));
    for (int kind : {0, 1, 5}) {
        l.cacheKind = kind;
        EXPECT_TRUE(ListStyleFiles(folder, l).isEmpty()) << kind;
    }
    // The entries: the file of version 300 gets none and uses up no number.
    l = TFolderListing{2, 2, true, 3, 7, {}};
    l.cond.YearFrom = 2000;
    const std::vector<TStyleCell> cells = ListedCells(ListStyleFiles(folder, l));
    ASSERT_EQ(cells.size(), 4u);
    // Numbers count from 0 and captions from 1, so USER_01.sty, the fourth readable file, has
    // number 3 and the caption "4 User".
    const char* captions[] = {"1", "2", "3", "4 User"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cells[std::size_t(i)].number, i);
        EXPECT_EQ(cells[std::size_t(i)].caption, captions[i]);
    }
    // "user" inside a name, in small letters, does not make a user's file.
    EXPECT_FALSE(IsUserFile("/x/myuser.sty"));
}

TEST(CombiSearch, ReadingTheBoxes) {
    struct Row {
        TSearchBoxes boxes;
        TSearchRead read;
        TSearchCond cond;
    };
    // Every row begins from these values, chosen so that a field left alone can be told from one
    // that was read.
    TSearchCond start{2001, 2003, 2, 4, "old"};
    // A row gives the two year texts, the two season texts, the index of each season box and the
    // comment. Index 0 is "All", read as 0 on the from side and 15 on the to side. From 1 on each
    // index is one bit: Spring 1, Summer 2, Fall 4, Winter 8, so index 4 gives 8.
    const Row rows[] = {
        {{"All", "All", "All", "All", 0, 0, ""}, TSearchRead::Ok, {0, 9999, 0, 15, ""}},
        {{"2013", "2015", "Winter", "Summer", 4, 2, "silk"}, TSearchRead::Ok, {2013, 2015, 8, 2, "silk"}},
        // empty boxes keep their fields; the comment is always taken
        {{"", "", "", "", -1, -1, ""}, TSearchRead::Ok, {2001, 2003, 2, 4, ""}},
        {{"20x2", "2015", "Spring", "Fall", 1, 3, "x"}, TSearchRead::NotANumber, start},
        // the year-to box ends the reading after the first year and season
        {{"2010", "abc", "Fall", "Fall", 3, 3, "x"}, TSearchRead::NotANumber, {2010, 2003, 4, 4, "old"}},
        {{"-5", "-7", "Spring", "Winter", 1, 4, "c"}, TSearchRead::NegativeYearFrom, {2001, -7, 1, 8, "c"}},
    };
    for (const Row& r : rows) {
        TSearchCond cond = start;
        // The condition is compared after failures too, because the reading stops part way and
        // keeps what it had taken. A negative first year does not stop it: with "-5" and "-7"
        // YearFrom stays 2001, yet -7, the seasons and the comment are taken.
        EXPECT_EQ(ReadSearchBoxes(r.boxes, cond), r.read) << r.boxes.yearFrom.toStdString();
        EXPECT_EQ(cond, r.cond) << r.boxes.yearFrom.toStdString();
    }
    // Called directly, an index of -1 gives 15; it is ReadSearchBoxes that leaves the field alone
    // for a box with no choice.
    EXPECT_EQ(SeasonFromBox(-1), 15);
    EXPECT_EQ(SeasonToBox(0), 15);
    EXPECT_EQ(SeasonFromBox(0), 0);
}

TEST(CombiSearch, HeadersAgainstConditions) {
    struct Row { TSearchCond cond; int year, seasons; const char* comment; bool passes; };
    // seasons is a set of bits, so 3 is Spring and Summer, and one fitting season is enough. A
    // season bounds just its own year: for 2010 Winter to 2012 Spring, 2011 passes with no season
    // at all, 2012 passes with 1 and fails with 2. When the years are given backwards, as 2015
    // with 2 and 2013 with 8, the seasons change places with them, so 2013 is held against 8.
    const Row rows[] = {
        // each season stays with its year, in either order
        {{2015, 2013, 2, 8, ""}, 2013, 8, "", true},  {{2013, 2015, 8, 2, ""}, 2013, 8, "", true},
        {{2015, 2013, 2, 8, ""}, 2013, 1, "", false}, {{2013, 2015, 8, 2, ""}, 2015, 4, "", false},
        {{2010, 2012, 8, 1, ""}, 2011, 0, "", true},  {{2010, 2012, 8, 1, ""}, 2012, 1, "", true},
        {{2010, 2012, 8, 1, ""}, 2012, 2, "", false},
        // all years, Summer to Fall or Fall to Summer
        {{0, 9999, 2, 4, ""}, 2001, 3, "", true},      {{0, 9999, 4, 2, ""}, 2001, 4, "", true},
        {{0, 9999, 2, 4, ""}, 2001, 1, "", false},     {{0, 9999, 4, 2, ""}, 2001, 8, "", false},
        {{2012, 2012, 0, 15, ""}, 2012, 9, "", true},  {{2012, 2012, 0, 15, ""}, 2011, 9, "", false},
        {{0, 9999, 0, 15, "silk"}, 5, 0, "Raw SILK blend", true},
        {{0, 9999, 0, 15, "silk"}, 5, 0, "", false},   {{0, 9999, 0, 15, ""}, 5, 0, "", true},
    };
    for (const Row& r : rows) {
        stylefile::TStyleDataFileHeader h = stylefix::Header({2, 2, 3, r.year, r.seasons, r.comment});
        EXPECT_EQ(MatchSearchCondition(h, r.cond), r.passes)
            << r.cond.YearFrom << "-" << r.cond.YearTo << " " << r.year << "/" << r.seasons;
    }
}

TEST(CombiDrawing, FittingIntoTheBox) {
    // Builds objects of which just the bounds and the pen width are set, the two things the rows
    // vary.
    const auto objects = [](std::vector<TVecRect> boxes, double pen) {
        TVecDataList list;
        for (const TVecRect& b : boxes) {
            auto o = std::make_unique<TVecData>(0);
            o->Bounds = b;
            o->PenWidth = pen;
            list.push_back(std::move(o));
        }
        return list;
    };
    // Mind the names: ox and oy are compared with the view's offsetX and offsetY, offX and offY
    // with its originX and originY.
    struct Row { std::vector<TVecRect> boxes; double pen; QRect box; bool drawable; double scale, ox, oy, offX, offY; };
    // The scale is the smaller of the two ratios. For 200 by 100 in 80 by 100 that is 0.4; the
    // height becomes 40, and half of the 60 left over gives -30. For 50 by 200 it is 0.5; the
    // width becomes 25, and half of 55 is cut to -27. With a pen of 5 the bounds 10..50 by 10..60
    // grow to 5..55 by 5..65, the scale is 1.6, and 96 of 100 leaves -2.
    const Row rows[] = {
        // wide: fills the width, centred vertically (origin below zero moves it down)
        {{{0, 0, 200, 100}}, 0, {0, 0, 80, 100}, true, 0.4, 0, 0, 0, -30},
        // tall: fills the height, centred horizontally
        {{{10, 10, 60, 210}}, 0, {0, 0, 80, 100}, true, 0.5, 10, 10, -27, 0},
        // the widest pen widens the bounds
        {{{10, 10, 50, 60}, {20, 20, 30, 30}}, 5, {0, 0, 80, 100}, true, 80.0 / 50, 5, 5, 0, -2},
        // left and top both negative: drawn from the origin
        {{{0, 0, 200, 100}}, 0, {-1, -1, 80, 100}, true, 0.4, 0, 0, 0, 0},
        // no width or no height, or nothing at all: nothing drawn
        {{{5, 5, 5, 90}}, 0, {0, 0, 80, 100}, false, 0, 0, 0, 0, 0},
        {{}, 0, {0, 0, 80, 100}, false, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        TVecDataList list = objects(r.boxes, r.pen);
        const TStyleFit fit = FitStyle(list, -1, r.box);
        ASSERT_EQ(fit.drawable, r.drawable);
        // The view of a style that cannot be drawn is not looked at; the zeros in those rows are
        // fillers.
        if (!r.drawable) continue;
        EXPECT_DOUBLE_EQ(fit.view.scale, r.scale);
        EXPECT_EQ(fit.view.offsetX, r.ox);
        EXPECT_EQ(fit.view.offsetY, r.oy);
        EXPECT_EQ(fit.view.originX, r.offX);
        EXPECT_EQ(fit.view.originY, r.offY);
    }
    TVecDataList list = objects({{0, 0, 200, 100}}, 0);
    list[0]->WindowNumber = 3;
    // With a window number of 0 or more just the objects of that window count, so asking for 2
    // finds nothing to draw. The -1 used above took the objects without such a choice.
    EXPECT_FALSE(FitStyle(list, 2, QRect(0, 0, 80, 100)).drawable);
    EXPECT_TRUE(FitStyle(list, 3, QRect(0, 0, 80, 100)).drawable);
}
