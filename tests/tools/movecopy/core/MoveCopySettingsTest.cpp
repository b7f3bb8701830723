// MoveCopy.ini: written and read back; a kind outside the four reads as none
// stored, an angle outside a turn as 0.
#include "tools/movecopy/core/MoveCopySettings.h"
#include "tools/movecopy/core/MoveCopyStatus.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(MoveCopySettings, WrittenAndReadBackAndStrayValuesReadAsNone) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("MoveCopy.ini");
    TMoveCopySettings s;
    s.Move = true, s.Type = mctRotate180, s.BeforeDegrees = 359;
    ASSERT_TRUE(s.Write(path));
    TMoveCopySettings r = TMoveCopySettings::Read(path);
    EXPECT_TRUE(r.Move);
    EXPECT_EQ(r.Type, mctRotate180);
    EXPECT_EQ(r.BeforeDegrees, 359);
    const std::pair<const char*, const char*> strays[] = {{"4", "360"}, {"-1", "-1"}, {"2147483647", "2147483647"}};
    for (const auto& [type, angle] : strays) {
        testsupport::WriteAll(path, QByteArray("[MoveCopy]\r\nType=") + type + "\r\n[Rotate]\r\nBeforeDeg=" + angle + "\r\n");
        r = TMoveCopySettings::Read(path);
        EXPECT_EQ(r.Type, -1) << type;
        EXPECT_EQ(r.BeforeDegrees, 0) << angle;
    }
}
