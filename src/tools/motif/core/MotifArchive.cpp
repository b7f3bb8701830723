/*
 * Checks and unpacks the motif entries of a zip archive, and packs a list of files into a new
 * archive held in memory. Reading takes two passes: ListMotifEntries vets names, sizes and headers
 * and collects the accepted entries, then ReadEntries opens these again and hands the caller's
 * callback an extension and a bounded reader. The two ReadMotifArchive overloads differ in how
 * they open the archive and where its size comes from. Failures come back as false, with a text
 * when the caller passed a place for it.
 */
#include "tools/motif/core/MotifArchive.h"

#include "image/InputBounds.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <vector>
#include <zip.h>

namespace {

// Room for what a design file holds besides its image: the palette's colour
// texts, the tag and the empty layer and vector sections of a motif.
constexpr std::uint64_t kMotifFileSlack = std::uint64_t(4) << 20;

// A design file holds at least its header, the used-colour count, the tag
// depth and the smallest tag (80 x 100 bytes).
constexpr zip_uint64_t kSmallestMotif = SELVAN_HEADER_SIZE + 2 + 2 + 8000;

// Discards instead of closing: zip_close would write pending changes back, and these archives are
// opened for reading. A null archive does not get here, since unique_ptr skips its deleter then.
struct TZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;
using TZipFile = std::unique_ptr<zip_file_t, TZipFileCloser>;

// Reports a libzip error as the error text and releases it; always false.
bool ZipFailed(zip_error_t* zerror, QString* error) {
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    if (error) *error = QString::fromUtf8(zip_error_strerror(zerror));
    zip_error_fini(zerror);
    return false;
}

struct TMotifEntry {
    zip_uint64_t index = 0;
    QString extension;
    std::int64_t size = 0;
};

bool Refuse(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// The motif entries, each looked at before anything is written: its first
// bytes must be a design file's header, its size within what a design of that
// size can take, and all of them together within the archive's limit.
bool ListMotifEntries(zip_t* archive, std::int64_t archiveBytes, const TMotifArchiveLimits& limits,
                      std::vector<TMotifEntry>& entries, QString* error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // The limit counts all entries of the archive, motifs or not, and so bounds the loop below as
    // well.
    if (count < 0 || count > limits.entries) return Refuse(error, QStringLiteral("too many entries"));
    const std::int64_t totalLimit = limits.TotalFor(archiveBytes);
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString extension = MotifEntryExtension(QString::fromUtf8(raw));
        if (extension.isEmpty())
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks the fields it filled in; without ZIP_STAT_SIZE the size means nothing and
        // cannot be held against a limit.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return Refuse(error, QStringLiteral("entry %1 is damaged").arg(i));
        std::uint8_t head[SELVAN_HEADER_SIZE];
        TZipFile file(zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!file) return Refuse(error, QString::fromUtf8(zip_strerror(archive)));
        // The smallest motif is 32 + 2 + 2 + 8000 = 8036 bytes, so a claimed size of 8035 is
        // refused before any data is read. After that the entry must really yield a whole header.
        if (stat.size < kSmallestMotif || zip_fread(file.get(), head, sizeof head) != zip_int64_t(sizeof head))
            return Refuse(error, QStringLiteral("entry %1 is no motif").arg(i));
        // A foreign header gives a bound of 0, which the minimum passes on to the test below.
        const std::int64_t most = std::min(MotifFileBound(head), limits.entryBytes);
        if (most == 0) return Refuse(error, QStringLiteral("entry %1 is no motif").arg(i));
        if (stat.size > zip_uint64_t(most))
            return Refuse(error, QStringLiteral("entry %1 is too large").arg(i));
        // With a limit of 128 MiB and 100 MiB already counted, a 28 MiB motif still fits and a 29
        // MiB one refuses the whole archive.
        if (total + std::int64_t(stat.size) > totalLimit)
            return Refuse(error, QStringLiteral("the motifs take more than an archive of %1 bytes may hold").arg(archiveBytes));
        total += std::int64_t(stat.size);
        entries.push_back({zip_uint64_t(i), extension, std::int64_t(stat.size)});
    }
    return true;
}

bool ReadEntries(zip_t* archive, std::int64_t archiveBytes,
                 const std::function<bool(const QString&, const TEntryReader&)>& motif,
                 const TMotifArchiveLimits& limits, QString* error) {
    std::vector<TMotifEntry> entries;
    if (!ListMotifEntries(archive, archiveBytes, limits, entries, error))
        return false;
    for (const TMotifEntry& entry : entries) {
        // Opened afresh because the first pass consumed the header bytes, and the callback needs
        // the motif from its first byte.
        TZipFile file(zip_fopen_index(archive, entry.index, 0));
        if (!file) return Refuse(error, QString::fromUtf8(zip_strerror(archive)));
        // The stored size is only a claim: no more than it is read.
        std::int64_t taken = 0;
        // The reader refers to this round's file and count, so a callback must not keep it after
        // returning. For an entry of 100,000 bytes read with a 65,536-byte buffer it gives up to
        // 65,536, then the remaining 34,464, then 0.
        const TEntryReader read = [&](char* buffer, std::int64_t size) -> std::int64_t {
            const std::int64_t want = std::min(size, entry.size - taken);
            if (want <= 0)
                return 0;
            const zip_int64_t got = zip_fread(file.get(), buffer, zip_uint64_t(want));
            if (got < 0)
                return -1;
            taken += got;
            return got;
        };
        // A callback that returns false ends the reading with no error text set here; entries it
        // has already taken are not undone.
        if (!motif(entry.extension, read))
            return false;
    }
    return true;
}

} // namespace

