// The check of a text box of typed numbers: either separator, the decimals
// and the top of the range, under a point and a comma locale.
#include "foundation/TypedNumberValidator.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(TypedNumberValidator, TakesEitherSeparatorWithinTheDecimalsAndTheTop) {
    using State = QValidator::State;
    const struct { int decimals; const char* text; State state; } cases[] = {
        {2, "", State::Intermediate},    {2, "12", State::Acceptable},    {2, "12.5", State::Acceptable},
        {2, "12,55", State::Acceptable}, {2, ",", State::Intermediate},    {2, "12,555", State::Invalid},
        {2, "1.2,3", State::Invalid},    {2, "1.2.3", State::Invalid},     {2, "abc", State::Invalid},
        {2, "-1", State::Invalid},       {2, "100000", State::Acceptable}, {2, "100000.5", State::Invalid},
        {0, "7", State::Acceptable},     {0, "7.5", State::Invalid},       {0, "7,", State::Acceptable},
    };
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const testsupport::TScopedLocale scope(locale);
        for (const auto& c : cases) {
            const TTypedNumberValidator check(0, 100000, c.decimals, nullptr);
            QString text = QString::fromLatin1(c.text);
            int position = int(text.size());
            EXPECT_EQ(check.validate(text, position), c.state) << c.text << " under " << locale.name().toStdString();
        }
    }
    const TTypedNumberValidator fromTen(10, 100, 2, nullptr);
    QString small = QStringLiteral("5");
    int position = 1;
    EXPECT_EQ(fromTen.validate(small, position), QValidator::Intermediate) << "more digits may follow";
}
