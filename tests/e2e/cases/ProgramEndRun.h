#pragma once
// The program's event loop run as main() runs it, for the cases that end the
// program from outside (SIGTERM, the main window's close) during a step.
#include "Harness.h"

#include "foundation/StatusProgress.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <functional>

namespace e2e {

// Runs the loop after `afterStart` until it returns, or the deadline; true
// when it returned by itself. The deadline comes again at each period, and
// goes with this function: a quit that came while no loop ran is not lost,
// and none fires into a later loop.
inline bool EventLoopEnds(const std::function<void()>& afterStart) {
    QTimer::singleShot(0, qApp, afterStart);
    bool timedOut = false;
    QTimer deadline;
    QObject::connect(&deadline, &QTimer::timeout, qApp, [&timedOut] {
        timedOut = true;
        QCoreApplication::quit();
    });
    deadline.start(Deadline());
    QApplication::exec();
    return !timedOut;
}

// Raises SIGTERM at the first progress the status bar shows once `*armed`
// holds (at the very first without `armed`); `raised` tells that it came.
inline QMetaObject::Connection TerminateAtFirstProgress(bool& raised, const bool* armed = nullptr) {
    return QObject::connect(StatusProgress, &TStatusProgress::Advanced, [&raised, armed](double) {
        if (raised || (armed && !*armed)) return;
        raised = true;
        std::raise(SIGTERM);
    });
}

// The auto-save backups the end wrote into `folder`.
inline QStringList AutoSaveBackups(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.autosave.*")}, QDir::Files);
}

} // namespace e2e
