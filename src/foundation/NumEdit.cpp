/*
 * Keeps a number and its text in step while the user types. A key is first judged, which only
 * records a verdict; the line edit then changes its text, and the textChanged signal runs Change,
 * which either reads the new text into FValue or writes the old number back. Text set by code
 * takes the same route without a verdict, and pasted text is checked as a whole before it is
 * inserted. Corrections call setText and so re-enter Change, which is why FValue and FOldValue
 * must be right before the text is replaced. The range is applied softly during typing and fully
 * on Enter or when the focus leaves.
 */
#include "foundation/NumEdit.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include "foundation/core/CallTrace.h"
#include "foundation/core/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Ceiling for SetMaxLen. Text this short never has more digits than the 15 significant ones the
// field asks of FormatGeneral.
constexpr int kMaxTextLength = 15;

// Accepts ASCII digits only; QChar::isDigit would also take digits of other scripts, which the
// parsers below cannot add up.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Rounds to `decimals` places, ties to the even neighbour (the default
// floating-point rounding mode of nearbyint).
double RoundHalfEven(double v, int decimals) {
    // Example: 2.5 with no decimals gives 2, and 0.125 with two gives 12.5, then 12, then 0.12.
    if (decimals <= 0)
        return std::nearbyint(v);
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(v * scale) / scale;
}

// Decimal-mode rule for a '0' typed into `s` at caret `p`.
bool ZeroAllowedDecimal(const QString& s, int p) {
    // Keeps leading zeros from piling up: in "0.5" a zero is refused at caret 1 ("00.5") but taken
    // at caret 2 ("0.05").
    if (s.isEmpty())
        return true;
    if (s.startsWith(u'-')) {
        if (s.size() == 1)
            return true;
        // Past the sign and the first digit a zero is an ordinary digit, as in "-0.05".
        if (p > 2)
            return true;
        return !(s.contains(u'.') || s.at(1) == u'0');
    }
    return !(s.startsWith(u'0') && p <= 1);
}

} // namespace

// An infinite or NaN value gives an empty text, which SetValue takes as a refusal.
QString FormatGeneral(double value, int digits) {
    if (!std::isfinite(value))
        return QString();
    // Negative zero compares equal to 0 as well, so "-0" is never shown.
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', digits);
    // Exponent form as "1E20" / "1E-7": no plus sign, no leading zeros.
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        bool negative = exponent.startsWith(u'-');
        if (exponent.startsWith(u'+') || negative)
            exponent.remove(0, 1);
        // One digit always stays: "1e-07" becomes "1E-7".
        while (exponent.size() > 1 && exponent.startsWith(u'0'))
            exponent.remove(0, 1);
        text = mantissa + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    return text;
}

// Leaves `out` untouched on failure. A sign alone or an empty text is no number.
bool ParseIntegerText(const QString& text, int& out) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size())
        return false;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        n = n * 10 + (text[i].unicode() - u'0');
        // Stopping here keeps n far from overflowing, however long the text. The bound is one
        // above the largest int so that "-2147483648" gets through; the check after the sign
        // refuses the positive "2147483648".
        if (n > 2147483648LL)
            return false;
    }
    if (negative)
        n = -n;
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return false;
    out = int(n);
    return true;
}

bool ParseDecimalText(const QString& text, double& out) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    int digits = 0;
    int points = 0;
    for (qsizetype k = i; k < text.size(); ++k) {
        if (IsDigit(text[k]))
            ++digits;
        else if (text[k] == u'.')
            ++points;
        else
            return false;
    }
    // Fails on "", on a sign alone and on "1.2.3"; "-." passes and reads as 0.
    if (points > 1 || (digits == 0 && points == 0))
        return false;
    if (digits == 0) {
        out = 0;
        return true;
    }
    bool ok = false;
    // "5." is a number on its way to "5.2", so the trailing point is cut for the conversion only.
    QString body = text;
    if (body.endsWith(u'.'))
        body.chop(1);
    out = body.toDouble(&ok);
    return ok;
}

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(FMaxLen);
    setAlignment(FAlignment);
    // Typing, pasting, undo and setText all end in this signal, so no text change gets round
    // Change.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TNumEdit::SetWidthInCharacters(int characters) {
    FWidthChars = std::max(1, characters);
    updateGeometry();
}

