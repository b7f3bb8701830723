// The size information file written and read back.
#include "foundation/core/NumberText.h"
#include "platform/IniFile.h"
#include "style/core/StyleSizes.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace stylesizes;

TEST(StyleSizes, EveryRowIsWrittenAndNumbersOnlyComeBack) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("base.sif");
    {
        // The inner scope closes the file, so its text is on disk before WriteSizeFile opens it.
        // It holds a foreign section that must survive and an old size that must not.
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("[Other]\nKeep=1\n[UpperSize]\n8=old\n");
    }
    TSizeTexts upper, lower;
    upper[0] = QStringLiteral("55.5");
    upper[1] = QStringLiteral("abc");
    lower[8] = QStringLiteral("12");
    ASSERT_TRUE(WriteSizeFile(path, upper, lower));
    const platform::TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Other", "Keep", ""), "1");
    // The default "x" tells a missing key from one written empty.
    EXPECT_EQ(ini.ReadString("UpperSize", "0", "x"), "55.5");
    EXPECT_EQ(ini.ReadString("UpperSize", "1", "x"), "");  // written, empty
    // Cell 8 was never filled in, yet its empty text still replaces "old".
    EXPECT_EQ(ini.ReadString("UpperSize", "8", "x"), "");
    TSizeTexts readUpper, readLower;
    // Reading must overwrite every cell, not only those with a number in the file, or sizes from a
    // file opened earlier would remain.
    readUpper[3] = QStringLiteral("stale");
    ReadSizeFile(path, readUpper, readLower);
    EXPECT_EQ(readUpper[0], ShownNumber(55.5));
    EXPECT_EQ(readUpper[1], "");
    EXPECT_EQ(readUpper[3], "");
    EXPECT_EQ(readLower[8], "12");
    // Not an INI file at all: every cell empty.
    QFile other(dir.file("junk.sif"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("\x01\x02 no sections");
    // Closing writes out the buffered bytes before the file is read. The cells checked below still
    // hold 55.5 and 12 from the read above, so they show that junk clears them.
    other.close();
    ReadSizeFile(dir.file("junk.sif"), readUpper, readLower);
    EXPECT_EQ(readUpper[0], "");
    EXPECT_EQ(readLower[8], "");
}

// A size typed with either separator is kept in the file with '.' under any
// locale, and a file written before, under a point or a comma locale, opens
// with its numbers shown in the user's form.
TEST(StyleSizes, TheFileKeepsOneFormAndOpensUnderAnyLocale) {
    testsupport::TScratchDir dir;
    const QString path = dir.file("base.sif");
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const testsupport::TScopedLocale scope(locale);
        const char* typed[] = {"55.5", "55,5", "40", " 7,25 ", "1,5,0", "12%"};
        // Pairs with typed by index. Outer spaces go and a comma becomes a point, but two
        // separators or a percent sign make the text no number, and the cell is stored empty.
        const char* stored[] = {"55.5", "55.5", "40", "7.25", "", ""};
        TSizeTexts upper, lower;
        for (int i = 0; i < 6; ++i) upper[std::size_t(i)] = QString::fromLatin1(typed[i]);
        ASSERT_TRUE(WriteSizeFile(path, upper, lower));
        const platform::TIniFile ini(path);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ini.ReadString("UpperSize", QString::number(i), "x"), stored[i])
                << typed[i] << " under " << locale.name().toStdString();

        // Point and comma are mixed in one file, as either may have been written before. The minus
        // sign is read back, although the grid's key filter drops it when typed.
        testsupport::WriteAll(path, "[UpperSize]\n0=81.5\n1=81,5\n2=40\n3=81.5.1\n[LowerSize]\n0=-3,25\n");
        ReadSizeFile(path, upper, lower);
        const QString shown = ShownNumber(81.5);
        // Checked against plain text first, because the comparisons below rely on ShownNumber
        // following the current locale.
        EXPECT_EQ(shown, locale == QLocale::c() ? "81.5" : "81,5");
        EXPECT_EQ(upper[0], shown);
        EXPECT_EQ(upper[1], shown);
        EXPECT_EQ(upper[2], "40");
        EXPECT_EQ(upper[3], "");
        EXPECT_EQ(lower[0], ShownNumber(-3.25));
    }
}

TEST(StyleSizes, TheGridsTakeNumbersOnly) {
    using stylesizes::TSizeKey;
    // Codes 8 and 13 are Backspace and Enter. '%' and '(' pass while their neighbours '$' and ')'
    // are dropped, which pins both ends of that range. Digits must be 0 to 9 only: QChar::isDigit
    // would also accept 0x665. A passed key is no proof of a number, so WriteSizeFile still has to
    // refuse "12%".
    const struct { char16_t typed; TSizeKey want; } cases[] = {
        {u'0', TSizeKey::Pass}, {u'9', TSizeKey::Pass}, {u'.', TSizeKey::Pass}, {u'%', TSizeKey::Pass},
        {u'(', TSizeKey::Pass}, {8, TSizeKey::Pass},   {13, TSizeKey::PassAndNextRow},
        {u',', TSizeKey::Pass}, {u'-', TSizeKey::Drop}, {u'a', TSizeKey::Drop}, {u')', TSizeKey::Drop},
        {u'$', TSizeKey::Drop}, {u' ', TSizeKey::Drop}, {0x665, TSizeKey::Drop},  // another script's digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(stylesizes::SizeGridKey(QChar(c.typed)), c.want) << int(c.typed);
}
