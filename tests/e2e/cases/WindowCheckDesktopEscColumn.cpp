// The window check on a desktop (WindowCheckDesktop.cpp), beside the A4 page
// the program opens at start: Esc on a window of the tool column closes it
// and moves none of the others, the tool palette standing where it stood
// while the window is gone and once it is shown again; and a window closed
// by Esc while the column changed shows again clear of the column.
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

    // Esc as the window system hands it: to the window the designer made active.
    void EscOn(QWidget* window) {
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([window] { return !window->isVisible(); }, "Esc closing the window"));
        WaitForFrames();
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
        EscOn(window);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(At(Palette().frameGeometry()), At(stood)) << "Esc on " << name << " moved the tool palette";
        ExpectApart("closed");
        Menu({"View", QLatin1String(viewItem)});
        ASSERT_TRUE(WaitUntil([window] { return window->isVisible(); }, "the window shown again"));
        WaitForFrames();
        EXPECT_EQ(At(Palette().frameGeometry()), At(stood)) << name << " shown again moved the tool palette";
        ExpectApart("shown again");
    }

    // The window of the View menu's entry shown, closed by Esc; then the
    // Kasuri pen lengthens the pen manager and the tool windows are
    // rearranged, the full view lower down; shown again, the window covers
    // none of the column's. One the designer works the design through,
    // which has no room clear of both there, leaves the design clear and
    // each of the column's windows more than half in view instead.
    void ShownAgainAfterTheColumnChanged(const char* viewItem, const char* name, bool worksTheDesign = false) {
        Start();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(WaitUntil([this] { return Form().MdiArea()->subWindowList().size() == 1; }, "the page opened at start"));
        WaitForFrames();
        Menu({"View", QLatin1String(viewItem)});
        QWidget* window = WaitForWindow(QLatin1String(name));
        ASSERT_NE(window, nullptr);
        WaitForFrames();
        EscOn(window);
        ASSERT_FALSE(HasFatalFailure());
        OpenKasuri(*this);
        ASSERT_FALSE(HasFatalFailure());
        WaitForFrames();
        Menu({"View", "VToolsRearrangeItem"});
        WaitForFrames();
        Menu({"View", QLatin1String(viewItem)});
        ASSERT_TRUE(WaitUntil([window] { return window->isVisible(); }, "the window shown again"));
        WaitForFrames();
        const QRect at = window->frameGeometry();
        for (const QWidget* column : {WaitForWindow(QStringLiteral("PenManagerForm")), WaitForWindow(QStringLiteral("FullViewForm")),
                                      static_cast<QWidget*>(&Palette())}) {
            ASSERT_NE(column, nullptr);
            const QRect frame = column->frameGeometry(), both = at & frame;
            const bool inReach = worksTheDesign && 2 * qint64(both.width()) * both.height() < qint64(frame.width()) * frame.height();
            EXPECT_TRUE(both.isEmpty() || inReach) << name << " shown again covers " << qPrintable(column->objectName()) << " over "
                                                   << both.width() << "x" << both.height() << " of its " << frame.width() << "x"
                                                   << frame.height();
        }
        if (!worksTheDesign) return;
        std::vector<TFault> faults;
        CheckWindowsApart({window}, &Form(), faults);
        for (const TFault& fault : faults) ADD_FAILURE() << name << " shown again " << qPrintable(fault.detail);
    }
};

// Esc in the Kasuri pen's settings, in the pen manager the panel made
// taller, leaves the Kasuri pen as the manager's arrow does: the manager
// stays, shorter again, and the full view it pushed down comes back up.
TEST_F(DesktopEscColumn, EscOnTheKasuriSettingsClosesThemAlone) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([this] { return Form().MdiArea()->subWindowList().size() == 1; }, "the page opened at start"));
    WaitForFrames();
    QWidget* pens = WaitForWindow(QStringLiteral("PenManagerForm"));
    QWidget* fullView = WaitForWindow(QStringLiteral("FullViewForm"));
    ASSERT_TRUE(pens && fullView);
    const QRect penStood = pens->frameGeometry(), viewStood = fullView->frameGeometry();
    OpenKasuri(*this);
    ASSERT_FALSE(HasFatalFailure());
    QWidget* kasuri = pens->findChild<QWidget*>(QStringLiteral("KasuriForm"));
    ASSERT_NE(kasuri, nullptr);
    WaitForFrames();
    ASSERT_GT(pens->frameGeometry().height(), penStood.height()) << "the Kasuri settings did not lengthen the pen manager";
    // The designer clicks into the settings, then presses Esc there.
    auto* count = kasuri->findChild<QWidget*>(QStringLiteral("rzsePointCount"));
    ASSERT_NE(count, nullptr);
    QApplication::setActiveWindow(pens);
    count->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitUntil([count] { return count->hasFocus(); }, "the point count taking the keys"));
    QTest::keyClick(count, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([pens] { return !pens->findChild<QWidget*>(QStringLiteral("KasuriForm")) || !pens->isVisible(); },
                          "Esc closing the Kasuri settings"));
    WaitForFrames();
    EXPECT_TRUE(pens->isVisible()) << "Esc on the Kasuri settings closed the whole pen manager";
    EXPECT_EQ(pens->frameGeometry().height(), penStood.height()) << "the pen manager kept the Kasuri settings' height";
    EXPECT_EQ(At(fullView->frameGeometry()), At(viewStood)) << "the full view stayed where the taller pen manager pushed it";
    ExpectApart("after Esc");
}

TEST_F(DesktopEscColumn, TheN3DManagerShownAgainStandsClearOfTheColumn) {
    ShownAgainAfterTheColumnChanged("VN3DItem", "N3DMappingForm", true);
}

TEST_F(DesktopEscColumn, TheLibraryShownAgainStandsClearOfTheColumn) { ShownAgainAfterTheColumnChanged("VLibraryItem", "LibraryForm"); }

TEST_F(DesktopEscColumn, EscOnThePenManagerMovesNoOtherWindow) { EscThenShowAgain("PenManagerForm", "VPenItem"); }

TEST_F(DesktopEscColumn, EscOnTheFullViewMovesNoOtherWindow) { EscThenShowAgain("FullViewForm", "VFullViewItem"); }

} // namespace
} // namespace windowcheck
