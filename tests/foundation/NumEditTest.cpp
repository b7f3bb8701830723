/*
 * Checks a line edit for numbers by sending it key, focus and paste input and comparing its text,
 * caret and Value. Text and Value are two separate things here: while a number is being typed, the
 * text may be empty, incomplete or below the minimum, while Value already gives a usable number.
 * Enter or leaving the field brings the text into line. The tests set the switches for whole
 * numbers, range and blank first and then the text, since the same keys give other results under
 * other switches.
 */
#include "foundation/NumEdit.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Key presses as the window system delivers them: press with its text, then release.
void KeyClick(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    // sendEvent handles the event before it returns, so the field can be checked right after a
    // key, and an event on the stack is enough.
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

void CharClick(QWidget* w, QChar c) {
    // Qt's key codes for digits and Latin letters equal the upper-case character, so 'a' gives
    // Key_A, while the text sent along stays as typed.
    int key = c.toUpper().unicode();
    if (c == u'-') key = Qt::Key_Minus;
    if (c == u'.') key = Qt::Key_Period;
    if (c == u',') key = Qt::Key_Comma;
    KeyClick(w, key, QString(c));
}

// A field as the program's forms store it: blank allowed, integer mode.
struct NumEditFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so every test starts with a field in its
    // creation state.
    TNumEdit edit;

    void Type(const QString& keys) {
        for (QChar c : keys)
            CharClick(&edit, c);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Only Enter and Escape carry a character here; any other key, such as Ctrl+C, is sent
        // with empty text.
        QString text;
        if (key == Qt::Key_Return) text = "\r";
        if (key == Qt::Key_Escape) text = QString(QChar(27));
        KeyClick(&edit, key, text, mods);
    }
    void SetTextAt(const QString& text, int caret) {
        edit.setText(text);
        edit.setCursorPosition(caret);
    }
    void LeaveField() {
        // The field is never shown or focused, so leaving it is played by sending the event
        // directly.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
    }
};

TEST(NumEditFormat, GeneralFormAndParses) {
    EXPECT_EQ(FormatGeneral(100, 15), "100");
    EXPECT_EQ(FormatGeneral(1.5, 15), "1.5");
    EXPECT_EQ(FormatGeneral(0.25, 15), "0.25");
    // The sign of a negative zero must not show.
    EXPECT_EQ(FormatGeneral(-0.0, 15), "0");
    // Written out, this number has 21 digits, more than the 15 allowed, so it takes the exponent
    // form.
    EXPECT_EQ(FormatGeneral(1e20, 15), "1E20");

    int n = 0;
    double d = 0;
    EXPECT_TRUE(ParseIntegerText("-12", n));
    EXPECT_EQ(n, -12);
    EXPECT_FALSE(ParseIntegerText("-", n));
    EXPECT_FALSE(ParseIntegerText("1.5", n));
    // Made of digits only, but too large for a 32-bit int, so it is refused and not wrapped round.
    EXPECT_FALSE(ParseIntegerText("99999999999", n));
    EXPECT_TRUE(ParseDecimalText("1.", d));
    EXPECT_DOUBLE_EQ(d, 1.0);
    // A lone point reads as zero, whereas a lone minus sign, two lines further down, is no number.
    EXPECT_TRUE(ParseDecimalText(".", d));
    EXPECT_DOUBLE_EQ(d, 0.0);
    EXPECT_FALSE(ParseDecimalText("1.2.3", d));
    EXPECT_FALSE(ParseDecimalText("-", d));
    EXPECT_FALSE(ParseDecimalText("1e5", d));
}

TEST_F(NumEditFixture, CreationValues) {
    EXPECT_EQ(edit.Alignment(), Qt::AlignRight);
    EXPECT_EQ(edit.maxLength(), 15);

    // Whole numbers only: the point is refused.
    edit.setText("");
    // The point is dropped and the keys after it still count, which leaves 15.
    Type("1.5");
    EXPECT_EQ(edit.text(), "15");
    // No range in force, even with bounds given.
    edit.SetMin(0);
    edit.SetMax(10);
    edit.setText("");
    Type("99");
    // The bounds are 0 to 10, but range checking is off, so 99 stands.
    EXPECT_DOUBLE_EQ(edit.Value(), 99);
    // A blank field stays blank.
    edit.setText("");
    LeaveField();
    EXPECT_TRUE(edit.text().isEmpty());
}

