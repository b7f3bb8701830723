/*
 * Takes a settings file through three states, absent, written by Write, and filled by hand with
 * bad values, reading each into a new object so that nothing carries over from the previous read.
 */
#include "tools/draw/core/DrawSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DrawSettings, DefaultsRoundTripAndOutOfRangeValues) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Draw.ini"));
    TDrawSettings fresh;
    fresh.Read(path);
    EXPECT_EQ(fresh.DrawType, dtLine);
    EXPECT_EQ(fresh.LineMode, 1);
    EXPECT_EQ(fresh.CurveMode, 1);
    EXPECT_EQ(fresh.LineStyle[4].Dot, 3);
    EXPECT_EQ(fresh.LineStyle[4].Gap, 1);

    TDrawSettings s;
    s.DrawType = dtEllipse;
    s.LineStyle[5] = {1, 6, 2};
    s.FillOn = 1;
    s.CurveInput = 1;
    ASSERT_TRUE(s.Write(path));
    TDrawSettings back;
    back.Read(path);
    EXPECT_EQ(back.DrawType, dtEllipse);
    EXPECT_EQ(back.LineStyle[5].DS, 1);
    EXPECT_EQ(back.LineStyle[5].Dot, 6);
    EXPECT_EQ(back.FillOn, 1);
    EXPECT_EQ(back.CurveInput, 1);

    // Opening with WriteOnly empties the file, so the round-trip values are gone. Each bad entry
    // falls back to its own default: a Dot of -3 reads as 3, an Ok of 2 as 0.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Draw]\nType=42\n[LineType]\nDS0=7\nDot0=-3\n[Fill]\nOk=2\n");
    f.close();
    TDrawSettings bad;
    bad.Read(path);
    EXPECT_EQ(bad.DrawType, dtLine);
    EXPECT_EQ(bad.LineStyle[0].DS, 0);
    EXPECT_EQ(bad.LineStyle[0].Dot, 3);
    EXPECT_EQ(bad.FillOn, 0);
}