// Measured in zeros of the field's font, after ensurePolished has let the style settle that font.
QSize TNumEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    const QMargins text = textMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The line edit's own inner margin is 2 pixels each side.
    const QSize contents(fm.horizontalAdvance(QLatin1Char('0')) * FWidthChars + 4 + text.left() + text.right(),
                         std::max(fm.height(), 14) + 2 + text.top() + text.bottom());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
}

// The same as the preferred size, so a layout does not squeeze the field below its digits.
QSize TNumEdit::minimumSizeHint() const { return sizeHint(); }

// Cuts towards zero (-2.7 gives -2) and stops at the int limits, since converting a double beyond
// them is undefined.
int TNumEdit::IntValue() const {
    const double t = std::trunc(FValue);
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(t);
}

void TNumEdit::SetValue(double v) {
    LOG_SCOPE("");
    if (!std::isfinite(v))
        return;
    const double rounded = RoundHalfEven(v, FDecimals);
    const QString text = FormatGeneral(rounded, 15);
    if (text.isEmpty())
        return;
    // Both numbers are set before the text, so Change finds nothing new when the text reads back
    // as the same number. The range is therefore not applied here but on Enter or focus loss.
    FValue = rounded;
    FOldValue = rounded;
    ReplaceText(text);
}

void TNumEdit::SetMaxLen(int n) {
    // A negative length stays in FMaxLen while the line edit gets 0; in both places no text fits.
    FMaxLen = std::min(n, kMaxTextLength);
    setMaxLength(std::max(FMaxLen, 0));
}

void TNumEdit::SetAlignment(Qt::Alignment a) {
    if (a == FAlignment)
        return;
    FAlignment = a;
    setAlignment(a);
}

void TNumEdit::ReplaceText(const QString& text) {
    setText(text);
}

// Counts the characters behind the point: "1.25" has 4 - 1 - 1 = 2. With FDecimals at 0 nothing is
// limited here.
bool TNumEdit::DecimalsCheck(const QString& text) const {
    if (FIntegerOnly || FDecimals == 0)
        return true;
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 || text.size() - dot - 1 <= FDecimals;
}

// Decides whether `key` may enter the text but does not stop it: the key still reaches the line
// edit, and Change takes a refused one back. FSaveSelStart is where the caret returns to then.
void TNumEdit::JudgeKey(QChar key) {
    FSaveSelStart = hasSelectedText() ? selectionStart() : cursorPosition();
    FKeyPressed = true;
    if (key.unicode() == 8) {
        FAccept = true;
        return;
    }
    FAccept = false;
    // The key will replace the selection, so it is judged against the text without it.
    QString s = text();
    if (hasSelectedText())
        s.remove(selectionStart(), selectedText().size());
    const int p = FSaveSelStart;
    if (FIntegerOnly) {
        int n = 0;
        if (!ParseIntegerText(s, n))
            n = 0;
        if (IsDigit(key)) {
            FAccept = true;
            // Refuses zeros that would lead the number: "05" at caret 0, "-05" at caret 0 or 1,
            // and a zero added to 0. Empty or unreadable text counts as 0 too.
            if (key == u'0' && ((n > 0 && p == 0) || (n < 0 && p <= 1) || n == 0))
                FAccept = false;
        } else if (key == u'-') {
            // A minus goes only at the front of a number that is not negative yet.
            FAccept = p == 0 && n >= 0;
        }
    } else {
        double d = 0;
        float f = 0;
        if (ParseDecimalText(s, d))
            f = float(d);
        if (IsDigit(key) || key == u'.') {
            FAccept = true;
            if (key == u'.' && s.contains(u'.'))
                FAccept = false;
            if (key == u'0' && !ZeroAllowedDecimal(s, p))
                FAccept = false;
        } else if (key == u'-') {
            FAccept = p == 0 && f >= 0;
        }
    }
}

