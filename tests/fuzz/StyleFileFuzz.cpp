// A style data file (.sty) from outside: a refused file leaves the style as
// it was; one read holds together and is written and read again alike, and
// its objects, placed in a design (a garment detail's are), take the round
// trip through every writer of vector objects (VecRoundTrip.h).
#include "FuzzSupport.h"
#include "VecRoundTrip.h"
#include "vector/core/files/StyleFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();  // texts are measured and drawn
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("part.sty"));
    stylefile::TStyleDocument style;
    style.front.push_back(std::make_unique<TVecData>(0));
    const TVecData* kept = style.front[0].get();
    if (stylefile::ReadStyleFile(path, style) != 0) {
        if (style.front.size() != 1 || style.front[0].get() != kept || !style.back.empty()) __builtin_trap();
        return 0;
    }
    for (const auto* list : {&style.front, &style.back})
        for (const auto& o : *list)
            if (o->Kind != 5 && o->Points.size() != std::size_t(3 * std::int64_t(o->Count) + 1)) __builtin_trap();
    const QString again = fuzzsupport::ScratchDir() + QStringLiteral("/again.sty");
    if (stylefile::WriteStyleFile(again, style) != 0) __builtin_trap();
    stylefile::TStyleDocument reread;
    if (stylefile::ReadStyleFile(again, reread) != 0) __builtin_trap();
    for (auto* list : {&style.front, &style.back}) fuzzsupport::CheckVectorRoundTrip(*list, 0);
    return 0;
}
