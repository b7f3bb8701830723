/*
 * Checks the list of chosen palette indexes and the grid control that shows it. TChoiceColor maps
 * both ways, from position to palette index (GetCode) and from palette index to position
 * (GetNumber), and the tests compare the two after adding, deleting and loading. The file tests
 * save to an ini file in a scratch folder and load into a second list, so what they see must have
 * passed through the file. The selector tests depend on the control's size, because the cell sizes
 * and hit positions follow from it.
 */
#include "colour/ChoiceColor.h"
#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Gives each index its own colour, so a colour tells which entry it came from: index 3 becomes (3,
// 252, 1). Red equals the index, which the tests use to identify a copied entry.
TPalette GreyPalette() {
    TPalette palette;
    for (int i = 0; i < 256; ++i)
        palette.SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2));
    return palette;
}

TEST(ChoiceColor, AddAndDeleteKeepCodesAndNumbersInverse) {
    const TPalette palette = GreyPalette();
    TChoiceColor list;
    EXPECT_TRUE(list.AddColor(palette, 7));
    EXPECT_TRUE(list.AddColor(palette, 3));
    EXPECT_FALSE(list.AddColor(palette, 7));
    EXPECT_TRUE(list.AddColor(palette, 9));
    ASSERT_EQ(list.GetCount(), 3);
    // Positions follow the order of adding, not the index: 7, 3, 9 sit at 0, 1, 2, and the refused
    // second 7 takes no place.
    EXPECT_EQ(list.GetColorMap(1)->GetRed(), 3);

    EXPECT_TRUE(list.DeleteColor(7));
    EXPECT_FALSE(list.DeleteColor(7));
    EXPECT_FALSE(list.DeleteColor(300));
    ASSERT_EQ(list.GetCount(), 2);
    // Deleting closes the gap, so 3 and 9 move down to positions 0 and 1 and their numbers must
    // move with them.
    EXPECT_EQ(list.GetCode(0), 3);
    EXPECT_EQ(list.GetCode(1), 9);
    EXPECT_EQ(list.GetNumber(3), 0);
    EXPECT_EQ(list.GetNumber(9), 1);
    // 255 is the answer for an index that is not in the list.
    EXPECT_EQ(list.GetNumber(7), 255);
    EXPECT_EQ(list.GetColorMap(2), nullptr);
    EXPECT_EQ(list.GetColorMap(1)->GetRed(), 9);
}

// Index 255 has the same value as the "not in the list" answer of GetNumber, so it is added first
// and must still be refused as a duplicate.
TEST(ChoiceColor, FullListAndIndex255) {
    const TPalette palette = GreyPalette();
    TChoiceColor list;
    EXPECT_TRUE(list.AddColor(palette, 255));
    EXPECT_FALSE(list.AddColor(palette, 255));
    for (int i = 0; i < 255; ++i)
        EXPECT_TRUE(list.AddColor(palette, std::uint8_t(i)));
    EXPECT_EQ(list.GetCount(), 256);
    EXPECT_TRUE(list.DeleteColor(10));
    EXPECT_EQ(list.GetCount(), 255);
    EXPECT_EQ(list.GetColorMap(255), nullptr);
    EXPECT_TRUE(list.AddColor(palette, 10));
    // The freed index 10 returns at the end, not at its old position 11, while 255 keeps position
    // 0. Position 255 is read through GetCode because 255 from GetNumber also means absent.
    EXPECT_EQ(list.GetCode(255), 10);
    EXPECT_EQ(list.GetNumber(255), 0);
}

