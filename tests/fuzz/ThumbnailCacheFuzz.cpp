// The file manager's readers of pictures others may have written: an entry
// of the shared thumbnail cache (its text chunks and picture) and the stored
// picture of a motif library archive.
#include "FuzzSupport.h"

#include "files/core/Thumbnails.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    static const bool cacheSet = [] {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(fuzzsupport::ScratchDir() + QStringLiteral("/cache")));
        return QDir().mkpath(ThumbnailCacheFolder());
    }();
    (void)cacheSet;
    const QString source = fuzzsupport::InputFile(data, size, QStringLiteral("input.mtl"));
    // The same bytes as the cache's entry for that file.
    QFile entry(ThumbnailCachePath(source));
    if (entry.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        entry.write(reinterpret_cast<const char*>(data), qint64(size));
        entry.close();
    }
    (void)CachedThumbnail(source);
    (void)MotifLibraryTag(source);
    return 0;
}
