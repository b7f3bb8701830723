#include "app/SpinRangeGuard.h"

#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolTip>
#include <optional>

namespace {

struct TRange {
    double low, high;
    QString lowText, highText;
};

std::optional<TRange> RangeOf(const QAbstractSpinBox& box) {
    if (auto* s = qobject_cast<const QSpinBox*>(&box))
        return TRange{double(s->minimum()), double(s->maximum()), s->locale().toString(s->minimum()),
                      s->locale().toString(s->maximum())};
    if (auto* d = qobject_cast<const QDoubleSpinBox*>(&box))
        return TRange{d->minimum(), d->maximum(), d->textFromValue(d->minimum()), d->textFromValue(d->maximum())};
    return std::nullopt;
}

// The box's text once the key's text replaces the selection, or goes in at the caret.
QString TypedText(const QLineEdit& edit, const QString& typed) {
    QString text = edit.text();
    if (edit.hasSelectedText())
        text.replace(edit.selectionStart(), int(edit.selectedText().size()), typed);
    else
        text.insert(edit.cursorPosition(), typed);
    return text;
}

template <class Box>
QString WithoutAffixes(const Box& box, QString text) {
    if (!box.prefix().isEmpty() && text.startsWith(box.prefix())) text.remove(0, box.prefix().size());
    if (!box.suffix().isEmpty() && text.endsWith(box.suffix())) text.chop(box.suffix().size());
    return text.trimmed();
}

std::optional<double> NumberOf(const QAbstractSpinBox& box, const QString& text) {
    QString number = text;
    if (auto* s = qobject_cast<const QSpinBox*>(&box)) number = WithoutAffixes(*s, text);
    if (auto* d = qobject_cast<const QDoubleSpinBox*>(&box)) number = WithoutAffixes(*d, text);
    bool ok = false;
    const double value = box.locale().toDouble(number, &ok);
    if (!ok) return std::nullopt;
    return value;
}

void SetValue(QAbstractSpinBox& box, double value) {
    if (auto* s = qobject_cast<QSpinBox*>(&box))
        s->setValue(int(value));
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(&box))
        d->setValue(value);
}

} // namespace

TSpinRangeGuard::TSpinRangeGuard(QObject* parent) : QObject(parent) {}

QString TSpinRangeGuard::RangeText(const QAbstractSpinBox& box) {
    const std::optional<TRange> range = RangeOf(box);
    if (!range) return {};
    static const QString pattern = [] {
        TStringTable table;
        LoadProgramTexts(table, QStringLiteral("SpinRange"));
        const QString text = table.GetString(0);
        return text.isEmpty() ? QStringLiteral("Enter a value from %1 to %2.") : text;
    }();
    return pattern.arg(range->lowText, range->highText);
}

bool TSpinRangeGuard::SetToLimit(QAbstractSpinBox& box, const QString& text) {
    const std::optional<TRange> range = RangeOf(box);
    const std::optional<double> value = range ? NumberOf(box, text) : std::nullopt;
    if (!value || (*value >= range->low && *value <= range->high)) return false;
    SetValue(box, *value > range->high ? range->high : range->low);
    box.selectAll();
    QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), RangeText(box), &box);
    return true;
}

bool TSpinRangeGuard::ClampTyped(QAbstractSpinBox& box, const QKeyEvent& key) {
    const QString typed = key.text();
    auto* edit = box.findChild<QLineEdit*>();
    if (!edit || box.isReadOnly()) return false;
    QString text = edit->text();
    int position = edit->cursorPosition();
    // Enter: a value the box would only put back silently (below the lowest).
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return box.validate(text, position) == QValidator::Intermediate && SetToLimit(box, text);
    if (typed.isEmpty() || !typed.at(0).isDigit()) return false;
    // A digit: only what the box itself would refuse. A value still on its
    // way in (below the lowest while more digits may follow) is the box's.
    text = TypedText(*edit, typed);
    return box.validate(text, position) == QValidator::Invalid && SetToLimit(box, text);
}

bool TSpinRangeGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusOut) return false;
    // The box forwards its keys to its line edit: each key is judged once, at the box.
    auto* box = qobject_cast<QAbstractSpinBox*>(watched);
    if (!box) return false;
    if (event->type() == QEvent::KeyPress) return ClampTyped(*box, *static_cast<QKeyEvent*>(event));
    // Leaving the box with a value below its lowest would put the old one back without a word.
    if (event->type() == QEvent::FocusOut && !box->isReadOnly())
        if (auto* edit = box->findChild<QLineEdit*>()) {
            QString text = edit->text();
            int position = edit->cursorPosition();
            if (box->validate(text, position) == QValidator::Intermediate) SetToLimit(*box, text);
        }
    return false;
}