void TNumEdit::Change() {
    // Our own replacements nest; a runaway chain would mean a rule loop.
    if (changeDepth_ > 8)
        return;
    ++changeDepth_;
    // Without a key the change came from code or a checked paste and is read like an accepted key.
    if (FAccept || !FKeyPressed) {
        if (!text().isEmpty()) {
            // Remembers the number before this edit, which is what CheckText goes back to when the
            // new text is no good.
            FOldValue = FValue;
            CheckText();
        } else {
            // An empty field has the blank value; where blanks are not allowed, that value is also
            // written out.
            FValue = FBlankValue;
            FOldValue = FBlankValue;
            if (!FAllowBlank) {
                ReplaceText(FormatGeneral(FBlankValue, 15));
                setCursorPosition(int(text().size()));
            }
        }
    } else {
        // The text is rebuilt from the number, not from what stood there: a letter typed into
        // "1.50" leaves "1.5".
        ReplaceText(FormatGeneral(FOldValue, 15));
        const int length = int(text().size());
        setCursorPosition(FSaveSelStart >= 0 && FSaveSelStart <= length ? FSaveSelStart : length);
    }
    FKeyPressed = false;
    --changeDepth_;
    // Nested calls emit as well, so one key can raise OnChange more than once, a refused key
    // included.
    Q_EMIT OnChange(this);
}

void TNumEdit::CheckText() {
    const QString current = text();
    // With a range of 10 to 500, typing "7" gives the value 10 but leaves "7"; "75" then gives 75,
    // and "750" becomes 500 in value and text. FValue is set before ReplaceText so that the nested
    // check sees an equal number and stops.
    auto applyNewValue = [this](double v) {
        FValue = v;
        if (RangeInForce()) {
            if (FValue > FMax) {
                FValue = FMax;
                ReplaceText(FormatGeneral(FMax, 15));
            } else if (FValue < FMin) {
                // The text stays as typed, so a longer number can still be entered.
                FValue = FMin;
            }
        }
        FOldValue = FValue;
    };
    auto restoreOld = [this] {
        FValue = FOldValue;
        ReplaceText(FormatGeneral(FOldValue, 15));
        setCursorPosition(int(text().size()));
    };

    if (FIntegerOnly) {
        int n = 0;
        if (ParseIntegerText(current, n)) {
            // Equal numbers are left alone, so "05" is not rewritten while the value is 5.
            if (DecimalsCheck(current) && double(n) != FValue)
                applyNewValue(n);
        } else {
            restoreOld();
        }
        return;
    }

    double d = 0;
    if (ParseDecimalText(current, d)) {
        if (!DecimalsCheck(current)) {
            // With two decimals, a third digit typed after "1.25" brings "1.25" back.
            restoreOld();
        } else if (d != FValue) {
            applyNewValue(d);
        } else if (cursorPosition() == 0) {
            // The text changed but not the number, as from "1" to "1."; only a caret standing at 0
            // is moved.
            setCursorPosition(std::clamp(FSaveSelStart, 0, int(text().size())));
        }
        return;
    }
    // A lone minus waits for its digits and counts as 0 until they come.
    if (current == QStringLiteral("-")) {
        FValue = 0;
        FOldValue = 0;
    } else if (!current.startsWith(u'-')) {
        const int replacedLength = int(current.size());
        FValue = FOldValue;
        ReplaceText(FormatGeneral(FOldValue, 15));
        setCursorPosition(std::min(replacedLength, int(text().size())));
    }
}

void TNumEdit::ClampToRange() {
    if (!RangeInForce())
        return;
    // The comparisons include the limits because CheckText may already have set FValue to FMin
    // while the text still shows a smaller number; with a minimum of 10, "7" becomes "10" here.
    if (FValue >= FMax) {
        FValue = FMax;
        FOldValue = FValue;
        ReplaceText(FormatGeneral(FValue, 15));
    } else if (FValue <= FMin) {
        FValue = FMin;
        FOldValue = FValue;
        ReplaceText(FormatGeneral(FValue, 15));
    }
}

bool TNumEdit::IsValidEntry(const QString& candidate) const {
    if (candidate.isEmpty())
        return true;
    // The line edit would cut a text that is too long, leaving a different number, so it is
    // refused whole. The range plays no part here; Change applies it after the insertion.
    if (candidate.size() > FMaxLen)
        return false;
    if (FIntegerOnly) {
        int n = 0;
        return ParseIntegerText(candidate, n);
    }
    if (candidate == QStringLiteral("-"))
        return true;
    double d = 0;
    return ParseDecimalText(candidate, d) && DecimalsCheck(candidate);
}

