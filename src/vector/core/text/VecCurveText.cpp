// Text along a path: a new text on a copy of a path, and editing an existing one.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/edit/VecDraw.h"


#include <cmath>

namespace {

// A path a text can run along: a Bezier path (polygons, rectangles and
// ellipses of stored data hold no curve to walk) that is no motif.
bool CanCarryText(const TVecData& o) { return o.Kind == 1 && !o.Children && !o.IsMotive && o.PathPointsHeld() >= 4; }

template <class Test> TVecData* LastWhere(const TVecDataList* list, const Test& test) {
    if (!list) return nullptr;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (*it && test(**it)) return it->get();
    return nullptr;
}

} // namespace

TVecData* TVecTextEditor::GetSelectedCurvedData() const {
    return LastWhere(Objects(), [](const TVecData& o) { return o.Selected && CanCarryText(o); });
}

TVecData* TVecTextEditor::GetSelectedTextData() const {
    return LastWhere(Objects(), [](const TVecData& o) { return o.Kind == 5 && PathOf(o) && PathOf(o)->Selected; });
}

TVecData* TVecTextEditor::GetLastCurvedData() const { return LastWhere(Objects(), CanCarryText); }

void TVecTextEditor::MakeCurveTextFromObject(TVecData& path, bool newStep) {
    LOG_SCOPE("");
    TVecDataList* list = Objects();
    if (!list || path.PathPointsHeld() < 4) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    auto text = std::make_unique<TVecData>(window);
    text->Kind = 5;
    text->PenColor = TextStyle.Color;
    text->Lines = std::make_unique<TWordList>();
    auto line = std::make_unique<TLineTextBox>();
    const int h = int(std::ceil(RecordLineHeight(TextStyle.Font)));
    line->Height = h;
    text->Lines->AddLine(std::move(line));
    text->Points.assign(5, tagDPOINT(0, 0));
    text->PointFlags.assign(1, 0);
    text->Antialias = TextAntialias;
    auto copy = std::make_unique<TVecData>(window);
    if (!copy->Copy(path)) return;
    copy->PenWidth = 0.0;
    copy->Selected = false;
    text->Lines->Path = copy.get();
    copy->TextLink = text.get();
    CaretLine = 0;
    CaretX = path.Points[0].x;
    CaretY = path.Points[0].y;
    CaretHeight = h;
    CaretPos = 0;
    EditTextAngle = 0;
    // The copy takes the path's place in the list, just before its text.
    const auto at = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == &path; });
    const bool inList = at != list->end();
    if (inList) {
        engine_.UndoSave(vuDelete, std::int32_t(at - list->begin()), newStep, 0);
        list->erase(at);
    }
    list->push_back(std::move(copy));
    list->push_back(std::move(text));
    engine_.UndoSave(vuTextCreate, std::int32_t(list->size()) - 1, newStep && !inList, 0);
    // What is typed into the new text goes on in the step that made it.
    TextChangeRecorded = true;
    KeySelecting = HasSelection = false;
    SelStart = SelEnd = SelStartLine = SelEndLine = 0;
    TextEditing = true;
    EditTextIndex = std::int32_t(list->size()) - 1;
    PendingTextBox.reset();
    RepaintWholeView();
}

void TVecTextEditor::SetTextSelected(TVecData& text) {
    TVecDataList* list = Objects();
    if (!list || !text.Lines) return;
    const auto at = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == &text; });
    if (at == list->end()) return;
    KeySelecting = false;
    // Another text entered: its first change takes a step of its own.
    TextChangeRecorded = false;
    EditTextIndex = std::int32_t(at - list->begin());
    const TLineTextBox* first = text.Lines->GetLine(0);
    SelStart = 0;
    SelEnd = first ? std::int32_t(first->Items.size()) : 0;
    SelStartLine = SelEndLine = 0;
    CaretPos = 0;
    TextEditing = true;
    HasSelection = true;
    RepaintWholeView();
}
