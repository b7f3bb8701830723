// A picture of more pixels than the picture library reads is refused in
// words naming the limit and the picture's size, whatever its format; one
// within the limit is not refused so.
#include "image/ImageLibrary.h"
#include "image/PictureLoader.h"
#include "image/UnionBitmap.h"
#include "support/BlankPng.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

QString Number(std::int64_t n) { return QLocale().toString(qint64(n)); }

QByteArray Le(std::uint32_t v, int bytes) {
    QByteArray b;
    for (int i = 0; i < bytes; ++i) b += char(v >> (8 * i));
    return b;
}

QByteArray Be(std::uint32_t v, int bytes) {
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i) b += char(v >> (8 * i));
    return b;
}

// Headers only: the refusal comes before any pixel is read.
QByteArray BmpHead(std::uint32_t w, std::uint32_t h) {
    return "BM" + Le(0, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) + Le(w, 4) + Le(h, 4) + Le(1, 2) + Le(8, 2) +
           Le(0, 4) + QByteArray(20, '\0');
}

QByteArray JpegHead(std::uint32_t w, std::uint32_t h) {
    // SOI, an APP0 segment to pass over, then a baseline frame header.
    return QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000") + QByteArray::fromHex("ffc0000b08") +
           Be(h, 2) + Be(w, 2) + QByteArray::fromHex("0101110000") + QByteArray(64, '\0');
}

QByteArray TgaHead(std::uint32_t w, std::uint32_t h) {
    return QByteArray::fromHex("000002000000000000000000") + Le(w, 2) + Le(h, 2) + QByteArray::fromHex("1800") +
           QByteArray(64, '\0');
}

struct TLimitCase {
    const char* name;
    const char* file;
    std::uint32_t width, height;
    QByteArray (*head)(std::uint32_t, std::uint32_t);  // null: a whole valid PNG
};

TEST(PictureLimit, RefusalNamesTheLimitAndThePicturesSize) {
    const TLimitCase cases[] = {
        {"valid PNG", "big.png", 60000, 60000, nullptr},
        {"BMP", "big.bmp", 30000, 30000, BmpHead},
        {"JPEG", "big.jpg", 40000, 20000, JpegHead},
        {"TGA", "big.tga", 65535, 65535, TgaHead},
    };
    testsupport::TScratchDir dir;
    for (const TLimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.file(c.file);
        if (c.head) ASSERT_TRUE(testsupport::WriteAll(path, c.head(c.width, c.height)));
        else ASSERT_TRUE(testsupport::WriteBlankPng(path, c.width, c.height));
        TUnionBitmap image;
        QString words;
        EXPECT_FALSE(LoadPictureFile(image, path, &words));
        const std::int64_t pixels = std::int64_t(c.width) * c.height;
        ASSERT_GT(pixels, imagelib::MaxPixels);
        for (const QString& part : {Number(c.width) + " x " + Number(c.height), Number(pixels),
                                    Number(imagelib::MaxPixels)})
            EXPECT_TRUE(words.contains(part)) << qPrintable(words) << " names no " << qPrintable(part);
    }
}

TEST(PictureLimit, APictureWithinTheLimitIsRead) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("within.png");
    ASSERT_TRUE(testsupport::WriteBlankPng(path, 2000, 1000));
    TUnionBitmap image;
    QString words;
    EXPECT_TRUE(LoadPictureFile(image, path, &words)) << qPrintable(words);
    EXPECT_EQ(image.Width, 2000);
}

} // namespace