// Tries the paste on a copy first, so a refused one leaves text, selection and caret alone. True
// means inserted: Change may still lower the number to FMax.
bool TNumEdit::PasteText(const QString& pasted) {
    LOG_SCOPE("");
    if (isReadOnly())
        return false;
    QString candidate = text();
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        candidate.remove(at, selectedText().size());
    }
    QString insertText = pasted.trimmed();
    if (!FIntegerOnly)
        for (QChar& c : insertText)
            if (IsTypedDecimalSeparator(c))
                c = u'.';
    candidate.insert(at, insertText);
    // A paste of blanks only is refused, or it would delete the selection.
    if (insertText.isEmpty() || !IsValidEntry(candidate))
        return false;
    // A checked paste is a change by code, never judged as a refused key.
    FKeyPressed = false;
    FAccept = false;
    insert(insertText);
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    if (!FIntegerOnly && event->text().size() == 1 && event->text() != QStringLiteral(".") &&
        IsTypedDecimalSeparator(event->text().at(0))) {
        // Either decimal separator types the field's point.
        QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."), event->isAutoRepeat(),
                        ushort(event->count()));
        // The replacement event carries ".", which the test above excludes, so this recurses once.
        keyPressEvent(&point);
        event->setAccepted(point.isAccepted());
        return;
    }
    const int key = event->key();
    // Enter settles the number and its text before OnKeyDown, so a handler reads the final value.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (RangeInForce())
            ClampToRange();
        else
            ReplaceText(FormatGeneral(FValue, 15));
        setCursorPosition(int(text().size()));
    }
    Q_EMIT OnKeyDown(this, key, event->modifiers());

    // Has to come before the judging: the shortcut's own character would be refused and the pasted
    // text taken back.
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QApplication::clipboard()->text());
        event->accept();
        return;
    }

    const QString keyText = event->text();
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (key == Qt::Key_Backspace) {
        JudgeKey(QChar(8));
        // Signals are sent for refused keys too, and before the text changes.
        Q_EMIT OnKeyPress(this, QChar(8));
    } else if (key != Qt::Key_Delete && !keyText.isEmpty() && keyText.at(0).unicode() != 0x7f) {
        // Delete never gets here; it sets no verdict, so Change reads the shortened text as a
        // change by code.
        const QChar c = keyText.at(0);
        if (!control && c.unicode() >= 0x20) {
            JudgeKey(c);
        } else {
            // Editing shortcuts and control characters are refused characters.
            FSaveSelStart = hasSelectedText() ? selectionStart() : cursorPosition();
            FKeyPressed = true;
            FAccept = false;
        }
        // Cut, undo and redo are caught below even when their event carries no text.
        Q_EMIT OnKeyPress(this, c);
    } else if (control && (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
                           event->matches(QKeySequence::Redo))) {
        FSaveSelStart = hasSelectedText() ? selectionStart() : cursorPosition();
        FKeyPressed = true;
        FAccept = false;
    }
    // Change runs inside this call, so the verdict has to be complete before it.
    QLineEdit::keyPressEvent(event);
    // The verdict belongs to this key only: a later change made by code must
    // not be taken back as if it came from a refused key.
    FKeyPressed = false;
}

void TNumEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    Q_EMIT OnKeyUp(this, event->key(), event->modifiers());
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The base call comes first and may emit editingFinished while the text is still outside the
    // range; OnExit follows the clamping.
    ClampToRange();
    Q_EMIT OnExit(this);
}

QMenu* TNumEdit::CreateCheckedContextMenu() {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // Same translation context as the standard menu's own entry.
        if (action->objectName() == QStringLiteral("edit-paste") ||
            action->text().startsWith(QLineEdit::tr("&Paste"))) {
            // Cuts the standard action off from its own paste, which would insert the clipboard
            // without the whole-text check.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteText(QApplication::clipboard()->text()); });
        }
    }
    return menu;
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateCheckedContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    // Middle-click pastes the selection clipboard where the platform has one; returning early
    // keeps the line edit from pasting it a second time, unchecked.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        PasteText(QApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
