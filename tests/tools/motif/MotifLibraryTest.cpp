// The motif library's files: a library written and merged back, numbering
// from the motif count, hostile entry names, damaged and newer files, the
// old single-file layout, and the default library at exit.
#include "MotifFiles.h"

#include "foundation/core/ErrorLog.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"
#include "tools/motif/core/MotifLibrary.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A zip archive with these entries, written by libzip as another program would.
QByteArray Zip(const std::vector<std::pair<QByteArray, QByteArray>>& entries, const QString& path) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        EXPECT_GE(zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return Bytes(path);
}

// The bytes of a design file of width x height in one colour.
QByteArray Design(int width, int height, int bits, std::uint32_t colour) {
    testsupport::TScratchDir scratch;
    const QString path = scratch.file("design.tex");
    EXPECT_TRUE(motiftest::WriteDesignFile(path, width, height, bits, colour));
    return Bytes(path);
}

class TMotifLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.LibraryFolder = dir.file("library");
        library.MotifFolder = dir.file("work");
        QDir().mkpath(library.MotifFolder);
    }
    QStringList Motifs(const TMotifLibrary& l) const {
        return QDir(l.MotifFolder).entryList({QStringLiteral("motive*")}, QDir::Files, QDir::Name);
    }
    testsupport::TScratchDir dir;
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope{&presenter};
    TMotifLibrary library;
};

TEST_F(TMotifLibraryTest, AWrittenLibraryMergesBackNumberedFromTheMotifCount) {
    ASSERT_TRUE(motiftest::WriteDesignFile(library.MotifPath(0, "tex"), 30, 20, 8, 3));
    ASSERT_TRUE(motiftest::WriteDesignFile(library.MotifPath(1, "tfc"), 12, 40, 24, 0x112233));
    library.MotifCount = 2;
    library.DefaultSave();
    const QString saved = library.DefaultLibraryPath();
    ASSERT_TRUE(QFile::exists(saved));
    // The preview went into the archive beside the motifs: an 80 x 100 picture.
    const QImage tag(library.MotifFolder + "/tag.bmp");
    EXPECT_EQ(tag.size(), QSize(80, 100));

    TMotifLibrary other;
    other.MotifFolder = dir.file("other");
    other.MotifCount = 5;
    ASSERT_TRUE(other.MergeMotifLibraryFile(saved));
    EXPECT_TRUE(other.LibraryChanged);
    EXPECT_EQ(other.MotifCount, 5);   // a merge counts nothing; the list does
    EXPECT_EQ(Motifs(other), QStringList({"motive5.tex", "motive6.tfc"}));
    EXPECT_EQ(Bytes(other.MotifPath(5, "tex")), Bytes(library.MotifPath(0, "tex")));
    EXPECT_EQ(Bytes(other.MotifPath(6, "tfc")), Bytes(library.MotifPath(1, "tfc")));
    EXPECT_TRUE(presenter.requests.empty());
    // The library file itself is left where and as it was.
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(QFile::exists(dir.file("library/Default.zip")));
}

TEST_F(TMotifLibraryTest, AMergeNumbersAfterTheHighestMotifAndOverwritesNone) {
    // A gap and a count that lags behind the folder: motive0 and motive3 are there.
    ASSERT_TRUE(motiftest::WriteDesignFile(library.MotifPath(0, "tex"), 6, 4, 8, 3));
    ASSERT_TRUE(motiftest::WriteDesignFile(library.MotifPath(3, "tfc"), 6, 4, 24, 0x112233));
    const QByteArray kept = Bytes(library.MotifPath(3, "tfc"));
    library.MotifCount = 2;
    const QString path = dir.file("two.mtl");
    const QByteArray a = Design(3, 2, 8, 1), b = Design(4, 2, 8, 2);
    Zip({{"motive0.tex", a}, {"motive1.tex", b}}, path);
    ASSERT_TRUE(library.MergeMotifLibraryFile(path));
    EXPECT_EQ(Motifs(library), QStringList({"motive0.tex", "motive3.tfc", "motive4.tex", "motive5.tex"}));
    EXPECT_EQ(Bytes(library.MotifPath(3, "tfc")), kept);
    EXPECT_EQ(Bytes(library.MotifPath(4, "tex")), a);
    EXPECT_EQ(Bytes(library.MotifPath(5, "tex")), b);
}

