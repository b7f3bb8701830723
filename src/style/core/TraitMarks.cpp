/*
 * Keeps one mark for each trait point of every part and guide, and answers which trait is next,
 * which is armed and whether a guide is complete. The constructor fills the table from
 * styleviews::TraitPoints, and later calls change only the marks. Every access goes through Guide,
 * which turns a part and guide into a table place or null.
 */
#include "style/core/TraitMarks.h"

#include "style/core/StyleGarments.h"

#include <algorithm>

namespace traitmarks {

int GuideOf(int part, bool back, int topWholeType, int garmentKind) {
    const bool variant = stylegarments::IsTopPart(part) ? topWholeType == 1 : garmentKind == stylegarments::kSkirt;
    // Bit 1 holds the variant and bit 0 the side: the back of a raglan top gives 2 + 1 = 3.
    return (variant ? 2 : 0) + (back ? 1 : 0);
}

TTraitMarks::TTraitMarks() {
    for (int p = 0; p < 7; ++p)
        for (int g = 0; g < 4; ++g) {
            TGuideMarks& guide = guides_[std::size_t(p)][std::size_t(g)];
            // Parts count from 1 and the table from 0. The marks run parallel to the traits, so
            // both lists must keep the same length and order.
            guide.traits = styleviews::TraitPoints(p + 1, g);
            guide.marks.assign(guide.traits.size(), TMark::NotAssigned);
        }
}

const TTraitMarks::TGuideMarks* TTraitMarks::Guide(int part, int guide) const {
    // Callers take null as a guide without marks: reads give NotAssigned, 0 or false, and writes
    // do nothing.
    if (part < 1 || part > 7 || guide < 0 || guide > 3)
        return nullptr;
    return &guides_[std::size_t(part - 1)][std::size_t(guide)];
}

TTraitMarks::TGuideMarks* TTraitMarks::Guide(int part, int guide) {
    return const_cast<TGuideMarks*>(static_cast<const TTraitMarks*>(this)->Guide(part, guide));
}

TMark TTraitMarks::Mark(int part, int guide, int number) const {
    if (const TGuideMarks* g = Guide(part, guide))
        for (std::size_t i = 0; i < g->traits.size(); ++i)
            if (g->traits[i].number == number)
                return g->marks[i];
    return TMark::NotAssigned;
}

void TTraitMarks::SetMark(int part, int guide, int number, TMark mark) {
    if (TGuideMarks* g = Guide(part, guide))
        for (std::size_t i = 0; i < g->traits.size(); ++i)
            if (g->traits[i].number == number)
                g->marks[i] = mark;
}

void TTraitMarks::SetAll(int part, int guide, bool assigned) {
    if (TGuideMarks* g = Guide(part, guide))
        std::fill(g->marks.begin(), g->marks.end(), assigned ? TMark::Assigned : TMark::NotAssigned);
}

void TTraitMarks::Clear() {
    for (auto& part : guides_)
        for (TGuideMarks& g : part) std::fill(g.marks.begin(), g.marks.end(), TMark::NotAssigned);
}

bool TTraitMarks::AllAssigned(int part, int guide) const {
    const TGuideMarks* g = Guide(part, guide);
    return g && std::all_of(g->marks.begin(), g->marks.end(), [](TMark m) { return m == TMark::Assigned; });
}

// Goes by the numbers alone, so a trait already assigned can be returned.
int TTraitMarks::NextTrait(int part, int guide, int number) const {
    const TGuideMarks* g = Guide(part, guide);
    return g ? styleviews::NextTraitNumber(g->traits, number) : 0;
}

int TTraitMarks::ArmedTrait(int part, int guide) const {
    int armed = 0;
    if (const TGuideMarks* g = Guide(part, guide))
        for (std::size_t i = 0; i < g->traits.size(); ++i)
            if (g->marks[i] == TMark::Armed)
                armed = std::max(armed, g->traits[i].number);
    return armed;
}

bool TTraitMarks::SideComplete(int part, int guide) const {
    // Rounds down to the front guide of the pair: 3 gives 2, so guides 2 and 3 are tested, while 1
    // gives 0.
    const int front = guide - guide % 2;
    return AllAssigned(part, front) && AllAssigned(part, front + 1);
}

} // namespace traitmarks
