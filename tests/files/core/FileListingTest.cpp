// The file manager's listing: which files a folder shows under a mask and a
// search text, in which order, the texts of a row, and the kind rules that
// decide what a double-click reads and a save writes.
#include "files/core/FileListing.h"
#include "files/core/FileProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Touch(const QString& path, int bytes = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

TEST(FileListing, TheMaskTheSearchAndTheOrder) {
    QTemporaryDir dir;
    for (const char* name : {"b.tex", "A.tex", "a.tex", "x.Tex", "tulip.tex", "Red_ROSE.tex", "note.tfc", ".hidden.tex"})
        Touch(dir.filePath(name));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.tex"));
    // Code-unit order (upper case first); any case of the extension; no hidden files or folders.
    EXPECT_EQ(ListFolderNames(dir.path(), "*.tex", ""),
              QStringList({"A.tex", "Red_ROSE.tex", "a.tex", "b.tex", "tulip.tex", "x.Tex"}));
    EXPECT_EQ(ListFolderNames(dir.path(), "*.tex", "rose"), QStringList({"Red_ROSE.tex"}));
    EXPECT_EQ(ListFolderNames(dir.path(), "*.*", "").size(), 7);
    EXPECT_TRUE(ListFolderNames(dir.path() + "/missing", "*.tex", "").isEmpty());
    EXPECT_TRUE(ListFolderNames("", "*.tex", "").isEmpty());
}

TEST(FileListing, RowTexts) {
    const QLocale keep;
    QLocale::setDefault(QLocale::c());
    struct {
        qint64 bytes;
        const char* text;
    } const sizes[] = {{0, "0KB"}, {1000, "1KB"}, {1536, "1.536KB"}, {2000, "2KB"}, {1234567, "1234.567KB"}};
    for (const auto& size : sizes) EXPECT_EQ(FileSizeText(size.bytes), size.text) << size.bytes;
    EXPECT_EQ(FileDateText(QDateTime(QDate(2010, 3, 5), QTime(9, 7))), "2010-3-5  9:7");
    EXPECT_EQ(FileDateText(QDateTime()), "");
    QTemporaryDir dir;
    Touch(dir.filePath("x.Tex"), 1536);
    const std::vector<TFileRow> rows = MakeFileRows(dir.path(), {"x.Tex", "gone.tex"});
    ASSERT_EQ(rows.size(), 1u) << "a file that is gone gets no row";
    EXPECT_EQ(rows[0].typeText, ".TEX");
    EXPECT_EQ(rows[0].size, 1536);
    EXPECT_FALSE(rows[0].dateText.isEmpty());
    EXPECT_TRUE(DiskSpaceText(dir.path()).startsWith("Current Free Spaces :  "));
    QLocale::setDefault(keep);
}

// A name that begins with ':' is a file of the folder like any other, not a
// path into the program's resources (found by the file manager's fuzz target:
// such a file listed with the size and date of the resource root).
TEST(FileListing, ANameBeginningWithAColonIsAFileOfTheFolder) {
    QTemporaryDir dir;
    for (const char* name : {":", ":swatch.tex"}) {
        Touch(dir.path() + "/" + name, 1234);
        EXPECT_EQ(PathInFolder(dir.path(), name), dir.path() + "/" + name);
        const std::vector<TFileRow> rows = MakeFileRows(dir.path(), {name});
        ASSERT_EQ(rows.size(), 1u) << name;
        EXPECT_EQ(rows[0].size, 1234) << name;
        EXPECT_EQ(ReadFileProperties(dir.path(), name).size, FileSizeInBytes(1234)) << name;
    }
    EXPECT_EQ(ListFolderNames(dir.path(), "*.*", ""), QStringList({":", ":swatch.tex"}));
}

TEST(FileListing, KindsOfFiltersReadsAndSaves) {
    EXPECT_EQ(FileManagerKind(".tex"), 1);
    EXPECT_EQ(FileManagerKind(".TEX"), 0) << "the filter's own extension is compared exactly";
    EXPECT_EQ(FileManagerKind(".*"), 22);
    EXPECT_EQ(FileManagerKind(".n3d"), 28);
    EXPECT_EQ(FileManagerKind(".wal"), 34);
    EXPECT_EQ(RowKindOfName("a.PNG"), 11);
    EXPECT_EQ(RowKindOfName("a.cmb"), 0);
    // The "-V10.0" entries of the general list save their own kinds.
    struct {
        int kind, filter, saved;
    } const saves[] = {{1, 18, 19}, {2, 19, 20}, {6, 20, 21}, {26, 1, 27}, {1, 0, 1}, {2, 18, 2}, {7, 19, 7}};
    for (const auto& s : saves) EXPECT_EQ(SaveKind(s.kind, s.filter), s.saved) << s.kind << " " << s.filter;
    // What a double-click in Read hands over, by caller.
    struct {
        const char* name;
        int caller;
        bool accepted;
        int kind;
    } const reads[] = {{"a.tex", 9, true, 1},  {"a.BMP", 9, true, 7},  {"a.t3d", 9, true, 26}, {"a.n3d", 9, true, 28},
                       {"a.cmb", 9, true, 0},  {"a.wal", 9, false, 0}, {"a.wal", 8, true, 0},  {"a.mcw", 6, true, 0},
                       {"a.mtl", 9, false, 0}, {"a.doc", 9, false, 0}, {"noext", 9, false, 0}};
    for (const auto& r : reads) {
        EXPECT_EQ(ReadAccepted(r.name, r.caller), r.accepted) << r.name << " " << r.caller;
        EXPECT_EQ(ReadKind(r.name), r.kind) << r.name;
    }
}

TEST(FileListing, FilterListsKeepTheirPairs) {
    const std::vector<TFilterEntry> entries = ParseFilterList("Tex (*.tex)|*.tex|All (*.*)|*.*|");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].description, "All (*.*)");
    EXPECT_EQ(entries[1].mask, "*.*");
    EXPECT_EQ(MaskExtension(entries[0].mask), ".tex");
    EXPECT_TRUE(ParseFilterList("").empty());
    EXPECT_EQ(ParseFilterList("Only a description").size(), 0u);
}

// The kept entry and the design's depth: the design kinds follow the design,
// the -V10.0 pair stays a -V10.0 pair, other entries and other callers stay.
TEST(FileListing, TheDesignKindsFilterFollowsTheDesign) {
    const std::vector<TFilterEntry> general = ParseFilterList(
        "256 (*.tex)|*.tex|Full (*.tfc)|*.tfc|Bitmap (*.bmp)|*.bmp|256 -V10.0 (*.tex)|*.tex|Full -V10.0 (*.tfc)|*.tfc|"
        "All (*.*)|*.*");
    struct { int kept, bits, shown; } const cases[] = {
        {0, 24, 1}, {1, 24, 1}, {3, 24, 4}, {4, 24, 4},   // a full-colour design
        {1, 8, 0},  {0, 8, 0},  {4, 8, 3},  {3, 8, 3},    // a 256-colour one
        {2, 24, 2}, {5, 8, 5},  {0, 0, 0},  {1, 0, 1},    // another entry, no design
        {-1, 24, -1}, {6, 8, 6},                          // out of the list
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterForDesign(general, c.kept, c.bits), c.shown) << c.kept << " at " << c.bits << " bits";
    // A list whose .tex entry has no .tfc beside it keeps it.
    EXPECT_EQ(FilterForDesign(ParseFilterList("256 (*.tex)|*.tex|All (*.*)|*.*"), 0, 24), 0);
}

} // namespace
