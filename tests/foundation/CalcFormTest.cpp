#include "foundation/CalcForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Presses the window's buttons by caption, as the keys and mouse would.
struct CalcFixture : ::testing::Test {
    QLineEdit field;
    std::unique_ptr<TCalcForm> calc;

    void Open(const QString& text) {
        field.setText(text);
        calc = std::make_unique<TCalcForm>();
        calc->Execute(&field);
    }
    void Press(const QString& keys) {
        for (const QString& k : keys.split(u' ', Qt::SkipEmptyParts)) {
            QPushButton* b = nullptr;
            for (QPushButton* c : calc->findChildren<QPushButton*>())
                if (c->text() == k) b = c;
            ASSERT_NE(b, nullptr) << k.toStdString();
            b->click();
        }
    }
};

TEST_F(CalcFixture, TypesIntoTheField) {
    Open("12");
    EXPECT_EQ(field.text(), "12");
    Press("7");
    EXPECT_EQ(field.text(), "7");
    Press("+ 5");
    EXPECT_EQ(field.text(), "5");
    Press("=");
    EXPECT_EQ(field.text(), "12");
    EXPECT_EQ(calc->result(), QDialog::Accepted);
}

TEST_F(CalcFixture, LeftToRightArithmetic) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"2 + 3 * 4 =", "20"},
        {"9 / 0 =", "0"},
        {"1 0 - 2 5 =", "-15"},
        {"7 / 2 =", "3.5"},
        {"2 + 3 + + =", "11"},
        {"5 * * 3 =", "15"},
        {"1 . 5 * 2 =", "3"},
    };
    for (const auto& c : cases) {
        Open("0");
        Press(c.in);
        EXPECT_EQ(field.text(), c.out) << c.in;
    }
}

TEST_F(CalcFixture, RepeatedOperatorRunsTheTotal) {
    Open("0");
    Press("2 + 3 +");
    EXPECT_EQ(field.text(), "3"); // the field keeps the last entry
    Press("=");
    EXPECT_EQ(field.text(), "8"); // the total 5 plus the entry 3
    Open("0");
    Press("2 + 3 + +");
    EXPECT_EQ(field.text(), "3");
    Press("=");
    EXPECT_EQ(field.text(), "11"); // the second "+" ran the total to 8
}

TEST_F(CalcFixture, EntryEditing) {
    Open("0");
    Press("1 2 3 4 5 6 7 8 9 0 1");
    EXPECT_EQ(field.text(), "1234567890");
    Press("C");
    EXPECT_EQ(field.text(), "0");
    Press("0 . 5 0");
    EXPECT_EQ(field.text(), "0.50");
    Press("C 0 0 7");
    EXPECT_EQ(field.text(), "7");
    Press("C 5 +/-");
    EXPECT_EQ(field.text(), "-5");
    Press("+/-");
    EXPECT_EQ(field.text(), "5");
    Press("C +/-");
    EXPECT_EQ(field.text(), "0");
    Press("C 4 2 <-");
    EXPECT_EQ(field.text(), "4");
    Press("<-");
    EXPECT_EQ(field.text(), "0");
}

TEST_F(CalcFixture, ResultWithoutOperatorLeavesField) {
    Open("33");
    Press("=");
    EXPECT_EQ(field.text(), "33");
    EXPECT_EQ(calc->result(), QDialog::Accepted);
}

TEST_F(CalcFixture, EmptyFieldResetsWithoutWriting) {
    Open("");
    EXPECT_EQ(field.text(), "");
    Press("4");
    EXPECT_EQ(field.text(), "4"); // a fresh entry, not "04"
    Press("- 1 0 =");
    EXPECT_EQ(field.text(), "-6");

    // Text that is no number starts from 0, and an operator still takes.
    Open("abc");
    EXPECT_EQ(field.text(), "abc");
    Press("-");
    Press("2 =");
    EXPECT_EQ(field.text(), "-2");
}

TEST_F(CalcFixture, KeyboardClicksButtons) {
    Open("0");
    auto key = [&](int k, const QString& text, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(calc.get(), &e);
    };
    key(Qt::Key_6, "6");
    key(Qt::Key_Asterisk, "*", Qt::ShiftModifier);
    key(Qt::Key_7, "7", Qt::KeypadModifier);
    key(Qt::Key_Return, "\r");
    EXPECT_EQ(field.text(), "42");
    // Keys reach the window even when the "=" button has the focus.
    Open("0");
    QKeyEvent e(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, "9");
    QApplication::sendEvent(calc->btnResult, &e);
    EXPECT_EQ(field.text(), "9");
}

TEST(CalcForm, ClosingSelectsTheField) {
    QLineEdit field;
    field.setText("25");
    {
        TCalcForm calc;
        calc.Execute(&field);
    }
    EXPECT_EQ(field.selectedText(), "25");
    RunCalculator(nullptr, nullptr); // no field: nothing opens
}

} // namespace

namespace {

// The Tools menu's calculator is a window of its own with a display: not
// modal, not above other programs' windows, the result of "=" shown in it
// while it stays open, and Esc closes it.
TEST(CalcForm, MenuEntryOpensACalculatorWindowOfItsOwn) {
    auto owner = std::make_unique<QWidget>();
    QMenu menu;
    QAction* action = AddCalculatorMenuEntry(&menu, owner.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName(), "miCalculator");
    action->trigger();
    auto* window = owner->findChild<TCalcForm*>("CalcWindow");
    ASSERT_NE(window, nullptr);
    QPointer<TCalcForm> open = window;
    EXPECT_EQ(window->windowTitle(), "Calculator");
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* display = window->findChild<QLineEdit*>("edCalcValue");
    ASSERT_NE(display, nullptr);
    for (QPushButton* key : {window->btn7, window->btnAdd, window->btn5, window->btnResult})
        key->click();
    EXPECT_EQ(display->text(), "12");
    EXPECT_TRUE(window->isVisible()) << "\"=\" closed the calculator of its own";
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &esc);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull() || !open->isVisible()) << "Esc left the calculator open";
}

} // namespace
