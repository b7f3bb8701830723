// A design or weave file merged into a design as a floating image: read at
// the document's resolution and depth, brought to the size its record asks
// for (refused when larger than the design) and made into the floating image
// with the design's palette. The first input byte picks the kind (1 to 5),
// the document's depth and the display mode, the second its resolution.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "foundation/core/CanvasInfor.h"
#include "image/UnionBitmap.h"
#include "image/layers/core/FloatingFromFile.h"
#include "image/window/core/FloatingImageLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (4u << 20)) return 0;
    fuzzsupport::Start();
    fuzzsupport::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    constexpr int kDpi[4] = {72, 150, 300, 600};
    const int kind = choice % 5 + 1;
    const int documentBits = choice & 0x08 ? 24 : 8;
    const int mode = (choice >> 4) & 3;
    const int documentDpi = kDpi[input.Byte() & 3];
    // The design the image is merged into.
    constexpr int kDesignWidth = 640, kDesignHeight = 480;

    TUnionBitmap loaded;
    TPalette loadedPalette;
    TCanvasInfor record{};
    TFloatingTarget target;
    target.bitmap = &loaded;
    target.palette = &loadedPalette;
    target.record = &record;
    target.documentDpi = documentDpi;
    target.documentBits = documentBits;
    const QString path = fuzzsupport::InputFile(input.Data(), input.Size(), QStringLiteral("merged.tex"));
    if (LoadFloatingImage(path, kind, target) != 0) return 0;
    if (FitFloatingToRecord(loaded, record.Width, record.Height, kDesignWidth, kDesignHeight) != 0) return 0;
    TPalette design;
    design.SetUseColor(40);
    TFloatingImage image;
    int mergeUse = 0;
    FloatingFromPicture(loaded, loadedPalette, kind, mode, kDesignWidth, kDesignHeight, documentBits, design, image,
                        mergeUse);
    return 0;
}
