// The in-process end-to-end cases' entry point: the program's own application
// object (its exception hook included) on the offscreen platform, whose one
// screen is 1280 x 1024 as the Xvfb runs' (windows that fit themselves to the
// screen lay out as there), or the size the program is built with (the window
// check's laptop screen). Built with HARNESS_X_SERVER, the cases run on an X
// server of their own with a window manager instead, so windows have the
// frames and placement a user's desktop gives them. Each case makes its own
// folders (TProgramTest::SetUp).
// The one scanner the cases see is the SANE test device: the host's backends
// probe its network and buses for seconds, in races with the parallel runs.
// No print reaches the machine's spooler: a case that prints starts its own.
#include "app/Application.h"
#include "app/SaneTestDevice.h"

#include <QTemporaryFile>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

#include "support/CheckoutDir.h"
#include "support/NoPrintSpooler.h"
#ifdef HARNESS_X_SERVER
#include "PrivateDisplay.h"
#endif

#ifndef HARNESS_SCREEN_WIDTH
#define HARNESS_SCREEN_WIDTH 1280
#define HARNESS_SCREEN_HEIGHT 1024
#endif

namespace {

#ifdef HARNESS_X_SERVER
// Listing the cases needs no display.
bool OnlyListing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef HARNESS_X_SERVER
    e2e::TPrivateDisplay display;
    if (!OnlyListing(argc, argv)) {
        QString why;
        if (!display.Start(QSize(HARNESS_SCREEN_WIDTH, HARNESS_SCREEN_HEIGHT), why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#else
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
#endif
    if (qEnvironmentVariableIsEmpty("DRAPESMITH_SOURCE_DIR"))
        qputenv("DRAPESMITH_SOURCE_DIR", CheckoutDir());
    UseSaneTestDevice();
    KeepPrintsOffTheMachine();
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
