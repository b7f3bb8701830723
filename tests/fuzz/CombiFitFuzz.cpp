// A style data file (.sty) from outside as every part of a combination: two
// whole styles, two silhouettes, sleeves, collars, bottom silhouettes and
// belts all of it, its trait tables and points as they come. Planning and
// composing must stay inside every point array, the counts within what the
// lists can give, and each result's objects its own.
#include "FuzzSupport.h"
#include "style/core/CombiCompose.h"
#include "vector/core/files/StyleFile.h"

#include <cstddef>
#include <cstdint>

namespace {

void AddTwice(combicompose::TCombiPartList& list, const stylefile::TStyleDocument& style) {
    for (int copy = 0; copy < 2; ++copy) {
        list.headers.push_back(style.header);
        list.names.push_back(QStringLiteral("part.sty"));
        const auto owner = std::int32_t(list.headers.size());
        for (const auto* side : {&style.front, &style.back})
            for (const auto& o : *side) {
                auto c = std::make_unique<TVecData>(owner);
                if (!c->Copy(*o)) return;
                (side == &style.front ? list.fronts : list.backs).push_back(std::move(c));
            }
    }
}

void Check(const combicompose::TCombiParts& parts, const combicompose::TCombiPlan& plan, int most) {
    if (plan.Count() < 0 || plan.Count() > most) __builtin_trap();
    for (int n = 1; n <= std::min(plan.Count(), 24); ++n) {
        combicompose::TComposedResult result;
        if (!plan.Compose(parts, n, result)) continue;
        for (const auto* side : {&result.front, &result.back})
            for (const auto& o : *side)
                if (o->WindowNumber != n) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("part.sty"));
    stylefile::TStyleDocument style;
    if (stylefile::ReadStyleFile(path, style) != 0) return 0;
    combicompose::TCombiParts parts;
    for (auto* list : {&parts.whole, &parts.topSilhouettes, &parts.sleeves, &parts.collars, &parts.bottomSilhouettes,
                       &parts.belts})
        AddTwice(*list, style);
    combicompose::TPlanNotes notes;
    // Two whole styles, then per silhouette at most every sleeve with every collar.
    Check(parts, combicompose::TCombiPlan::Top(parts, {}, notes), 2 + 2 * 2 * 2);
    Check(parts, combicompose::TCombiPlan::Bottom(parts, {}, notes), 2 + 2 * 2);
    return 0;
}