// The field's switches read back as set; the length never passes 15.
TEST_F(NumEditFixture, SwitchesAndLengthReadBack) {
    EXPECT_TRUE(edit.IntegerOnly());
    EXPECT_TRUE(edit.AllowBlank());
    EXPECT_FALSE(edit.CheckRange());
    EXPECT_EQ(edit.MaxLen(), 15);
    struct Case { int asked, kept; };
    // A length above 15 is cut to 15; smaller ones, even 0, are kept as given.
    for (const Case c : {Case{20, 15}, Case{6, 6}, Case{0, 0}}) {
        edit.SetMaxLen(c.asked);
        EXPECT_EQ(edit.MaxLen(), c.kept) << c.asked;
        EXPECT_EQ(edit.maxLength(), std::max(c.kept, 0)) << c.asked;
    }
    edit.SetIntegerOnly(false);
    edit.SetCheckRange(true);
    edit.SetAllowBlank(false);
    EXPECT_FALSE(edit.IntegerOnly());
    EXPECT_TRUE(edit.CheckRange());
    EXPECT_FALSE(edit.AllowBlank());
}

TEST_F(NumEditFixture, IntegerKeysAtCaretZero) {
    edit.SetValue(12);
    // All keys are struck in front of "12". The zero is refused as a leading zero, the minus is
    // taken and moves the caret behind it, and the letter changes nothing.
    struct Case { char key; const char* text; int caret; double value; } cases[] = {
        {'0', "12", 0, 12},
        {'-', "-12", 1, -12},
        {'a', "12", 0, 12},
    };
    for (const auto& c : cases) {
        edit.SetValue(12);
        edit.setCursorPosition(0);
        CharClick(&edit, QChar(c.key));
        EXPECT_EQ(edit.text(), c.text) << c.key;
        EXPECT_EQ(edit.cursorPosition(), c.caret) << c.key;
        EXPECT_DOUBLE_EQ(edit.Value(), c.value) << c.key;
    }
}

TEST_F(NumEditFixture, IntegerEmptyFieldRules) {
    edit.SetBlankValue(3);
    edit.SetValue(8);
    edit.setText("");
    // An empty field counts as the blank value, while its text stays empty.
    EXPECT_DOUBLE_EQ(edit.Value(), 3);
    EXPECT_TRUE(edit.text().isEmpty()); // blank allowed stays empty

    Type("0");
    EXPECT_EQ(edit.text(), "3"); // refused: shows the blank value's text

    edit.setText("");
    Type("5");
    EXPECT_EQ(edit.text(), "5");
    EXPECT_DOUBLE_EQ(edit.Value(), 5);

    edit.SetValue(7);
    edit.selectAll();
    Type("0");
    // Replacing the whole selection would leave just "0". The key is refused and the old 7
    // returns, not the blank value as in the empty field above.
    EXPECT_EQ(edit.text(), "7");

    // A lone minus sign does not read as an integer.
    edit.setText("");
    Type("-");
    EXPECT_EQ(edit.text(), "3");
}

TEST_F(NumEditFixture, DecimalModeKeys) {
    edit.SetIntegerOnly(false);
    edit.SetDecimals(2);
    edit.setText("");
    Type("-");
    // In decimal mode a lone minus is kept as the start of a number, where whole-number mode
    // refuses it.
    EXPECT_EQ(edit.text(), "-");
    EXPECT_DOUBLE_EQ(edit.Value(), 0);

    edit.SetValue(1.25);
    edit.end(false);
    // Both decimals are in use, so a third is refused and the caret stays where it was.
    Type("7");
    EXPECT_EQ(edit.text(), "1.25");
    EXPECT_EQ(edit.cursorPosition(), 4);
    Type(".");
    EXPECT_EQ(edit.text(), "1.25");

    edit.setText("");
    Type(".5");
    EXPECT_EQ(edit.text(), ".5");
    EXPECT_DOUBLE_EQ(edit.Value(), 0.5);

    edit.setText("");
    Type("2.");
    EXPECT_EQ(edit.text(), "2.");
    Key(Qt::Key_Return);
    EXPECT_EQ(edit.text(), "2"); // Enter without a range shows the value's text
}

