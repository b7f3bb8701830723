// Editing a text box: caret keys, typing, Delete and Backspace, the
// selection's anchor and the text undo run.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/render/VecFontList.h"

#include <algorithm>

namespace {

enum : std::uint16_t {
    kKeyPageUp = 0x21, kKeyPageDown = 0x22, kKeyEnd = 0x23, kKeyHome = 0x24,
    kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28, kKeyDelete = 0x2E,
};

// The line holding position `pos` and the position of its first character;
// the end of the text belongs to the last line.
struct TLinePos {
    int line = 0, first = 0;
};
TLinePos LineOfPos(const TWordList& words, int pos) {
    int first = 0;
    for (int k = 0; k < words.GetLineCount(); ++k) {
        const int size = int(words.LineList[std::size_t(k)]->Items.size());
        if (pos < first + size || k + 1 == words.GetLineCount()) return {k, first};
        first += size;
    }
    return {};
}

} // namespace

TVecTextEditor::TVecTextEditor(TVecDraw& engine) : engine_(engine) {
    // New text starts in the general font, black, with plain gaps.
    TextStyle.Font.lfHeight = -24;
    TextStyle.Font.lfWeight = 400;
    const QString face = ReplacementFontName();
    // At most 31 units go in, so the 32nd place of the face name stays free for the closing zero.
    for (int i = 0; i < std::min<int>(int(face.size()), 31); ++i) TextStyle.Font.lfFaceName[i] = face[i].unicode();
    TextStyle.CharGap = TextStyle.LineGap = 1.0f;
}

TVecTextEditor::~TVecTextEditor() = default;

// Callers run this before they touch the text, because the step has to hold the text as it was.
// DeleteInTextBox clears the flag again afterwards to end the run.
void TVecTextEditor::TextModUndoSave() {
    // A change going on in the run's step makes no record of its own, but
    // still changes the design; after another step came since, it makes one.
    if (TextChangeRecorded && engine_.LatestStepIsTheDesignsLast()) engine_.ChangedWithinLatestStep();
    else engine_.UndoSave(vuTextModify, EditTextIndex, true, 0);
    TextChangeRecorded = true;
}

void TVecTextEditor::ResumeTextEditing(std::int32_t index, std::int32_t caret) {
    EditTextIndex = index;
    UpdateCaretScreenPos(caret);
    TextEditing = true;
}

void TVecTextEditor::RepaintWholeView() {
    if (engine_.RepaintRequest) engine_.RepaintRequest(nullptr);
}

void TVecTextEditor::RepaintTextBox(const TVecData* text) {
    if (!text || !engine_.RepaintRequest) return;
    TVecRect r = GetVecDataRect(*text);
    r = {std::max(0, r.left - 10), std::max(0, r.top - 10), std::max(0, r.right + 10), std::max(0, r.bottom + 10)};
    engine_.RepaintRequest(&r);
}

const TWordData* TVecTextEditor::CaretAttributes() const {
    const TVecData* text = EditedText();
    if (!text) return nullptr;
    const int count = text->Lines->GetCharCount();
    if (count == 0) return nullptr;
    // Behind the last character there is none to read, so the one before the caret answers: with 5
    // characters, position 5 reads number 4.
    return text->Lines->GetWordAt(std::clamp(CaretPos, 0, count - 1));
}

// Folds the selection into the caret, so CaretPos, CaretLine, CaretX and CaretY must be final by
// now. HasSelection keeps its value; deleting and typing also compare SelStart with SelEnd, which
// are equal after this.
void TVecTextEditor::ResetTextAnchor(TVecData& text) {
    SelCount = 0;
    SelStart = SelEnd = CaretPos;
    SelStartLine = SelEndLine = CaretLine;
    AnchorX = CaretX;
    AnchorY = CaretY;
    EditTextAngle = std::int32_t(text.Angle);
    for (const auto& l : text.Lines->LineList)
        for (const auto& w : l->Items) {
            w->Selected = false;
            w->FontMissing = false;
        }
    TextEditing = true;
    EditTextCenterX = text.CentreX;
    EditTextCenterY = text.CentreY;
}

