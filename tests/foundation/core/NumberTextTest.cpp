#include "foundation/core/NumberText.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>


using testsupport::TScopedLocale;

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kSwedish(QLocale::Swedish, QLocale::Sweden);  // minus sign U+2212

} // namespace

// What a person types reads the same under a point and a comma locale:
// either separator is the decimal one, and a digit group is no number.
TEST(NumberText, TypedNumbersTakeEitherSeparatorUnderAnyLocale) {
    const struct { const char* text; std::optional<double> value; } cases[] = {
        {"55.5", 55.5},  {"55,5", 55.5},   {" 12.25 ", 12.25}, {"-0,5", -0.5}, {"+3", 3.0}, {"40", 40.0},
        {".5", 0.5},     {",5", 0.5},      {"1.000", 1.0},     {"1,000", 1.0}, {"1e3", 1000.0},
        {"1.000,5", {}}, {"1,000.5", {}},  {"1.2.3", {}},      {"", {}},       {" ", {}},   {"n/a", {}},
        {"12a", {}},     {"inf", {}},      {"nan", {}},        {"1e999", {}},
    };
    for (const QLocale& locale : {QLocale::c(), kGerman, kEnglish, kSwedish}) {
        const TScopedLocale scope(locale);
        for (const auto& c : cases)
            EXPECT_EQ(TypedNumber(QString::fromUtf8(c.text)), c.value) << c.text << " under " << locale.name().toStdString();
    }
}

// A number shown to a person carries the locale's separator and no groups,
// and reads back as the same number when typed again.
TEST(NumberText, ShownNumbersFollowTheLocaleAndReadBackWhenTyped) {
    const struct { QLocale locale; double value; char format; int precision; const char* text; } cases[] = {
        {QLocale::c(), 1234.5, 'g', QLocale::FloatingPointShortest, "1234.5"},
        {kEnglish, 1234.5, 'g', QLocale::FloatingPointShortest, "1234.5"},
        {kGerman, 1234.5, 'g', QLocale::FloatingPointShortest, "1234,5"},
        {kGerman, 40, 'g', QLocale::FloatingPointShortest, "40"},
        {kGerman, 180, 'f', 1, "180,0"},
        {kGerman, 0.1, 'g', QLocale::FloatingPointShortest, "0,1"},
        {kSwedish, -2.5, 'f', 2, "\u22122,50"},
    };
    for (const auto& c : cases) {
        const TScopedLocale scope(c.locale);
        const QString shown = ShownNumber(c.value, c.format, c.precision);
        EXPECT_EQ(shown, QString::fromUtf8(c.text)) << c.locale.name().toStdString();
        EXPECT_EQ(TypedNumber(shown), QString::number(c.value, c.format, c.precision).toDouble())
            << shown.toStdString();
    }
}

// Files keep one form: what one locale writes, any other reads, and a
// comma is no decimal separator there.
TEST(NumberText, FileNumbersHaveOneFormWhateverTheLocale) {
    for (const QLocale& locale : {QLocale::c(), kGerman, kSwedish}) {
        const TScopedLocale scope(locale);
        EXPECT_EQ(FileNumber(1234.5), "1234.5");
        EXPECT_EQ(FileNumber(-0.25, 'f', 3), "-0.250");
        EXPECT_EQ(FileNumber(1e21), "1e+21");
        EXPECT_EQ(FileNumberValue(u"1234.5"), 1234.5);
        EXPECT_EQ(FileNumberValue(u" -0.250 "), -0.25);
        EXPECT_EQ(FileNumberValue(u"1234,5"), std::nullopt);
        EXPECT_EQ(FileNumberValue(u"1,234.5"), std::nullopt);
        EXPECT_EQ(FileNumberValue(u"nan"), std::nullopt);
        const double third = 1.0 / 3;
        EXPECT_EQ(FileNumberValue(FileNumber(third)), third) << "the shortest text reads back exactly";
    }
}
