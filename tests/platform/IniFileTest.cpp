/*
 * Checks that ini files can be read in several encodings and changed without harm to the rest of
 * their content, and that registry hives are stored as such files. Many tests put raw bytes on
 * disk, change a key through TIniFile and compare bytes again, because reading back through the
 * class would not show a lost comment or an altered line end. TIniFile writes reach the disk with
 * the call itself, while changes to a TMemIniFile are saved with UpdateFile. A temporary
 * TIniFile(path) is used where a value must come from the file and not from an object already
 * open.
 */
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::TScratchDir;

TEST(IniFile, ReadsUtf16WithBomAndIgnoresCase) {
    TScratchDir dir;
    const QString path = dir.file("English.tdw");
    // The second key has spaces round the equals sign, quotes and a trailing space; the value read
    // must be free of all of them.
    const QString text = QStringLiteral("[Common]\r\nLength=2\r\n0=Ok\u00e9\r\n1 = \"quoted\" \r\n");
    ASSERT_TRUE(testsupport::WriteAll(path, EncodeTextFile(text, TTextEncoding::Utf16LE)));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("COMMON", "length", 0), 2);
    EXPECT_EQ(ini.ReadString("common", "0", "x"), QStringLiteral("Ok\u00e9"));
    EXPECT_EQ(ini.ReadString("Common", "1", "x"), QStringLiteral("quoted"));
    // A missing key and a missing section both give the caller's default.
    EXPECT_EQ(ini.ReadString("Common", "2", "missing"), QStringLiteral("missing"));
    EXPECT_EQ(ini.ReadString("Other", "0", "d"), QStringLiteral("d"));
}

TEST(IniFile, ReadsLegacyEightBitText) {
    TScratchDir dir;
    const QString path = dir.file("legacy.ini");
    // There is no byte-order mark, so the bytes are read as Windows-1252, where E9 is é and 80 is
    // the euro sign.
    ASSERT_TRUE(testsupport::WriteAll(path, QByteArray("[A]\nName=Caf\xe9 \x80\n")));
    EXPECT_EQ(TIniFile(path).ReadString("A", "Name", ""), QStringLiteral("Caf\u00e9 \u20ac"));
}

TEST(IniFile, IntegerForms) {
    TScratchDir dir;
    TIniFile ini(dir.file("n.ini"));
    // Hexadecimal may be written with 0x or $. Text that is not a number as a whole gives the
    // default: "12abc" yields 99, not 12.
    struct Case { const char* text; int expected; } cases[] = {
        {"42", 42}, {"-7", -7}, {"0x1F", 31}, {"$ff", 255}, {"abc", 99}, {"", 99}, {"12abc", 99},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ini.WriteString("S", "K", c.text));
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.expected) << c.text;
    }
    ASSERT_TRUE(ini.WriteBool("S", "B", true));
    EXPECT_TRUE(ini.ReadBool("S", "B", false));
    EXPECT_EQ(ini.ReadString("S", "B", ""), QStringLiteral("1"));
}

TEST(IniFile, WritesKeepOtherContentAndOrder) {
    TScratchDir dir;
    const QString path = dir.file("k.ini");
    ASSERT_TRUE(testsupport::WriteAll(path, "; comment\r\n[One]\r\nA=1\r\nB=2\r\n[Two]\r\nC=3\r\n"));
    TIniFile ini(path);
    // The lookup ignores case, but the file keeps its own spelling: writing "b" in "one" changes
    // the line to B=20 under [One] and adds no second key. An unknown section goes to the end of
    // the file.
    ASSERT_TRUE(ini.WriteString("one", "b", "20"));
    ASSERT_TRUE(ini.WriteString("Three", "D", "4"));
    EXPECT_EQ(testsupport::ReadAll(path),
              QByteArray("; comment\r\n[One]\r\nA=1\r\nB=20\r\n[Two]\r\nC=3\r\n[Three]\r\nD=4\r\n"));
    EXPECT_EQ(ini.ReadString("ONE", "b", ""), "20");
    ASSERT_TRUE(ini.DeleteKey("One", "A"));
    ASSERT_TRUE(ini.EraseSection("two"));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("; comment\r\n[One]\r\nB=20\r\n[Three]\r\nD=4\r\n"));
    EXPECT_FALSE(ini.ValueExists("One", "A"));
    EXPECT_FALSE(ini.SectionExists("Two"));
}

TEST(IniFile, KeepsUtf16WhenWritingBack) {
    TScratchDir dir;
    const QString path = dir.file("u.ini");
    ASSERT_TRUE(testsupport::WriteAll(path, EncodeTextFile("[S]\r\nK=1\r\n", TTextEncoding::Utf16LE)));
    ASSERT_TRUE(TIniFile(path).WriteInteger("S", "K", 2));
    const QByteArray bytes = testsupport::ReadAll(path);
    ASSERT_GE(bytes.size(), 2);
    // FF FE is the UTF-16 little-endian mark, so the rewrite has not fallen back to an 8-bit
    // encoding.
    EXPECT_EQ(uchar(bytes[0]), 0xFF);
    EXPECT_EQ(uchar(bytes[1]), 0xFE);
    EXPECT_EQ(TIniFile(path).ReadInteger("S", "K", 0), 2);
}