TEST_F(TMotifLibraryTest, EntriesAreTakenByTheirBareNamesOnlyWhenTheyAreMotifs) {
    const QString path = dir.file("hostile.mtl");
    const QByteArray a = Design(3, 2, 8, 1), b = Design(4, 2, 24, 2), c = Design(5, 2, 8, 3);
    Zip({{"../../escaped/motive9.tex", a},
         {"folder/motive3.tfc", b},
         {"/abs/motive4.tex", c},
         {"Motive5.tex", "upper case: no motif"},
         {"motive7", "no extension"},
         {"motive8.a/b", "a folder"},
         {"motive2.t\xc3\xa9x", "not a plain extension"},
         {"tag.bmp", "the preview"}},
        path);
    ASSERT_TRUE(library.MergeMotifLibraryFile(path));
    EXPECT_EQ(Motifs(library), QStringList({"motive0.tex", "motive1.tfc", "motive2.tex"}));
    EXPECT_EQ(Bytes(library.MotifPath(0, "tex")), a);
    EXPECT_EQ(Bytes(library.MotifPath(1, "tfc")), b);
    EXPECT_EQ(Bytes(library.MotifPath(2, "tex")), c);
    // Nothing was written outside the motif folder.
    EXPECT_FALSE(QFile::exists(dir.file("escaped/motive9.tex")));
    EXPECT_FALSE(QDir(dir.file("escaped")).exists());
    EXPECT_EQ(QDir(library.MotifFolder).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(MotifEntryExtension("x/motive1.TeX"), "TeX");
    EXPECT_EQ(MotifEntryExtension("motive1"), "");
}

TEST_F(TMotifLibraryTest, FilesThatAreNoLibrariesFailWithOneMessageAndLeaveTheFolderAlone) {
    struct TCase {
        const char* name;
        QByteArray bytes;
    };
    QByteArray newer(64, '\0');
    newer[0] = 'S';
    newer[1] = 'V';
    newer[2] = char(304 & 0xFF);
    newer[3] = char(304 >> 8);
    const QByteArray zip = Zip({{"motive0.tex", QByteArray(5000, 'x')}}, dir.file("good.zip"));
    const TCase cases[] = {
        {"garbage", QByteArray("not a library at all, just some bytes")},
        {"empty", QByteArray()},
        {"short", QByteArray("SV")},
        {"newer version", newer},
        {"cut archive", zip.left(zip.size() - 30)},
    };
    for (const TCase& c : cases) {
        presenter.requests.clear();
        const QString path = dir.file(QString::fromLatin1(c.name) + ".mtl");
        Write(path, c.bytes);
        library.LibraryChanged = true;
        EXPECT_FALSE(library.MergeMotifLibraryFile(path)) << c.name;
        EXPECT_FALSE(library.LibraryChanged) << c.name;
        ASSERT_EQ(presenter.requests.size(), 1u) << c.name;
        EXPECT_EQ(presenter.requests[0].text, GetErrorMessage(ERR_MEMORY)) << c.name;
        EXPECT_TRUE(Motifs(library).isEmpty()) << c.name;
        EXPECT_EQ(Bytes(path), c.bytes) << c.name;
    }
    presenter.requests.clear();
    EXPECT_FALSE(library.MergeMotifLibraryFile(dir.file("missing.mtl")));
    EXPECT_EQ(presenter.requests.size(), 1u);
}

TEST_F(TMotifLibraryTest, ArchivesWhoseEntriesAreNoMotifsOrTooLargeWriteNothing) {
    // Each archive has a good motif first: nothing at all is written when a
    // later entry fails, because every entry is looked at before the first write.
    const QByteArray good = Design(6, 4, 8, 2);
    QByteArray padded = Design(33, 17, 8, 2);
    padded += QByteArray(16 << 20, '\0');  // far more than a 33 x 17 design can hold
    std::vector<std::pair<QByteArray, QByteArray>> empties{{"motive0.tex", good}};
    for (int i = 1; i < 2000; ++i) empties.push_back({"motive" + QByteArray::number(i) + ".tex", QByteArray()});
    struct TCase {
        const char* what;
        std::vector<std::pair<QByteArray, QByteArray>> entries;
        std::int64_t entryLimit, totalLimit;
    };
    const TCase cases[] = {
        {"empty entries", empties, 1 << 30, 1 << 30},
        {"an entry that is no design file", {{"motive0.tex", good}, {"motive1.tex", QByteArray(9000, 'x')}}, 1 << 30, 1 << 30},
        {"a design that holds more than its size", {{"motive0.tex", good}, {"motive1.tex", padded}}, 1 << 30, 1 << 30},
        {"an entry over the limit", {{"motive0.tex", good}, {"motive1.tex", good}}, good.size() - 1, 1 << 30},
        {"entries together over the limit", {{"motive0.tex", good}, {"motive1.tex", good}}, 1 << 30, 2 * good.size() - 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.file("refused.mtl");
        Zip(c.entries, path);
        library.Limits.entryBytes = c.entryLimit;
        library.Limits.totalBytes = c.totalLimit;
        EXPECT_FALSE(library.MergeMotifLibraryFile(path));
        EXPECT_TRUE(Motifs(library).isEmpty());
    }
    // What a design file of its size can take, from its header alone.
    const std::int64_t bound = MotifFileBound(reinterpret_cast<const std::uint8_t*>(good.constData()));
    EXPECT_GE(bound, good.size());
    EXPECT_LT(bound, 5 << 20);
    EXPECT_EQ(MotifFileBound(reinterpret_cast<const std::uint8_t*>(QByteArray(32, 'x').constData())), 0);
}

TEST_F(TMotifLibraryTest, AnArchiveUnpacksNoMoreThanItsSizeAllows) {
    // A crafted motif: a real design's header claiming 100,000 x 100,000
    // pixels, so that 12 MiB of zeros is within what the design may take,
    // deflated into a few kilobytes.
    QByteArray claims = Design(33, 17, 8, 2);
    for (int at : {8, 12}) {
        claims[at] = char(0xA0);
        claims[at + 1] = char(0x86);
        claims[at + 2] = char(0x01);
        claims[at + 3] = 0;
    }
    claims += QByteArray(12 << 20, '\0');
    const QString path = dir.file("bomb.mtl");
    const std::int64_t archiveBytes = Zip({{"motive0.tex", Design(6, 4, 8, 2)}, {"motive1.tex", claims}}, path).size();
    ASSERT_LT(archiveBytes * 100, 12 << 20);
    library.Limits.freeBytes = 1 << 20;
    EXPECT_FALSE(library.MergeMotifLibraryFile(path));
    EXPECT_TRUE(Motifs(library).isEmpty());
    // The same archive within a larger allowance: the bound on the total was
    // what refused it.
    library.Limits.freeBytes = 16 << 20;
    EXPECT_TRUE(library.MergeMotifLibraryFile(path));
    EXPECT_EQ(Motifs(library).size(), 2);

    const TMotifArchiveLimits limits;
    const struct {
        std::int64_t archive, total;
    } cases[] = {
        {0, limits.freeBytes},
        {1 << 20, limits.freeBytes},                           // 100 MB: the free allowance is more
        {2 << 20, (2 << 20) * limits.ratio},
        {std::int64_t(20) << 20, limits.totalBytes},           // never above the cap
        {INT64_MAX, limits.totalBytes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(limits.TotalFor(c.archive), c.total) << c.archive;
}

TEST_F(TMotifLibraryTest, TheOldSingleFileLayoutIsConvertedIntoNumberedMotifs) {
    const QString path = dir.file("old.mtl");
    {
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        ASSERT_TRUE(file.IsOpen());
        SelvanFileHeader header = motiftest::Header(0, 0, 24);
        header.Number = 300;
        const auto head = header.ToBytes();
        ASSERT_TRUE(file.Write(head.data(), head.size()));
        ASSERT_TRUE(file.WriteU16(2));
        TPalette palette;
        ASSERT_TRUE(palette.SaveToHandle(file, 1));
        ASSERT_TRUE(file.WriteU16(24));
        // The preview: red rows, blue first in the file.
        QByteArray rows;
        for (int i = 0; i < 80 * 100; ++i)
            rows += QByteArray("\x00\x00\xff", 3);
        ASSERT_TRUE(file.Write(rows.constData(), std::size_t(rows.size())));
        ASSERT_TRUE(motiftest::WriteDesign(file, 9, 7, 8, 2));
        ASSERT_TRUE(motiftest::WriteDesign(file, 5, 6, 24, 0x00FF00));
    }
    // Old motifs take the numbers 0, 1... whatever the count.
    library.MotifCount = 4;
    ASSERT_TRUE(library.MergeMotifLibraryFile(path));
    EXPECT_EQ(Motifs(library), QStringList({"motive0.tex", "motive1.tfc"}));
    EXPECT_EQ(library.TagBitmap.pixelColor(10, 10), QColor(255, 0, 0));
    // The converted motifs read as designs of their own sizes.
    for (const auto& [name, width, height] : {std::tuple{"motive0.tex", 9, 7}, std::tuple{"motive1.tfc", 5, 6}}) {
        platform::TFile file(library.MotifFolder + "/" + name, platform::TFileMode::Read);
        TPalette palette;
        SelvanFileHeader header;
        TUnionBitmap image;
        ASSERT_EQ(LoadFromSelvanFile(file, palette, header, nullptr, false, 1, &image), 0u) << name;
        EXPECT_EQ(image.Width, width) << name;
        EXPECT_EQ(image.Height, height) << name;
    }
    EXPECT_TRUE(presenter.requests.empty());

    // Cut inside the second motif: the first is still written, the merge fails.
    const QByteArray whole = Bytes(path);
    Write(path, whole.left(whole.size() - 10));
    QDir(library.MotifFolder).removeRecursively();
    EXPECT_FALSE(library.MergeMotifLibraryFile(path));
    EXPECT_EQ(Motifs(library), QStringList({"motive0.tex"}));
    EXPECT_EQ(presenter.requests.size(), 2u);   // the conversion's and the merge's
}

TEST_F(TMotifLibraryTest, TheDefaultLibraryIsWrittenOnlyWithMotifsAndNeverHalf) {
    QDir().mkpath(library.LibraryFolder);
    const QString saved = library.DefaultLibraryPath();
    Write(saved, "the library of an earlier run");
    ASSERT_TRUE(motiftest::WriteDesignFile(library.MotifPath(0, "tex"), 3, 3, 8, 1));
    // Nothing counted this run: the library stays.
    library.DefaultSave();
    EXPECT_EQ(Bytes(saved), "the library of an earlier run");
    // A write that cannot be made leaves it whole too.
    library.MotifCount = 1;
    {
        testsupport::TFileSizeLimit limit(64);
        library.DefaultSave();
    }
    EXPECT_EQ(Bytes(saved), "the library of an earlier run");
    library.DefaultSave();
    EXPECT_NE(Bytes(saved), "the library of an earlier run");
    EXPECT_EQ(QDir(library.LibraryFolder).entryList(QDir::Files), QStringList({"Default.mtl"}));
}

TEST_F(TMotifLibraryTest, ADefaultLibraryThatDoesNotMergeIsSetAsideAndAGoodOneStays) {
    QDir().mkpath(library.LibraryFolder);
    Write(library.DefaultLibraryPath(), "damaged");
    EXPECT_TRUE(library.LoadDefaultData());
    EXPECT_TRUE(library.DefaultLoaded);
    EXPECT_FALSE(QFile::exists(library.DefaultLibraryPath()));
    const QStringList aside = QDir(library.LibraryFolder).entryList({"Error*.mtl"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(Bytes(library.LibraryFolder + "/" + aside[0]), "damaged");

    Zip({{"motive0.tex", Design(3, 3, 8, 4)}}, library.DefaultLibraryPath());
    TMotifLibrary next;
    next.LibraryFolder = library.LibraryFolder;
    next.MotifFolder = dir.file("next");
    EXPECT_TRUE(next.LoadDefaultData());
    EXPECT_TRUE(QFile::exists(next.DefaultLibraryPath()));
    EXPECT_EQ(Motifs(next), QStringList({"motive0.tex"}));
}

TEST_F(TMotifLibraryTest, TheWalkerCountsListsAndDeletesByTheMotifPrefix) {
    for (const char* name : {"motive0.tex", "motive1.tfc", "tag.bmp", "Motive2.tex"})
        Write(library.MotifFolder + "/" + name, "x");
    QDir().mkpath(library.MotifFolder + "/motive-folder");
    EXPECT_EQ(library.SearchFilesInDirectory(library.MotifFolder, 2), 2);
    QStringList names;
    EXPECT_EQ(library.SearchFilesInDirectory(library.MotifFolder, 4, &names), 0);
    names.sort();
    EXPECT_EQ(names, QStringList({"motive0.tex", "motive1.tfc"}));
    EXPECT_EQ(library.SearchFilesInDirectory(dir.file("none"), 2), 0);
    library.SearchFilesInDirectory(library.MotifFolder, 1);
    EXPECT_TRUE(QDir(library.MotifFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(library.MotifFolder + "/motive-folder").exists());
}

// Without a private motif folder, deleting every motif must not clear a
// folder of that name where the program was started: those are the user's files.
TEST_F(TMotifLibraryTest, DeletingAllTouchesNoFolderRelativeToTheStart) {
    const QString userFolder = dir.file("start/Motive");
    QDir().mkpath(userFolder);
    Write(userFolder + "/motive0.tex", "the user's");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.file("start")));
    for (const QString& folder : {QStringLiteral("Motive"), QStringLiteral("./Motive"), QString()}) {
        library.SearchFilesInDirectory(folder, 1);
        EXPECT_EQ(library.SearchFilesInDirectory(folder, 2), 0) << qPrintable(folder);
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(QFile::exists(userFolder + "/motive0.tex"));
}

} // namespace