void TVecTextEditor::DeSelectedTextProc(TVecData* text) {
    if (!text || text->Kind != 5 || !text->Lines) return;
    if (HasSelection) {
        const int from = std::min(SelStart, SelEnd), to = std::max(SelStart, SelEnd);
        if (to > text->Lines->GetCharCount()) return;
        for (int i = from; i < to; ++i) text->Lines->GetWordAt(i)->Selected = false;
        HasSelection = KeySelecting = false;
        SelCount = 0;
    }
    FitTextBoxBounds(*text);
    MakeTextBoxPointList(*text);
    RepaintTextBox(text);
}

void TVecTextEditor::SelectAllText() {
    TVecData* text = TextForKey();
    if (!text || !text->Lines) return;
    const int count = text->Lines->GetCharCount();
    PlaceCaret(*text, count);
    // Has to come before the selection is set: it folds both ends into the caret and clears every
    // mark, which would undo the lines below.
    ResetTextAnchor(*text);
    SelStart = 0;
    SelStartLine = 0;
    SelEnd = count;
    SelEndLine = CaretLine;
    for (const auto& l : text->Lines->LineList)
        for (const auto& w : l->Items) w->Selected = true;
    SelCount = count;
    HasSelection = count > 0;
    FitTextBoxBounds(*text);
    MakeTextBoxPointList(*text);
    RepaintTextBox(text);
}

void TVecTextEditor::PlaceCaret(const TVecData& text, int pos) {
    const TCaretPlace place = CaretAtIndex(text, pos);
    CaretX = place.x;
    CaretY = place.y;
    CaretLine = place.line;
    CaretHeight = place.height;
    CaretPos = place.pos;
}

void TVecTextEditor::UpdateCaretScreenPos(std::int32_t caret) {
    TVecData* text = EditedText();
    if (!text || !text->BelongsTo(engine_.ActiveWindowNumber())) {
        CaretPos = caret;
        return;
    }
    PlaceCaret(*text, caret);
    ResetTextAnchor(*text);
    const TWordData* first = text->Lines->GetWordAt(0);
    // The first character's turn replaces the angle ResetTextAnchor has just stored, so this must
    // stay last. Escapement counts tenths of a degree: 450 gives 45, and StyledRecord multiplies
    // it back for new characters.
    EditTextAngle = first ? first->Font.lfEscapement / 10 : 0;
}

void TVecTextEditor::RelayOut(TVecData& text) {
    FitTextLines(text);
    LastLine = LastLineOf(text);
}

// Needs an object list and a pending box, both checked by TextForKey. If the copy fails, list,
// index and pending box stay as they were.
void TVecTextEditor::CommitPendingBox() {
    TVecDataList& list = *Objects();
    auto copy = std::make_unique<TVecData>(engine_.ActiveWindowNumber());
    if (!copy->Copy(*PendingTextBox)) return;
    list.push_back(std::move(copy));
    engine_.UndoSave(vuTextCreate, std::int32_t(list.size()) - 1, true, 0);
    // What is typed on into the new box goes on in the step that brought it in.
    TextChangeRecorded = true;
    PendingTextBox.reset();
    EditTextIndex = std::int32_t(list.size()) - 1;
}

// The edited text for a key: the first key of a new box brings the box
// into the list as its own undo step.
TVecData* TVecTextEditor::TextForKey() {
    TVecDataList* list = Objects();
    if (!TextEditing || !list || EditTextIndex < 0) return nullptr;
    // An index at or past the end of the list stands for a box still waiting in PendingTextBox;
    // CommitPendingBox then sets the index to its real place.
    if (EditTextIndex >= std::int32_t(list->size())) {
        if (!PendingTextBox) return nullptr;
        CommitPendingBox();
    }
    TVecData* text = EditedText();
    return text && text->Count >= 0 ? text : nullptr;
}

void TVecTextEditor::SetCaretPoz(int dx, int dy, TVecData& text) {
    if (PathOf(text)) return;
    if (dy == 0) {
        // For a step left the caller has already lowered CaretPos; for a step right it raises it
        // afterwards. From 3, Right places the caret at 4, goes back to 3 here and ends at 4 in
        // KeyDownInTextBox.
        PlaceCaret(text, dx < 0 ? CaretPos : CaretPos + 1);
        if (dx > 0) CaretPos -= 1;  // the caller moves the position on
        return;
    }
    const TCaretPlace place = CaretOnLine(text, CaretLine + dy, CaretX);
    CaretX = place.x;
    CaretY = place.y;
    CaretLine = place.line;
    CaretPos = place.pos;
}