TEST(Registry, HivesAreSeparateFilesWithKeysAsSections) {
    TRegIniFile machine("Software\\Ashgrove\\Drapesmith\\4.0", THive::LocalMachine);
    TRegIniFile user("Software\\Ashgrove\\Drapesmith\\4.0", THive::CurrentUser);
    ASSERT_TRUE(machine.WriteString("Directory", "DefaultDir", "/data/x"));
    ASSERT_TRUE(user.WriteInteger("Common", "MaxNPressure", 1023));
    EXPECT_EQ(machine.ReadString("directory", "defaultdir", ""), QStringLiteral("/data/x"));
    // Both objects use the same key path, so finding nothing here shows that the value written to
    // the machine hive stays out of the user's.
    EXPECT_EQ(user.ReadString("Directory", "DefaultDir", "none"), QStringLiteral("none"));
    EXPECT_EQ(user.ReadInteger("Common", "MaxNPressure", 0), 1023);
    // Opened as a plain ini file, the hive shows how names are built: the key path, a backslash
    // and the section form one section name.
    EXPECT_EQ(TIniFile(HiveFileName(THive::LocalMachine)).ReadString("Software\\Ashgrove\\Drapesmith\\4.0\\Directory", "DefaultDir", ""),
              QStringLiteral("/data/x"));
}

TEST(IniFile, LegacyBytesOutsideTheCodePageSurviveARewrite) {
    // The five bytes Windows-1252 leaves undefined, in a section name, a key,
    // a value and a comment; writing another key keeps every one of them.
    TScratchDir dir;
    const QString path = dir.file("legacy.ini");
    const QByteArray odd("\x81\x8D\x8F\x90\x9D", 5);
    const QByteArray lines[] = {"[Sec" + odd + "]", "Name" + odd + "=Caf\xe9 " + odd, "; note " + odd, "[B]",
                                "K=1"};
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + "\r\n";
    ASSERT_TRUE(testsupport::WriteAll(path, bytes));
    TIniFile ini(path);
    // The name is decoded in the same way as the file, so the lookup succeeds only if each of the
    // five bytes has a character of its own.
    const QString section = QStringLiteral("Sec") + DecodeLegacy(odd);
    EXPECT_EQ(ini.ReadString(section, "Name" + DecodeLegacy(odd), ""), QStringLiteral("Caf\u00e9 ") + DecodeLegacy(odd));

    ASSERT_TRUE(ini.WriteString("B", "New", "v"));
    const QByteArray after = testsupport::ReadAll(path);
    // Compares raw lines, since a byte replaced in the rewrite could still decode to something
    // that looks right.
    for (const QByteArray& line : lines) EXPECT_TRUE(after.contains(line + "\r\n")) << line.toHex().constData();
    EXPECT_EQ(ini.ReadString("B", "New", ""), "v");
    EXPECT_EQ(EncodeLegacy(DecodeLegacy(odd)), odd);
}

