#pragma once
// SIGTERM and SIGINT end the program: every changed design is backed up
// first, then the program ends without asking anything.
class TMainForm;

// Installs the handlers once a process; the latest main window is the one ended.
void EndOnTerminateSignals(TMainForm& form);
