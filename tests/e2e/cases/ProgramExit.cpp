// Closing the main window with a design open ends the event loop as main()
// runs it; the design windows the close left for deletion are gone when the
// loop returns, so main() destroys a main window that has none left.
#include "Harness.h"

#include "app/MainForm.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

class ProgramExit : public e2e::TProgramTest {};

TEST_F(ProgramExit, TheDesignWindowsAreGoneWhenTheEventLoopReturns) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QPointer<TMainImageForm> design(ActiveDesign());
    ASSERT_FALSE(design.isNull());
    QTimer::singleShot(0, &Form(), [this] { Form().close(); });
    // A loop that does not end on the close ends at the deadline and fails the case.
    bool timedOut = false;
    QTimer::singleShot(e2e::Deadline(), qApp, [&timedOut] { timedOut = true; QCoreApplication::quit(); });
    QApplication::exec();
    EXPECT_FALSE(timedOut) << "closing the main window did not end the event loop";
    EXPECT_TRUE(design.isNull()) << "a design window outlived the event loop";
}

} // namespace
