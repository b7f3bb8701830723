#pragma once
// A control or menu entry turned off says why as the pointer rests on it: its
// hint reads "<its own hint>: <why>" (its caption where it has no hint), and
// its own hint comes back once it is on again.
#include <QString>

class QAction;
class QWidget;

void SetEnabledSayingWhy(QWidget& control, bool on, const QString& why);
void SetEnabledSayingWhy(QAction& entry, bool on, const QString& why);
