/*
 * Swaps an item's tool tip for one that carries the reason while it is off. The item's own texts
 * are kept in dynamic properties on the item, and a valid property marks that they are being held.
 * Turning it on, or off without a reason, restores them and clears the marks.
 */
#include "foundation/OffHint.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kOwnHint[] = "hintWhileOn";
constexpr char kOwnStatus[] = "statusWhileOn";

// The hint `item` shows while on, kept on the item while it is off.
template <class TItem>
QString OwnHint(TItem& item) {
    // A repeated call while off must find the kept text, or reasons would pile up as "Save:
    // locked: locked".
    const QVariant kept = item.property(kOwnHint);
    if (kept.isValid()) return kept.toString();
    item.setProperty(kOwnHint, item.toolTip());
    return item.toolTip();
}

template <class TItem>
void PutBackOwnHint(TItem& item) {
    const QVariant kept = item.property(kOwnHint);
    if (!kept.isValid()) return;
    item.setToolTip(kept.toString());
    // Setting an invalid QVariant removes the dynamic property, so the next switch-off keeps
    // whatever hint the item has by then.
    item.setProperty(kOwnHint, QVariant());
}

QString Plain(QString caption) {
    caption.remove(QLatin1Char('&'));
    // "&Save\tCtrl+S" gives "Save".
    return caption.section(QLatin1Char('\t'), 0, 0).trimmed();
}

QString OffHint(const QString& own, const QString& caption, const QString& why) {
    const QString what = own.isEmpty() ? caption : own;
    return what.isEmpty() ? why : what + QStringLiteral(": ") + why;
}

} // namespace

void SetEnabledSayingWhy(QWidget& control, bool on, const QString& why) {
    control.setEnabled(on);
    if (on || why.isEmpty()) {
        PutBackOwnHint(control);
        return;
    }
    // The caption is read by property name because QWidget has no text() of its own.
    control.setToolTip(OffHint(OwnHint(control), Plain(control.property("text").toString()), why));
}

void SetEnabledSayingWhy(QAction& entry, bool on, const QString& why) {
    entry.setEnabled(on);
    if (on || why.isEmpty()) {
        if (const QVariant status = entry.property(kOwnStatus); status.isValid()) entry.setStatusTip(status.toString());
        entry.setProperty(kOwnStatus, QVariant());
        PutBackOwnHint(entry);
        return;
    }
    if (!entry.property(kOwnStatus).isValid()) entry.setProperty(kOwnStatus, entry.statusTip());
    // An action with no hint of its own gives its caption as its tool tip.
    const QString caption = Plain(entry.text());
    QString own = OwnHint(entry);
    if (Plain(own) == caption) own.clear();
    const QString hint = OffHint(own, caption, why);
    entry.setToolTip(hint);
    entry.setStatusTip(hint);
}
