/*
 * Drives a TPlayBar through its public calls and through mouse events sent to its buttons, then
 * checks direction, timer, checked button and tooltips. Press sets a direction and starts the
 * bar's timer at an interval that depends on the button; each timeout reaches the handler given to
 * SetOnPlay. SetInit undoes this, stopping the timer and checking nbSP again. The focus and tick
 * tests need a running event loop, so they pump events themselves.
 */
#include "foundation/PlayBar.h"

#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Finds the timer by type among the bar's child objects, so the tests rely on it staying a QTimer
// parented to the bar.
QTimer* PlayTimer(TPlayBar& bar) { return bar.findChild<QTimer*>(); }

TEST(PlayBar, StartsStopped) {
    TPlayBar bar;
    EXPECT_EQ(bar.width(), 204);
    EXPECT_EQ(bar.Direction(), 0);
    EXPECT_FALSE(PlayTimer(bar)->isActive());
    EXPECT_TRUE(bar.Button(nbSP)->isChecked());
    EXPECT_EQ(bar.Button(nbSFF)->toolTip(), "Fast forward");
}

// The seven buttons in one row, left to right, each whole inside the bar,
// at its own width and in the narrower bar a window gives it.
TEST(PlayBar, ButtonsShareTheBarInOneRow) {
    for (const QSize size : {QSize(204, 20), QSize(196, 20)}) {
        TPlayBar bar;
        bar.setFixedSize(size);
        bar.show();
        QApplication::processEvents();
        for (int i = 0; i < 7; ++i) {
            // The cast makes enumerator values 0 to 6 the left-to-right order, so reordering the
            // enum breaks this test.
            const QRect placed = bar.Button(TPlayBarBtn(i))->geometry();
            EXPECT_TRUE(bar.rect().contains(placed)) << size.width() << " button " << i;
            EXPECT_GE(placed.height(), 17) << size.width() << " button " << i;
            if (i > 0) {
                const QRect before = bar.Button(TPlayBarBtn(i - 1))->geometry();
                // QRect::right() is left + width - 1, so a button at 0 that is 29 wide ends at 28
                // and its neighbour must start at 29.
                EXPECT_EQ(placed.left(), before.right() + 1) << size.width() << " button " << i;
                // 196 pixels divide evenly into seven 28s, but 204 is 7 * 29 + 1, so one pixel of
                // difference has to be allowed.
                EXPECT_LE(std::abs(placed.width() - before.width()), 1) << size.width() << " button " << i;
            }
        }
    }
}

TEST(PlayBar, SpeedButtonsAndStop) {
    TPlayBar bar;
    std::vector<TPlayBarBtn> clicks;
    QObject::connect(&bar, &TPlayBar::OnClick, [&](QObject* s, TPlayBarBtn b) {
        EXPECT_EQ(s, &bar);
        clicks.push_back(b);
    });
    bar.Press(nbSFF);
    EXPECT_EQ(bar.Direction(), 2);
    EXPECT_EQ(PlayTimer(bar)->interval(), 1000);
    // The second press comes without a stop between, so it must change the interval of a timer
    // already running.
    bar.Press(nbSR);
    EXPECT_EQ(bar.Direction(), 1);
    EXPECT_EQ(PlayTimer(bar)->interval(), 2000);
    EXPECT_TRUE(PlayTimer(bar)->isActive());
    EXPECT_TRUE(bar.Button(nbSR)->isChecked());
    EXPECT_FALSE(bar.Button(nbSFF)->isChecked());
    EXPECT_EQ(clicks, (std::vector<TPlayBarBtn>{nbSFF, nbSR}));

    bar.SetInit();
    EXPECT_EQ(bar.Direction(), 0);
    EXPECT_FALSE(PlayTimer(bar)->isActive());
    EXPECT_TRUE(bar.Button(nbSP)->isChecked());
}

TEST(PlayBar, InitGivesTheFocusRectangleBackToStop) {
    TPlayBar bar;
    bar.show();
    bar.activateWindow();
    bar.setFocus();
    // Activation and focus arrive as events; without this pump the baseline picture could be taken
    // before the bar has focus.
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar.hasFocus());
    const QImage stopFocused = bar.Button(nbSP)->grab().toImage();

    // A press on another button moves the focus rectangle there.
    TPlayBarButton* other = bar.Button(nbSR);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), other->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), other->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(other, &release);
    ASSERT_TRUE(other->isChecked());
    EXPECT_NE(bar.Button(nbSP)->grab().toImage(), stopFocused);

    bar.SetInit();
    // The picture holds the checked look as well as the focus rectangle, so SetInit has to bring
    // back both.
    EXPECT_EQ(bar.Button(nbSP)->grab().toImage(), stopFocused);
}

TEST(PlayBar, TickCallsPlayHandlerWithTimer) {
    TPlayBar bar;
    int ticks = 0;
    // Starts at a value no assertion expects, so a handler that never ran can't pass for one.
    int direction = -1;
    bar.SetOnPlay([&](QObject* sender) {
        EXPECT_EQ(sender, PlayTimer(bar));
        ++ticks;
        direction = bar.Direction();
    });
    bar.Press(nbSFFF);
    QElapsedTimer clock;
    clock.start();
    // Leaves at the first tick and gives up after two seconds, so a dead timer fails the test
    // instead of hanging it.
    while (ticks == 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(direction, 2);
}

// Non-empty lines replace the built-in hints of their buttons; lines past
// the seventh are ignored.
TEST(PlayBar, HintsReplaceNonEmptyLines) {
    TPlayBar bar;
    bar.SetHints({"", "Back a bit", "", "", "", "", "", "Ignored"});
    EXPECT_EQ(bar.Button(nbSFFR)->toolTip(), "Fast fast review");
    EXPECT_EQ(bar.Button(nbSFR)->toolTip(), "Back a bit");
    EXPECT_EQ(bar.Button(nbSFFF)->toolTip(), "Fast fast forward");
    // The list is kept whole, with its empty lines and the ignored eighth.
    EXPECT_EQ(bar.Hints().size(), 8);
    bar.SetHints({});
    EXPECT_NE(bar.Button(nbSFR)->toolTip(), "Back a bit");
}

} // namespace
