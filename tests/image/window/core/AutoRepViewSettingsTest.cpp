// AutoRepView.ini: the window's place written and read back, missing values
// taking the caller's place, and stored places held to a desktop's range.
#include "image/window/core/AutoRepViewSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(AutoRepViewSettings, PlaceWrittenAndReadBackAndHeldToTheDesktop) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("AutoRepView.ini");
    EXPECT_EQ(TAutoRepViewSettings::ReadPlace(path, QPoint(5, 6)), QPoint(5, 6));
    ASSERT_TRUE(TAutoRepViewSettings::WritePlace(path, QPoint(120, 80)));
    EXPECT_EQ(TAutoRepViewSettings::ReadPlace(path, QPoint(5, 6)), QPoint(120, 80));
    testsupport::WriteAll(path, "[Form]\r\nLeft=-2147483648\r\nTop=2147483647\r\n");
    EXPECT_EQ(TAutoRepViewSettings::ReadPlace(path, QPoint(5, 6)), QPoint(0, TAutoRepViewSettings::kMaxPlace));
}
