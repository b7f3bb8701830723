/*
 * Puts a spooler address fixed at compile time into CUPS_SERVER.
 */
#include "support/NoPrintSpooler.h"

#include <QByteArray>

const char* NoPrintSpooler() { return DRAPESMITH_NO_PRINT_SPOOLER; }

void KeepPrintsOffTheMachine() { qputenv("CUPS_SERVER", QByteArray(NoPrintSpooler())); }
