// A style file of the style library as placing reads it: a bitmap style
// (container, the byte 0 and maybe the vector block) or a vector style. The
// first input byte picks the kind. A style read holds together.
#include "FuzzSupport.h"

#include "style/core/StylePlacement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput input(data, size);
    const bool vector = input.Byte() & 1;
    const QString path =
        fuzzsupport::InputFile(input.Data(), input.Size(), vector ? QStringLiteral("style.vst") : QStringLiteral("style.tex"));
    TLoadedStyle style;
    if (LoadStyleFile(path, 400, 400, style) != 0) return 0;
    if (style.Mask.Width > 400 || style.Mask.Height > 400 ||
        style.Mask.Bits.size() != std::size_t(style.Mask.Width) * std::size_t(style.Mask.Height))
        __builtin_trap();
    for (const auto& o : style.Objects)
        if (o->Kind == 1 && o->Points.size() != std::size_t(3 * std::int64_t(o->Count) + 1)) __builtin_trap();
    return 0;
}
