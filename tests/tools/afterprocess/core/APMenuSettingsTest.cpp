// APMenu.ini: written and read back; positions beyond the controls stand at
// their ends and a source count beyond the limit reads only what it allows.
#include "tools/afterprocess/core/APMenuSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(APMenuSettings, WrittenAndReadBackAndPositionsHeldToTheControls) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("APMenu.ini");
    TAPMenuSettings s;
    // These values lie within the limits, the first two exactly on them, so they must come back
    // unchanged.
    s.ReproScroll = 300, s.DensityScroll = 0, s.ReproText = 7, s.DensityText = 99;
    s.Sources = {QStringLiteral("/a/one.apt"), QStringLiteral("/b/two.tlf")};
    ASSERT_TRUE(s.Write(path));
    const TAPMenuSettings r = TAPMenuSettings::Read(path);
    EXPECT_EQ((std::array<int, 4>{r.ReproScroll, r.DensityScroll, r.ReproText, r.DensityText}),
              (std::array<int, 4>{300, 0, 7, 99}));
    EXPECT_EQ(r.Sources, s.Sources);

    // Each position is just or far outside its range: 301 and 2147483647 come down to 300, -1
    // rises to 0 and 101 falls to 100. The file count claims far more sources than the file has.
    testsupport::WriteAll(path, "[APMenu]\r\nReproScrollValue=301\r\nDensityScrollValue=-1\r\ntxtReproValue=2147483647\r\n"
                                "txtDensityValue=101\r\nFileCount=2147483647\r\n[0]\r\nPath=" + QByteArray(300, 'x') + "\r\n");
    const TAPMenuSettings h = TAPMenuSettings::Read(path);
    EXPECT_EQ((std::array<int, 4>{h.ReproScroll, h.DensityScroll, h.ReproText, h.DensityText}),
              (std::array<int, 4>{300, 0, 300, 100}));
    // The list is cut to the limit, the 300-character path to 256, and a source without a section
    // reads as empty.
    ASSERT_EQ(h.Sources.size(), TAPMenuSettings::kMaxSources);
    EXPECT_EQ(h.Sources[0].size(), 256);
    EXPECT_TRUE(h.Sources[1].isEmpty());
}
