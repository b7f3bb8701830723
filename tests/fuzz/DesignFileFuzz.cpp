// A design file as the design window opens it: the container, then the layer
// block (taken into the stack, or read aside when its depth is not the one
// wanted) and the vector flag. The first input byte picks the kind (design or
// weave file) and the depth wanted.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "controls/core/ImageViewState.h"
#include "controls/core/LayerStack.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const int kind = choice & 1 ? 1 : 3;
    TImageViewState view;
    TLayerStack stack(view);
    TPalette palette;
    TDesignTarget target;
    target.bitmap = stack.CurrentBitmap;
    target.palette = &palette;
    target.layers = choice & 2 ? &stack : nullptr;
    target.wantedBits = choice & 4 ? 24 : 8;
    TDesignRead read;
    const QString path = fuzzsupport::InputFile(input.Data(), input.Size(), QStringLiteral("input.tex"));
    if (ReadDesignFile(path, kind, target, read) == 0 && stack.CurrentBitmap && stack.CurrentBitmap->IsCreated())
        stack.CurrentBitmap->GetPixel(stack.CurrentBitmap->Width - 1, stack.CurrentBitmap->Height - 1);
    fuzzsupport::CheckPaletteCounts(palette);
    return 0;
}
