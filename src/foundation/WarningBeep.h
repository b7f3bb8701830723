#pragma once
// The warning beep of the program's controls (a refused pick, a wrong key),
// and the system's beep setting beside it.
#include <functional>

// The desktop's warning-beep setting as the program keeps it (on at start):
// the shell turns it off while the program is the active application and
// gives the setting found back when another application becomes active. It
// silences the system's beep only, never the program's own.
bool SystemBeepOn();
void SetSystemBeep(bool on);

// The program's own beep: it sounds whether the program is in front or not.
void WarningBeep();
// Where the beep goes: the window system's bell; replaceable for tests.
std::function<void()>& WarningBeepSink();
