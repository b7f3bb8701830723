#pragma once
// The zip archive of a motif library: reading its motif entries and writing
// the files of a library. Entries are taken by their bare names; a name with
// folders in it contributes only its last part, so an entry never writes
// outside the folder it is read into.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// What one archive may unpack. Motifs are small designs: a library of them
// takes megabytes, so the bounds stand far above any real library and far
// below what a few deflated megabytes of zeros could fill a disk with.
struct TMotifArchiveLimits {
    std::int64_t entryBytes = std::int64_t(1) << 30;   // one motif file
    std::int64_t totalBytes = std::int64_t(1) << 30;   // everything taken from one archive
    // The motifs together may take `freeBytes`, or `ratio` times the
    // archive's own size when that is more. Deflate packs zeros, and a
    // flat-coloured motif stored raw, about 1,000:1: the free allowance holds
    // hundreds of such motifs, the ratio lets large archives of detailed ones in.
    std::int64_t freeBytes = std::int64_t(128) << 20;
    std::int64_t ratio = 100;
    int entries = 100000;

    // The most the motifs of an archive of `archiveBytes` may take together.
    std::int64_t TotalFor(std::int64_t archiveBytes) const;
};

// The most bytes a motif file whose first 32 bytes are `head` can take: what
// a design of the size its header names holds with every tile stored, and
// room for the palette, the tag and the sections after the image. 0 when the
// bytes are no design file's header (signature, version, depth, size).
std::int64_t MotifFileBound(const std::uint8_t* head);

// A motif entry's bare name begins with "motive"; its extension (letters and
// digits, at most 8) is what the copy keeps. Empty when the entry is no motif.
QString MotifEntryExtension(const QString& entryName);

// Calls `motif` for every motif entry in archive order with its extension and
// a reader of its bytes (read(buffer, size) -> bytes read, 0 at its end, -1 on
// a damaged entry). Every motif entry is checked before the first call: false,
// with no call made, when the archive cannot be read or an entry is damaged,
// holds no design file, is larger than a design of its size or the limits
// allow, or the entries together are (TotalFor the archive's size); false
// too when `motif` returns false.
using TEntryReader = std::function<std::int64_t(char* buffer, std::int64_t size)>;
bool ReadMotifArchive(const QString& path, const std::function<bool(const QString& extension, const TEntryReader& read)>& motif,
                      const TMotifArchiveLimits& limits = {}, QString* error = nullptr);
bool ReadMotifArchive(const QByteArray& bytes, const std::function<bool(const QString& extension, const TEntryReader& read)>& motif,
                      const TMotifArchiveLimits& limits = {}, QString* error = nullptr);

// An archive of the files, each stored under its bare name, deflated at level 9.
bool MakeMotifArchive(const QStringList& files, QByteArray& archive, QString* error = nullptr);
