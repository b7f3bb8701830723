// Repeat.ini: the match state written and read back, and stored values that
// would choose a function that does not exist or overflow the step counter.
#include "tools/repeat/core/RepeatSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

// Values go out through Write and come back through Read on a scratch file, then hand-written
// [Match] sections go through Read alone. A file that does not exist still gives usable settings:
// window -1 and match type 0. Types outside 0 to 3, step counts beyond a million either way and
// text that is no number all come back as 0.
TEST(RepeatSettings, WrittenAndReadBack) {
    testsupport::TScratchDir dir;
    TRepeatSettings s;
    s.WindowIndex = 4;
    s.UnitLeft = 10, s.UnitTop = 20, s.UnitWidth = 30, s.UnitHeight = 40;
    s.MatchType = 3, s.MatchWidth = 12, s.MatchHeight = 7, s.MatchCount = -5;
    ASSERT_TRUE(s.Write(dir.file("Repeat.ini")));
    const TRepeatSettings r = TRepeatSettings::Read(dir.file("Repeat.ini"));
    EXPECT_EQ(r.WindowIndex, 4);
    EXPECT_EQ((std::array<int, 4>{r.UnitLeft, r.UnitTop, r.UnitWidth, r.UnitHeight}), (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_EQ((std::array<int, 4>{r.MatchType, r.MatchWidth, r.MatchHeight, r.MatchCount}), (std::array<int, 4>{3, 12, 7, -5}));
    const TRepeatSettings none = TRepeatSettings::Read(dir.file("none.ini"));
    EXPECT_EQ(none.WindowIndex, -1);
    EXPECT_EQ(none.MatchType, 0);
}

TEST(RepeatSettings, AFunctionBeyondTheFourAndACounterBeyondWhatStepsReachReadAsNone) {
    testsupport::TScratchDir dir;
    struct TCase {
        const char* type;
        const char* count;
        int readType, readCount;
    } const cases[] = {{"4", "2147483647", 0, 0}, {"-1", "-2147483648", 0, 0}, {"2147483647", "1000001", 0, 0},
                       {"2", "1000000", 2, 1000000}, {"1", "-1000000", 1, -1000000}, {"x", "y", 0, 0}};
    // Each pass overwrites the same file with just Type and Count. The limit itself is accepted,
    // so 1000000 and -1000000 come back unchanged while 1000001 gives 0.
    for (const TCase& c : cases) {
        testsupport::WriteAll(dir.file("Repeat.ini"),
                              QByteArray("[Match]\r\nType=") + c.type + "\r\nCount=" + c.count + "\r\n");
        const TRepeatSettings r = TRepeatSettings::Read(dir.file("Repeat.ini"));
        EXPECT_EQ(r.MatchType, c.readType) << c.type;
        EXPECT_EQ(r.MatchCount, c.readCount) << c.count;
    }
}
