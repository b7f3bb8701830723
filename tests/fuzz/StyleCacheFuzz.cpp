// A style cache file "STYCache.sca" from outside: a refused file adds no
// entry; one taken is written again byte for byte.
#include "FuzzSupport.h"
#include "style/core/StyleCache.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    stylecache::TEntryList entries;
    if (!stylecache::ParseCacheFile(bytes, entries)) {
        if (!entries.empty()) __builtin_trap();
        return 0;
    }
    const QByteArray again = stylecache::CacheFileBytes(entries);
    if (again != bytes.left(again.size())) __builtin_trap();
    for (const stylecache::TStyleCacheEntry& e : entries) (void)stylecache::Matches(e, stylecache::TStyleSearch{});
    return 0;
}