TEST(ChoiceColor, SaveAndLoadRoundTrip) {
    testsupport::TScratchDir dir;
    const QString ini = dir.file(QStringLiteral("Main.ini"));
    TPalette palette = GreyPalette();
    palette.SetNormal(4, 1, 2, 3);
    TColorData named;
    named.SetTSvStandardColor(12, 34, 10, 20, 30);
    named.SetColorName(QStringLiteral("Moss"));
    named.Infor = 0x5003;
    palette.SetColorData(20, named);

    TChoiceColor list;
    list.AddColor(palette, 4);
    list.AddColor(palette, 20);
    list.SaveToFile(ini, QStringLiteral("ProtectColor"));

    const platform::TIniFile file(ini);
    // The file holds red in the high byte: 1 * 65536 + 2 * 256 + 3 = 66051. GetColor() has red in
    // the low byte, which is why the same colour reads 0x030201 at the end of this test.
    EXPECT_EQ(file.ReadInteger(QStringLiteral("ProtectColor"), QStringLiteral("RGB(0)"), -1), 66051);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("ProtectColor"), QStringLiteral("Infor(1)"), -1), 20483);
    EXPECT_EQ(file.ReadString(QStringLiteral("ProtectColor"), QStringLiteral("ColorName(1)"), QString()), QStringLiteral("Moss"));
    // The entry was given a colour name but no file name, and a missing name leaves no key behind.
    EXPECT_FALSE(file.ValueExists(QStringLiteral("ProtectColor"), QStringLiteral("FileName(1)")));

    TChoiceColor loaded;
    loaded.LoadFromFile(ini, QStringLiteral("ProtectColor"));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetCode(1), 20);
    EXPECT_EQ(loaded.GetNumber(20), 1);
    const TColorData* c = loaded.GetColorMap(1);
    EXPECT_EQ(c->GetInforWord(), 0x5003);
    EXPECT_EQ(c->GetPage(), 12);
    EXPECT_EQ(c->GetNumber(), 34);
    ASSERT_NE(c->GetColorName(), nullptr);
    EXPECT_EQ(*c->GetColorName(), QStringLiteral("Moss"));
    EXPECT_EQ(loaded.GetColorMap(0)->GetColor(), 0x030201u);
}

TEST(ChoiceColor, ClearedListIsSavedSoItStaysCleared) {
    testsupport::TScratchDir dir;
    const QString ini = dir.file(QStringLiteral("Main.ini"));
    const TPalette palette = GreyPalette();
    TChoiceColor list;
    list.AddColor(palette, 5);
    list.SaveToFile(ini, QStringLiteral("S"));
    list.Clear();
    list.SaveToFile(ini, QStringLiteral("S"));
    TChoiceColor loaded;
    // The target list starts with an entry, so a count of 0 proves that loading replaces the
    // contents instead of adding to them or leaving them alone.
    loaded.AddColor(palette, 9);
    loaded.LoadFromFile(ini, QStringLiteral("S"));
    EXPECT_EQ(loaded.GetCount(), 0);
    // The first save wrote Code(0); saving the empty list must remove it.
    EXPECT_FALSE(platform::TIniFile(ini).ValueExists(QStringLiteral("S"), QStringLiteral("Code(0)")));
}

TEST(ChoiceColor, SavingKeepsTheRestOfTheFile) {
    testsupport::TScratchDir dir;
    const QString ini = dir.file(QStringLiteral("Main.ini"));
    platform::TIniFile file(ini);
    file.WriteString(QStringLiteral("Before"), QStringLiteral("Key"), QStringLiteral("one"));
    // A key that the list never writes itself; it disappears only if saving replaces the whole
    // section.
    file.WriteInteger(QStringLiteral("ProtectColor"), QStringLiteral("Stale(9)"), 5);
    file.WriteString(QStringLiteral("After"), QStringLiteral("Key"), QStringLiteral("two"));
    TPalette palette = GreyPalette();
    TChoiceColor list;
    for (int i = 0; i < 256; ++i)
        list.AddColor(palette, std::uint8_t(i));
    list.SaveToFile(ini, QStringLiteral("ProtectColor"));
    // These reads use the object made before SaveToFile ran, so they also need it to see what was
    // written to the file since.
    EXPECT_EQ(file.ReadString(QStringLiteral("Before"), QStringLiteral("Key"), QString()), QStringLiteral("one"));
    EXPECT_EQ(file.ReadString(QStringLiteral("After"), QStringLiteral("Key"), QString()), QStringLiteral("two"));
    EXPECT_FALSE(file.ValueExists(QStringLiteral("ProtectColor"), QStringLiteral("Stale(9)")));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("ProtectColor"), QStringLiteral("Code(255)"), -1), 255);
    TChoiceColor loaded;
    loaded.LoadFromFile(ini, QStringLiteral("ProtectColor"));
    EXPECT_EQ(loaded.GetCount(), 256);
    // The indexes were added in ascending order, so index and position are the same here.
    EXPECT_EQ(loaded.GetNumber(200), 200);
    EXPECT_EQ(loaded.GetColorMap(200)->GetColor(), palette.GetColor(200));
}

