#pragma once
// A long run watched through the status bar's progress: every step seen as
// it is drawn, Cancel clicked as the window system gives the click, and the
// bar checked cleared after the run.
#include "foundation/StatusProgress.h"

#include <QObject>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace e2e {

inline QToolButton* StatusCancelButton() {
    return StatusProgress->parentWidget()->findChild<QToolButton*>("StatusCancel");
}

// Runs `action` with `onStep(position, total)` at every step of the status progress.
inline void WatchingStatus(const std::function<void()>& action, const std::function<void(double, double)>& onStep) {
    const QMetaObject::Connection c = QObject::connect(
        StatusProgress, &TStatusProgress::Advanced, StatusProgress,
        [onStep](double position) { onStep(position, StatusProgress->Total()); }, Qt::DirectConnection);
    action();
    QObject::disconnect(c);
}

// To the main window, which hands it on to the button.
inline void ClickStatusCancel() {
    QToolButton* cancel = StatusCancelButton();
    QWidget* top = cancel->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, cancel->mapTo(top, cancel->rect().center()));
}

// The two ways a run is cancelled.
struct TCancelWay {
    const char* how;
    bool escape;
};
inline constexpr TCancelWay kCancelWays[] = {{"the Cancel button", false}, {"Esc", true}};

// Runs `action` and cancels it at its first step, the way `way` says
// (`pressEscape` sends Esc as the user types it); true when a step came.
inline bool CancelAtFirstStep(const std::function<void()>& action, TCancelWay way,
                              const std::function<void()>& pressEscape) {
    bool asked = false;
    WatchingStatus(action, [&](double, double) {
        if (asked) return;
        asked = true;
        if (way.escape)
            pressEscape();
        else
            ClickStatusCancel();
    });
    return asked;
}

inline void ExpectStatusCleared() {
    EXPECT_FALSE(StatusProgress->Running());
    QToolButton* cancel = StatusCancelButton();
    EXPECT_TRUE(!cancel || !cancel->isVisible()) << "Cancel still shown";
}

} // namespace e2e
