// Stipple.ini: the window's values written and read back, and stored values
// beyond the controls' ranges, which take their defaults.
#include "tools/effects/core/StippleFileSettings.h"
#include "tools/effects/core/Stipple.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

// One scratch path serves both halves: a filled struct goes through Write and Read, then raw ini
// text is put there for Read alone.
TEST(StippleFileSettings, WrittenAndReadBackAndValuesBeyondTheControlsTakeTheDefaults) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("Stipple.ini");
    TStippleFileSettings s;
    // -45.5 is exact in binary, so the angle can be compared for equality after its trip through
    // text.
    s.MaxSize = 40, s.MinSize = 3, s.GapHorizontal = 999, s.GapVertical = 1, s.Degrees = -45.5, s.Type = stPattern;
    ASSERT_TRUE(s.Write(path));
    const TStippleFileSettings r = TStippleFileSettings::Read(path);
    EXPECT_EQ((std::array<int, 5>{r.MaxSize, r.MinSize, r.GapHorizontal, r.GapVertical, r.Type}),
              (std::array<int, 5>{40, 3, 999, 1, stPattern}));
    EXPECT_EQ(r.Degrees, -45.5);

    // 2147483647 still fits a 32-bit int, while 1e400 exceeds the largest double, about 1.8e308.
    testsupport::WriteAll(path, "[SizeMax]\r\ns_max=101\r\n[SizeMin]\r\ns_min=0\r\n[GabHor]\r\ng_hor=-1\r\n"
                                "[GabVer]\r\ng_ver=2147483647\r\n[Degree]\r\ndeg=1e400\r\n[Type]\r\ntyp=4\r\n");
    const TStippleFileSettings h = TStippleFileSettings::Read(path);
    const TStippleFileSettings d;
    // Sizes and gaps are compared with a default-constructed struct, so they follow changed
    // defaults; type and angle are pinned to stLine and 0.0.
    EXPECT_EQ((std::array<int, 5>{h.MaxSize, h.MinSize, h.GapHorizontal, h.GapVertical, h.Type}),
              (std::array<int, 5>{d.MaxSize, d.MinSize, d.GapHorizontal, d.GapVertical, stLine}));
    EXPECT_EQ(h.Degrees, 0.0);
}
