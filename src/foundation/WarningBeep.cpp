#include "foundation/WarningBeep.h"

#include <QApplication>

namespace {
bool& BeepSwitch() {
    static bool on = true;
    return on;
}
} // namespace

bool WarningBeepOn() { return BeepSwitch(); }

void SetWarningBeep(bool on) { BeepSwitch() = on; }

void WarningBeep() {
    if (BeepSwitch()) QApplication::beep();
}
