// A weave texture from outside: as a .ttd texture file, and as an old data
// file named by an old index. What reads saves and reads back the same.
#include "FuzzSupport.h"
#include "textile/core/Texture.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("texture.ttd"));
    TTextureItem item;
    if (item.LoadFromFile(path) == 0) {
        item.FileName = fuzzsupport::ScratchDir() + QStringLiteral("/again.ttd");
        TTextureItem again;
        if (item.SaveToFile() != 0 || again.LoadFromFile(item.FileName) != 0 || again.BitList != item.BitList) __builtin_trap();
    }
    // The same bytes as the one data file of an old found index of two entries.
    const QString root = fuzzsupport::ScratchDir() + QStringLiteral("/textures");
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/Found/Plain"));
    QFile index(root + QStringLiteral("/Found/Plain/plain.inf"));
    if (!index.open(QIODevice::WriteOnly)) return 0;
    const char entries[] = {2, 0, 3, 0, 2, 0, 9, 0, 1, 0};
    index.write(entries, sizeof entries);
    index.close();
    QFile::copy(path, root + QStringLiteral("/Found/Plain/plain.3"));
    TTexture table;
    table.LoadFromFolder(root);
    for (const TTextureItem& t : table.List(0, 0))
        for (const TTexBitData& w : t.BitList)
            if (w.Bits.size() != std::size_t(w.Width) * std::size_t(w.Height)) __builtin_trap();
    return 0;
}
