// An SVG document from outside through one of the two readers (chosen when
// the target is built): parsed from memory, walked into objects. Whatever the
// input, every path made holds exactly its 3 n + 1 points and a flag bit for
// each, and nothing outside the limits comes in.
#include "FuzzSupport.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgTextBaseline.h"
#include "vector/core/svg/SvgWalk.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::StartGuiApplication();  // texts are measured
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
#ifdef SVG_FUZZ_TINYXML
    const TSvgParse parse = ParseSvgTinyXml(bytes);
#else
    const TSvgParse parse = ParseSvgXmlStream(bytes);
#endif
    if (!parse.document) return 0;
    TVecDataList objects;
    const TSvgWalkResult walked =
        WalkSvgDocument(*parse.document, true, fuzzsupport::ScratchDir(), 5, 160, IsOurSvgExport(bytes), objects);
    const double width = walked.width, height = walked.height;
    if (width < 0 || height < 0 || width > svglimits::kMaxCanvasSide || height > svglimits::kMaxCanvasSide)
        __builtin_trap();
    std::int64_t points = 0;
    for (const auto& o : objects) {
        if (!o || o->WindowNumber != 5) __builtin_trap();
        if (o->Kind == 1) {
            if (o->Count < 1 || o->Points.size() != std::size_t(3 * std::int64_t(o->Count) + 1) ||
                o->PointFlags.size() != std::size_t((o->Points.size() + 7) / 8))
                __builtin_trap();
            points += std::int64_t(o->Points.size());
        } else if (o->Kind == 4) {
            // A text's characters are its code points, a surrogate pair one.
            if (o->Text.size() != o->Count || o->Text.toUcs4().size() > svglimits::kMaxTextChars) __builtin_trap();
        } else
            __builtin_trap();
    }
    if (points > svglimits::kMaxPoints) __builtin_trap();
    return 0;
}
