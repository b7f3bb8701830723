#include "foundation/PlayBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(PlayBar, StartsStopped) {
    TPlayBar bar;
    EXPECT_EQ(bar.width(), 204);
    EXPECT_EQ(bar.Direction(), 0);
    EXPECT_FALSE(bar.Timer()->isActive());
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
    EXPECT_EQ(bar.Timer()->interval(), 1000);
    bar.Press(nbSR);
    EXPECT_EQ(bar.Direction(), 1);
    EXPECT_EQ(bar.Timer()->interval(), 2000);
    EXPECT_TRUE(bar.Timer()->isActive());
    EXPECT_TRUE(bar.Button(nbSR)->isChecked());
    EXPECT_FALSE(bar.Button(nbSFF)->isChecked());
    EXPECT_EQ(clicks, (std::vector<TPlayBarBtn>{nbSFF, nbSR}));

    bar.SetInit();
    EXPECT_EQ(bar.Direction(), 0);
    EXPECT_FALSE(bar.Timer()->isActive());
    EXPECT_TRUE(bar.Button(nbSP)->isChecked());
    EXPECT_EQ(bar.FocusedButton(), nbSP);
}

TEST(PlayBar, TickCallsPlayHandlerWithTimer) {
    TPlayBar bar;
    int ticks = 0;
    int direction = -1;
    bar.SetOnPlay([&](QObject* sender) {
        EXPECT_EQ(sender, bar.Timer());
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

TEST(PlayBar, HintsReplaceNonEmptyLines) {
    TPlayBar bar;
    bar.SetHints({"", "Back a bit", "", "", "", "", "", "Ignored"});
    EXPECT_EQ(bar.Button(nbSFFR)->toolTip(), "Fast fast review");
    EXPECT_EQ(bar.Button(nbSFR)->toolTip(), "Back a bit");
    EXPECT_EQ(bar.Button(nbSFFF)->toolTip(), "Fast fast forward");
}

} // namespace
