// Control hints: the pointer entering a control of the main window puts the
// control's hint into the status bar's fifth panel, and hints show after the
// program's short pause rather than the platform's long one.
#include "Harness.h"

#include "app/HintPauseStyle.h"
#include "app/MainForm.h"
#include "foundation/StatusProgress.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace {

class ControlHints : public e2e::TProgramTest {};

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

} // namespace
