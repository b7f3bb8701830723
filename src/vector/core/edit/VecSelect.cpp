// The selection of the object tools: the click that picks the object under
// the mouse, the hover test before a drag, select and deselect all, and the
// properties present in a list, by which the tool window enables its commands.
#include "vector/core/edit/VecSelection.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/files/VecRecordFormat.h"

using namespace vecedit;

namespace {

// With this tool a click inside a filled closed path picks it; with other tools ObjectSelect needs
// the click to be near the outline.
constexpr std::int32_t kEditObjectTool = 31;

// The rectangle a click picks an object in: a single-line text's own box,
// any other object's box widened by its line width.
TVecRect PickRect(const TVecData& o) {
    const TVecRect& b = o.Bounds;
    if (o.Kind == 4)
        return {std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                std::max(b.top, b.bottom)};
    const double w = o.PenWidth;
    return {Trunc(b.left - w), Trunc(b.top - w), Trunc(b.right + w), Trunc(b.bottom + w)};
}

bool Contains(const TVecRect& r, std::int32_t x, std::int32_t y) {
    // All four edges count as inside, so a box of zero width or height can still be hit.
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

// The group is the part above the last four digits: 20003 gives 2, while 1 to 9999 gives 0, which
// ObjectSelect treats as ungrouped.
std::int32_t GroupOf(const TVecData& o) { return o.GroupNumber / 10000; }

} // namespace

// One pass over the list clears old selections and remembers the best hit; the hit is applied
// after the loop, so the clearing cannot undo it.
void TVecSelection::ObjectSelect(bool shift, bool alt, std::int32_t x, std::int32_t y, bool direct) {
    TNVector* const layer = engine_.CurrentNVector();
    // Reset before the layer test, so a click that hits nothing leaves no drag or point from an
    // earlier one.
    engine_.DragMode = 0;
    HitPoint = -1;
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    const bool adding = shift || alt;
    const bool insideCounts = engine_.EditHost && engine_.EditHost->VecToolCode() == kEditObjectTool;
    std::int32_t hit = -1;
    double best = 2147483647.0;
    TVecDataList& list = layer->ObjectList;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        TVecData* o = list[std::size_t(i)].get();
        if (!o || !o->BelongsTo(window)) continue;
        // A locked object cannot be hit and loses its selection even when shift or alt is held.
        if (o->Locked) {
            o->Selected = false;
            continue;
        }
        if (!adding) o->Selected = false;
        // A text hit leaves `best` alone: it replaces an earlier path however near that was, and a
        // later path within `best` replaces it in turn.
        if (o->Kind == 5 && !direct) {
            if (!IsCurveText(*o) && ::PtInTextBox(*o, QPointF(x, y))) hit = i;
            continue;
        }
        const TVecRect pick = PickRect(*o);
        if (Contains(pick, x, y) && IsPath(*o)) {
            // An inside hit is taken without comparing it to `best`, then scored by the nearer of
            // the top-left and bottom-right corners. For a pick box from (0, 0) to (100, 100) and
            // a click at (30, 40), `best` becomes 50, and a later path whose outline is no farther
            // than that takes the hit.
            if (o->Closed && insideCounts && (o->Fill || o->PatternFill) && PtInVecData(*o, x, y)) {
                hit = i;
                best = std::min(std::hypot(double(x - pick.left), double(y - pick.top)),
                                std::hypot(double(x - pick.right), double(y - pick.bottom)));
            } else {
                const double d = HitTestObject(*o, x, y, 0, 0, -1, 1.0);
                // A negative distance is a miss. On equal distances the object later in the list
                // wins.
                if (d >= 0.0 && d <= best) {
                    hit = i;
                    best = d;
                }
            }
        }
        // On a plain click the path about to be picked loses its point marks too, since it is
        // selected again after the loop. With shift or alt, objects still selected keep theirs.
        if (!o->Selected) std::fill(o->PointFlags.begin(), o->PointFlags.end(), std::uint8_t(0));
    }
    if (hit < 0) {
        if (!adding) layer->HasSelection = false;
        return;
    }
    TVecData& picked = *list[std::size_t(hit)];
    // A direct pick changes the one object; otherwise the whole group takes the same state as the
    // picked member.
    const bool grouped = GroupOf(picked) != 0 && !direct;
    picked.Selected = !alt;
    if (grouped) engine_.ModifyGroup(picked, !alt);
    layer->HasSelection = true;
    engine_.CurrentObject = hit;
    engine_.DragMode = 5;
    if (engine_.EditHost) engine_.EditHost->VecObjectPicked(picked);
}