// A comma typed or pasted is the field's point, whatever the locale; whole
// numbers take neither.
TEST_F(NumEditFixture, EitherSeparatorTypesThePoint) {
    // One locale writes its decimal separator as a point, the other as a comma; the results must
    // be the same in both.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const testsupport::TScopedLocale scope(locale);
        edit.SetIntegerOnly(false);
        edit.SetDecimals(2);
        edit.setText("");
        Type("2,5");
        EXPECT_EQ(edit.text(), "2.5") << locale.name().toStdString();
        EXPECT_DOUBLE_EQ(edit.Value(), 2.5);
        Type(",");
        EXPECT_EQ(edit.text(), "2.5") << "a second separator";
        edit.selectAll();
        EXPECT_TRUE(edit.PasteText("3,25"));
        EXPECT_DOUBLE_EQ(edit.Value(), 3.25);
        // Two separators refuse the whole paste; no leading part of it is taken.
        EXPECT_FALSE(edit.PasteText("1,2,3"));

        // Set inside the loop, which is why each round starts by switching whole numbers off
        // again.
        edit.SetIntegerOnly(true);
        edit.setText("4");
        edit.end(false);
        Type(",");
        EXPECT_EQ(edit.text(), "4");
    }
}

TEST_F(NumEditFixture, RangeWhileTypingEnterAndExit) {
    edit.SetCheckRange(true);
    edit.SetMin(10);
    edit.SetMax(100);
    edit.setText("");
    Type("5");
    // 5 is below the minimum of 10, but further digits may still follow, so the text is left
    // alone. Value gives 10 already, and the text follows when the field is left.
    EXPECT_EQ(edit.text(), "5");
    EXPECT_DOUBLE_EQ(edit.Value(), 10);
    LeaveField();
    EXPECT_EQ(edit.text(), "10");

    edit.setText("");
    Type("15");
    EXPECT_EQ(edit.text(), "15");
    // Makes 150, above the maximum of 100. More digits could not bring it back down, so the text
    // is corrected at once.
    Type("0");
    EXPECT_EQ(edit.text(), "100");
    EXPECT_DOUBLE_EQ(edit.Value(), 100);

    edit.setText("");
    Type("7");
    Key(Qt::Key_Return);
    EXPECT_EQ(edit.text(), "10");
    // The caret ends up behind the corrected text.
    EXPECT_EQ(edit.cursorPosition(), 2);

    // Equal bounds: no range at all.
    TNumEdit open;
    // Its bounds were never set and are equal, so the check has nothing to enforce and 500 stands.
    open.SetCheckRange(true);
    for (QChar c : QString("500")) CharClick(&open, c);
    EXPECT_DOUBLE_EQ(open.Value(), 500);
}

TEST_F(NumEditFixture, BlankHandling) {
    edit.SetBlankValue(4);
    edit.SetValue(9);
    edit.setText("");
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_DOUBLE_EQ(edit.Value(), 4);

    // With blanks not allowed, clearing the text by code shows the blank value straight away.
    edit.SetAllowBlank(false);
    edit.SetValue(9);
    edit.setText("");
    EXPECT_EQ(edit.text(), "4");
    EXPECT_DOUBLE_EQ(edit.Value(), 4);
}

TEST_F(NumEditFixture, ValueRoundsHalfToEven) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and the sign makes no
    // difference. 1.257 is no half and rounds up as usual.
    struct Case { int decimals; double in; const char* text; } cases[] = {
        {0, 2.5, "2"}, {0, 3.5, "4"}, {2, 1.257, "1.26"}, {0, -2.5, "-2"},
    };
    edit.SetIntegerOnly(false);
    for (const auto& c : cases) {
        edit.SetDecimals(c.decimals);
        edit.SetValue(c.in);
        EXPECT_EQ(edit.text(), c.text) << c.in;
    }
    edit.SetDecimals(1);
    edit.SetValue(-2.7);
    // The whole-number reading cuts toward zero; rounding would give -3.
    EXPECT_EQ(edit.IntValue(), -2);
    // A value that is not a number is ignored, and the last good one remains.
    edit.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(edit.Value(), -2.7);
}

