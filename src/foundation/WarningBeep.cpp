/*
 * Holds the system beep flag and the replaceable sink as function-local statics; WarningBeep calls
 * the sink without consulting the flag, and an empty sink stays silent.
 */
#include "foundation/WarningBeep.h"

#include <QApplication>

namespace {
bool& SystemBeepSwitch() {
    static bool on = true;
    return on;
}
} // namespace

bool SystemBeepOn() { return SystemBeepSwitch(); }

void SetSystemBeep(bool on) { SystemBeepSwitch() = on; }

std::function<void()>& WarningBeepSink() {
    static std::function<void()> sink = [] { QApplication::beep(); };
    return sink;
}

void WarningBeep() {
    if (const std::function<void()>& sink = WarningBeepSink()) sink();
}
