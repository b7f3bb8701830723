// Where design windows go: each new canvas opens inside the visible part of
// the main window's design area, and a maximised design window leaves the
// main window within the screen.
#include "CanvasCase.h"

#include "app/MainForm.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

// Opens four canvases in turn, checking each one's frame against the design area's viewport, then
// maximises the active one and checks the main window against the screen. Earlier canvases stay
// open, so each new one is placed among them.
class DesignWindowPlace : public e2e::TCanvasCase {};

TEST_F(DesignWindowPlace, NewCanvasesOpenInsideTheAreaAndAMaximisedOneKeepsTheMainWindowOnScreen) {
    Start();
    QMdiArea* area = Form().MdiArea();
    ASSERT_NE(area, nullptr);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        QMdiSubWindow* sub = area->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        const QRect visible = area->viewport()->rect();
        const QRect frame = sub->geometry();
        const QRect shown = frame & visible;
        // Up to a tenth of the frame's area may be cut off: 400 x 300 at (-20, 0) shows 95 percent
        // and passes, at (-60, 0) 85 percent and fails.
        EXPECT_GE(double(shown.width()) * shown.height(), 0.9 * frame.width() * frame.height())
            << "the window lies at " << frame.x() << ", " << frame.y() << " (" << frame.width() << " x "
            << frame.height() << ") of an area of " << visible.width() << " x " << visible.height();
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    area->activeSubWindow()->showMaximized();
    ASSERT_TRUE(WaitUntil([&] { return area->activeSubWindow()->isMaximized(); }, "the design window maximised"));
    // Events still queued by maximising run first, since they may resize the main window.
    QCoreApplication::processEvents();
    // The frame counts the title bar and borders, which geometry() would leave out.
    const QRect main = Form().frameGeometry();
    EXPECT_TRUE(screen.contains(main)) << "the main window at " << main.x() << ", " << main.y() << " ("
                                       << main.width() << " x " << main.height() << ") leaves the screen";
    Shot(&Form(), "design-window-maximised");
}

} // namespace
