/*
 * Makes, caches and trims thumbnails, and reads the pictures and version marks stored in library
 * and design files. A cache entry is found by the MD5 of the file's URI and accepted while the URI
 * and modification time in its PNG text chunks still match. StoreThumbnail writes those chunks and
 * CachedThumbnail checks them, so both take the values from FileUri and MTimeText. The functions
 * that make or extract pictures do not touch the cache themselves.
 */
#include "files/core/Thumbnails.h"

#include "image/ImageLibrary.h"
#include "image/SelvanFileHeader.h"
#include "platform/AtomicSave.h"

#include <Magick++.h>
#include <zip.h>
#include <zlib.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The exact spelling matters, since the text is both hashed into the entry's name and compared as
// a key. A raw space in place of %20 would lead to another entry.
QString FileUri(const QString& path) { return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded); }

QString MTimeText(const QString& path) { return QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()); }

// Small pictures are not enlarged. Larger ones are fitted with their proportions kept: 400 x 200
// becomes 128 x 64.
QImage FitThumbnail(const QImage& image) {
    if (image.width() <= kThumbnailSide && image.height() <= kThumbnailSide) return image.convertToFormat(QImage::Format_ARGB32);
    return image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// The cache's keys are PNG text chunks named "Thumb::URI" and "Thumb::MTime";
// Qt's PNG codec splits such names at the colon, so the chunks are written
// and read here.
constexpr int kPngSignature = 8;

void PutBigEndian(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char((value >> shift) & 0xFF));
}

// Does no bounds check; the loop in PngTexts calls it with at least 12 bytes left.
std::uint32_t BigEndianAt(const QByteArray& bytes, qsizetype at) {
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

QByteArray TextChunk(const QByteArray& key, const QByteArray& value) {
    const QByteArray body = QByteArray("tEXt") + key + '\0' + value;
    QByteArray chunk;
    // A PNG chunk's length counts its data alone, so the 4 bytes of the type are taken off, while
    // the checksum covers type and data. "Thumb::MTime" with a ten-digit time gives 12 + 1 + 10 =
    // 23.
    PutBigEndian(chunk, std::uint32_t(body.size() - 4));
    chunk += body;
    PutBigEndian(chunk, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    return chunk;
}

// The text chunks before the picture data; empty when the bytes are no PNG.
QHash<QByteArray, QByteArray> PngTexts(const QByteArray& bytes) {
    QHash<QByteArray, QByteArray> texts;
    qsizetype at = kPngSignature;
    // A chunk has 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum. The
    // condition also keeps the subtraction in the length test from going negative.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndianAt(bytes, at);
        if (length > std::uint32_t(bytes.size() - at - 12)) break;  // a chunk longer than the file
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND") break;
        if (type == "tEXt") {
            const QByteArray body = bytes.mid(at + 8, qsizetype(length));
            const qsizetype zero = body.indexOf('\0');
            // Drops a chunk without a separator (-1) and one with an empty key (0). When a key is
            // repeated, the later value replaces the earlier one.
            if (zero > 0) texts.insert(body.left(zero), body.mid(zero + 1));
        }
        at += 12 + qsizetype(length);
    }
    return texts;
}

struct TZipDiscard {
    // zip_discard closes the archive without writing anything back, which suits one opened for
    // reading.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipEntryClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

QString ThumbnailCacheFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, as the XDG base directory rules ask.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails/normal");
}

QString ThumbnailCachePath(const QString& path) {
    const QByteArray md5 = QCryptographicHash::hash(FileUri(path).toUtf8(), QCryptographicHash::Md5).toHex();
    return ThumbnailCacheFolder() + QLatin1Char('/') + QString::fromLatin1(md5) + QStringLiteral(".png");
}

QImage CachedThumbnail(const QString& path) {
    QFile file(ThumbnailCachePath(path));
    // A cache entry is a small picture: anything larger is not ours to read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (4 << 20)) return QImage();
    const QByteArray bytes = file.readAll();
    const QHash<QByteArray, QByteArray> texts = PngTexts(bytes);
    // A key that is absent yields an empty value, so a PNG without these chunks is turned down
    // here, before its pixels are decoded.
    if (texts.value("Thumb::URI") != FileUri(path).toUtf8() || texts.value("Thumb::MTime") != MTimeText(path).toUtf8())
        return QImage();
    QImage picture;
    if (!picture.loadFromData(bytes, "PNG") || picture.width() > kThumbnailSide * 2 || picture.height() > kThumbnailSide * 2)
        return QImage();
    return picture;
}

bool StoreThumbnail(const QString& path, const QImage& picture) {
    if (picture.isNull()) return false;
    // Mode 0700 for the folder, as the cache's layout asks.
    const QString folder = ThumbnailCacheFolder();
    if (!QDir().mkpath(folder)) return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The header chunk is 4 bytes of length, 4 of type, 13 of data and 4 of checksum, 25 in all.
    // With fewer than 33 bytes there would be no place to split.
    if (!picture.save(&buffer, "png") || png.size() < kPngSignature + 25) return false;
    // The keys go right behind the header chunk (8 + 25 bytes), before the picture data.
    const qsizetype afterHeader = kPngSignature + 25;
    const QByteArray keys = TextChunk("Thumb::URI", FileUri(path).toUtf8()) +
                            TextChunk("Thumb::MTime", MTimeText(path).toUtf8()) +
                            TextChunk("Thumb::Size", QByteArray::number(QFileInfo(path).size()));
    // The position matters: PngTexts stops at IDAT, so keys placed after the picture data would
    // not be found.
    const QByteArray bytes = png.left(afterHeader) + keys + png.mid(afterHeader);
    platform::TAtomicSave save(ThumbnailCachePath(path));
    if (!save.IsOpen() || !save.File().Write(bytes.constData(), std::size_t(bytes.size()))) {
        save.Discard();
        return false;
    }
    return save.Commit();
}

int TrimThumbnailCache(std::uint64_t maxBytes) {
    QDir folder(ThumbnailCacheFolder());
    // Oldest first; names break ties so the order is the same on every run.
    QFileInfoList entries = folder.entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::Hidden, QDir::Name);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    std::uint64_t total = 0;
    for (const QFileInfo& entry : entries) total += std::uint64_t(std::max<qint64>(entry.size(), 0));
    int removed = 0;
    for (const QFileInfo& entry : entries) {
        if (total <= maxBytes) break;
        // An entry that cannot be removed stays in the total, so the loop goes on to newer ones to
        // reach the bound.
        if (!QFile::remove(entry.absoluteFilePath())) continue;
        // QFileInfo keeps the size it fetched during the summing pass, so it can still be asked
        // for after the file is gone.
        total -= std::uint64_t(std::max<qint64>(entry.size(), 0));
        ++removed;
    }
    return removed;
}

