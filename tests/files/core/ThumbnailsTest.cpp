// Large-icon pictures: the shared cache answers only for the file as it is
// now, a picture above the limit is never decoded, a motif library's stored
// picture is read from the archive in place, and the version marks.
#include "files/core/Thumbnails.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

class Thumbnails : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        keptCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", keptCache); }
    QString Picture(const char* name, int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QTemporaryDir dir;
    QByteArray keptCache;
};

TEST_F(Thumbnails, TheCacheAnswersForTheFileAsItIsNow) {
    const QString path = Picture("red.png", 400, 200, Qt::red);
    EXPECT_TRUE(CachedThumbnail(path).isNull());
    const TThumbnail made = MakePictureThumbnail(path, 25000000);
    ASSERT_FALSE(made.picture.isNull());
    EXPECT_EQ(made.picture.size(), QSize(128, 64)) << "scaled to the cache's size, the aspect kept";
    EXPECT_EQ(made.picture.pixelColor(60, 30), QColor(Qt::red));
    ASSERT_TRUE(StoreThumbnail(path, made.picture));
    EXPECT_TRUE(ThumbnailCachePath(path).startsWith(dir.filePath("cache") + "/thumbnails/normal/"));
    EXPECT_EQ(CachedThumbnail(path).size(), QSize(128, 64));
    {
        // The keys as other readers of the cache look for them: text chunks named in full.
        QFile entry(ThumbnailCachePath(path));
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        const QByteArray bytes = entry.readAll();
        EXPECT_TRUE(bytes.contains(QByteArray("tEXtThumb::URI\0file://", 22))) << "no URI key";
        EXPECT_TRUE(bytes.contains(QByteArray("Thumb::MTime\0", 13) +
                                   QByteArray::number(QFileInfo(path).lastModified().toSecsSinceEpoch())));
        EXPECT_EQ(QImage::fromData(bytes).size(), QSize(128, 64)) << "a plain PNG to every reader";
    }
    // A changed file is never shown with the old picture.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(CachedThumbnail(path).isNull());
    // Another file of the same picture has its own entry.
    EXPECT_NE(ThumbnailCachePath(path), ThumbnailCachePath(dir.filePath("other.png")));
}

TEST_F(Thumbnails, APictureAboveTheLimitIsNotDecoded) {
    const QString path = Picture("big.png", 100, 100, Qt::blue);
    const TThumbnail refused = MakePictureThumbnail(path, 100 * 100 * 4);
    EXPECT_TRUE(refused.tooLarge);
    EXPECT_TRUE(refused.picture.isNull());
    EXPECT_FALSE(MakePictureThumbnail(path, 100 * 100 * 4 + 1).tooLarge);
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\nnot a picture");
    broken.close();
    const TThumbnail none = MakePictureThumbnail(broken.fileName(), 25000000);
    EXPECT_TRUE(none.picture.isNull());
    EXPECT_FALSE(none.tooLarge);
}

TEST_F(Thumbnails, AMotifLibrarysStoredPictureReadInPlace) {
    QImage tag(80, 100, QImage::Format_RGB888);
    tag.fill(QColor(0, 200, 0));
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(tag.save(&buffer, "BMP"));
    }
    const QString path = dir.filePath("motifs.mtl");
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    zip_source_t* source = zip_source_buffer(archive, bmp.constData(), zip_uint64_t(bmp.size()), 0);
    ASSERT_GE(zip_file_add(archive, "tag.bmp", source, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(archive), 0);
    const QImage read = MotifLibraryTag(path);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(80, 100));
    EXPECT_EQ(read.pixelColor(40, 50), QColor(0, 200, 0));
    // The entry's stated size is checked before anything is read; the file keeps its name.
    EXPECT_TRUE(MotifLibraryTag(path, std::uint64_t(bmp.size()) - 1).isNull());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("motifs.zip")));
    EXPECT_TRUE(MotifLibraryTag(dir.filePath("missing.mtl")).isNull());
}

