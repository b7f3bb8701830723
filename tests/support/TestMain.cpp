// Every test executable runs with an offscreen Qt application (a plain GUI
// one for the widget-free libraries) and private
// per-user folders and no print spooler of the machine's, so no test touches
// the real home, blocks on a dialog or prints on a real printer.
#ifdef DRAPESMITH_HEADLESS_TEST
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#else
#include <QApplication>
using TTestApplication = QApplication;
#endif
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/CheckoutDir.h"
#include "support/NoPrintSpooler.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DRAPESMITH_SOURCE_DIR"))
        qputenv("DRAPESMITH_SOURCE_DIR", CheckoutDir());
    KeepPrintsOffTheMachine();
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QDir().mkpath(home.path() + "/data");
    QDir().mkpath(home.path() + "/config");
    // The trash of files deleted to it, on the home's own file system.
    QDir().mkpath(home.path() + "/.local/share");
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