std::unique_ptr<TWordData> TVecTextEditor::StyledRecord(char16_t c) const {
    auto w = std::make_unique<TWordData>();
    w->Font = TextStyle.Font;
    w->Font.lfEscapement = EditTextAngle * 10;
    w->Color = TextStyle.Color;
    w->CharGap = TextStyle.CharGap;
    w->LineGap = TextStyle.LineGap;
    w->Char[0] = c;
    w->CharLength = 1;
    MeasureRecord(*w);
    return w;
}

// Takes over the record and moves CaretPos behind it, so repeated calls keep their order: two
// records put in at 2 land at 2 and 3 and leave the caret at 4. Callers run RelayOut once, after
// the last record.
void TVecTextEditor::InsertRecord(TVecData& text, std::unique_ptr<TWordData> record) {
    TWordList& words = *text.Lines;
    if (words.GetLineCount() == 0) words.AddLine(std::make_unique<TLineTextBox>());
    const int pos = std::clamp(CaretPos, 0, words.GetCharCount());
    const TLinePos at = LineOfPos(words, pos);
    auto& items = words.LineList[std::size_t(at.line)]->Items;
    const auto column = items.begin() + words.GetColumnOf(pos);
    const bool lineBreak = IsLineBreak(*record);
    // Read before the move below, which leaves `record` null.
    const int breakHeight = record->HeightPx;
    auto inserted = items.insert(column, std::move(record));
    if (lineBreak) {
        // The characters after the break start the next line.
        auto next = std::make_unique<TLineTextBox>();
        next->Height = breakHeight;
        // A break put in at 2 of "abcd" leaves "ab" and the break on this line and takes "cd" to
        // the next. The moved entries are null afterwards, so the erase has to follow.
        std::move(inserted + 1, items.end(), std::back_inserter(next->Items));
        items.erase(inserted + 1, items.end());
        words.InsertLine(at.line + 1, std::move(next));
    }
    text.Count = words.GetCharCount();
    CaretPos = pos + 1;
}

void TVecTextEditor::DeleteRecordAt(TVecData& text, int pos) {
    TWordList& words = *text.Lines;
    const TWordData* w = words.GetWordAt(pos);
    if (!w) return;
    if (!IsLineBreak(*w)) {
        words.DeleteWordAt(pos);
        return;
    }
    // Deleting a break joins its line and the next.
    const TLinePos at = LineOfPos(words, pos);
    // The line had to be found before this. With "ab" and a break above "cd", position 2 is on the
    // first line; once the break is gone, the same position falls on the second.
    words.DeleteWordAt(pos);
    if (at.line + 1 >= words.GetLineCount()) return;
    TLineTextBox& line = *words.LineList[std::size_t(at.line)];
    TLineTextBox& next = *words.LineList[std::size_t(at.line) + 1];
    line.Height = std::max(line.Height, next.Height);
    std::move(next.Items.begin(), next.Items.end(), std::back_inserter(line.Items));
    next.Items.clear();
    words.DeleteLine(at.line + 1);
}

void TVecTextEditor::DeleteInTextBox(TVecData& text) {
    const int count = text.Lines->GetCharCount();
    const int from = std::min(SelStart, SelEnd), to = std::max(SelStart, SelEnd);
    const bool selection = HasSelection && from != to;
    if (selection) CaretPos = from;
    // Nothing to delete takes no undo step.
    if (selection ? to > count : CaretPos >= count) return;
    RepaintTextBox(&text);
    TextModUndoSave();
    // Each Delete ends the run: the next change takes a step of its own.
    TextChangeRecorded = false;
    const int oldBottom = GetVecDataRect(text).bottom;
    if (selection) {
        // The rest moves up after each deletion, so the position stays: for 2 to 5, position 2 is
        // deleted three times.
        for (int i = from; i < to; ++i) DeleteRecordAt(text, from);
        HasSelection = KeySelecting = false;
    } else
        DeleteRecordAt(text, CaretPos);
    RelayOut(text);
    PlaceCaret(text, CaretPos);
    TVecRect r = GetVecDataRect(text);
    // The lines that moved up are cleared too.
    r.bottom = std::max(r.bottom, oldBottom);
    if (engine_.RepaintRequest) engine_.RepaintRequest(&r);
    ResetTextAnchor(text);
}

