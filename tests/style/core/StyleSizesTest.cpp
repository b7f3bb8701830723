// The size information file written and read back.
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
    EXPECT_EQ(ini.ReadString("UpperSize", "1", "x"), "");  // written, empty
    EXPECT_EQ(ini.ReadString("UpperSize", "8", "x"), "");
    TSizeTexts readUpper, readLower;
    readUpper[3] = QStringLiteral("stale");
    ReadSizeFile(path, readUpper, readLower);
    EXPECT_EQ(readUpper[0], "55.5");
    EXPECT_EQ(readUpper[1], "");
    EXPECT_EQ(readUpper[3], "");
    EXPECT_EQ(readLower[8], "12");
    // Not an INI file at all: every cell empty.
    QFile other(dir.file("junk.sif"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("\x01\x02 no sections");
    other.close();
    ReadSizeFile(dir.file("junk.sif"), readUpper, readLower);
    EXPECT_EQ(readUpper[0], "");
    EXPECT_EQ(readLower[8], "");
}

TEST(StyleSizes, TheGridsTakeNumbersOnly) {
    using stylesizes::TSizeKey;
    const struct { char16_t typed; TSizeKey want; } cases[] = {
        {u'0', TSizeKey::Pass}, {u'9', TSizeKey::Pass}, {u'.', TSizeKey::Pass}, {u'%', TSizeKey::Pass},
        {u'(', TSizeKey::Pass}, {8, TSizeKey::Pass},   {13, TSizeKey::PassAndNextRow},
        {u',', TSizeKey::Drop}, {u'-', TSizeKey::Drop}, {u'a', TSizeKey::Drop}, {u')', TSizeKey::Drop},
        {u'$', TSizeKey::Drop}, {u' ', TSizeKey::Drop}, {0x665, TSizeKey::Drop},  // another script's digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(stylesizes::SizeGridKey(QChar(c.typed)), c.want) << int(c.typed);
}
