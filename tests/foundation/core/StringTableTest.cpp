/*
 * Checks how TStringTable loads one section of a language file into a list of texts read by index.
 * The chosen language gives the length, and entries it lacks are filled from English. The tests
 * write small language files into a scratch folder, load a section and compare its texts,
 * including damaged lengths, UTF-16 files and files rewritten between loads. The last test reads
 * the shipped English table directly and checks the rules its entries must keep.
 */
#include "foundation/core/StringTable.h"
#include "support/AllocationCap.h"
#include "support/CheckoutDir.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

TEST(StringTable, LanguageEntriesFallBackToEnglishOneByOne) {
    testsupport::TScratchDir dir;
    ASSERT_TRUE(testsupport::WriteAll(dir.file("English.tdw"),
                                      "[Win]\nLength=5\n0=Zero\n1=One\n2=Two\n3=Three\n4=Four\n"));
    ASSERT_TRUE(testsupport::WriteAll(dir.file("Korean.tdw"), "[Win]\nLength=3\n0=Yeong\n2=I\n"));
    TStringTable table;
    ASSERT_TRUE(table.LoadSection(dir.path(), "Korean", "Win"));
    // Korean has entries 0 and 2 and a length of 3, so entry 1 comes from English, while English
    // entries 3 and 4 lie outside the table. An index outside it gives an empty text.
    EXPECT_EQ(table.Count(), 3) << "the chosen language gives the length";
    EXPECT_EQ(table.GetString(0), "Yeong");
    EXPECT_EQ(table.GetString(1), "One");
    EXPECT_EQ(table.GetString(2), "I");
    EXPECT_EQ(table.GetString(3), "");
    EXPECT_EQ(table.GetString(-1), "");

    TStringTable english;
    ASSERT_TRUE(english.LoadSection(dir.path(), "English", "Win"));
    EXPECT_EQ(english.Count(), 5);
    EXPECT_EQ(english.GetString(4), "Four");
}

TEST(StringTable, LineBreaksKeepTheEntryLength) {
    testsupport::TScratchDir dir;
    // In the file, entry 0 is the six characters A\nB\n. Each backslash and n becomes a carriage
    // return and a line feed, two characters for two, so the length stays six. In entry 1 the
    // first of two backslashes stays and the second joins the n.
    ASSERT_TRUE(testsupport::WriteAll(dir.file("English.tdw"), "[S]\nLength=2\n0=A\\nB\\n\n1=\\\\nX\n"));
    TStringTable table;
    ASSERT_TRUE(table.LoadSection(dir.path(), "English", "S"));
    EXPECT_EQ(table.GetString(0), "A\r\nB\r\n");
    EXPECT_EQ(table.GetString(1), "\\\r\nX");
}

TEST(StringTable, MissingLengthLeavesTheTableEmpty) {
    testsupport::TScratchDir dir;
    ASSERT_TRUE(testsupport::WriteAll(dir.file("English.tdw"), "[S]\nLength=2\n0=A\n1=B\n"));
    ASSERT_TRUE(testsupport::WriteAll(dir.file("French.tdw"), "[S]\n0=Un\n"));
    TStringTable table;
    // The same table is filled first, so the failed load after it must also clear the old entries,
    // not just return false.
    ASSERT_TRUE(table.LoadSection(dir.path(), "English", "S"));
    EXPECT_FALSE(table.LoadSection(dir.path(), "French", "S")) << "no length in the chosen language";
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.GetString(0), "");
    EXPECT_FALSE(table.LoadSection(dir.path(), "Missing", "S"));
    EXPECT_FALSE(table.LoadSection(dir.file("nowhere"), "English", "S"));
}

