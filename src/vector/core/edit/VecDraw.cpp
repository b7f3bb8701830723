#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "image/SelvanBitmap.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/edit/VectorUndo.h"

#include <QFont>

namespace {

// The kinds of objects each of the combination window's choices offers.
void FillCombiSets(std::array<std::bitset<256>, 8>& sets) {
    const std::vector<std::vector<int>> members = {
        {1, 2, 3, 4, 6, 7, 8}, {5}, {1, 2, 3, 4, 6, 7, 8, 9, 10}, {5, 11},
        {1, 2, 3, 4, 6, 7, 8, 9, 10, 12}, {5, 11}, {6, 9, 12, 13}, {5, 11}};
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (int v : members[s]) sets[s].set(std::size_t(v));
}

} // namespace

TVecDraw::TVecDraw() {
    Texts.LoadSection(BinProductDir, LanguageName, QStringLiteral("VecDraw"));
    FillCombiSets(CombiSets);
    CombiChoice.fill(1);
    for (auto& table : CombiNames) table[0] = QStringLiteral("None");
}

TVecDraw::~TVecDraw() {
    ClearMovingList();
    StyleList1.clear();
    StyleList2.clear();
    MotiveList.clear();
}

// A path copy being moved owns the copy of the text that runs along it.
void TVecDraw::ClearMovingList() {
    for (auto& object : MovingList) {
        if (!object) continue;
        delete object->TextLink;
        object->TextLink = nullptr;
    }
    MovingList.clear();
}

std::int32_t& TVecDraw::GroupCounter() { return EditHost ? EditHost->VecGroupCounter() : ownGroupCounter_; }

void TVecDraw::RepaintRect(TVecRect rect) {
    ExtendRectForMirror(rect);
    if (EditHost) EditHost->VecRepaint(rect);
}

// Copies that shared a group share a new one; no copy keeps its source's group.
void TVecDraw::AppendMovingCopies() {
    std::vector<std::int32_t> identities;
    for (auto& m : MovingList) {
        m->GroupNumber -= m->GroupNumber % 10000;
        if (std::find(identities.begin(), identities.end(), m->GroupNumber) == identities.end())
            identities.push_back(m->GroupNumber);
    }
    std::int32_t& counter = GroupCounter();
    TUndoStep step(*this);
    for (auto& m : MovingList) {
        if (m->GroupNumber != 0) {
            const auto k = std::find(identities.begin(), identities.end(), m->GroupNumber) - identities.begin();
            m->GroupNumber = counter + std::int32_t(k + 1) * 10000;
        }
        auto copy = CopyOf(m.get(), m->WindowNumber);
        if (!copy) break;
        copy->Selected = true;
        current_->ObjectList.push_back(std::move(copy));
        step.Save(vuCreate, std::int32_t(current_->ObjectList.size()) - 1);
    }
    counter += 10000 * std::int32_t(identities.size());
}

void TVecDraw::ForgetNVector(const TNVector* state) {
    if (current_ == state) current_ = nullptr;
    Rendering.Forget(state);
}

void TVecDraw::InitNVector() {
    if (current_) current_->Init();
}

std::int32_t TVecDraw::ActiveWindowNumber() const { return current_ ? current_->Host().VecWindowNumber() : -1; }

void TVecDraw::UndoSave(std::int32_t kind, std::int32_t index, bool newStep, std::int32_t second) {
    LOG_SCOPE("");
    if (!current_) return;
    TVecLayerHost& window = current_->Host();
    TSvVectorUndo& history = window.VecUndoStore();
    const std::int32_t below = history.Position();
    history.UndoSave(kind, index, newStep, second, current_->ObjectList, *this);
    // The first step recorded while a placement floats is where giving the
    // placement up goes back to.
    if (current_->MergeActive && !current_->FloatingStepsBase && history.Position() > below)
        current_->FloatingStepsBase = below;
    UndoRecorded = true;
    // A new step ends the run of text edits: the letters typed next would
    // otherwise go into a step that does not hold their text. The text
    // editor's own steps start their run again after this.
    if (newStep) TextEditor.TextChangeRecorded = false;
    window.VecStepRecorded();
}

// A move or copy floating when its step is taken back (or forth) floats no
// more: a click after Ctrl+Z would put down objects the undo had put back.
void TVecDraw::EndFloatingForUndo() {
    current_->MergeActive = false;
    current_->MergeOffsetX = current_->MergeOffsetY = 0;
    current_->FloatingStepsBase.reset();
    MoveCopyPlace.LastMoveCopy = 0;
    MergeFromFile = false;
}

void TVecDraw::UndoRead() {
    LOG_SCOPE("");
    if (!current_) return;
    EndFloatingForUndo();
    TVecLayerHost& window = current_->Host();
    window.VecUndoStore().UndoRead(*this);
    UndoRecorded = TextEditor.TextChangeRecorded = false;
    window.VecUndoApplied();
}

void TVecDraw::RedoRead() {
    LOG_SCOPE("");
    if (!current_) return;
    EndFloatingForUndo();
    TVecLayerHost& window = current_->Host();
    window.VecUndoStore().RedoRead(*this);
    UndoRecorded = TextEditor.TextChangeRecorded = false;
    window.VecUndoApplied();
}


void TVecDraw::LayOutTextBox(TVecData& text) {
    MakeTextBoxPointList(text);
}

// A motif's bounds and its children's are brought up to date first.
bool TVecDraw::InRectMethod(const TVecRect& rect, TVecData& object, int mode, bool test) {
    if (test && (mode & kInRectTouching) && object.IsMotive) {
        object.CalcBoundRect();
        CalcMotiveBounds(object);
    }
    return ObjectInRect(rect, object, mode, test, OutlineDistance);
}

void TVecDraw::CalcMotiveBounds(TVecData& motif) { ::CalcMotiveBounds(motif); }

QSize TVecDraw::MeasureText(const QFont& font, const TWordData& record, int count) const {
    return ::MeasureText(font, record, count);
}

platform::COLORREF TVecDraw::GetCharacterColor(const TVecData& text, int x, int y) const {
    const TVecViewMapping view = current_ ? current_->Host().VecView() : TVecViewMapping{};
    return CharacterColorAt(text, QPoint(x, y), view);
}

int TVecDraw::ObjectCount() const { return current_ ? int(current_->ObjectList.size()) : 0; }

bool TVecDraw::HasAntialiasedObject() {
    if (!current_) return false;
    const std::int32_t window = ActiveWindowNumber();
    for (const auto& object : current_->ObjectList)
        if (object && object->BelongsTo(window) && object->Antialias && InRectMethod({}, *object, 8, true)) return true;
    return false;
}

void TVecDraw::SetNoAntiAlias(bool on) {
    if (current_) current_->NoAntialias = on;
}

bool TVecDraw::StepMovingDistance(bool up) {
    if (MovingState != 2) return false;
    if (up) ++MovingDistance;
    else if (MovingDistance > 10) --MovingDistance;
    return true;
}

void TVecDraw::DrawEditMarks(QPainter& painter, const TVecView& view) {
    if (!current_) return;
    DrawShapePreview(painter, view);
    MoveCopyPlace.DrawMovingObjects(painter, view);
    DrawMovingObjectList(painter, view);
    if (current_->ProportionMode) Transform.DrawTransformFrame(painter, view);
    else if (current_->RotationMode) Transform.DrawRotationOutlines(painter, view);
}
