// Hot-key set and display-word files from outside: the two texts are the
// input cut at its first zero byte.
#include "shell/core/HotKeyCommands.h"
#include "shell/core/HotKeySetFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\0');
    const QByteArray keys = cut < 0 ? input : input.left(cut);
    const QByteArray words = cut < 0 ? QByteArray() : input.mid(cut + 1);
    const THotKeySetData set = ReadHotKeySet(keys, words);
    for (const THotKeyCommand& command : HotKeyCommandTable()) {
        const auto entry = set.Lookup(QLatin1String(command.category), QLatin1String(command.name));
        if (entry.shortCut < 0 || entry.shortCut > 0xFFFF)
            __builtin_trap();
    }
    if (set.excluded.size() > std::size_t(kMaxHotKeyListCount) || set.displayOnly.size() > std::size_t(kMaxHotKeyListCount))
        __builtin_trap();
    return 0;
}
