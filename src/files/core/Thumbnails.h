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

// A picture file's thumbnail, decoded only when its in-memory size (width x
// height x 4 bytes) is below `limitBytes`.
TThumbnail MakePictureThumbnail(const QString& path, std::uint64_t limitBytes);
// The "tag.bmp" entry of a motif library, refused above `limitBytes` of
// uncompressed size; null when there is none.
QImage MotifLibraryTag(const QString& path, std::uint64_t limitBytes = 1u << 20);

// The version mark of a native file: 'S','V' and the 16-bit version. 0 when
// the file carries none.
int NativeFileVersion(const QString& path);
// The version hint of the status bar: " Version 3.02".
QString VersionHint(int version);
