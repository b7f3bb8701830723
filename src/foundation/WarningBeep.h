#pragma once
// The warning beep of the program's controls (a refused pick, a wrong key),
// and its switch. The switch stands in for the desktop's own: the shell turns
// it off while the program is the active application and gives the saved
// setting back when another application becomes active.

// The switch as it is now (on at start).
bool WarningBeepOn();
void SetWarningBeep(bool on);

// The beep, when the switch is on.
void WarningBeep();
