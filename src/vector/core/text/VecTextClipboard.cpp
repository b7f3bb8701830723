// The text clipboard: the copied characters as plain UTF-8 text for any
// program, and with all their attributes when pasted back here.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/edit/VecDraw.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <atomic>

namespace {

// Marks a copy this program made, so a paste can tell its own characters
// from the same text copied elsewhere: the process and the copy's serial.
const QString kCopyMark = QStringLiteral("application/x-drapesmith-vector-text");

QByteArray NextCopyMark() {
    static std::atomic<int> serial{0};
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(++serial);
}

// Whether pasting the string adds a character: a text on a path is one
// line, so its line ends go.
bool InsertsAnything(const QString& pasted, bool onPath) {
    if (!onPath) return !pasted.isEmpty();
    return std::any_of(pasted.begin(), pasted.end(), [](QChar c) { return c != u'\r' && c != u'\n'; });
}

QClipboard* Clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

QByteArray& LastCopyMark() {
    static QByteArray mark;
    return mark;
}

std::unique_ptr<TWordData> CopyRecord(const TWordData& w) {
    auto copy = std::make_unique<TWordData>(w);
    copy->Selected = false;
    return copy;
}

} // namespace

void TVecTextEditor::CopySelectedWordData() {
    LOG_SCOPE("");
    ClipText.clear();
    const TVecData* text = EditedText();
    if (EditTextIndex < 0 || !HasSelection || !text) return;
    const int from = std::min(SelStart, SelEnd), to = std::min(std::max(SelStart, SelEnd), text->Lines->GetCharCount());
    ClipChars.clear();
    for (int pos = from; pos < to; ++pos) {
        const TWordData& w = *text->Lines->GetWordAt(pos);
        ClipChars.push_back(CopyRecord(w));
        // Other programs read lines ended by a line feed.
        ClipText += IsLineBreak(w) ? QStringLiteral("\n") : CharacterText(w);
    }
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return;
    auto data = std::make_unique<QMimeData>();
    data->setText(ClipText);  // text/plain, UTF-8
    LastCopyMark() = NextCopyMark();
    data->setData(kCopyMark, LastCopyMark());
    clipboard->setMimeData(data.release());
}

void TVecTextEditor::PasteFromClipboard() {
    const QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    TVecData* text = EditedText();
    if (!data || !data->hasText()) return;
    const bool ours = !LastCopyMark().isEmpty() && data->data(kCopyMark) == LastCopyMark();
    if (ours && text) PasteSelectedWordData(*text, data->text());
    else PasteTextString(data->text());
}

void TVecTextEditor::PasteSelectedWordData(TVecData& text, const QString& pasted) {
    LOG_SCOPE("");
    if (pasted != ClipText || ClipChars.empty()) {
        PasteTextString(pasted);
        return;
    }
    TextModUndoSave();
    const bool onPath = PathOf(text) != nullptr;
    for (const auto& c : ClipChars) {
        if (onPath && IsLineBreak(*c)) continue;
        auto record = CopyRecord(*c);
        // The characters take the turn of the box they land in.
        record->Font.lfEscapement = std::int32_t(text.Angle * 10.0);
        InsertRecord(text, std::move(record));
    }
    RelayOut(text);
    UpdateCaretScreenPos(CaretPos);
    RepaintWholeView();
}

void TVecTextEditor::PasteTextString(const QString& clip) {
    LOG_SCOPE("");
    TVecData* text = TextForKey();
    if (!text) return;
    // A character a saved design or an SVG export cannot carry is not taken.
    const QString pasted = XmlCharactersOnly(clip);
    const bool onPath = PathOf(*text) != nullptr;
    const bool overSelection = HasSelection && SelStart != SelEnd;
    if (!overSelection && !InsertsAnything(pasted, onPath)) return;
    RepaintTextBox(text);
    const int oldBottom = GetVecDataRect(*text).bottom;
    // Typing into a text already in the list is a change of it: the run's
    // first change records the text as it was (a new box's run goes on in
    // the step that brought it in), and the letters typed over a selection
    // go on in the step its deletion joined.
    TextModUndoSave();
    if (overSelection) {
        DeleteInTextBox(*text);
        TextChangeRecorded = true;
    }
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        char16_t u = pasted[i].unicode();
        // CR LF, LF and CR each end a line; a text on a path is one line.
        if (u == 13 && i + 1 < pasted.size() && pasted[i + 1] == u'\n') continue;
        if (u == 10) u = 13;
        if (u == 13 && onPath) continue;
        auto record = StyledRecord(u);
        // A character beyond the first plane is one record of two units.
        if (pasted[i].isHighSurrogate() && i + 1 < pasted.size() && pasted[i + 1].isLowSurrogate()) {
            record->Char[1] = pasted[++i].unicode();
            record->CharLength = 2;
            MeasureRecord(*record);
        }
        InsertRecord(*text, std::move(record));
    }
    RelayOut(*text);
    PlaceCaret(*text, CaretPos);
    TVecRect r = GetVecDataRect(*text);
    r = {std::max(0, r.left), std::max(0, r.top), std::max(0, r.right), std::max(r.bottom, oldBottom)};
    if (engine_.RepaintRequest) engine_.RepaintRequest(&r);
    ResetTextAnchor(*text);
}