TEST(IniFile, ARewriteKeepsEveryLineItDidNotChange) {
    // Each file gets one key changed and one added; every other byte stays.
    struct TCase {
        const char* what;
        QByteArray before, after;
    };
    // In the first case the leading line feed keeps FF FE from being the first two bytes; if a
    // rewrite dropped that blank line, the file would pass for UTF-16 the next time. In the
    // second, only the changed line loses its spaces and gets CR LF, and the new key goes after
    // Name, before the blank line that leads to [T]. A last line without an end must get one
    // before anything is added. In the last case both values are already there, so even the spaces
    // and quotes of K stay.
    const TCase cases[] = {
        {"legacy text that would begin with FF FE without its blank line",
         "\n\xFF\xFE=1\r\n[S]\r\nK=1\r\n", "\n\xFF\xFE=1\r\n[S]\r\nK=2\r\nNew=v\r\n"},
        {"blank lines, comments, quotes, spaces and bare line feeds",
         "; head\n\n[S]\n  K = 1 \n; note\nName=\" two words \"\n\n[T]\nX='y'\n",
         "; head\n\n[S]\nK=2\r\n; note\nName=\" two words \"\nNew=v\r\n\n[T]\nX='y'\n"},
        {"a last line without its end", "[S]\r\nK=1", "[S]\r\nK=2\r\nNew=v\r\n"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "\xEF\xBB\xBF[S]\r\nK=2\r\nNew=v\r\n"},
        {"the same value written again", "[S]\r\nK = \"2\"\r\nNew=v\r\n", "[S]\r\nK = \"2\"\r\nNew=v\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TScratchDir dir;
        const QString path = dir.file("s.ini");
        ASSERT_TRUE(testsupport::WriteAll(path, c.before));
        TIniFile ini(path);
        ASSERT_TRUE(ini.WriteString("S", "K", "2"));
        ASSERT_TRUE(ini.WriteString("S", "New", "v"));
        EXPECT_EQ(testsupport::ReadAll(path), c.after);
        EXPECT_EQ(ini.ReadString("S", "K", ""), "2");
        EXPECT_EQ(ini.ReadString("S", "New", ""), "v");
    }
    // A UTF-16 file keeps its mark and its untouched lines.
    TScratchDir dir;
    const QString path = dir.file("u.ini");
    const QByteArray before = EncodeTextFile("; note\n\n[S]\r\nName=\" a \"\r\n", TTextEncoding::Utf16LE);
    ASSERT_TRUE(testsupport::WriteAll(path, before));
    ASSERT_TRUE(TIniFile(path).WriteString("S", "K", "1"));
    // EncodeText adds no mark of its own, so the expected file is the old bytes followed by the
    // new line alone.
    EXPECT_EQ(testsupport::ReadAll(path), before + EncodeText("K=1\r\n", TTextEncoding::Utf16LE));
    // One cut after an odd byte, there after bytes that end like a line
    // feed's: the odd byte is part of no character and goes, the lines added
    // start on a whole unit, and every value reads as before.
    const QByteArray whole = EncodeTextFile("[S]\r\nA=1 ", TTextEncoding::Utf16LE);
    // The first two bytes are a whole line feed and the third is half a unit. If it stayed, it
    // would pair with the first byte of the added text and shift every character after it.
    ASSERT_TRUE(testsupport::WriteAll(path, whole + QByteArray("\x0a\x00\x0a", 3)));
    const QString value = TIniFile(path).ReadString("S", "A", "");
    ASSERT_TRUE(TIniFile(path).WriteString("T", "K", "2"));
    EXPECT_TRUE(testsupport::ReadAll(path).startsWith(whole + QByteArray("\x0a\x00", 2)));
    EXPECT_EQ(TIniFile(path).ReadString("T", "K", ""), "2");
    EXPECT_EQ(TIniFile(path).ReadString("S", "A", ""), value);
}

TEST(IniFile, WrittenValuesReadBackAsWritten) {
    // Values with spaces at their ends or in quotes are stored quoted; the
    // others as they are. The in-memory file saves the same way.
    TScratchDir dir;
    const QString path = dir.file("v.ini");
    // Reading drops outer spaces and a surrounding pair of quotes, so the first two values would
    // come back changed if they were stored as they are. The lone quote and the quote inside a"b
    // are not a pair and must not be taken for one.
    const QString values[] = {" two words ", "\"quoted\"", "'single'", "plain", "", "a\"b", "\""};
    TIniFile ini(path);
    for (int i = 0; i < int(std::size(values)); ++i) ASSERT_TRUE(ini.WriteString("S", QString::number(i), values[i]));
    for (int i = 0; i < int(std::size(values)); ++i) EXPECT_EQ(ini.ReadString("S", QString::number(i), "x"), values[i]);
    // Index 3 is "plain", which shows in the raw file that quotes are added only where needed.
    EXPECT_TRUE(testsupport::ReadAll(path).contains("\r\n3=plain\r\n"));

    TMemIniFile memory(path);
    memory.WriteString("T", "Name", " padded ");
    ASSERT_TRUE(memory.UpdateFile());
    EXPECT_EQ(TIniFile(path).ReadString("T", "Name", ""), " padded ");
    // The in-memory file was opened on existing content, and saving it must not lose the keys it
    // did not touch.
    EXPECT_EQ(TIniFile(path).ReadString("S", "0", ""), " two words ");
}

TEST(IniFile, LineBreaksInWrittenTextAddNoKeysOrSections) {
    TScratchDir dir;
    const QString path = dir.file("s.ini");
    TIniFile ini(path);
    ASSERT_TRUE(ini.WriteString("Files", "Last", QStringLiteral("a.tex\r\n[Evil]\nRun=1")));
    ASSERT_TRUE(ini.WriteString("Files\nOther", "Key\nX", QStringLiteral("v")));
    // Each CR or LF becomes one space, so CR LF leaves two and a single LF one. Written as they
    // are, they would make [Evil] a section header at the next read.
    EXPECT_EQ(ini.ReadString("Files", "Last", ""), QStringLiteral("a.tex  [Evil] Run=1"));
    EXPECT_FALSE(ini.SectionExists("Evil"));
    EXPECT_FALSE(ini.SectionExists("Other"));
    // Section and key names get the same treatment, so the value is found under the names with
    // spaces.
    EXPECT_EQ(ini.ReadString("Files Other", "Key X", ""), QStringLiteral("v"));

    TMemIniFile mem(path);
    // The in-memory file takes another way to disk, so the line break is tried there too and read
    // back from the saved file.
    mem.WriteString("Files", "Next", QStringLiteral("b\n[Mem]"));
    ASSERT_TRUE(mem.UpdateFile());
    EXPECT_FALSE(TIniFile(path).SectionExists("Mem"));
    EXPECT_EQ(TIniFile(path).ReadString("Files", "Next", ""), QStringLiteral("b [Mem]"));
}
