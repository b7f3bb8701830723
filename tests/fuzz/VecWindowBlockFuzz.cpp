// The vector block of a design from outside (after its flag byte) as the
// design window reads it: through the engine's files, into the layer the
// engine works on, which already holds an object, and then with its faces
// checked. A failed read leaves the layer as it was; what is read holds
// together and is drawn.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"

#include "platform/File.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/NVector.h"

#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("block.bin"));
    fuzzsupport::TFuzzLayerHost window(7);
    TNVector layer(window);
    layer.ObjectList.push_back(std::make_unique<TVecData>(7));
    layer.ObjectList[0]->Kind = 1;
    const TVecData* first = layer.ObjectList[0].get();
    TVecDraw engine;
    engine.SetNVector(&layer);
    std::int32_t counter = 100;
    platform::TFile in(path, platform::TFileMode::Read);
    if (!engine.Files.LoadFromFile(in, nullptr, 7, &counter)) {
        Check(layer.ObjectList.size() == 1 && layer.ObjectList[0].get() == first);
        return 0;
    }
    Check(layer.ObjectList[0].get() == first);
    for (std::size_t i = 1; i < layer.ObjectList.size(); ++i) {
        const TVecData& o = *layer.ObjectList[i];
        Check(o.DrawsSomething() && o.WindowNumber == 7);
        if (o.Kind == 0 || o.Kind == 1) Check(o.Points.size() == std::size_t(3 * std::int64_t(o.Count) + 1));
    }
    fuzzsupport::DrawVectorObjects(layer.ObjectList);
    engine.SetNVector(nullptr);
    return 0;
}
