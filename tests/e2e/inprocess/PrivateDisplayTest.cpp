// The desktop cases' display hands its server to the program only once the
// window manager answers: a manager that names itself on the root at once,
// reads what comes during the rest of its start into a queue of its own and
// handles that queue only when something more comes (SlowStartManager.cpp,
// as openbox does) has begun its loop by then, and the program's first
// windows are not left waiting in that queue.
#include "PrivateDisplay.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PrivateDisplay, TheProgramStartsOnceTheManagerHandlesWhatComes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString running = dir.filePath(QStringLiteral("running"));
    e2e::TPrivateDisplay display({QStringLiteral(SLOW_START_MANAGER), running});
    QString why;
    ASSERT_TRUE(display.Start(QSize(640, 480), why)) << qPrintable(why);
    EXPECT_TRUE(QFileInfo::exists(running)) << "the display was handed over while its manager was still starting";
}

} // namespace
