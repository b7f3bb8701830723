/*
 * Plans and composes the combinations of style parts. A plan walks the silhouettes once, checks
 * trait points where parts are to be joined, and records for each silhouette how many results it
 * gives, which partners it takes and where its group codes begin. Composing turns a bare result
 * number back into silhouette, partner and collar by arithmetic, copies the silhouette and adds
 * fitted copies of the other parts. Both halves must agree on the order of results and the codes
 * per result. A plan stores indexes into the part lists, so composing needs the same lists it was
 * planned from.
 */
#include "style/core/CombiCompose.h"

#include "style/core/CombiFit.h"

#include <algorithm>

namespace combicompose {

using namespace combifit;

namespace {

// Append reserves codes by this step and TCodes spends them by it, so both must keep using the
// same constant.
constexpr std::int32_t kCodeStep = 10000;

// The objects of one part, d[0] from the front list and d[1] from the back list. The pointers are
// borrowed, so the part list must outlive them.
struct TDrawings {
    TPartObjects d[2];
};

// Parts are counted from 0 but owners from 1, hence the + 1: part 0 gathers the objects of owner
// 1.
TDrawings DrawingsOf(const TCombiPartList& list, int part) {
    return {{ObjectsOf(list.fronts, part + 1), ObjectsOf(list.backs, part + 1)}};
}

// The result is 0 for a part without objects and never below 0, so it can serve as a floor for the
// group counter.
std::int32_t HighestCode(const TDrawings& drawings) {
    std::int32_t highest = 0;
    for (const auto& side : drawings.d)
        for (const TVecData* o : side)
            highest = std::max(highest, o->GroupNumber);
    return highest;
}

// Whether a pair of traits of some drawing lies on one point (a width of 0).
bool ZeroWidth(const TCombiPartList& list, int part, int leftTrait, int rightTrait) {
    const TDrawings drawings = DrawingsOf(list, part);
    // One drawing of zero width is enough, because composing divides by this distance in each
    // drawing. A drawing that is empty or lacks either trait is passed over.
    for (int d = 0; d < 2; ++d) {
        if (drawings.d[d].empty())
            continue;
        const TTraitTable& table = TraitTable(list.headers[std::size_t(part)], d);
        const auto l = LastTraitPoint(drawings.d[d], leftTrait, table);
        const auto r = LastTraitPoint(drawings.d[d], rightTrait, table);
        if (l && r && Distance(*l, *r) == 0.0)
            return true;
    }
    return false;
}

// A part without a name is noted by its 1-based place. Names are kept unique because the same
// sleeve may be tried, and refused, for several silhouettes.
void Refuse(TPlanNotes& notes, const TCombiPartList& list, int part) {
    const QString name = part < list.names.size() ? list.names[part] : QString::number(part + 1);
    if (!notes.refused.contains(name))
        notes.refused.push_back(name);
}

// The parts of a list that carry a trait pair on their points; `zero` gets
// the place among them of the first whose pair has no width (-1: none).
std::vector<int> PairParts(const TCombiPartList& list, int leftTrait, int rightTrait, TPlanNotes& notes, int& zero) {
    std::vector<int> fitting;
    zero = -1;
    for (int i = 0; i < list.Count(); ++i) {
        const TDrawings drawings = DrawingsOf(list, i);
        if (!PairFits(drawings.d, list.headers[std::size_t(i)], leftTrait, rightTrait)) {
            Refuse(notes, list, i);
            continue;
        }
        // The size before the push is the place this part is about to get. With part 1 refused and
        // part 2 of zero width, fitting holds only part 0, so zero becomes 1 and not 2.
        if (zero < 0 && ZeroWidth(list, i, leftTrait, rightTrait))
            zero = int(fitting.size());
        fitting.push_back(i);
    }
    return fitting;
}

bool IsRaglan(const stylefile::TStyleDataFileHeader& silhouette) { return silhouette.TopType == 3; }
bool IsRaglanSleeve(const stylefile::TStyleDataFileHeader& sleeve) { return sleeve.Sleeve == 3; }

} // namespace

void TCombiPartList::Clear() {
    headers.clear();
    names.clear();
    fronts.clear();
    backs.clear();
}

void TCombiParts::Clear() {
    for (TCombiPartList* list : {&whole, &topSilhouettes, &sleeves, &collars, &bottomSilhouettes, &belts})
        list->Clear();
}

// Null entries and objects of other owners are skipped. A failed copy returns at once and leaves
// the copies made so far in target, so after false the list is incomplete.
bool CopyOwned(const TVecDataList& source, std::int32_t owner, std::int32_t number, TVecDataList& target) {
    for (const auto& o : source) {
        if (!o || !o->BelongsTo(owner))
            continue;
        auto copy = std::make_unique<TVecData>(number);
        if (!copy->Copy(*o))
            return false;
        target.push_back(std::move(copy));
    }
    return true;
}

// Reserves a run of result numbers and group codes for one silhouette. The codes start above both
// those already reserved and the silhouette's own. With counter 0, a highest code of 20000 and 3
// results of 2 codes, codeBase is 20000 and counter becomes 80000; the first result then uses
// 30000 and 40000, the second 50000 and 60000.
void TCombiPlan::Append(TSilhouettePlan plan, std::int32_t silhouetteMaxCode, std::int32_t& counter) {
    if (plan.results <= 0)
        return;
    plan.codeBase = std::max(counter, silhouetteMaxCode);
    counter = plan.codeBase + plan.results * plan.codesPerResult * kCodeStep;
    plan.first = count_;
    count_ += plan.results;
    silhouettes_.push_back(std::move(plan));
}

// Results run through the silhouettes, within one through its sleeves, and within a sleeve through
// the collars; ComposeTop decodes numbers in that same order. Whole styles take the first numbers.
TCombiPlan TCombiPlan::Top(const TCombiParts& parts, const TProgress& progress, TPlanNotes& notes) {
    TCombiPlan plan;
    plan.top_ = true;
    plan.wholeCount_ = plan.count_ = parts.whole.Count();
    int zeroCollar = -1;
    plan.collars_ = PairParts(parts.collars, stCollarPartLeft, stCollarPartRight, notes, zeroCollar);
    const int silhouettes = parts.topSilhouettes.Count(), sleeves = parts.sleeves.Count();
    std::int32_t counter = 0;
    bool raglanSkipped = false;
    for (int s = 0; s < silhouettes; ++s) {
        // Integer steps: with 4 silhouettes, the second starts at 20 + 60 / 4 = 35, and 5 sleeves
        // then add (60 / 5) / 4 = 3 each.
        int position = 20 + (60 * s) / silhouettes;
        if (progress) progress(position);
        const stylefile::TStyleDataFileHeader& h = parts.topSilhouettes.headers[std::size_t(s)];
        // With no sleeves or no usable collars in the build, the silhouette goes on without that
        // part. This differs from sleeves that exist but are all turned down, which leave it with
        // no results.
        const bool withSleeves = h.WithSleeve && sleeves > 0;
        const bool withCollars = h.WithCollar && !plan.collars_.empty();
        const TDrawings drawings = DrawingsOf(parts.topSilhouettes, s);
        if (!SilhouetteFits(drawings.d, h, withSleeves, withCollars)) {
            Refuse(notes, parts.topSilhouettes, s);
            continue;
        }
        TSilhouettePlan one;
        one.silhouette = s;
        one.collars = withCollars;
        if (withSleeves) {
            for (int l = 0; l < sleeves; ++l) {
                position += (60 / sleeves) / silhouettes;
                if (progress) progress(position);
                const stylefile::TStyleDataFileHeader& sh = parts.sleeves.headers[std::size_t(l)];
                // Raglan sleeves go only with raglan silhouettes and other sleeves only with the
                // rest. A mismatch is not a refusal, so the sleeve is not named in the notes.
                if (IsRaglan(h) != IsRaglanSleeve(sh)) {
                    raglanSkipped = true;
                    continue;
                }
                const TDrawings sleeve = DrawingsOf(parts.sleeves, l);
                // A collar on a raglan style is hung from neck points on the sleeves, so only then
                // must the sleeve carry its collar trait.
                if (!SleeveFits(sleeve.d, sh, IsRaglan(h) && withCollars)) {
                    Refuse(notes, parts.sleeves, l);
                    continue;
                }
                one.partners.push_back(l);
            }
        }
        const int collarCount = int(plan.collars_.size());
        const int perPartner = withCollars ? collarCount : 1;
        one.results = withSleeves ? int(one.partners.size()) * perPartner : perPartner;
        // Must match the Next calls in ComposeTop: two sides times two drawings for sleeves, and
        // two drawings for the collar.
        one.codesPerResult = (withSleeves ? 4 : 0) + (withCollars ? 2 : 0);
        // A collar of no width ends the results where it is first used.
        const bool stops = withCollars && zeroCollar >= 0 && one.results > 0;
        // Collars vary fastest, so the zero-width one is first met with the first sleeve, after
        // exactly zeroCollar results. At place 0 nothing is left and Append drops the silhouette.
        if (stops)
            one.results = zeroCollar;
        plan.Append(std::move(one), HighestCode(drawings), counter);
        if (stops) {
            notes.wrongData = parts.collars.names.value(plan.collars_[std::size_t(zeroCollar)]);
            break;
        }
    }
    // Whole styles count as results too, so a build that has some never sets this flag.
    notes.raglanOnly = raglanSkipped && plan.count_ == 0;
    return plan;
}

// Works like Top with belts as the only partners. A silhouette that takes belts gives one result
// per fitting belt, and one that does not gives a single result without codes of its own.
TCombiPlan TCombiPlan::Bottom(const TCombiParts& parts, const TProgress& progress, TPlanNotes& notes) {
    TCombiPlan plan;
    plan.top_ = false;
    plan.wholeCount_ = plan.count_ = parts.whole.Count();
    int zeroBelt = -1;
    const std::vector<int> belts = PairParts(parts.belts, stBeltBendLeft, stBeltBendRight, notes, zeroBelt);
    const int silhouettes = parts.bottomSilhouettes.Count(), beltCount = parts.belts.Count();
    std::int32_t counter = 0;
    for (int s = 0; s < silhouettes; ++s) {
        int position = 20 + ((s + 1) * 60) / silhouettes;
        if (progress) progress(position);
        const stylefile::TStyleDataFileHeader& h = parts.bottomSilhouettes.headers[std::size_t(s)];
        const TDrawings drawings = DrawingsOf(parts.bottomSilhouettes, s);
        TSilhouettePlan one;
        one.silhouette = s;
        if (!h.WithBelt) {
            one.results = 1;
            plan.Append(std::move(one), HighestCode(drawings), counter);
            continue;
        }
        if (!PairFits(drawings.d, h, stBendLeft, stBendRight)) {
            Refuse(notes, parts.bottomSilhouettes, s);
            continue;
        }
        for (int b = 0; b < beltCount; ++b) {
            position += (60 / beltCount) / silhouettes;
            if (progress) progress(position);
        }
        one.partners = belts;
        one.results = int(belts.size());
        one.codesPerResult = 2;
        // As with collars, a zero-width belt cuts this silhouette's results just before it and
        // ends the plan, so later silhouettes are not reached.
        const bool stops = zeroBelt >= 0 && one.results > 0;
        if (stops)
            one.results = zeroBelt;
        plan.Append(std::move(one), HighestCode(drawings), counter);
        if (stops) {
            notes.wrongData = parts.belts.names.value(belts[std::size_t(zeroBelt)]);
            break;
        }
    }
    return plan;
}

// The output is cleared first, so an invalid number leaves it empty. A copy that fails later can
// leave it partly filled.
bool TCombiPlan::Compose(const TCombiParts& parts, int number, TComposedResult& out) const {
    out = TComposedResult{};
    if (number < 1 || number > count_)
        return false;
    const int index = number - 1;
    if (index < wholeCount_) {
        out.header = parts.whole.headers[std::size_t(index)];
        return CopyOwned(parts.whole.fronts, index + 1, number, out.front) &&
               CopyOwned(parts.whole.backs, index + 1, number, out.back);
    }
    // Finds the first silhouette starting after index; the one before it holds the result. Append
    // stores only silhouettes with results, so the starts rise strictly, and the first equals
    // wholeCount_, so there is one before it.
    const auto after = std::upper_bound(silhouettes_.begin(), silhouettes_.end(), index,
                                        [](int i, const TSilhouettePlan& p) { return i < p.first; });
    const TSilhouettePlan& plan = *std::prev(after);
    const int local = index - plan.first;
    return top_ ? ComposeTop(parts, plan, local, number, out) : ComposeBottom(parts, plan, local, number, out);
}

namespace {

// The group counter of one result.
class TCodes {
public:
    explicit TCodes(std::int32_t base) : code_(base) {}
    // Steps before returning, so the base itself is never handed out.
    std::int32_t Next() { return code_ += kCodeStep; }

private:
    std::int32_t code_;
};

// The silhouette's objects copied into the result with fresh boxes.
bool CopySilhouette(const TCombiPartList& list, int s, int number, TComposedResult& out) {
    out.header = list.headers[std::size_t(s)];
    if (!CopyOwned(list.fronts, s + 1, number, out.front) || !CopyOwned(list.backs, s + 1, number, out.back))
        return false;
    for (auto* side : {&out.front, &out.back})
        for (auto& o : *side)
            RefreshBounds(*o);
    return true;
}

// Copies of one drawing of a part, each reshaped by `fit`, boxed and coded.
template <class TFit>
bool AddFitted(const TPartObjects& objects, int number, std::int32_t code, TVecDataList& target, TFit fit) {
    for (const TVecData* o : objects) {
        auto copy = std::make_unique<TVecData>(number);
        if (!copy->Copy(*o))
            return false;
        // The fit moves points and may add some, so the bounds can only be taken afterwards.
        fit(*copy);
        RefreshBounds(*copy);
        copy->GroupNumber = code;
        target.push_back(std::move(copy));
    }
    return true;
}

TVecDataList& SideList(TComposedResult& out, int d) { return d == 0 ? out.front : out.back; }

} // namespace

// Adds to the silhouette the right sleeve, the left sleeve and then the collar. The collar comes
// last because on raglan styles its place depends on the sleeves.
bool TCombiPlan::ComposeTop(const TCombiParts& parts, const TSilhouettePlan& plan, int local, int number,
                            TComposedResult& out) const {
    const int s = plan.silhouette;
    const stylefile::TStyleDataFileHeader h = parts.topSilhouettes.headers[std::size_t(s)];
    if (!CopySilhouette(parts.topSilhouettes, s, number, out))
        return false;
    const TDrawings silhouette = DrawingsOf(parts.topSilhouettes, s);
    TSilhouetteKeyPoints keys[2] = {GatherKeyPoints(silhouette.d[0], TraitTable(h, 0)),
                                    GatherKeyPoints(silhouette.d[1], TraitTable(h, 1))};
    const int collarsEach = plan.collars ? int(collars_.size()) : 1;
    const bool withSleeves = !plan.partners.empty();
    // Skips the codes of the silhouette's earlier results, so the codes depend on the number alone
    // and not on what was composed before.
    TCodes codes(plan.codeBase + local * plan.codesPerResult * kCodeStep);
    if (withSleeves) {
        // With 3 collars, local 4 means partner 4 / 3 = 1 and, further down, collar 4 % 3 = 1.
        const int l = plan.partners[std::size_t(local / collarsEach)];
        const stylefile::TStyleDataFileHeader& sh = parts.sleeves.headers[std::size_t(l)];
        const TDrawings sleeve = DrawingsOf(parts.sleeves, l);
        std::optional<tagDPOINT> necks[2][2];  // [side][drawing]
        for (const TSide side : {TSide::Right, TSide::Left}) {
            for (int d = 0; d < 2; ++d) {
                // Taken even when the drawing is then skipped, so that each result uses up its
                // full share of codes.
                const std::int32_t code = codes.Next();
                const auto anchor = AnchorSleeve(sleeve.d[d], TraitTable(sh, d), keys[d]);
                if (silhouette.d[d].empty() || !anchor)
                    continue;
                std::optional<tagDPOINT>* neck = plan.collars ? &necks[side == TSide::Left][d] : nullptr;
                const bool placed = AddFitted(sleeve.d[d], number, code, SideList(out, d), [&](TVecData& copy) {
                    PlaceSleeve(copy, side, keys[d], *anchor, TraitTable(sh, d), h.TopType, neck);
                });
                if (!placed)
                    return false;
            }
        }
        // Moves the neck ends to where the placed sleeves put them, before NeckWidth and
        // CollarLeft are read for the collar. An end without a sleeve point keeps the silhouette's
        // own.
        if (plan.collars && IsRaglan(h) && IsRaglanSleeve(sh)) {
            for (int d = 0; d < 2; ++d) {
                if (necks[1][d]) keys[d].CollarLeft = *necks[1][d];
                if (necks[0][d]) keys[d].CollarRight = *necks[0][d];
            }
        }
    }
    if (!plan.collars)
        return true;
    const int c = collars_[std::size_t(local % collarsEach)];
    const stylefile::TStyleDataFileHeader& ch = parts.collars.headers[std::size_t(c)];
    const TDrawings collar = DrawingsOf(parts.collars, c);
    for (int d = 0; d < 2; ++d) {
        const std::int32_t code = codes.Next();
        const auto l = LastTraitPoint(collar.d[d], stCollarPartLeft, TraitTable(ch, d));
        const auto r = LastTraitPoint(collar.d[d], stCollarPartRight, TraitTable(ch, d));
        if (silhouette.d[d].empty() || !l || !r)
            continue;
        // The divisor is not zero: planning ended the results before the first collar that has a
        // zero width in either drawing.
        const double scale = keys[d].NeckWidth() / Distance(*l, *r);
        const tagDPOINT neckLeft = keys[d].CollarLeft;
        if (!AddFitted(collar.d[d], number, code, SideList(out, d),
                       [&](TVecData& copy) { FitCollar(copy, *l, neckLeft, scale); }))
            return false;
    }
    return true;
}

// Each belt copy is scaled so that its bend points span the silhouette's, with the left ones
// meeting.
bool TCombiPlan::ComposeBottom(const TCombiParts& parts, const TSilhouettePlan& plan, int local, int number,
                               TComposedResult& out) const {
    const int s = plan.silhouette;
    const stylefile::TStyleDataFileHeader h = parts.bottomSilhouettes.headers[std::size_t(s)];
    if (!CopySilhouette(parts.bottomSilhouettes, s, number, out))
        return false;
    if (plan.partners.empty())
        return true;
    const TDrawings silhouette = DrawingsOf(parts.bottomSilhouettes, s);
    const int b = plan.partners[std::size_t(local)];
    const stylefile::TStyleDataFileHeader& bh = parts.belts.headers[std::size_t(b)];
    const TDrawings belt = DrawingsOf(parts.belts, b);
    TCodes codes(plan.codeBase + local * plan.codesPerResult * kCodeStep);
    for (int d = 0; d < 2; ++d) {
        const std::int32_t code = codes.Next();
        const auto sl = LastTraitPoint(silhouette.d[d], stBendLeft, TraitTable(h, d));
        const auto sr = LastTraitPoint(silhouette.d[d], stBendRight, TraitTable(h, d));
        const auto bl = LastTraitPoint(belt.d[d], stBeltBendLeft, TraitTable(bh, d));
        const auto br = LastTraitPoint(belt.d[d], stBeltBendRight, TraitTable(bh, d));
        // An empty drawing has no trait points, so this also covers a missing front or back.
        if (!sl || !sr || !bl || !br)
            continue;
        const double scale = Distance(*sl, *sr) / Distance(*bl, *br);
        if (!AddFitted(belt.d[d], number, code, SideList(out, d), [&](TVecData& copy) { FitBelt(copy, *bl, *sl, scale); }))
            return false;
    }
    return true;
}

} // namespace combicompose
