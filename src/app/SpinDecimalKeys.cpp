#include "app/SpinDecimalKeys.h"

#include "foundation/core/NumberText.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>

TSpinDecimalKeys::TSpinDecimalKeys(QObject* parent) : QObject(parent) {}

bool TSpinDecimalKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // The box forwards its keys to its line edit: each key is taken once, at the box.
    auto* box = qobject_cast<QDoubleSpinBox*>(watched);
    if (!box || box->decimals() == 0) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text(), point = box->locale().decimalPoint();
    if (typed.size() != 1 || typed == point || !IsTypedDecimalSeparator(typed.at(0))) return false;
    QKeyEvent own(QEvent::KeyPress, key->key(), key->modifiers(), point, key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(box, &own);
    return true;
}