std::int64_t TMotifArchiveLimits::TotalFor(std::int64_t archiveBytes) const {
    // Without overflow: an archive that large is held to the cap anyway.
    const std::int64_t times = std::max<std::int64_t>(ratio, 1);
    // With the default limits, an archive of 1 MiB gives 100 MiB by ratio and is raised to the
    // free 128 MiB; 5 MiB gives 500 MiB; 20 MiB would give 2,000 MiB and is held to the cap of 1
    // GiB. Dividing the cap first keeps the product from overflowing.
    const std::int64_t byRatio = archiveBytes <= 0                 ? 0
                                 : archiveBytes >= totalBytes / times ? totalBytes
                                                                     : archiveBytes * times;
    return std::min(totalBytes, std::max(freeBytes, byRatio));
}

std::int64_t MotifFileBound(const std::uint8_t* head) {
    const SelvanFileHeader h = SelvanFileHeader::FromBytes(head);
    if (h.Selvan != SELVAN_SIGNATURE || h.Method != SELVAN_METHOD || h.Number < SELVAN_FIRST_VERSION ||
        h.Number > SELVAN_CURRENT_VERSION || (h.BitsPerPixel != 8 && h.BitsPerPixel != 24) || h.Width <= 0 ||
        h.Height <= 0 || h.Width > SELVAN_MAX_SIDE || h.Height > SELVAN_MAX_SIDE)
        return 0;
    // The sides and depth have passed the checks above, so the tile computation gets positive,
    // bounded values. The clamp keeps the sum within the signed result.
    const std::uint64_t image = inputbounds::MaxTiledBlockBytes(h.Width, h.Height, h.BitsPerPixel);
    return std::int64_t(std::min<std::uint64_t>(image + SELVAN_HEADER_SIZE + kMotifFileSlack, INT64_MAX));
}

QString MotifEntryExtension(const QString& entryName) {
    static const QRegularExpression motifName(QStringLiteral("^motive.*\\.([A-Za-z0-9]{1,8})$"));
    QString bare = entryName;
    // The later of the two separators counts, so "a/b\motive3.tex" becomes "motive3.tex" and
    // yields "tex". The match is case-sensitive: "Motive3.tex" yields nothing, nor does the
    // preview "tag.bmp".
    const int cut = int(std::max(bare.lastIndexOf(QLatin1Char('/')), bare.lastIndexOf(QLatin1Char('\\'))));
    if (cut >= 0)
        bare = bare.mid(cut + 1);
    const QRegularExpressionMatch match = motifName.match(bare);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool ReadMotifArchive(const QString& path, const std::function<bool(const QString&, const TEntryReader&)>& motif,
                      const TMotifArchiveLimits& limits, QString* error) {
    int code = 0;
    TZip archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t zerror;
        // With no archive object to ask, libzip leaves just a number, which has to be made into an
        // error object to get its text.
        zip_error_init_with_code(&zerror, code);
        return ZipFailed(&zerror, error);
    }
    return ReadEntries(archive.get(), QFileInfo(path).size(), motif, limits, error);
}

bool ReadMotifArchive(const QByteArray& bytes, const std::function<bool(const QString&, const TEntryReader&)>& motif,
                      const TMotifArchiveLimits& limits, QString* error) {
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The 0 leaves the memory with the caller: the archive reads straight from `bytes`, which must
    // stay unchanged until ReadEntries is done.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerror);
    if (!source) {
        return ZipFailed(&zerror, error);
    }
    TZip archive(zip_open_from_source(source, ZIP_RDONLY, &zerror));
    if (!archive) {
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        zip_source_free(source);
        return ZipFailed(&zerror, error);
    }
    zip_error_fini(&zerror);
    return ReadEntries(archive.get(), bytes.size(), motif, limits, error);
}

bool MakeMotifArchive(const QStringList& files, QByteArray& result, QString* error) {
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!buffer) {
        return ZipFailed(&zerror, error);
    }
    // The buffer outlives the archive: it holds the written bytes after the close.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror);
    if (!archive) {
        zip_source_free(buffer);
        return ZipFailed(&zerror, error);
    }
    zip_error_fini(&zerror);
    // For failures while the archive is open: the discard gives up the archive's hold on the
    // buffer, the free gives up the one kept above.
    const auto fail = [&](const QString& text) {
        if (error) *error = text;
        zip_discard(archive);
        zip_source_free(buffer);
        return false;
    };
    for (const QString& path : files) {
        // The file's contents are read when the archive is closed, so the files must stay in place
        // until then.
        zip_source_t* file = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        if (!file)
            return fail(QString::fromUtf8(zip_strerror(archive)));
        const QByteArray name = QFileInfo(path).fileName().toUtf8();
        // Two paths with the same bare name leave one entry, the later file's. On success the
        // archive owns `file`; on failure it is freed here.
        const zip_int64_t index = zip_file_add(archive, name.constData(), file, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(file);
            return fail(QString::fromUtf8(zip_strerror(archive)));
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    // A successful close frees the archive, so `fail` must not be used after this point. A failed
    // one leaves it open for `fail` to discard.
    if (zip_close(archive) != 0)
        return fail(QString::fromUtf8(zip_strerror(archive)));
    // Read the finished archive out of the buffer.
    zip_stat_t stat;
    zip_stat_init(&stat);
    bool ok = zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0;
    if (ok) {
        result.resize(qsizetype(stat.size));
        // A short read counts as a failure, so a true result means the whole archive is in
        // `result`.
        ok = zip_source_read(buffer, result.data(), stat.size) == zip_int64_t(stat.size);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (!ok && error)
        *error = QStringLiteral("the archive could not be read back");
    return ok;
}