TEST(ChoiceColor, StoredCountIsLimited) {
    testsupport::TScratchDir dir;
    const QString ini = dir.file(QStringLiteral("x.ini"));
    platform::TIniFile file(ini);
    file.WriteInteger(QStringLiteral("A"), QStringLiteral("Count"), -3);
    // No Code keys are stored, so the resulting size comes from Count alone: -3 becomes 0 and 300
    // becomes 256.
    file.WriteInteger(QStringLiteral("B"), QStringLiteral("Count"), 300);
    TChoiceColor list;
    list.LoadFromFile(ini, QStringLiteral("A"));
    EXPECT_EQ(list.GetCount(), 0);
    list.LoadFromFile(ini, QStringLiteral("B"));
    EXPECT_EQ(list.GetCount(), 256);
    // The list still holds 256 entries at this point, so a missing section must empty it.
    list.LoadFromFile(ini, QStringLiteral("Missing"));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ColorSelector, LayoutScrollAndHitTest) {
    TPalette palette = GreyPalette();
    TColorSelector selector;
    selector.resize(96, 96);
    selector.SetPalette(&palette);
    // 96 pixels give five columns of 16, with the remaining 16 left for the scroll bar and a
    // strip, and four rows of 24.
    EXPECT_EQ(selector.CellWidth(), 16);
    EXPECT_EQ(selector.CellHeight(), 24);
    for (int i = 0; i < 12; ++i)
        selector.AddColor(std::uint8_t(10 + i));
    EXPECT_EQ(selector.findChild<QScrollBar*>()->maximum(), 0);
    for (int i = 12; i < 23; ++i)
        selector.AddColor(std::uint8_t(10 + i));
    // 23 colours need five rows of five where four are visible, so the bar can move by one row.
    EXPECT_EQ(selector.findChild<QScrollBar*>()->maximum(), 1);

    // The position is row * 5 + column: (79, 95) is row 3, column 4, so 19. Points outside the
    // cells give -1.
    struct Case { int x, y, position; } cases[] = {
        {0, 0, 0}, {79, 0, 4}, {0, 24, 5}, {79, 95, 19},
        {80, 10, -1},   // the strip between the last column and the scroll bar
        {90, 10, -1},   // the scroll bar
        {200, 10, -1}, {-1, 5, -1}, {5, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selector.SquareFromPos(c.x, c.y), c.position) << c.x << "," << c.y;
    selector.findChild<QScrollBar*>()->setValue(1);
    // One step of the bar moves a full row, so the top left cell is now position 5.
    EXPECT_EQ(selector.SquareFromPos(0, 0), 5);
}

// Three pixels are fewer than the four rows of the normal layout, so no usable cell is left and
// the hit test must still answer -1.
TEST(ColorSelector, TooSmallControlHitsNothing) {
    TColorSelector selector;
    selector.resize(10, 3);
    EXPECT_EQ(selector.SquareFromPos(0, 0), -1);
    EXPECT_EQ(selector.SquareFromPos(5, 2), -1);
}

TEST(ColorSelector, ClickRemovesOnlyChosenCells) {
    TPalette palette = GreyPalette();
    TColorSelector selector;
    selector.resize(96, 96);
    selector.SetPalette(&palette);
    selector.AddColor(7);
    selector.AddColor(3);
    int downs = 0;
    selector.OnMouseDown = [&](TColorSelector*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };
    // (40, 30) is column 2, row 1, so position 7, beyond the two colours in the list.
    QMouseEvent emptyCell(QEvent::MouseButtonPress, QPointF(40, 30), QPointF(40, 30), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&selector, &emptyCell);
    EXPECT_EQ(selector.GetCount(), 2);
    QMouseEvent first(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&selector, &first);
    EXPECT_EQ(selector.GetCount(), 1);
    EXPECT_EQ(selector.GetCode(0), 3);
    // The handler runs for both presses, including the one that removed nothing.
    EXPECT_EQ(downs, 2);
}

} // namespace
