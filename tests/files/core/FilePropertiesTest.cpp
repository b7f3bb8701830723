// The properties panel's fixed forms of sizes and times.
#include "files/core/FileProperties.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Pins the exact texts against fixed sizes and local times, so digit grouping, blank padding and
// the span of years that count as known can't shift unnoticed.
TEST(FileProperties, SizesAndTimesInThePanelsForms) {
    EXPECT_EQ(FileSizeInBytes(0), QStringLiteral("0 Bytes"));
    EXPECT_EQ(FileSizeInBytes(1234567), QStringLiteral("1,234,567 Bytes"));
    const QDateTime time(QDate(2026, 3, 5), QTime(9, 7, 33), Qt::LocalTime);
    EXPECT_EQ(FileTimeText(time, true), QStringLiteral(" 3- 5-2026    9 :  7 : 32")) << "two-second steps";
    EXPECT_EQ(FileTimeText(time, false), QStringLiteral(" 3- 5-2026"));
    EXPECT_EQ(FileTimeText(QDateTime(), true), QStringLiteral("(Unknown)")) << "no birth time on this file system";
    EXPECT_EQ(FileTimeText(QDateTime(QDate(1975, 1, 1), QTime(0, 0), Qt::LocalTime), true),
              QStringLiteral("(Unknown)"));
    // 2107 is the last year a DOS date can hold (1980 + 127). The odd second 59 falls to 58, just
    // as 33 falls to 32 above.
    EXPECT_EQ(FileTimeText(QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59), Qt::LocalTime), true),
              QStringLiteral("12-31-2107   23 : 59 : 58"));
}

} // namespace