TThumbnail MakePictureThumbnail(const QString& path, std::uint64_t limitBytes) {
    TThumbnail result;
    imagelib::EnsureStarted();
    try {
        Magick::Image image;
        image.ping(path.toStdString());
        // Widened to 64 bits before multiplying: 20000 x 10000 gives 800,000,000 bytes. A picture
        // exactly at the limit counts as too large.
        const std::uint64_t bytes = std::uint64_t(image.columns()) * image.rows() * 4;
        if (image.columns() == 0 || image.rows() == 0) return result;
        if (bytes >= limitBytes) {
            result.tooLarge = true;
            return result;
        }
        image.read(path.toStdString());
        // Scaled down by the library before the pixels come over.
        if (image.columns() > unsigned(kThumbnailSide) || image.rows() > unsigned(kThumbnailSide)) {
            Magick::Geometry fit(kThumbnailSide, kThumbnailSide);
            image.thumbnail(fit);
        }
        image.type(Magick::TrueColorType);
        QImage picture(int(image.columns()), int(image.rows()), QImage::Format_RGB888);
        // Goes row by row because QImage pads its rows to a multiple of 4 bytes: 127 pixels are
        // 381 bytes in a row of 384.
        for (int y = 0; y < picture.height(); ++y)
            image.write(0, y, image.columns(), 1, "RGB", Magick::CharPixel, picture.scanLine(y));
        result.picture = FitThumbnail(picture);
    } catch (const Magick::Exception&) {
        // A file that cannot be decoded ends as a null picture with tooLarge still false, which
        // lets the caller tell the two cases apart.
        result.picture = QImage();
    }
    return result;
}

