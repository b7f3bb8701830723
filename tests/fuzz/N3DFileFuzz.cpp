// The N3D block of an .n3d file from outside, read into a document on a
// layer stack: a refusal or a document whose layers and sets agree.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "controls/core/LayerStack.h"
#include "mapping3d/n3d/core/N3D.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Start();
    // Nothing to read without a header; the replay's first, empty call starts
    // no worker threads before it forks.
    if (size < std::size_t(SELVAN_HEADER_SIZE)) return 0;
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.n3d"));
    TImageViewState view;
    TLayerStack stack(view);
    TN3D doc(stack);
    TPalette palette;
    SelvanFileHeader header;
    platform::TFile file(path, platform::TFileMode::Read);
    if (doc.LoadFromFile(file, palette, header) == 0) {
        // The document works on its three layers by number, and every set is its size.
        if (stack.LayerCount() < 3) __builtin_trap();
        for (const auto& set : doc.Sets)
            if (set->Width != doc.Width || set->Height != doc.Height) __builtin_trap();
        doc.SetAMI(2);
        doc.Rendering();
    }
    fuzzsupport::CheckPaletteCounts(palette);
    return 0;
}
