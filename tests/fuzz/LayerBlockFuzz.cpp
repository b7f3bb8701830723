// The layer block of a design file from outside: read into a layer image of a
// 64 x 64 8-bit canvas; a failed read must leave the old stack whole.
#include "controls/core/LayerStack.h"
#include "platform/File.h"

#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("block.bin");
    {
        platform::TFile out(path, platform::TFileMode::CreateAlways);
        if (size && !out.Write(data, size)) return 0;
    }
    TImageViewState view;
    TLayerStack stack(view);
    RGBQUAD table[256] = {};
    stack.Create(64, 64, 8, platform::PALETTEINDEX(0), table);
    TUnionBitmap* before = stack.CurrentBitmap;
    platform::TFile in(path, platform::TFileMode::Read);
    const int version = size ? 298 + data[0] % 6 : 302;
    if (!stack.LoadFromLayerFile(in, version, table)) {
        if (stack.LayerCount() != 1 || stack.CurrentBitmap != before) __builtin_trap();
    } else if (stack.LayerCount() < 1 || stack.LayerIndex < 0 || stack.LayerIndex >= stack.LayerCount()) {
        __builtin_trap();
    }
    return 0;
}
