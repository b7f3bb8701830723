// The in-process end-to-end cases' entry point: the program's own application
// object (its exception hook included) on the offscreen platform, whose one
// screen is 1280 x 1024 as the Xvfb runs' (windows that fit themselves to the
// screen lay out as there), or the size the program is built with (the window
// check's laptop screen). Each case makes its own folders (TProgramTest::SetUp).
// The one scanner the cases see is the SANE test device: the host's backends
// probe its network and buses for seconds, in races with the parallel runs.
// No print reaches the machine's spooler: a case that prints starts its own.
#include "app/Application.h"
#include "app/SaneTestDevice.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "support/CheckoutDir.h"
#include "support/NoPrintSpooler.h"

#ifndef HARNESS_SCREEN_WIDTH
#define HARNESS_SCREEN_WIDTH 1280
#define HARNESS_SCREEN_HEIGHT 1024
#endif

int main(int argc, char** argv) {
    QTemporaryFile screens;
    if (screens.open()) {
        screens.write(QStringLiteral(R"({"screens": [{"name": "Offscreen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                          .arg(HARNESS_SCREEN_WIDTH)
                          .arg(HARNESS_SCREEN_HEIGHT)
                          .toLatin1());
        screens.flush();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("DRAPESMITH_SOURCE_DIR"))
        qputenv("DRAPESMITH_SOURCE_DIR", CheckoutDir());
    UseSaneTestDevice();
    KeepPrintsOffTheMachine();
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
