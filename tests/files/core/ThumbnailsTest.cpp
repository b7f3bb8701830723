// Large-icon pictures: the shared cache answers only for the file as it is
// now, a picture above the limit is never decoded, a motif library's stored
// picture is read from the archive in place, and the version marks.
#include "files/core/Thumbnails.h"

#include <QBuffer>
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

} // namespace
