// Control hints: the pointer entering a control of the main window or of any
// other window of the program (the tool palette, a tool window) puts the
// control's hint into the status bar's fifth panel, and hints show after the
// program's short pause rather than the platform's long one.
#include "Harness.h"

#include "app/HintPauseStyle.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "foundation/StatusProgress.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace {

class ControlHints : public e2e::TProgramTest {
protected:
    static void Enter(QWidget* control) {
        const QPointF inside(control->width() / 2.0, control->height() / 2.0);
        QEnterEvent enter(inside, control->mapTo(control->window(), inside), control->mapToGlobal(inside));
        QApplication::sendEvent(control, &enter);
    }
};

TEST_F(ControlHints, ThePointerOnAControlShowsItsHintSoonAndInTheStatusBar) {
    Start();
    QToolButton* button = nullptr;
    for (QToolButton* b : Form().findChildren<QToolButton*>())
        if (b->isVisible() && !b->toolTip().isEmpty() && b->window() == &Form()) {
            button = b;
            break;
        }
    ASSERT_NE(button, nullptr) << "no control with a hint on the main window";
    QLabel* panel = StatusPanel(Form().statusBar(), 4);
    ASSERT_NE(panel, nullptr);

    const QPointF inside(button->width() / 2.0, button->height() / 2.0);
    QEnterEvent enter(inside, button->mapTo(&Form(), inside), button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(panel->text(), button->toolTip());

    EXPECT_EQ(button->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, button),
              THintPauseStyle::HintPauseMs)
        << "hints wait the platform's pause";
}

// The palette is a window of its own: its buttons' hints reach the main
// window's panel too, and a control without a hint empties it.
TEST_F(ControlHints, APaletteButtonsHintShowsInTheStatusBar) {
    Start();
    auto* fill = Palette().findChild<QToolButton*>(QStringLiteral("sbFill"));
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(fill->window(), &Form()) << "the palette is the main window";
    ASSERT_FALSE(fill->toolTip().isEmpty());
    QLabel* panel = StatusPanel(Form().statusBar(), 4);
    ASSERT_NE(panel, nullptr);
    panel->clear();
    Enter(fill);
    EXPECT_EQ(panel->text(), fill->toolTip());

    QWidget* bare = nullptr;
    for (QWidget* w : Palette().findChildren<QWidget*>())
        if (w->toolTip().isEmpty()) {
            bare = w;
            break;
        }
    ASSERT_NE(bare, nullptr);
    Enter(bare);
    EXPECT_TRUE(panel->text().isEmpty()) << "the last hint stays: " << panel->text().toStdString();
}

} // namespace
