// Motif objects: the engine's current motif (MotiveList), a new path turned
// into a motif path that lays copies of it along itself, the parts of
// selected objects replaced by a motif, and paths left without a segment
// removed.
#include "foundation/core/CallTrace.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/files/VecMotive.h"

#include <cmath>

namespace {

constexpr int kTextNoMotifInTextBox = 11;

// Deep copies of `objects` for the window; false when memory ran out (then
// `into` holds the copies made so far).
bool CopyObjects(const TVecDataList& objects, std::int32_t window, TVecDataList& into) {
    for (const auto& source : objects) {
        if (!source) continue;
        auto copy = std::make_unique<TVecData>(window);
        if (!copy->Copy(*source)) return false;
        into.push_back(std::move(copy));
    }
    return true;
}

// The motif's objects as the object's new parts.
void GiveParts(TVecData& o, const TVecDataList& parts, std::int32_t window) {
    o.Children = std::make_unique<TVecDataList>();
    o.IsMotive = true;
    CopyObjects(parts, window, *o.Children);
    o.MotiveItemCount = std::int32_t(o.Children->size());
}

} // namespace

void TVecDraw::MotiveToChild(const TVecMotive& motif) {
    MotiveList.clear();
    CopyObjects(motif.Objects, ActiveWindowNumber(), MotiveList);
}

void TVecDraw::MakeMotiveObject(std::int32_t index, const TMotivePlacing& how) {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    if (!layer || MotiveList.empty() || index < 0 || index >= std::int32_t(layer->ObjectList.size())) return;
    TVecData* o = layer->ObjectList[std::size_t(index)].get();
    if (!o) return;
    UndoSave(vuDelete, index, true, 0);
    o->ClearChildren();
    GiveParts(*o, MotiveList, ActiveWindowNumber());
    o->MotiveProportion = how.proportionPercent * 0.01;
    if (how.mode == 0) {
        o->MotiveMode = 0;
    } else if (how.mode == 1) {
        o->MotiveMode = 1, o->MotiveCount = how.count;
    } else if (how.mode == 2) {
        o->MotiveMode = 2, o->MotiveGap = how.gapPixels;
    }
    CalcMotiveBounds(*o);
    UndoSave(vuMotiveCreate, index, false, 0);
}

void TVecDraw::ChangeMotiveChild(const TVecMotive& motif) {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    TVecDataList& list = layer->ObjectList;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        TVecData* o = list[std::size_t(i)].get();
        if (!o || !o->Selected) continue;
        if (o->Kind == 5) {
            platform::TMessageRequest request;
            request.type = platform::mtWarning;
            request.caption = QStringLiteral("Warning");
            request.text = Texts.GetString(kTextNoMotifInTextBox);
            platform::PresentMessage(request);
            continue;
        }
        UndoSave(vuDelete, i, true, 0);
        GiveParts(*o, motif.Objects, ActiveWindowNumber());
        CalcMotiveBounds(*o);
        UndoSave(vuMotiveCreate, i, false, 0);
    }
    if (RepaintRequest) RepaintRequest(nullptr);
}

// Each removal is recorded (from the back, so the undo puts them back in
// order): the steps after it keep pointing at the places they were taken at.
bool TVecDraw::DeleteEmptyObject() {
    TNVector* layer = CurrentNVector();
    if (!layer) return false;
    const std::int32_t window = ActiveWindowNumber();
    auto& list = layer->ObjectList;
    bool stepBegun = false;
    for (std::size_t i = list.size(); i-- > 0;) {
        const TVecData* o = list[i].get();
        if (!o || !o->BelongsTo(window) || o->Count != 0 || o->Kind == 5) continue;
        UndoSave(vuDelete, std::int32_t(i), !stepBegun, 0);
        stepBegun = true;
        list.erase(list.begin() + std::ptrdiff_t(i));
    }
    return stepBegun;
}

double MotiveGapInPixels(double gap, std::int32_t unit, double resolution) {
    if (unit == 1) return gap * resolution;
    if (unit == 2) return gap * resolution * 0.3937007874015748;
    return gap;
}

double MotiveGapInUnit(double pixels, std::int32_t unit, double resolution) {
    if (resolution <= 0) return std::trunc(pixels);
    if (unit == 1) return std::trunc(pixels / resolution * 100) * 0.01;
    if (unit == 2) return std::trunc(pixels / resolution * 2.54 * 100) * 0.01;
    return std::trunc(pixels);
}
