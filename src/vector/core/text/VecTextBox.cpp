// The text tool's mouse side: new boxes, entering a box, placing the caret
// and dragging a character selection.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecLayerHost.h"


#include <cmath>

// The list belongs to the current drawing and is only borrowed here. Without a current drawing the
// result is null, which the callers test before use.
TVecDataList* TVecTextEditor::Objects() const { return engine_.CurrentNVector() ? &engine_.CurrentNVector()->ObjectList : nullptr; }

// Looks the text up again by index on each call and checks range, kind and lines, so a caller that
// gets a non-null result can use Lines without a further test. A box still held in PendingTextBox
// is not found this way.
TVecData* TVecTextEditor::EditedText() const {
    TVecDataList* list = Objects();
    if (!list || EditTextIndex < 0 || EditTextIndex >= std::int32_t(list->size())) return nullptr;
    TVecData* text = (*list)[std::size_t(EditTextIndex)].get();
    return text && text->Kind == 5 && text->Lines ? text : nullptr;
}

// Searches from the front of the list, so where boxes overlap the one with the lowest index wins.
// Objects of other windows are passed over, and -1 means no hit.
std::int32_t TVecTextEditor::FindTextBoxAt(std::int32_t x, std::int32_t y) const {
    const TVecDataList* list = Objects();
    if (!list) return -1;
    const std::int32_t window = engine_.ActiveWindowNumber();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const TVecData* o = (*list)[i].get();
        if (o && o->BelongsTo(window) && o->Kind == 5 && ::PtInTextBox(*o, QPointF(x, y))) return std::int32_t(i);
    }
    return -1;
}

// The leading :: reaches the free geometry test; the bare name would find this member first.
bool TVecTextEditor::PtInTextBox(std::int32_t x, std::int32_t y, const TVecData& text) const {
    return ::PtInTextBox(text, QPointF(x, y));
}

// Text on a path updates CaretPos alone; the caret's coordinates, line and height keep their
// earlier values. For a plain box all of them follow the point.
std::int32_t TVecTextEditor::GetCaretFromPoint(std::int32_t x, std::int32_t y, const TVecData& text) {
    const TCaretPlace place = CaretFromPoint(text, QPointF(x, y));
    CaretPos = place.pos;
    if (!PathOf(text)) {
        CaretX = place.x;
        CaretY = place.y;
        CaretLine = place.line;
        CaretHeight = place.height;
    }
    return CaretPos;
}

void TVecTextEditor::AddTextBox(std::int32_t x, std::int32_t y) {
    LOG_SCOPE("");
    TVecDataList* list = Objects();
    if (!list) return;
    const std::int32_t hit = FindTextBoxAt(x, y);
    if (hit < 0) {
        PendingTextBox.reset();
        auto box = std::make_unique<TVecData>(engine_.ActiveWindowNumber());
        box->Kind = 5;
        box->PenColor = TextStyle.Color;
        box->Count = 0;
        box->Lines = std::make_unique<TWordList>();
        auto line = std::make_unique<TLineTextBox>();
        box->BoxLeft = x;
        box->BoxTop = y;
        box->Antialias = TextAntialias;
        // The first line is as high as an "a" in the current text font.
        const int h = int(std::ceil(RecordLineHeight(TextStyle.Font)));
        line->Height = h;
        CaretLine = 0;
        CaretX = x;
        CaretY = y;
        CaretHeight = h;
        CaretPos = 0;
        // The empty box starts as a one-unit rectangle a line height above the click: x = 100, y =
        // 50, h = 20 gives left 100, top 30, right 101, bottom 31.
        box->Bounds = {x, y - h, x + 1, y - h + 1};
        box->CentreX = (box->Bounds.left + box->Bounds.right) / 2;
        box->CentreY = (box->Bounds.top + box->Bounds.bottom) / 2;
        EditTextAngle = 0;
        box->Lines->AddLine(std::move(line));
        MakeTextBoxPointList(*box);
        box->PointFlags.assign(1, 0);
        PendingTextBox = std::move(box);
        KeySelecting = false;
        SelStart = SelEnd = SelStartLine = SelEndLine = 0;
        HasSelection = false;
        TextEditing = true;
        // One past the last object: with three objects the index is 3, and EditedText returns null
        // until an object takes that slot.
        EditTextIndex = std::int32_t(list->size());
    } else {
        // Must run before EditTextIndex changes, because EditedText finds the previous text
        // through that index.
        if (TVecData* previous = EditedText()) DeSelectedTextProc(previous);
        EditTextIndex = hit;
        TVecData& box = *(*list)[std::size_t(hit)];
        // Start and end meet at the clicked character, the fixed end of a drag that
        // UpdateTextSelection then extends.
        SelStart = SelEnd = GetCaretFromPoint(x, y, box);
        SelStartLine = SelEndLine = CaretLine;
        KeySelecting = true;
        HasSelection = true;
        AnchorX = CaretX;
        AnchorY = CaretY;
        EditTextAngle = std::int32_t(box.Angle);
        for (const auto& l : box.Lines->LineList)
            for (const auto& w : l->Items) w->Selected = false;
        TextEditing = true;
        EditTextCenterX = box.CentreX;
        EditTextCenterY = box.CentreY;
        LastLine = LastLineOf(box);
    }
    RepaintWholeView();
}

