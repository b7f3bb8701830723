// The in-process end-to-end cases' entry point: the program's own application
// object (its exception hook included) on the offscreen platform. Each case
// makes its own folders (TProgramTest::SetUp).
#include "app/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DRAPESMITH_SOURCE_DIR"))
        qputenv("DRAPESMITH_SOURCE_DIR", DRAPESMITH_SOURCE_DIR);
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
