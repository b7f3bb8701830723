// Fill.ini read back within the boxes' ranges, and the angle and outline of
// a pattern turned with the mouse.
#include "tools/fill/core/FillSettings.h"
#include "tools/fill/core/RotationAngle.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed ASSERT returns from this helper only, and the test goes on. The file is closed when f
// goes out of scope, so the text is on disk before a caller reads it.
void WriteText(const QString& path, const char* text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(FillSettings, MissingFileGivesTheLowestValuesAndOutOfRangeValuesAreClamped)
{
    QTemporaryDir dir;
    // The directory is new, so the first Read finds no file and has to supply the defaults itself.
    const QString path = dir.filePath(QStringLiteral("Fill.ini"));
    const TFillSettings none = TFillSettings::Read(path);
    EXPECT_EQ(none.Density, 1);
    EXPECT_EQ(none.Nozzle, 1);
    EXPECT_EQ(none.Deg, 0);
    EXPECT_FALSE(none.Expansion);

    // Density 9 comes down to 5, Nozzle 0 goes up to 1 and Deg -5 up to 0, while the values within
    // range are kept.
    WriteText(path, "[AirBrush]\nDensity=9\nNozzle=0\nDeg=-5\nExpansion=1\n[Rotate]\nBeforeDeg=30\n");
    const TFillSettings read = TFillSettings::Read(path);
    EXPECT_EQ(read.Density, 5);
    EXPECT_EQ(read.Nozzle, 1);
    EXPECT_EQ(read.Deg, 0);
    EXPECT_TRUE(read.Expansion);
    EXPECT_EQ(read.BeforeDeg, 30);

    TFillSettings s;
    // Each number differs from the one in the file, so reading them back proves that Write
    // replaced the old entries.
    s.Density = 4, s.Nozzle = 2, s.Deg = 45, s.BeforeDeg = 12, s.Expansion = true;
    ASSERT_TRUE(s.Write(path));
    const TFillSettings back = TFillSettings::Read(path);
    EXPECT_EQ(back.Density, 4);
    EXPECT_EQ(back.Nozzle, 2);
    EXPECT_EQ(back.Deg, 45);
    EXPECT_EQ(back.BeforeDeg, 12);
    EXPECT_TRUE(back.Expansion);
}

TEST(RotationAngle, AngleOfTheMouseAboutTheCentre)
{
    struct Case {
        int x, y;
        long double angle;
    };
    // Angles grow from straight up through the left: a quarter turn is left, a half is down, three
    // quarters is right. The mouse on the centre itself counts as a quarter turn.
    for (const Case& c : {Case{50, 10, 0}, Case{10, 50, kFillPi / 2}, Case{50, 50, kFillPi / 2},
                          Case{50, 90, kFillPi}, Case{90, 50, 3 * kFillPi / 2}}) {
        EXPECT_NEAR(double(PointAngle(50, 50, c.x, c.y)), double(c.angle), 1e-15) << c.x << "," << c.y;
    }
    // Never negative, never 2 pi.
    for (int x = 0; x <= 100; x += 5)
        for (int y = 0; y <= 100; y += 5) {
            const long double a = PointAngle(50, 50, x, y);
            EXPECT_GE(a, 0.0L);
            EXPECT_LT(a, 2 * kFillPi);
        }
}

TEST(RotationAngle, TheOutlineTurnsItsTopTowardsTheMouse)
{
    long double angle = 0;
    // Straight above: the unturned rectangle; an odd width 5 gives half width 2.
    TRotatedFrame up = TurnedFrame(50, 50, 5, 8, 50, 0, angle);
    EXPECT_EQ(angle, 0.0L);
    // Half of 5 is cut to 2 and half of 8 is 4, so the corners lie at 50 - 2 and 50 - 4, and
    // opposite at 52 and 54.
    EXPECT_EQ(up.CornerX[0], 48.0L);
    EXPECT_EQ(up.CornerY[0], 46.0L);
    EXPECT_EQ(up.CornerX[3], 52.0L);
    EXPECT_EQ(up.CornerY[3], 54.0L);
    EXPECT_EQ(up.Bounds[0], 48);
    EXPECT_EQ(up.Bounds[1], 52);
    // To the left: the arrow's tip points left, exactly.
    TRotatedFrame left = TurnedFrame(50, 50, 12, 12, 0, 50, angle);
    // The comparison has no tolerance, so a quarter turn must not leave any rounding error in the
    // tip's position.
    EXPECT_EQ(left.CrossX[0], 46.0L);
    EXPECT_EQ(left.CrossY[0], 50.0L);
    EXPECT_EQ(left.CrossX[4], 50.0L) << "the centre stays";
}

} // namespace
