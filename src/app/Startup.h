#pragma once
// The program's start-up, shared by the program entry and the in-process
// end-to-end tests: the application's names and display services, the folders
// and start-up values, the delivered data, the tile budget and the main window
// made, shown and created with its first activation queued.
#include "app/MainForm.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct TStartupOptions {
    // Where the delivered data files are (ShippedDataDir() for the program).
    QString shippedDataDir;
    // What the first activation opens (the command line without the program's name).
    QStringList commandLine;
    // Runs once the folders and values are set, before the main window is
    // made; false ends the start-up (the file went to a running program).
    std::function<bool()> beforeMainWindow;
    // Whether style folders without a file get the starter set the program's
    // data brings (once; StyleStarter.h).
    bool styleStarter = true;
};

struct TStartup {
    // The shown main window; null when the start-up ended early.
    std::unique_ptr<TMainForm> form;
    // The program's exit code when it ended early.
    int exitCode = 0;
};

// Needs the application object; the main window's creation and first
// activation run at the next turn of the event loop.
TStartup StartProgram(const TStartupOptions& options);
