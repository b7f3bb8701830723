// A style cache file "STYCache.sca" from outside, as the style windows'
// search finds it beside a style folder: taken when it describes the folder,
// else rebuilt from the folder. What the search hands back names only the
// folder's own style files.
#include "FuzzSupport.h"

#include "style/core/StyleCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput input(data, size);
    const int kind = input.Byte() % 11 - 1;  // -1 (every kind) to 9
    const QString root = fuzzsupport::ScratchDir();
    const QString folder = root + QStringLiteral("/styles");
    QDir().mkpath(folder);
    stylecache::TFileCache cache(root + QStringLiteral("/cache"));
    const QString cacheFile = cache.CacheFilePath(folder);
    QDir().mkpath(QFileInfo(cacheFile).path());
    {
        QFile f(cacheFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(input.Data()), qint64(input.Size()));
    }
    stylecache::TStyleSearch search;
    search.kind = std::int8_t(kind);
    cache.Find(folder, search);
    // The folder holds no style file: whatever the cache said, nothing is found.
    for (int k = 1; k <= 9; ++k)
        if (!cache.KindEntries(k).empty() || !cache.KindNames(k).isEmpty()) __builtin_trap();
    return 0;
}