TEST(StringTable, Utf16LanguageFiles) {
    testsupport::TScratchDir dir;
    const QString text = QString::fromUtf8("[S]\r\nLength=1\r\n0=\xed\x95\x9c\xea\xb8\x80\r\n");
    // FF FE marks little-endian UTF-16. The text follows as 16-bit units in the machine's own byte
    // order, two bytes each, which agrees with the mark on a little-endian machine.
    QByteArray bytes("\xff\xfe", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    ASSERT_TRUE(testsupport::WriteAll(dir.file("Korean.tdw"), bytes));
    TStringTable table;
    ASSERT_TRUE(table.LoadSection(dir.path(), "Korean", "S"));
    EXPECT_EQ(table.GetString(0), QString::fromUtf8("\xed\x95\x9c\xea\xb8\x80"));
}

TEST(StringTable, ADamagedLengthIsBoundedByTheKeysPresent) {
    testsupport::TScratchDir dir;
    ASSERT_TRUE(testsupport::WriteAll(dir.file("English.tdw"), "[S]\nLength=2\n0=A\n1=B\n3=D\n"));
    ASSERT_TRUE(testsupport::WriteAll(dir.file("Korean.tdw"), "[S]\nLength=2000000000\n0=Ga\n"));
    ASSERT_TRUE(testsupport::WriteAll(dir.file("Thai.tdw"), "[S]\nLength=2000000000\n0=Ko\n1999999999=Far\n"));
    // Room for two thousand million entries would far exceed 64 MiB, so sizing the table by the
    // stated length would show as a refused request.
    testsupport::TAllocationCap cap(64u << 20);
    TStringTable table;
    ASSERT_TRUE(table.LoadSection(dir.path(), "Korean", "S"));
    // The highest key is English 3, so the count is 3 + 1 = 4. That key counts although it lies
    // past the English file's own length of 2.
    EXPECT_EQ(table.Count(), 4) << "up to the last key of either file";
    EXPECT_EQ(table.GetString(0), "Ga");
    EXPECT_EQ(table.GetString(1), "B");
    EXPECT_EQ(table.GetString(2), "");
    EXPECT_EQ(table.GetString(3), "D");
    // A single far key does not size the table either.
    ASSERT_TRUE(table.LoadSection(dir.path(), "Thai", "S"));
    EXPECT_EQ(table.GetString(0), "Ko");
    EXPECT_EQ(cap.Refused(), 0) << "largest request " << cap.Largest();
}

TEST(StringTable, AFileChangedBetweenLoadsIsReadAsItNowStands) {
    // Same length, same moment: only the bytes tell the two versions apart.
    testsupport::TScratchDir dir;
    // The words have equal length, so the file size never changes. Going back to the first word
    // also catches a copy remembered from the first pass.
    for (const char* text : {"Alpha", "Omega", "Alpha"}) {
        ASSERT_TRUE(testsupport::WriteAll(dir.file("English.tdw"), QByteArray("[S]\nLength=1\n0=") + text + "\n"));
        TStringTable table;
        ASSERT_TRUE(table.LoadSection(dir.path(), "English", "S"));
        EXPECT_EQ(table.GetString(0), text);
    }
}

// The shipped table read line by line, as a person edits it: an entry given
// twice in a section shows only its first text (the second window's caption
// or hint is another control's), and one at or past the section's Length is
// never loaded.
TEST(StringTable, TheShippedTableGivesEachEntryOnceWithinItsLength) {
    // The file is parsed here by hand because a loaded table could no longer show a repeated key
    // or an entry past the length.
    QFile file(QString::fromUtf8(CheckoutDir()) + QStringLiteral("/data/English.tdw"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    QString section;
    int length = -1;
    QSet<int> keys;
    QStringList faults;
    int lineNumber = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        ++lineNumber;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            // -1 means that no Length has been read in this section yet. An entry placed before
            // its Length line is therefore reported too.
            length = -1;
            keys.clear();
            continue;
        }
        // The first equals sign ends the key, so the text after it may contain more of them.
        const qsizetype equals = line.indexOf(u'=');
        if (section.isEmpty() || equals <= 0) continue;
        const QString key = line.left(equals);
        if (key == QStringLiteral("Length")) {
            length = line.mid(equals + 1).toInt();
            continue;
        }
        bool number = false;
        const int n = key.toInt(&number);
        if (!number) continue;
        const QString where = QStringLiteral("[%1] %2 (line %3)").arg(section, key).arg(lineNumber);
        if (keys.contains(n)) faults << where + QStringLiteral(" given twice");
        // Indexes start at 0: with a Length of 2, keys 0 and 1 pass and key 2 is reported.
        if (length < 0 || n >= length) faults << where + QStringLiteral(" at or past the section's Length");
        keys.insert(n);
    }
    // Faults are gathered over the whole file, so one run names every line to correct.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
