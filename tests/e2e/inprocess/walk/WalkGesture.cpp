/*
 * Turns gestures into one-line texts and back. ToLine writes a gesture's word, its fields and a
 * closing "ok <n>". ParseLine strips the comment and that closing pair, finds the kind by the
 * first word, then lets the kind decide how the remaining words fill the fields. Both directions
 * share the word tables and IsLayerCommand, so a word changed there changes in writing and reading
 * at once. A line that can't be read gives an empty result, and the reason goes to the error
 * string if the caller passed one. ParseGestures and GestureLines do the same for whole texts.
 */
#include "walk/WalkGesture.h"

#include "platform/MessagePresenter.h"

#include <QMetaEnum>
#include <gtest/gtest.h>

namespace walk {

namespace {

struct TWord {
    TGestureKind kind;
    const char* word;
};
// Searched by kind when writing and by word when reading. A kind without a row here would be
// written as "?", which ParseLine refuses.
constexpr TWord kWords[] = {
    {TGestureKind::Press, "press"},   {TGestureKind::Move, "move"},       {TGestureKind::Release, "release"},
    {TGestureKind::Drag, "drag"},     {TGestureKind::Click, "click"},     {TGestureKind::DoubleClick, "dblclick"},
    {TGestureKind::Key, "key"},       {TGestureKind::Set, "set"},         {TGestureKind::Push, "push"},
    {TGestureKind::Undo, "undo"},     {TGestureKind::Redo, "redo"},       {TGestureKind::Save, "save"},
    {TGestureKind::Reopen, "reopen"}, {TGestureKind::SaveAs, "saveas"},   {TGestureKind::Select, "select"},
    {TGestureKind::Unselect, "unselect"}, {TGestureKind::Colour, "colour"}, {TGestureKind::Layer, "layer"},
    {TGestureKind::Tool, "tool"},     {TGestureKind::End, "end"},
    {TGestureKind::Edit, "edit"},     {TGestureKind::Pen, "pen"},         {TGestureKind::Image, "image"},
    {TGestureKind::Rasterize, "rasterize"}, {TGestureKind::Canvas, "canvas"},
};

const char* WordOf(TGestureKind kind) {
    for (const TWord& w : kWords)
        if (w.kind == kind) return w.word;
    return "?";
}

// Cuts the four characters of "Key_", so Qt::Key_Return becomes "Return". A code the enum has no
// name for is written as its decimal number, which KeyOf takes as its second choice.
QString KeyName(int key) {
    const char* name = QMetaEnum::fromType<Qt::Key>().valueToKey(key);
    return name ? QString::fromLatin1(name).mid(4) : QString::number(key);
}

// The name is tried before the number, so "5" means Qt::Key_5, whose code is 53, and not the code
// 5.
std::optional<int> KeyOf(const QString& name) {
    bool ok = false;
    const int key = QMetaEnum::fromType<Qt::Key>().keyToValue(("Key_" + name).toLatin1().constData(), &ok);
    if (ok) return key;
    const int number = name.toInt(&ok);
    if (ok) return number;
    return std::nullopt;
}

QString Point(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

// Empty unless the word is exactly two whole numbers around one comma. ParseLine relies on this to
// find where a line's points end and its modifiers begin.
std::optional<QPoint> PointOf(const QString& word) {
    const QStringList xy = word.split(QLatin1Char(','));
    if (xy.size() != 2) return std::nullopt;
    bool okX = false, okY = false;
    const QPoint p(xy[0].toInt(&okX), xy[1].toInt(&okY));
    if (!okX || !okY) return std::nullopt;
    return p;
}

// Each word brings its own leading space, so the result can be appended to a line as it is, and no
// modifiers add nothing.
QString ModifierWords(Qt::KeyboardModifiers m) {
    QString words;
    if (m & Qt::ShiftModifier) words += QStringLiteral(" shift");
    if (m & Qt::ControlModifier) words += QStringLiteral(" ctrl");
    if (m & Qt::AltModifier) words += QStringLiteral(" alt");
    if (m & Qt::KeypadModifier) words += QStringLiteral(" keypad");
    return words;
}

// Reads the modifier and button words of a mouse or key line; false on a word it does not know.
// The answers a key line may give its question, by their words.
constexpr std::pair<const char*, int> kAnswers[] = {{"yes", platform::mrYes}, {"no", platform::mrNo}, {"cancel", platform::mrCancel}};

const char* AnswerWord(int answer) {
    for (const auto& [word, code] : kAnswers)
        if (code == answer) return word;
    return "";
}

// 0 stands for "not an answer word" here, just as it stands for "no answer" in TGesture::answer.
// ReadOptions uses that to tell an answer from an unknown word.
int AnswerOfWord(const QString& word) {
    for (const auto& [name, code] : kAnswers)
        if (word == QLatin1String(name)) return code;
    return 0;
}

// Reads the words from index `from` to the end. Modifiers add up in any order, while a later
// button or answer replaces an earlier one. A line naming no button keeps the gesture's left
// button. On failure the gesture may be half filled, so callers drop it.
bool ReadOptions(const QStringList& words, int from, TGesture& g, QString* error) {
    for (int i = from; i < words.size(); ++i) {
        const QString& w = words[i];
        if (w == "shift") g.modifiers |= Qt::ShiftModifier;
        else if (w == "ctrl") g.modifiers |= Qt::ControlModifier;
        else if (w == "alt") g.modifiers |= Qt::AltModifier;
        else if (w == "keypad") g.modifiers |= Qt::KeypadModifier;
        else if (w == "right") g.button = Qt::RightButton;
        else if (w == "middle") g.button = Qt::MiddleButton;
        else if (g.kind == TGestureKind::Key && AnswerOfWord(w)) g.answer = AnswerOfWord(w);
        else {
            if (error) *error = "unknown word " + w;
            return false;
        }
    }
    return true;
}

// What a layer line does to its row: "shown" or "hidden", or "swap" and the row it changes places with.
bool ReadLayerAction(const QStringList& words, TGesture& g, QString* error) {
    // ParseLine has already read the row from words[1], so there are at least two words. With no
    // more than these the name stays empty, which means the row is made current. Past this line
    // words[2] exists.
    if (words.size() == 2) return true;
    g.name = words[2];
    bool ok = false;
    // The conversion runs before ok is looked at, as && goes left to right. The other row must be
    // above 0: "layer 2 swap 3" keeps "3" as text in value, while "swap 0" falls through to the
    // error.
    if (g.name == "swap" && words.size() == 4 && words[3].toInt(&ok) > 0 && ok) {
        g.value = words[3];
        return true;
    }
    if ((g.name == "shown" || g.name == "hidden") && words.size() == 3) return true;
    if (error) *error = "layer wants a row, then shown, hidden or swap <row>";
    return false;
}

// A canvas line: the command, the size or corner, and the question's answer.
bool ReadCanvasLine(const QStringList& words, TGesture& g, QString* error) {
    // The size is read only from a line of exactly four words. The test below asks for it before
    // it touches words[3], so a shorter line is refused without reading past the list.
    const std::optional<QPoint> size = words.size() == 4 ? PointOf(words[2]) : std::nullopt;
    const bool command = words.value(1) == "resize" || words.value(1) == "enlarge" || words.value(1) == "corner";
    if (!command || !size || (words[3] != "clear" && words[3] != "keep")) {
        if (error) *error = "canvas wants resize, enlarge or corner, a size and clear or keep";
        return false;
    }
    g.name = words[1];
    g.points = {*size};
    g.value = words[3];
    return true;
}

} // namespace

// These words share the name field with shown, hidden and swap but don't overlap with them. The
// name alone therefore tells ToLine whether to write a command or a row number.
bool IsLayerCommand(const QString& word) {
    return word == "new" || word == "rename" || word == "delete" || word == "merge" || word == "flatten";
}

bool TGesture::IsMouse() const {
    switch (kind) {
    case TGestureKind::Press: case TGestureKind::Move: case TGestureKind::Release: case TGestureKind::Drag:
    case TGestureKind::Click: case TGestureKind::DoubleClick: return true;
    default: return false;
    }
}

bool TGesture::IsHistory() const {
    return kind == TGestureKind::Undo || kind == TGestureKind::Redo || kind == TGestureKind::Save ||
           kind == TGestureKind::Reopen || kind == TGestureKind::SaveAs;
}

bool TGesture::IsProgramCommand() const {
    return kind == TGestureKind::Edit || kind == TGestureKind::Pen || kind == TGestureKind::Image ||
           kind == TGestureKind::Rasterize;
}

// Points come first, then the button, then modifiers, because ParseLine stops collecting points at
// the first word that isn't one. A right-button drag with Ctrl gives "drag 10,20 30,40 right
// ctrl".
QString ToLine(const TGesture& g) {
    QString line = QString::fromLatin1(WordOf(g.kind));
    switch (g.kind) {
    case TGestureKind::Press: case TGestureKind::Move: case TGestureKind::Release: case TGestureKind::Drag:
    case TGestureKind::Click: case TGestureKind::DoubleClick: case TGestureKind::Select:
        for (QPoint p : g.points) line += QLatin1Char(' ') + Point(p);
        // The left button is not written, as it is what a read gesture starts with.
        if (g.button == Qt::RightButton) line += QStringLiteral(" right");
        if (g.button == Qt::MiddleButton) line += QStringLiteral(" middle");
        line += ModifierWords(g.modifiers);
        break;
    case TGestureKind::Key:
        line += QLatin1Char(' ') + KeyName(g.key) + ModifierWords(g.modifiers);
        if (g.answer) line += QLatin1Char(' ') + QLatin1String(AnswerWord(g.answer));
        break;
    case TGestureKind::Set: line += QLatin1Char(' ') + g.name + QLatin1Char(' ') + g.value; break;
    case TGestureKind::Push:
        line += QLatin1Char(' ') + g.name;
        if (!g.value.isEmpty()) line += QLatin1Char(' ') + g.value;
        break;
    case TGestureKind::SaveAs: case TGestureKind::Edit: case TGestureKind::Image:
        line += QLatin1Char(' ') + g.name;
        break;
    case TGestureKind::Pen:
        line += QLatin1Char(' ') + g.name;
        if (!g.value.isEmpty()) line += QLatin1Char(' ') + g.value;
        break;
    case TGestureKind::Canvas:
        // A canvas gesture must hold a point before it is written: front() on an empty list is
        // undefined.
        line += QLatin1Char(' ') + g.name + QLatin1Char(' ') + Point(g.points.front()) + QLatin1Char(' ') + g.value;
        break;
    case TGestureKind::Tool: if (!g.name.isEmpty()) line += QLatin1Char(' ') + g.name; break;
    case TGestureKind::Colour: line += QLatin1Char(' ') + QString::number(g.number); break;
    case TGestureKind::Layer:
        if (IsLayerCommand(g.name)) {
            line += QLatin1Char(' ') + g.name;
            if (!g.value.isEmpty()) line += QLatin1Char(' ') + g.value;
            break;
        }
        // Row 2 with name "swap" and value "3" gives "layer 2 swap 3". With name and value empty
        // it gives "layer 2".
        line += QLatin1Char(' ') + QString::number(g.number);
        if (!g.name.isEmpty()) line += QLatin1Char(' ') + g.name;
        if (!g.value.isEmpty()) line += QLatin1Char(' ') + g.value;
        break;
    default: break;
    }
    // Goes last for every kind, since ParseLine looks for the pair at the end of the line.
    if (g.accept) line += QStringLiteral(" ok %1").arg(g.accept);
    return line;
}

std::optional<TGesture> ParseLine(const QString& text, QString* error) {
    QStringList words = text.section(QLatin1Char('#'), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        if (error) *error = "an empty line";
        return std::nullopt;
    }
    TGesture g;
    // Three words are needed so that a gesture word is left once the pair is gone. "drag 10,20
    // 30,40 shift ok 7" sets accept to 7 and goes on with four words. 0 is refused because in
    // accept it means the dialog is rejected.
    if (words.size() >= 3 && words[words.size() - 2] == QLatin1String("ok")) {
        bool ok = false;
        g.accept = words.back().toUInt(&ok);
        if (!ok || g.accept == 0) {
            if (error) *error = "ok wants a number above 0";
            return std::nullopt;
        }
        // The word counts checked further down are those of the line without this pair.
        words.resize(words.size() - 2);
    }
    // A last word "ok" is never taken as an argument, so "layer rename ok" is refused too.
    if (words.back() == QLatin1String("ok")) {
        if (error) *error = "ok wants a number above 0";
        return std::nullopt;
    }
    bool known = false;
    // The flag is needed because g.kind starts as Click and can't show by itself that no word
    // matched.
    for (const TWord& w : kWords)
        if (words[0] == QLatin1String(w.word)) g.kind = w.kind, known = true;
    if (!known) {
        if (error) *error = "no gesture " + words[0];
        return std::nullopt;
    }
    // Takes points up to the first word that isn't one, checks their number, and hands the rest to
    // ReadOptions. A misspelt point thus ends the run: "press 10,x" fails for having no point,
    // "drag 1,2 3,4 5,x" for the unknown word "5,x".
    const auto points = [&](int least, int most) -> bool {
        int i = 1;
        for (; i < words.size(); ++i) {
            const std::optional<QPoint> p = PointOf(words[i]);
            if (!p) break;
            g.points.push_back(*p);
        }
        if (int(g.points.size()) < least || int(g.points.size()) > most) {
            if (error) *error = QStringLiteral("%1 wants %2 to %3 points").arg(words[0]).arg(least).arg(most);
            return false;
        }
        return ReadOptions(words, i, g, error);
    };
    const auto argument = [&]() -> bool {
        if (words.size() < 2) {
            if (error) *error = words[0] + " wants a name";
            return false;
        }
        g.name = words[1];
        return true;
    };
    // `most` counts the gesture word as well: 2 allows one argument. The word named in the error
    // is the first one too many.
    const auto nothingAfter = [&](int most) -> bool {
        if (words.size() <= most) return true;
        if (error) *error = "unknown word " + words[most];
        return false;
    };
    switch (g.kind) {
    case TGestureKind::Press: case TGestureKind::Move: case TGestureKind::Release: case TGestureKind::Click:
    case TGestureKind::DoubleClick:
        if (!points(1, 1)) return std::nullopt;
        break;
    case TGestureKind::Drag:
        if (!points(2, 64)) return std::nullopt;
        break;
    case TGestureKind::Select:
        if (!points(2, 2)) return std::nullopt;
        break;
    case TGestureKind::Key: {
        const std::optional<int> key = words.size() > 1 ? KeyOf(words[1]) : std::nullopt;
        if (!key) {
            if (error) *error = "no key " + words.value(1);
            return std::nullopt;
        }
        g.key = *key;
        if (!ReadOptions(words, 2, g, error)) return std::nullopt;
        break;
    }
    case TGestureKind::Set:
        if (words.size() != 3) {
            if (error) *error = "set wants a control and a value";
            return std::nullopt;
        }
        g.name = words[1];
        g.value = words[2];
        break;
    case TGestureKind::Push:
        if (!argument()) return std::nullopt;
        // value() gives an empty string when the word is absent, and ToLine then leaves the entry
        // out again.
        g.value = words.value(2);
        break;
    case TGestureKind::SaveAs:
        if (!argument()) return std::nullopt;
        break;
    case TGestureKind::Image:
        if (!argument() || !nothingAfter(2)) return std::nullopt;
        break;
    case TGestureKind::Rasterize:
        if (!nothingAfter(1)) return std::nullopt;
        break;
    case TGestureKind::Edit:
        if (!argument() || !nothingAfter(2)) return std::nullopt;
        if (g.name != "cut" && g.name != "copy" && g.name != "paste") {
            if (error) *error = "edit wants cut, copy or paste";
            return std::nullopt;
        }
        break;
    case TGestureKind::Pen:
        if (!argument() || !nothingAfter(3)) return std::nullopt;
        g.value = words.value(2);
        break;
    case TGestureKind::Tool:
        if (words.size() > 1) g.name = words[1];
        break;
    case TGestureKind::Canvas:
        if (!ReadCanvasLine(words, g, error)) return std::nullopt;
        break;
    case TGestureKind::Colour: case TGestureKind::Layer: {
        // Tested before the number is read, since a command word such as "new" would fail as a
        // row.
        if (g.kind == TGestureKind::Layer && IsLayerCommand(words.value(1))) {
            g.name = words[1];
            // A name given is one word.
            const int wanted = g.name == "rename" ? 3 : 2;
            if (words.size() != wanted) {
                if (error) *error = QStringLiteral("layer %1 wants %2").arg(g.name, wanted == 3 ? "a name" : "nothing more");
                return std::nullopt;
            }
            g.value = words.value(2);
            break;
        }
        bool ok = false;
        g.number = words.value(1).toInt(&ok);
        if (!ok) {
            if (error) *error = words[0] + " wants a number";
            return std::nullopt;
        }
        if (g.kind == TGestureKind::Layer && !ReadLayerAction(words, g, error)) return std::nullopt;
        break;
    }
    default: break;
    }
    return g;
}

std::vector<TGesture> ParseGestures(const QString& text) {
    std::vector<TGesture> gestures;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Blank and comment-only lines are dropped here because ParseLine reports them as errors.
        if (line.section(QLatin1Char('#'), 0, 0).trimmed().isEmpty()) continue;
        QString error;
        const std::optional<TGesture> g = ParseLine(line, &error);
        if (!g) {
            // ADD_FAILURE marks the test as failed but doesn't leave the function. The caller gets
            // the gestures before the bad line and carries on with them.
            ADD_FAILURE() << "cannot read the gesture \"" << qPrintable(line.trimmed()) << "\": " << qPrintable(error);
            return gestures;
        }
        gestures.push_back(*g);
    }
    return gestures;
}

// Puts line breaks between the lines but none after the last. An empty list gives an empty text,
// which ParseGestures reads back as no gestures.
QString GestureLines(const std::vector<TGesture>& gestures) {
    QStringList lines;
    for (const TGesture& g : gestures) lines << ToLine(g);
    return lines.join(QLatin1Char('\n'));
}

} // namespace walk
