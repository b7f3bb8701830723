// Hot-key set and display-word files. First two bytes: how many of the rest
// are the set file; the display words follow.
#include "FuzzSupport.h"

#include "app/core/HotKeySetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput in(data, size);
    const std::size_t split = std::min<std::size_t>(in.Bytes(2), in.Size());
    const char* rest = reinterpret_cast<const char*>(in.Data());
    const THotKeySetData set = ReadHotKeySet(QByteArray(rest, qsizetype(split)),
                                             QByteArray(rest + split, qsizetype(in.Size() - split)));
    set.Lookup(QStringLiteral("File"), QStringLiteral("New"));
    return 0;
}
