#pragma once
// Thumbnails of the file manager's large-icon view, shared with the desktop's
// other file managers through the freedesktop thumbnail cache
// ($XDG_CACHE_HOME/thumbnails/normal/<md5 of the file's URI>.png, carrying the
// URI and the file's modification time so a changed file is never shown with
// an old picture). Pictures are pinged before anything is decoded: one whose
// decoded size passes the limit is not read at all. Motif libraries give the
// picture stored in their archive, read in place. Safe on worker threads.
#include <QImage>
#include <QString>
#include <cstdint>

inline constexpr int kThumbnailSide = 128;  // the cache's "normal" size

struct TThumbnail {
    QImage picture;        // null when the file gave none
    bool tooLarge = false; // a picture above the limit: not read
};

QString ThumbnailCacheFolder();
// The cache file of `path` (the file need not exist).
QString ThumbnailCachePath(const QString& path);
// The cached picture when it belongs to the file as it is now; else null.
QImage CachedThumbnail(const QString& path);
// Writes the cache entry of `path` (atomically; a failure leaves no entry).
bool StoreThumbnail(const QString& path, const QImage& picture);

// The whole cache folder kept within `maxBytes`: when its entries add up to
// more, the least recently written go first until the rest fit. The cache is
// shared, so entries of other programs count and go alike. Returns how many
// entries were removed.
inline constexpr std::uint64_t kThumbnailCacheBound = std::uint64_t(256) << 20;
int TrimThumbnailCache(std::uint64_t maxBytes = kThumbnailCacheBound);

// A picture file's thumbnail, decoded only when its in-memory size (width x
// height x 4 bytes) is below `limitBytes`.
TThumbnail MakePictureThumbnail(const QString& path, std::uint64_t limitBytes);
// The "tag.bmp" entry of a motif library, refused above `limitBytes` of
// uncompressed size; null when there is none.
QImage MotifLibraryTag(const QString& path, std::uint64_t limitBytes = 1u << 20);

// Motif and work-area library files may be in the native container form
// instead of their own: 'S','V', version 300 and a 24-bit tag (the 16-bit
// value at byte 16). `head` is the file's first 32 bytes.
bool IsNativeContainerHead(const QByteArray& head);
// The stored picture of a work-area library (.wal) in its own form: 4 bytes,
// then 100 rows of 320 bytes whose first 240 are 80 blue-green-red pixels.
// Null when the file is shorter than that.
QImage WorkAreaLibraryTag(const QString& path);

// A stored tag as shown: the part the design filled (the design's width and
// height scaled into the 80 x 100 tag, proportions kept) and white around it,
// whatever colour the file's palette gave the rest. `head` is the file's
// first 32 bytes; a head without the native signature leaves the tag as it is.
QImage DesignPartOfTag(const QImage& tag, const QByteArray& head);

// The version mark of a native file: 'S','V' and the 16-bit version. 0 when
// the file carries none.
int NativeFileVersion(const QString& path);
// The version hint of the status bar: " Version 3.02".
QString VersionHint(int version);
// The stripe designer's hint: the version, then the stored tag's colour depth
// (8 " 256 Color ", 24 " Full Color ", nothing for any other).
QString StripeVersionHint(int version, int tagDepth);