// A key that changes nothing (Escape) must not make the next change by code
// look like a refused key.
TEST_F(NumEditFixture, CodeChangeAfterInertKeyIsKept) {
    edit.SetValue(12);
    Key(Qt::Key_Escape);
    edit.setText("34");
    EXPECT_EQ(edit.text(), "34");
    EXPECT_DOUBLE_EQ(edit.Value(), 34);

    edit.SetValue(12);
    // Copying also reaches the field as a key press and leaves the text unchanged, just like
    // Escape.
    Key(Qt::Key_C, Qt::ControlModifier);
    edit.setText("56");
    EXPECT_DOUBLE_EQ(edit.Value(), 56);
}

TEST_F(NumEditFixture, PasteIsCheckedLikeTypedText) {
    edit.SetCheckRange(true);
    edit.SetMin(0);
    edit.SetMax(500);
    edit.SetValue(12);
    // Selected so that the paste replaces the 12 instead of joining it to make a longer number.
    edit.selectAll();
    QApplication::clipboard()->setText("345");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "345");
    EXPECT_DOUBLE_EQ(edit.Value(), 345);

    edit.selectAll();
    // One bad character refuses the whole paste; the 4 is not taken by itself.
    QApplication::clipboard()->setText("4a");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "345");
    EXPECT_DOUBLE_EQ(edit.Value(), 345);

    // The context menu's Paste is checked the same way.
    std::unique_ptr<QMenu> menu(edit.CreateCheckedContextMenu());
    QAction* paste = nullptr;
    // Only the start of the caption is compared, since Qt may add the shortcut after it.
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) paste = a;
    ASSERT_NE(paste, nullptr);
    edit.selectAll();
    QApplication::clipboard()->setText("x1");
    paste->trigger();
    EXPECT_EQ(edit.text(), "345");
    edit.selectAll();
    QApplication::clipboard()->setText("77");
    paste->trigger();
    EXPECT_EQ(edit.text(), "77");

    // Valid text that passes the maximum is clamped like typing.
    edit.selectAll();
    // Clamping still counts as accepted: the call returns true although 500 is shown instead of
    // 900.
    EXPECT_TRUE(edit.PasteText("900"));
    EXPECT_EQ(edit.text(), "500");

    // Decimal mode: too many decimals and stray texts are refused.
    TNumEdit dec;
    dec.SetIntegerOnly(false);
    dec.SetDecimals(2);
    dec.SetValue(1);
    dec.selectAll();
    EXPECT_FALSE(dec.PasteText("1.234"));
    EXPECT_FALSE(dec.PasteText("-abc"));
    // The two refused pastes must have left the 1 selected; otherwise this text would be added to
    // it and not replace it.
    EXPECT_TRUE(dec.PasteText("2.75"));
    EXPECT_DOUBLE_EQ(dec.Value(), 2.75);
}

TEST_F(NumEditFixture, EventsCarryTheControl) {
    int changes = 0, exits = 0;
    QString pressed;
    // The handlers only count and collect, so nothing they do changes the field under test.
    QObject::connect(&edit, &TNumEdit::OnChange, [&](QObject* s) { EXPECT_EQ(s, &edit); ++changes; });
    QObject::connect(&edit, &TNumEdit::OnKeyPress, [&](QObject*, QChar c) { pressed += c; });
    QObject::connect(&edit, &TNumEdit::OnExit, [&](QObject*) { ++exits; });
    Type("4");
    // Only a lower limit, because one key may lead to more than one change; leaving the field must
    // be reported exactly once.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(pressed, "4");
    LeaveField();
    EXPECT_EQ(exits, 1);
}

} // namespace
