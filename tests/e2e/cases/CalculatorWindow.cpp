// Tools > Calculator: a window of its own beside the designs, with no modal
// loop over it (which held its close button). Typed keys show in its display
// and "=" leaves the result there; a design still takes a command meanwhile;
// Esc closes it.
#include "Harness.h"

#include "foundation/CalcForm.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class CalculatorWindow : public e2e::TProgramTest {
protected:
    TCalcForm* Open() {
        Menu({"Tools", "miCalculator"});
        return qobject_cast<TCalcForm*>(WaitForWindow("CalcWindow"));
    }
};

TEST_F(CalculatorWindow, CountsInItsOwnDisplayAndLetsTheDesignsBeWorked) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TCalcForm* calc = Open();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the calculator holds the program in its loop";
    for (int key : {Qt::Key_7, Qt::Key_Plus, Qt::Key_5, Qt::Key_Return})
        KeyTo(calc, key);
    auto* display = calc->findChild<QLineEdit*>("edCalcValue");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->text(), "12");
    EXPECT_TRUE(calc->isVisible()) << "\"=\" closed the calculator";
    // The design still takes a command while the calculator is open.
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "the whole design selected"));
}

TEST_F(CalculatorWindow, EscClosesIt) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QPointer<TCalcForm> calc = Open();
    ASSERT_TRUE(calc);
    KeyTo(calc, Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([&] { return !calc || !calc->isVisible(); }, "the calculator closed by Esc"));
}

} // namespace
