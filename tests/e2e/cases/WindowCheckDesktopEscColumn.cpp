// The window check on a desktop (WindowCheckDesktop.cpp): Esc on a window
// of the tool column closes it and moves none of the others. The tool
// palette stands where it stood, beside the A4 page the program opens at
// start, while the window is gone and once it is shown again.
#include "WindowCheck.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <string>

namespace windowcheck {
namespace {

std::string At(const QRect& r) { return std::to_string(r.x()) + "," + std::to_string(r.y()); }

class DesktopEscColumn : public WindowCheck {
protected:
    void ExpectApart(const char* when) {
        std::vector<TFault> faults;
        CheckWindowsApart(ShownWindows(), &Form(), faults);
        for (const TFault& fault : faults)
            ADD_FAILURE() << when << ": " << qPrintable(fault.control) << ": " << qPrintable(fault.detail);
    }

    // Esc on the window of the column named, then its View menu entry
    // showing it again: the tool palette stands where it stood throughout.
    void EscThenShowAgain(const char* name, const char* viewItem) {
        Start();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(WaitUntil([this] { return Form().MdiArea()->subWindowList().size() == 1; }, "the page opened at start"));
        WaitForFrames();
        const QRect stood = Palette().frameGeometry();
        QWidget* window = WaitForWindow(QLatin1String(name));
        ASSERT_NE(window, nullptr);
        // The key as the window system hands it: to the window the designer made active.
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([window] { return !window->isVisible(); }, "Esc closing the window"));
        WaitForFrames();
        EXPECT_EQ(At(Palette().frameGeometry()), At(stood)) << "Esc on " << name << " moved the tool palette";
        ExpectApart("closed");
        Menu({"View", QLatin1String(viewItem)});
        ASSERT_TRUE(WaitUntil([window] { return window->isVisible(); }, "the window shown again"));
        WaitForFrames();
        EXPECT_EQ(At(Palette().frameGeometry()), At(stood)) << name << " shown again moved the tool palette";
        ExpectApart("shown again");
    }
};

TEST_F(DesktopEscColumn, EscOnThePenManagerMovesNoOtherWindow) { EscThenShowAgain("PenManagerForm", "VPenItem"); }

TEST_F(DesktopEscColumn, EscOnTheFullViewMovesNoOtherWindow) { EscThenShowAgain("FullViewForm", "VFullViewItem"); }

} // namespace
} // namespace windowcheck
