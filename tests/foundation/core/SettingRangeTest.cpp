// Reading a setting within its range: the two rules, decimals that are no
// number, and values missing from or unreadable in the file.
#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using settings::TOutside;

// The braces passed to Within give the lowest value, the highest, the default and the rule. With
// 1, 9 and 3, a value of 10 reads as 9 under Clamp and as 3 under Default. The default differs
// from both ends, so each result shows which rule was applied.
TEST(SettingRange, ClampBringsAValueToTheNearerEndDefaultReplacesIt) {
    struct TCase {
        int value;
        TOutside rule;
        int read;
    } const cases[] = {
        {5, TOutside::Clamp, 5},          {5, TOutside::Default, 5},
        {1, TOutside::Clamp, 1},          {9, TOutside::Default, 9},  // the ends belong to the range
        {0, TOutside::Clamp, 1},          {0, TOutside::Default, 3},
        {10, TOutside::Clamp, 9},         {10, TOutside::Default, 3},
        {INT_MAX, TOutside::Clamp, 9},    {INT_MIN, TOutside::Clamp, 1},
        {INT_MAX, TOutside::Default, 3},  {INT_MIN, TOutside::Default, 3},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(settings::Within(c.value, {1, 9, 3, c.rule}), c.read) << c.value << " " << int(c.rule);
    // Choice(4, d) accepts the indexes 0 to 3 and replaces anything else by d. An index of 4 gives
    // 0 here, not the nearest valid index 3.
    EXPECT_EQ(settings::Within(4, settings::Choice(4, 0)), 0);
    EXPECT_EQ(settings::Within(-1, settings::Choice(4, 2)), 2);
    EXPECT_EQ(settings::Within(3, settings::Choice(4, 0)), 3);
}

// A size field's text as the user types it: whole numbers held to the range,
// anything else the default, an empty text left alone.
TEST(SettingRange, TypedTextKeepsWholeNumbersWithinTheRangeAndAnythingElseTheDefault) {
    // A default of 12 lies away from both ends, so a refused text is told apart from a clamped
    // one. Digits too many for an int still form a whole number and go to the nearer end.
    const settings::TIntRange pen{1, 50, 12, TOutside::Clamp};
    const struct {
        const char* text;
        int kept;
    } cases[] = {
        {"7", 7},    {"1", 1},      {"50", 50},   {"60", 50}, {"0", 1},   {"-3", 1},
        {"007", 7},  {"99999999999999999999999", 50},          {"-99999999999999999999", 1},
        {"7.5", 12}, {"abc", 12},   {"1a", 12},   {"-", 12},  {" 5", 12}, {"+5", 12}, {"0x10", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(settings::TypedWithin(QString::fromLatin1(c.text), pen), c.kept) << c.text;
    // No value comes back here, not the default 12, so a caller can tell an emptied field from a
    // wrong one.
    EXPECT_EQ(settings::TypedWithin(QString(), pen), std::nullopt);
}

// NaN compares false with both ends, so comparisons alone would let it through. Infinity takes the
// default even under Clamp, while the finite 400 is brought to 360.
TEST(SettingRange, DecimalsThatAreNoNumberTakeTheDefaultUnderEitherRule) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (const TOutside rule : {TOutside::Clamp, TOutside::Default}) {
        const settings::TRealRange range{-360, 360, 1.5, rule};
        EXPECT_EQ(settings::Within(nan, range), 1.5);
        EXPECT_EQ(settings::Within(inf, range), 1.5);
        EXPECT_EQ(settings::Within(-inf, range), 1.5);
        EXPECT_EQ(settings::Within(-360.0, range), -360.0);
        EXPECT_EQ(settings::Within(400.0, range), rule == TOutside::Clamp ? 360.0 : 1.5);
    }
}

TEST(SettingRange, MissingAndUnreadableValuesReadAsTheDefaultFromEitherReader) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("x.ini");
    testsupport::WriteAll(path, "[S]\r\nBig=99999999999999999999\r\nWord=ten\r\nHex=0x10\r\nReal=1e999\r\nSmall=-4\r\n");
    const platform::TIniFile ini(path);
    const platform::TMemIniFile mem(path);
    // The default 7 lies inside 0 to 20, so it cannot be mistaken for a clamped end.
    const settings::TIntRange clamp{0, 20, 7, TOutside::Clamp};
    for (const char* key : {"Missing", "Word"}) {
        EXPECT_EQ(settings::ReadWithin(ini, QStringLiteral("S"), QString::fromLatin1(key), clamp), 7) << key;
        EXPECT_EQ(settings::ReadWithin(mem, QStringLiteral("S"), QString::fromLatin1(key), clamp), 7) << key;
    }
    // A value in a file may be hexadecimal, 0x10 being 16, although the same text typed into a
    // field is refused.
    EXPECT_EQ(settings::ReadWithin(ini, QStringLiteral("S"), QStringLiteral("Hex"), clamp), 16);
    EXPECT_EQ(settings::ReadWithin(mem, QStringLiteral("S"), QStringLiteral("Small"), clamp), 0);
    // Only the upper bound is asked for: the digits overflow an int, and both the clamped 20 and
    // the default 7 would pass.
    EXPECT_LE(settings::ReadWithin(ini, QStringLiteral("S"), QStringLiteral("Big"), clamp), 20);
    // 1e999 is beyond the range of a double, so it counts as no number and gives 2.5, not the
    // upper end 100.
    EXPECT_EQ(settings::ReadRealWithin(ini, QStringLiteral("S"), QStringLiteral("Real"), {0, 100, 2.5}), 2.5);
}
