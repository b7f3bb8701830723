/*
 * Offers helpers that several windows share. One group turns a grid spacing into a catalogue line
 * and back. Another decides whether a key belongs to the focused control: KeepsTypedKey first asks
 * AcceptsTextInput, and both rest on the two predicates below, as do FocusAndSelectAll and
 * ProcessEditMessages. The rest maps a native window to its widget, makes paths wrappable and
 * replaces text. Nothing here keeps state between calls.
 */
#include "foundation/TextUtils.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/NumberText.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QWindow>

namespace {

const char* const kUnitNames[] = {"Dot", "Inch", "Cm"};


// Edits in the sense of the key hook: line edits, spin edits and memos.
bool IsWritableEdit(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return !s->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return !p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    return false;
}

// A combo box without an edit line gives false, so its letter keys do not count as typed text.
bool IsEditableCombo(const QWidget* w) {
    auto* c = qobject_cast<const QComboBox*>(w);
    return c && c->isEditable();
}

} // namespace

QString MakeGridCatalogText(std::uint8_t unit, double gapX, double gapY) {
    if (unit > 2)
        return QString();
    return QStringLiteral("%1) %2 x %3")
        .arg(QLatin1String(kUnitNames[unit]), ShownNumber(gapX, 'f', 2), ShownNumber(gapY, 'f', 2));
}

// Splits at ')', 'x' and spaces, so "Cm) 5.00 x 2.50" yields "Cm", "5.00" and "2.50". This relies
// on no unit name containing a separator. Any other unit word leaves unit 0, and a missing or
// unreadable gap becomes 0.
TGridCatalog ParseGridCatalog(const QString& text) {
    LOG_SCOPE("");
    QStringList tokens;
    QString current;
    for (QChar c : text) {
        if (c == u')' || c == u'x' || c == u' ') {
            // Neighbouring separators, as in ") " or " x ", must not produce empty tokens, or the
            // gaps would shift to later positions.
            if (!current.isEmpty())
                tokens << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        tokens << current;

    TGridCatalog entry;
    if (!tokens.isEmpty()) {
        if (tokens[0] == u"Cm")
            entry.Unit = 2;
        else if (tokens[0] == u"Inch")
            entry.Unit = 1;
    }
    if (tokens.size() > 1)
        entry.GapX = TypedNumber(tokens[1]).value_or(0.0);
    if (tokens.size() > 2)
        entry.GapY = TypedNumber(tokens[2]).value_or(0.0);
    return entry;
}

QString WrappablePath(const QString& path) {
    constexpr int kLongestRun = 16;
    QString text;
    int run = 0;
    for (const QChar c : path) {
        // The break is added only when a 17th character really follows: a 40-character folder name
        // gets breaks after 16 and 32, while a 16-character name before '/' gets none.
        if (run == kLongestRun && c != u'/') {
            text += QChar(0x200B);
            run = 0;
        }
        text += c;
        run = c == u'/' ? 0 : run + 1;
    }
    return text;
}

bool AcceptsTextInput(const QWidget* control) {
    if (!control)
        return false;
    if (IsWritableEdit(control) || IsEditableCombo(control))
        return true;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control)
        || qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control)
        || qobject_cast<const QComboBox*>(control))
        return false;
    if (auto* tree = qobject_cast<const QTreeView*>(control))
        if (qobject_cast<const QFileSystemModel*>(tree->model()))
            return true;
    // Grids only: lists and trees keep their default edit triggers without
    // taking typed text, so the tools' keys must still reach the tools.
    if (auto* grid = qobject_cast<const QTableView*>(control))
        return grid->editTriggers() != QAbstractItemView::NoEditTriggers;
    return false;
}

bool KeepsTypedKey(QWidget* control, const QKeyEvent& key) {
    if (!AcceptsTextInput(control))
        return false;
    // Grids and folder trees keep even Ctrl chords; only edits and editable combo boxes go on to
    // the question below.
    if (!(key.modifiers() & Qt::ControlModifier) || !(IsWritableEdit(control) || IsEditableCombo(control)))
        return true;
    // The control's own answer, as Qt asks it before a shortcut: no event
    // filter sees the question.
    QKeyEvent question(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                       key.count());
    // A new event starts out accepted, so it is cleared first; otherwise a control that ignores
    // the question would seem to claim the key.
    question.ignore();
    // event() is protected in QWidget but public in QObject, hence the cast; the virtual call
    // still reaches the control's own override.
    static_cast<QObject*>(control)->event(&question);
    return question.isAccepted();
}

// A read-only or other control returns false and the focus stays where it was.
bool FocusAndSelectAll(QWidget* control) {
    if (!control)
        return false;
    if (IsWritableEdit(control)) {
        control->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(control))
            e->selectAll();
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(control))
            s->selectAll();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
            p->selectAll();
        else if (auto* t = qobject_cast<QTextEdit*>(control))
            t->selectAll();
        return true;
    }
    if (IsEditableCombo(control)) {
        auto* combo = qobject_cast<QComboBox*>(control);
        combo->setFocus();
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
        return true;
    }
    return false;
}

// Runs the pending events of the whole application, not just this control's, so other handlers may
// run before it returns.
void ProcessEditMessages(QWidget* control) {
    if (control && IsWritableEdit(control))
        QApplication::processEvents();
}

QWidget* FindParentControl(QWindow* window) {
    for (QWindow* w = window; w; w = w->parent()) {
        // A widget without a native window has a null handle and cannot match, since w is never
        // null here.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == w)
                return top;
    }
    return nullptr;
}

// The result is built apart and assigned last, so positions in the source stay valid during the
// search. Matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
void ReplaceAllText(QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, from); at >= 0; at = text.indexOf(find, from)) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    text = result;
}
