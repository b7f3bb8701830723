// The vector tool window's settings files: values a user edited outside
// their ranges are held to them, missing files and keys give the defaults,
// and what is written reads back the same.
#include "tools/vector/core/VectorSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TFiles {
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QString Write(const char* name, const char* text) const {
        QFile f(Path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return Path(name);
    }
};

TEST(VectorSettings, ArrowValuesOutsideTheirRangesAreHeldToThem) {
    TFiles files;
    TVectorArrowSettings s = TVectorArrowSettings::Read(files.Path("none.ini"));
    EXPECT_TRUE(s.Fill);
    EXPECT_FALSE(s.Both);
    EXPECT_EQ(s.WidthScale, 3);
    s = TVectorArrowSettings::Read(
        files.Write("a.ini", "[arrow]\nFill=0\nBoth=7\nWidthScale=900\nWidth=-4\nHeight=abc\n"));
    EXPECT_FALSE(s.Fill);
    EXPECT_TRUE(s.Both);
    EXPECT_EQ(s.WidthScale, 30);
    EXPECT_EQ(s.Width, 1);
    EXPECT_EQ(s.Height, 1);
    s.WidthScale = 12, s.Width = 50, s.Height = 9;
    ASSERT_TRUE(s.Write(files.Path("b.ini")));
    const TVectorArrowSettings back = TVectorArrowSettings::Read(files.Path("b.ini"));
    EXPECT_EQ(back.WidthScale, 12);
    EXPECT_EQ(back.Width, 50);
    EXPECT_EQ(back.Height, 9);
    EXPECT_FALSE(back.Fill);
}

TEST(VectorSettings, SprayCountsAndSpacingsReachTheEngineWithinRange) {
    TFiles files;
    TVectorSpraySettings s = TVectorSpraySettings::Read(files.Write(
        "s.ini", "[OutLine]\nedCount=1e12\nedMargin=-3\n[Spray]\nCountEdit=0\nShapeCombo=-1\n"
                 "[Motive]\nMotiveModeComboBox=9\neMotiveCount=-2\neMotiveGap=1e9\neMotiveProportion=nan\n"));
    EXPECT_EQ(s.OutlineCount, 10000);
    EXPECT_EQ(s.OutlineMargin, 0);
    EXPECT_TRUE(s.UseCount);
    EXPECT_EQ(s.Count, 1);
    EXPECT_EQ(s.ShapeIndex, 0);
    EXPECT_EQ(s.MotiveMode, 0);
    EXPECT_EQ(s.MotiveCount, 1);
    EXPECT_EQ(s.MotiveGap, 100000);
    EXPECT_EQ(s.MotiveProportion, 100);
    // The spacing is kept instead of the count while the count is off, both ways.
    s.UseCount = false;
    s.Spacing = 2.5;
    s.Count = 77;
    ASSERT_TRUE(s.Write(files.Path("t.ini")));
    const TVectorSpraySettings back = TVectorSpraySettings::Read(files.Path("t.ini"));
    EXPECT_FALSE(back.UseCount);
    EXPECT_EQ(back.Spacing, 2.5);
    EXPECT_EQ(back.Count, 5);
    EXPECT_EQ(back.OutlineCount, 10000);
}

TEST(VectorSettings, TextListIndicesFallBackOutsideTheListsAndOnAnEmptyOther) {
    TFiles files;
    TVectorTextSettings s = TVectorTextSettings::Read(files.Path("none.ini"), 0, 0, 0);
    EXPECT_TRUE(s.Antialias);  // no file: smoothed
    EXPECT_EQ(s.SizeIndex, 7);
    const QString path = files.Write(
        "x.ini", "[Text]\nFontNameBox=Serif\nFontSizeComboBox=0\nWidthGapComboBox=40\nHeightGapComboBox=0\n");
    s = TVectorTextSettings::Read(path, 0, 0, 15);
    EXPECT_EQ(s.FontName, QStringLiteral("Serif"));
    EXPECT_EQ(s.SizeIndex, 7);       // "Other" with nothing typed there
    EXPECT_EQ(s.WidthGapIndex, 6);   // past the list
    EXPECT_EQ(s.HeightGapIndex, 0);  // "Other" with a typed gap
    EXPECT_FALSE(s.Antialias);       // the key's own default
    s.SizeIndex = 15;
    ASSERT_TRUE(s.Write(files.Path("y.ini")));
    EXPECT_EQ(TVectorTextSettings::Read(files.Path("y.ini"), 0, 0, 0).SizeIndex, 15);
}

} // namespace
