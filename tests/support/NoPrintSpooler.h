#pragma once

// The spooler socket every test process starts with: one that can never
// exist, so no print of a test reaches the machine's own queues. A test
// that prints starts a spooler of its own (PrivateCups.h) and goes back to
// this one when it stops.
const char* NoPrintSpooler();
// Points this process (and the programs it starts) at NoPrintSpooler().
void KeepPrintsOffTheMachine();
