#include "foundation/PlayBar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QTimer* PlayTimer(TPlayBar& bar) { return bar.findChild<QTimer*>(); }

TEST(PlayBar, StartsStopped) {
    TPlayBar bar;
    EXPECT_EQ(bar.width(), 204);
    EXPECT_EQ(bar.Direction(), 0);
    EXPECT_FALSE(PlayTimer(bar)->isActive());
    EXPECT_TRUE(bar.Button(nbSP)->isChecked());
    EXPECT_EQ(bar.Button(nbSFFF)->geometry(), QRect(1 + 29 * 6, 0, 29, 19));
    EXPECT_EQ(bar.Button(nbSFF)->toolTip(), "Fast forward");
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
    EXPECT_EQ(bar.Button(nbSP)->grab().toImage(), stopFocused);
}

TEST(PlayBar, TickCallsPlayHandlerWithTimer) {
    TPlayBar bar;
    int ticks = 0;
    int direction = -1;
    bar.SetOnPlay([&](QObject* sender) {
        EXPECT_EQ(sender, PlayTimer(bar));
        ++ticks;
        direction = bar.Direction();
    });
    bar.Press(nbSFFF);
    QElapsedTimer clock;
    clock.start();
    while (ticks == 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(direction, 2);
}

} // namespace
