// Palette.ini and ColorLibrary.ini: written and read back; a mode beyond the
// editors reads as the default, a name longer than a path as none.
#include "colour/core/ColourWindowSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(ColourWindowSettings, EditorModeAndChosenBookWrittenAndReadBack) {
    testsupport::TScratchDir dir;
    const QString palette = dir.file("Palette.ini"), library = dir.file("ColorLibrary.ini");
    EXPECT_EQ(ReadPaletteColourMode(palette), 1);
    ASSERT_TRUE(WritePaletteColourMode(palette, 7));
    EXPECT_EQ(ReadPaletteColourMode(palette), 7);
    for (const char* stray : {"8", "-1", "2147483648"}) {
        testsupport::WriteAll(palette, QByteArray("[Palette]\r\nColorMode=") + stray + "\r\n");
        EXPECT_EQ(ReadPaletteColourMode(palette), 1) << stray;
    }
    EXPECT_EQ(ReadChosenBookName(library, QStringLiteral("Keep")), QStringLiteral("Keep"));
    ASSERT_TRUE(WriteChosenBookName(library, QStringLiteral("Cotton.pcl")));
    EXPECT_EQ(ReadChosenBookName(library, QString()), QStringLiteral("Cotton.pcl"));
    testsupport::WriteAll(library, "[PantoneColor]\r\nFileName=" + QByteArray(kMaxChosenBookName + 1, 'n') + "\r\n");
    EXPECT_TRUE(ReadChosenBookName(library, QStringLiteral("Keep")).isEmpty());
}