QImage MotifLibraryTag(const QString& path, std::uint64_t limitBytes) {
    int error = 0;
    std::unique_ptr<zip_t, TZipDiscard> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive) return QImage();
    const zip_int64_t index = zip_name_locate(archive.get(), "tag.bmp", ZIP_FL_NOCASE);
    if (index < 0) return QImage();
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The uncompressed size is tested before a buffer of that size is allocated, and it has a
    // meaning only when ZIP_STAT_SIZE is set.
    if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size == 0 || stat.size > limitBytes)
        return QImage();
    // Declared after the archive so that it is destroyed first: the entry must be closed before
    // the archive it belongs to.
    std::unique_ptr<zip_file_t, TZipEntryClose> entry(zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
    if (!entry) return QImage();
    QByteArray bytes(qsizetype(stat.size), '\0');
    if (zip_fread(entry.get(), bytes.data(), stat.size) != zip_int64_t(stat.size)) return QImage();
    QImage picture;
    picture.loadFromData(bytes, "BMP");
    return picture.isNull() ? QImage() : FitThumbnail(picture);
}

bool IsNativeContainerHead(const QByteArray& head) {
    if (head.size() < 32) return false;
    // Bytes pass through uint8_t because char may be signed and would spread its sign into the
    // high bits. 0x2C followed by 0x01 reads as 300.
    const auto u16 = [&](int at) { return std::uint8_t(head[at]) | (std::uint8_t(head[at + 1]) << 8); };
    return head[0] == 'S' && head[1] == 'V' && u16(2) == 300 && u16(16) == 24;
}

QImage DesignPartOfTag(const QImage& tag, const QByteArray& head) {
    if (tag.isNull() || head.size() < SELVAN_HEADER_SIZE) return tag;
    const SelvanFileHeader header = SelvanFileHeader::FromBytes(reinterpret_cast<const std::uint8_t*>(head.constData()));
    if (header.Selvan != SELVAN_SIGNATURE || header.Method != SELVAN_METHOD) return tag;
    const std::int64_t w = header.Width, h = header.Height;
    if (w <= 0 || h <= 0) return tag;
    // The tag maker's scale: the design fitted into the tag, proportions kept.
    const double s = std::min(double(tag.width()) / double(w), double(tag.height()) / double(h));
    // A 400 x 300 design in an 80 x 100 tag has the scale 0.2 and fills 80 x 60. The lower bound
    // of 1 keeps a very thin design from vanishing.
    const int dw = std::clamp(int(double(w) * s), 1, tag.width()), dh = std::clamp(int(double(h) * s), 1, tag.height());
    QImage shown = tag.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
        // The design sits at the top left. Its rows are whitened from dw to the right edge, and
        // the rows below it over their full width.
        for (int x = y < dh ? dw : 0; x < shown.width(); ++x) row[x] = qRgb(255, 255, 255);
    }
    return shown;
}

QImage WorkAreaLibraryTag(const QString& path) {
    constexpr int kWidth = 80, kHeight = 100, kStoredRow = 320, kLead = 4;
    QFile file(path);
    // The least size accepted is 4 + 320 x 100 = 32004 bytes; longer files are fine, as the rest
    // is not read.
    if (!file.open(QIODevice::ReadOnly) || file.size() < kLead + qint64(kStoredRow) * kHeight) return QImage();
    file.read(kLead);
    const QByteArray rows = file.read(qint64(kStoredRow) * kHeight);
    if (rows.size() != kStoredRow * kHeight) return QImage();
    // This format has the stored byte order, so the 240 pixel bytes of a row are copied as they
    // are and the other 80 are left out.
    QImage picture(kWidth, kHeight, QImage::Format_BGR888);
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(picture.scanLine(y), rows.constData() + qsizetype(y) * kStoredRow, std::size_t(kWidth) * 3);
    return picture;
}

int NativeFileVersion(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = file.read(4);
    if (head.size() < 4 || head[0] != 'S' || head[1] != 'V') return 0;
    return std::uint8_t(head[2]) | (std::uint8_t(head[3]) << 8);
}

// Fifteen significant digits hide the rounding of the product, and 'g' drops trailing zeros: 302
// gives "3.02" and 300 gives "3".
QString VersionHint(int version) { return QStringLiteral(" Version ") + QString::number(version * 0.01, 'g', 15); }

// The two separating spaces are added even when the depth has no text.
QString StripeVersionHint(int version, int tagDepth) {
    const QString depth = tagDepth == 8 ? QStringLiteral(" 256 Color ") : tagDepth == 24 ? QStringLiteral(" Full Color ") : QString();
    return VersionHint(version) + QStringLiteral("  ") + depth;
}
