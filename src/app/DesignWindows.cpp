/*
 * Holds, without owning it, the program's one design-windows pointer, and has the error log take
 * its snapshot from the same object.
 */
#include "app/DesignWindows.h"

namespace {
IDesignWindows* g_designWindows = nullptr;
}

IDesignWindows* DesignWindows() { return g_designWindows; }

void SetDesignWindows(IDesignWindows* windows) {
    g_designWindows = windows;
    // Crash entries describe the open designs.
    if (windows)
        SetDesignLogProvider([windows] { return windows->LogSnapshot(); });
    else
        SetDesignLogProvider(nullptr);
}
