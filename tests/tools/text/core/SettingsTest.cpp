// Units of the size boxes and Text.ini.
#include "tools/text/core/TextSettings.h"
#include "tools/text/core/TextUnits.h"

#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each row is checked in both directions. The way back passes the dots as an int, so the dots
// column has to hold whole numbers.
TEST(TextUnits, ValuesBecomePixelsAndBack) {
    struct TCase {
        int unit;
        double value;
        int dpi;
        double dots;
    } cases[] = {{tuDot, 37, 300, 37}, {tuInch, 0.5, 300, 150}, {tuCm, 2.54, 100, 100}, {tuCm, 1, 254, 100}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_NEAR(UnitToDots(c.value, c.unit, c.dpi), c.dots, 1e-9);
        EXPECT_NEAR(DotsToUnit(int(c.dots), c.unit, c.dpi), c.value, 1e-9);
    }
    // The label's cycle: Dot -> Inch -> Cm -> Dot truncates on the way back.
    double v = 101;
    // Only the target unit is passed, so the value is taken to be in the unit before it in the
    // cycle: 101 dots at 50 dpi become 101 / 50 = 2.02 inches.
    v = ChangeUnitValue(v, NextUnit(tuDot), 50);
    EXPECT_DOUBLE_EQ(v, 2.02);
    v = ChangeUnitValue(v, NextUnit(tuInch), 50);
    EXPECT_DOUBLE_EQ(v, 2.02 * 2.54);
    // The comparison is exact because one full cycle costs a dot here: 101 comes back as 100,
    // where rounding would give 101.
    v = ChangeUnitValue(v, NextUnit(tuCm), 50);
    EXPECT_EQ(v, 100.0);  // 100.99999999999999 truncated
    EXPECT_EQ(TextUnitOfName(QStringLiteral("Dot")), tuDot);
    EXPECT_EQ(TextUnitOfName(QStringLiteral("Inch")), tuInch);
    EXPECT_EQ(TextUnitOfName(QStringLiteral("cm ")), tuCm);
    EXPECT_DOUBLE_EQ(UnitStep(tuDot), 1.0);
    EXPECT_DOUBLE_EQ(UnitStep(tuInch), 0.1);
}

TEST(TextSettings, ValuesAreKeptInRangeAndTheFontIsWrittenBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Text.ini"));
    // Nothing has been written to the new directory yet, so this read shows the defaults.
    const TTextSettings fresh = TTextSettings::Read(path);
    EXPECT_EQ(fresh.Shape, tsStraight);
    EXPECT_EQ(fresh.TunnelCount, 5);
    EXPECT_EQ(fresh.Unit, QStringLiteral("Cm"));
    EXPECT_EQ(fresh.FontSize, 12);
    {
        platform::TIniFile ini(path);
        ini.WriteFloat(QStringLiteral("Font"), QStringLiteral("Size"), -4);
        ini.WriteFloat(QStringLiteral("Font"), QStringLiteral("Interval"), 1e9);
        ini.WriteInteger(QStringLiteral("Font"), QStringLiteral("Shape"), 3);     // the tunnel...
        ini.WriteInteger(QStringLiteral("Font"), QStringLiteral("SizeType"), 0);  // ...cannot be Normal
        ini.WriteInteger(QStringLiteral("Font"), QStringLiteral("TunnelCount"), 40);
        ini.WriteInteger(QStringLiteral("Font"), QStringLiteral("FontSize"), -3);
    }
    // Out-of-range values are not all treated alike. A tunnel count of 40 stops at the limit 19,
    // but the huge interval drops to 0 and the font size -3 gives the default 12.
    const TTextSettings clamped = TTextSettings::Read(path);
    EXPECT_DOUBLE_EQ(clamped.Size, 1.0);
    EXPECT_DOUBLE_EQ(clamped.Interval, 0.0);
    EXPECT_EQ(clamped.Shape, tsStraight);
    EXPECT_EQ(clamped.TunnelCount, 19);
    EXPECT_EQ(clamped.FontSize, 12);

    // Unit, shape, tunnel count and font size differ from the defaults checked above, so a field
    // lost in writing or reading shows up.
    TTextSettings s;
    s.Name = QStringLiteral("DejaVu Sans");
    s.Size = 2.5;
    s.Interval = 0.25;
    s.Unit = QStringLiteral("Inch");
    s.Shape = tsCurve;
    s.SizeType = stFixSize;
    s.TunnelCount = 11;
    s.Continuous = true;
    s.FontName = QStringLiteral("DejaVu Sans");
    s.FontSize = 96;
    ASSERT_TRUE(s.Write(path));
    const TTextSettings back = TTextSettings::Read(path);
    EXPECT_EQ(back.Name, s.Name);
    EXPECT_DOUBLE_EQ(back.Size, 2.5);
    EXPECT_DOUBLE_EQ(back.Interval, 0.25);
    EXPECT_EQ(back.Unit, QStringLiteral("Inch"));
    EXPECT_EQ(back.Shape, tsCurve);
    EXPECT_EQ(back.SizeType, stFixSize);
    EXPECT_EQ(back.TunnelCount, 11);
    EXPECT_TRUE(back.Continuous);
    EXPECT_FALSE(back.Repeat);
    EXPECT_EQ(back.FontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(back.FontSize, 96);
    const platform::TIniFile ini(path);
    // The round trip would pass with any key used on both sides. This pins the spelling in the
    // file, since a renamed key would no longer find the value in files already saved.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Font"), QStringLiteral("Continouos")));
}