void TVecTextEditor::KeyDownInTextBox(std::uint16_t key) {
    LOG_SCOPE("");
    TVecData* text = TextForKey();
    if (!text) return;
    const int count = text->Lines->GetCharCount();
    // Runs one caret step. At a limit nothing moves and, without Shift, the selection folds into
    // the caret. Otherwise the step runs, after dropping the old selection or, with Shift, before
    // extending it to the new caret.
    const auto moveCaret = [&](bool atLimit, const auto& step) {
        if (atLimit) {
            if (!engine_.Transform.ShiftDown) ResetTextAnchor(*text);
            return;
        }
        RepaintTextBox(text);
        if (!engine_.Transform.ShiftDown) {
            // Needs SelStart and SelEnd to find the marked characters, so it runs before they are
            // folded together.
            DeSelectedTextProc(text);
            ResetTextAnchor(*text);
        }
        step();
        const TLineTextBox* line = text->Lines->GetLine(CaretLine);
        CaretHeight = line ? line->Height : 0;
        if (engine_.Transform.ShiftDown) {
            KeySelecting = true;
            UpdateTextSelection(std::int32_t(CaretX), std::int32_t(CaretY - CaretHeight / 2));
            engine_.Transform.ShiftDown = false;
        } else
            ResetTextAnchor(*text);
        RepaintTextBox(text);
    };
    const TLinePos at = LineOfPos(*text->Lines, std::clamp(CaretPos, 0, count));
    switch (key) {
    case kKeyPageUp:
    case kKeyPageDown:
        RepaintTextBox(text);
        return;
    case kKeyHome:
        moveCaret(CaretPos == at.first, [&] { PlaceCaret(*text, at.first); });
        return;
    case kKeyEnd:
        // End stops in front of the next break: in "ab", break, "cd" it moves from 1 to 2. Without
        // a break it goes to the end of the text.
        moveCaret(false, [&] {
            int pos = std::clamp(CaretPos, 0, count);
            while (pos < count && !IsLineBreak(*text->Lines->GetWordAt(pos))) ++pos;
            PlaceCaret(*text, pos);
        });
        return;
    case kKeyLeft:
        moveCaret(CaretPos <= 0, [&] {
            CaretPos = std::max(0, CaretPos - 1);
            SetCaretPoz(-1, 0, *text);
        });
        return;
    case kKeyRight:
        if (CaretPos >= count) CaretPos = count;
        moveCaret(CaretPos >= count, [&] {
            SetCaretPoz(1, 0, *text);
            CaretPos = std::min(count, CaretPos + 1);
        });
        return;
    case kKeyUp:
        // Set before moveCaret, which at this limit runs no step but copies CaretY into the anchor
        // when Shift is up.
        if (CaretLine == 0) CaretY = text->BoxTop;
        moveCaret(CaretLine == 0, [&] { SetCaretPoz(0, -1, *text); });
        return;
    case kKeyDown:
        moveCaret(CaretLine >= LastLineOf(*text), [&] { SetCaretPoz(0, 1, *text); });
        return;
    case kKeyDelete:
        DeleteInTextBox(*text);
        return;
    default:
        return;
    }
}

void TVecTextEditor::TypeCharacter(char16_t c) {
    LOG_SCOPE("");
    // Tab, line feed and Escape are dropped. Enter comes as 13 and reaches PasteTextString, which
    // makes it a line end unless the text is on a path.
    if (c == 9 || c == 10 || c == 27) return;
    TVecData* text = TextForKey();
    if (!text) return;
    const bool selection = HasSelection && SelStart != SelEnd;
    if (c == 8) {
        if (text->Lines->GetCharCount() == 0) return;
        if (!selection) {
            if (CaretPos <= 0) return;
            // Backspace is a Delete one place further back: from 3 the caret goes to 2 and the
            // character at 2 is removed.
            CaretPos -= 1;
        }
        DeleteInTextBox(*text);
        return;
    }
    PasteTextString(QString(QChar(c)));
}