// The cache is bounded as a whole: above the bound the entries written
// longest ago go first, whatever their names, and the rest still answer.
TEST_F(Thumbnails, TheCacheIsTrimmedOldestFirstToItsBound) {
    // Written in name order, aged in another: c is the oldest, then a, e, b, d.
    const char* names[] = {"a.png", "b.png", "c.png", "d.png", "e.png"};
    const int age[] = {4, 2, 5, 1, 3};  // days ago
    QStringList sources, entries;
    std::uint64_t total = 0;
    for (int i = 0; i < 5; ++i) {
        sources << Picture(names[i], 64 + 16 * i, 64, QColor::fromHsv(60 * i, 200, 200));
        ASSERT_TRUE(StoreThumbnail(sources.back(), MakePictureThumbnail(sources.back(), 1u << 30).picture));
        entries << ThumbnailCachePath(sources.back());
        QFile entry(entries.back());
        ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
        ASSERT_TRUE(entry.setFileTime(QDateTime::currentDateTime().addDays(-age[i]), QFileDevice::FileModificationTime));
        total += std::uint64_t(entry.size());
    }
    const auto size = [&](int i) { return std::uint64_t(QFileInfo(entries[i]).size()); };
    const auto kept = [&] {
        QString present;
        for (int i = 0; i < 5; ++i) present += QFileInfo::exists(entries[i]) ? QChar(u'a' + i) : QChar(u'-');
        return present;
    };
    EXPECT_EQ(TrimThumbnailCache(total), 0) << "a cache at its bound stays whole";
    EXPECT_EQ(kept(), QStringLiteral("abcde"));
    EXPECT_EQ(TrimThumbnailCache(total - 1), 1);
    EXPECT_EQ(kept(), QStringLiteral("ab-de")) << "the oldest entry went";
    // Down to the two youngest: a and e go, in that order of age.
    EXPECT_EQ(TrimThumbnailCache(size(1) + size(3)), 2);
    EXPECT_EQ(kept(), QStringLiteral("-b-d-"));
    EXPECT_FALSE(CachedThumbnail(sources[1]).isNull()) << "what is kept still answers";
    EXPECT_EQ(TrimThumbnailCache(0), 2);
    EXPECT_EQ(kept(), QStringLiteral("-----"));
    EXPECT_EQ(TrimThumbnailCache(0), 0) << "an empty or missing cache is no failure";
}

TEST_F(Thumbnails, VersionMarks) {
    struct {
        QByteArray head;
        int version;
        const char* hint;
    } const cases[] = {{QByteArray("SV\x31\x01", 4), 305, " Version 3.05"},
                       {QByteArray("SV\x2e\x01", 4), 302, " Version 3.02"},
                       {QByteArray("SV\x2c\x01", 4), 300, " Version 3"},
                       {QByteArray("PK\x03\x04", 4), 0, nullptr},
                       {QByteArray("SV", 2), 0, nullptr}};
    for (const auto& c : cases) {
        QFile file(dir.filePath("mark.tex"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.head);
        file.close();
        EXPECT_EQ(NativeFileVersion(file.fileName()), c.version) << c.head.toHex().constData();
        if (c.hint) {
            EXPECT_EQ(VersionHint(c.version), c.hint);
        }
    }
}

// The stripe designer's hint names the stored picture's depth after the version.
TEST_F(Thumbnails, StripeHintsNameTheTagDepth) {
    EXPECT_EQ(StripeVersionHint(302, 8), " Version 3.02   256 Color ");
    EXPECT_EQ(StripeVersionHint(303, 24), " Version 3.03   Full Color ");
    EXPECT_EQ(StripeVersionHint(300, 0), " Version 3  ");
}

// Library files in the native container form are told from their own form by
// the first 32 bytes: the mark, version 300 and a 24-bit tag.
TEST_F(Thumbnails, NativeContainerHeadsOfLibraryFiles) {
    const auto head = [](const char* mark, int version, int depth) {
        QByteArray bytes(32, '\0');
        bytes[0] = mark[0];
        bytes[1] = mark[1];
        bytes[2] = char(version & 0xFF);
        bytes[3] = char(version >> 8);
        bytes[16] = char(depth & 0xFF);
        bytes[17] = char(depth >> 8);
        return bytes;
    };
    EXPECT_TRUE(IsNativeContainerHead(head("SV", 300, 24)));
    EXPECT_FALSE(IsNativeContainerHead(head("SV", 303, 24))) << "only the version-300 form";
    EXPECT_FALSE(IsNativeContainerHead(head("SV", 300, 8)));
    EXPECT_FALSE(IsNativeContainerHead(head("PK", 300, 24)));
    EXPECT_FALSE(IsNativeContainerHead(head("SV", 300, 24).left(31))) << "a short file";
}

// A work-area library's own form: 4 bytes, then 100 rows of 320 bytes whose
// first 240 are the picture's 80 pixels, blue first.
TEST_F(Thumbnails, AWorkAreaLibrarysStoredRowsAreItsPicture) {
    QByteArray bytes(4 + 320 * 100, '\0');
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 80; ++x) {
            char* pixel = bytes.data() + 4 + y * 320 + x * 3;
            pixel[0] = char(x);        // blue
            pixel[1] = char(y);        // green
            pixel[2] = char(200);      // red
        }
    bytes[4 + 5 * 320 + 250] = char(0xEE);  // past the 240 bytes of a row: not shown
    const QString path = dir.filePath("area.wal");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QImage picture = WorkAreaLibraryTag(path);
    ASSERT_EQ(picture.size(), QSize(80, 100));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(picture.pixel(79, 99), qRgb(200, 99, 79));
    EXPECT_EQ(picture.pixel(10, 5), qRgb(200, 5, 10));
    // One byte short of the last row: no picture rather than a part of one.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.left(bytes.size() - 1));
    file.close();
    EXPECT_TRUE(WorkAreaLibraryTag(path).isNull());
}

} // namespace