// Does nothing unless KeySelecting is set, as AddTextBox does on entering an existing box.
void TVecTextEditor::UpdateTextSelection(std::int32_t x, std::int32_t y) {
    TVecData* box = EditedText();
    if (!KeySelecting || !box) return;
    const std::int32_t old = CaretPos, oldLine = CaretLine;
    const double oldX = CaretX, oldY = CaretY;
    SelCount = 0;
    SelEnd = GetCaretFromPoint(x, y, *box);
    if (engine_.Transform.ShiftDown) {
        // With Shift the caret stays: the selection's end moves alone.
        CaretPos = old;
        CaretX = oldX;
        CaretY = oldY;
        CaretLine = oldLine;
    }
    if (engine_.Transform.ShiftDown) SelEnd = old;
    SelEndLine = CaretLine;
    // The count guards GetWordAt below: a selection that ends with the text has no character after
    // it to look at.
    const std::int32_t count = box->Lines->GetCharCount();
    std::int32_t lo = std::min(SelStart, SelEnd), hi = std::max(SelStart, SelEnd);
    // A selection that reaches a line's end takes its line break along.
    if (lo != hi && hi < count && IsLineBreak(*box->Lines->GetWordAt(hi))) {
        // With "ab", a break and "cd", a drag from 0 to 2 finds the break at 2, so hi and SelEnd
        // become 3. Dragged backwards from 2 to 0, SelStart is the larger end and becomes 3
        // instead.
        ++hi;
        (SelStart > SelEnd ? SelStart : SelEnd) = hi;
    }
    if (lo != hi) {
        int pos = 0;
        for (const auto& l : box->Lines->LineList)
            for (const auto& w : l->Items) {
                // The range is half open and pos runs on across lines: lo = 0 and hi = 3 flag
                // characters 0, 1 and 2, and SelCount ends at 3.
                w->Selected = lo <= pos && pos < hi;
                SelCount += w->Selected ? 1 : 0;
                ++pos;
            }
    }
    FitTextBoxBounds(*box);
    MakeTextBoxPointList(*box);
    HasSelection = true;
    RepaintTextBox(box);
}

// Ends the drag, so further calls of UpdateTextSelection return at once. A click that selected
// nothing drops HasSelection but leaves the text in editing.
void TVecTextEditor::ResetCaretColor(std::int32_t, std::int32_t) {
    if (SelStart == SelEnd) HasSelection = false;
    TextEditing = true;
    TextChangeRecorded = false;
    KeySelecting = false;
}

bool TVecTextEditor::SetTextCursor(std::int32_t x, std::int32_t y) const { return FindTextBoxAt(x, y) >= 0; }