void TVecSelection::SetSelectCursor(std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    engine_.DragMode = 0;
    if (layer) {
        const std::int32_t window = engine_.ActiveWindowNumber();
        for (const auto& o : layer->ObjectList) {
            if (!IsSelectedIn(o, window)) continue;
            const bool inside = o->Kind == 5 ? ::PtInTextBox(*o, QPointF(x, y)) : Contains(PickRect(*o), x, y);
            // The box test comes first and suffices for objects that are not paths. A path must
            // also have its outline within reach, so the inside of a filled path does not start a
            // drag here.
            if (inside && (!IsPath(*o) || HitTestObject(*o, x, y, 0, 0, -1, 1.0) >= 0.0)) {
                engine_.DragMode = 5;
                break;
            }
        }
    }
    if (engine_.EditHost) engine_.EditHost->VecSetCursor(engine_.DragMode);
}

std::int32_t TVecSelection::GetSelectedCount() {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return 0;
    const std::int32_t window = engine_.ActiveWindowNumber();
    std::int32_t count = 0, last = -1;
    for (std::int32_t i = 0; i < std::int32_t(layer->ObjectList.size()); ++i)
        if (IsSelectedIn(layer->ObjectList[std::size_t(i)], window)) {
            ++count;
            last = i;
        }
    // Asking for the count also writes to the layer: the flag is brought into line with what is
    // really selected.
    layer->HasSelection = count > 0;
    // With none or several selected, CurrentObject keeps its previous value.
    if (count == 1) engine_.CurrentObject = last;
    return count;
}

TVecRect TVecSelection::GetSelectedObjectsRect() const {
    TNVector* const layer = engine_.CurrentNVector();
    TVecRect r = kNoRect;
    if (!layer) return r;
    const std::int32_t window = engine_.ActiveWindowNumber();
    std::int32_t margin = 0;
    for (const auto& o : layer->ObjectList) {
        if (!IsSelectedIn(o, window)) continue;
        const TVecRect& b = o->Bounds;
        Join(r, {std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                 std::max(b.top, b.bottom)});
        // The widest pen, cut to whole pixels, widens the joined box on every side: widths 2.5 and
        // 7.9 give a margin of 7.
        margin = Trunc(std::max(double(margin), o->PenWidth));
    }
    return Inflated(r, margin);
}

void TVecSelection::SelectAllObjects() {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    for (auto& o : layer->ObjectList) {
        // Curve texts are passed over, so they keep whatever selection state they had.
        if (!o || !o->BelongsTo(window) || IsCurveText(*o)) continue;
        o->Selected = !o->Locked;
    }
    layer->HasSelection = !layer->ObjectList.empty();
    layer->UndoPending = true;
}

// The layer's HasSelection is left as it was, so the caller must set it; InitReverse does so right
// after this call.
void TVecSelection::DeselectAllObjects() {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    for (auto& o : layer->ObjectList)
        if (o && o->BelongsTo(window)) o->Selected = false;
}

TVecPropertyCodes TVecSelection::GetVecDataTypeSet(const TVecDataList& list, bool selectedOnly) const {
    TVecPropertyCodes set;
    const auto addIf = [&set](bool on, int member) {
        if (on) set.Insert(member);
    };
    for (const auto& o : list) {
        if (!o || (selectedOnly && !o->Selected)) continue;
        // The range check keeps the numbers apart: Kind 0 to 5 gives 1 to 6, and a Kind of 6 would
        // otherwise claim 7, the number for a text link.
        addIf(o->Kind >= 0 && o->Kind <= 5, o->Kind + 1);
        addIf(o->TextLink != nullptr, 7);
        addIf(o->DashStyle >= 0 && o->DashStyle <= 5, o->DashStyle + 21);
        const std::int32_t dashes = Trunc(o->UserDash[0]);
        // Dash counts 0, 2, 4 and 6 give 31 to 34; odd or larger counts add nothing. A value of
        // 4.7 is cut to 4 and gives 33.
        addIf(dashes >= 0 && dashes <= 6 && dashes % 2 == 0, 31 + dashes / 2);
        // Without the limit, a Spare1 of 3 would give 44, which stands for a Spare2 of 0.
        addIf(o->Spare1 <= 2, 41 + o->Spare1);
        addIf(o->Spare2 <= 2, 44 + o->Spare2);
        addIf(o->GetArrowType(0) > 0 || o->GetArrowType(1) > 0, 47);
        addIf(o->Round, 51);
        addIf(o->Fill, 61);
        addIf(o->PatternFill, 62);
        addIf(o->Winding, 63);
        addIf(o->Gradient, 64);
        addIf(o->Selected, 71);
        addIf(o->Closed, 72);
        addIf(o->Locked, 73);
        addIf(o->Modified, 74);
        addIf(o->Antialias, 75);
    }
    return set;
}

std::int32_t TVecSelection::SelectObjectsInImageRect(TNVector& layer, std::int32_t windowNumber,
                                                     const TVecRect* workArea, std::int32_t flags, bool select) {
    const int count = SelectLongObjects(layer.ObjectList, windowNumber, workArea, flags, vecfile::kOlderFormatMaxSegments, select);
    // The flag is raised but not cleared here, so a search that finds nothing leaves an existing
    // selection's flag standing.
    if (count > 0 && select) layer.HasSelection = true;
    return count;
}
