// A DXF drawing from outside as the design window opens and merges it: read
// from its file by the vector engine into a layer that already holds an
// object. A refused drawing leaves the layer as it was and says why; what it
// merged is drawn, written and read again (VecRoundTrip.h).
#include "FuzzSupport.h"
#include "VecRoundTrip.h"

#include "image/SelvanFileHeader.h"
#include "vector/core/edit/VecDraw.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::StartGuiApplication();  // texts are measured
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("drawing.dxf"));
    TVecDraw engine;
    TVecDataList layer;
    layer.push_back(std::make_unique<TVecData>(0));
    const TVecData* first = layer[0].get();
    SelvanFileHeader header;
    header.Width = 400;
    header.Height = 300;
    header.Resolution = 150;
    QString why, leftOut;
    const std::uint32_t code = engine.Files.LoadExternalVector(path, nullptr, &layer, header, &why, &leftOut);
    if (layer.empty() || layer[0].get() != first) __builtin_trap();
    if (code != 0) {
        if (layer.size() != 1 || why.isEmpty()) __builtin_trap();
        return 0;
    }
    layer.erase(layer.begin());
    fuzzsupport::CheckVectorRoundTrip(layer, 0);
    return 0;
}
