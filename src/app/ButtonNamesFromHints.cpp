/*
 * An event filter that copies a button's tooltip into its accessible name when the button is
 * polished and whenever the tooltip changes. Events are passed on to the base filter, not
 * consumed.
 */
#include "app/ButtonNamesFromHints.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTextDocumentFragment>

namespace {
// Marks a name this watcher gave, so a later tooltip may replace it.
constexpr char kNamedByHint[] = "drapesmithNameByHint";

// Strips markup and collapses white space, so "<b>Zoom</b>  in" becomes "Zoom in".
QString HintWords(const QString& hint) {
    const QString plain = Qt::mightBeRichText(hint) ? QTextDocumentFragment::fromHtml(hint).toPlainText() : hint;
    return plain.simplified();
}
} // namespace

TButtonNamesFromHints::TButtonNamesFromHints(QObject* parent) : QObject(parent) {}

void TButtonNamesFromHints::NameByHint(QAbstractButton& button) {
    const bool ours = button.property(kNamedByHint).toBool();
    // A name without the mark was set elsewhere and is kept.
    if (!button.accessibleName().isEmpty() && !ours) return;
    button.setAccessibleName(HintWords(button.toolTip()));
    button.setProperty(kNamedByHint, true);
}

bool TButtonNamesFromHints::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTipChange || type == QEvent::Polish)
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) NameByHint(*button);
    return QObject::eventFilter(watched, event);
}
