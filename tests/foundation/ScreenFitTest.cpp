#include "foundation/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

bool Inside(const QWidget& w) { return Available().contains(w.frameGeometry()); }

// A window shown larger than the screen, a dialog whose controls ask for
// more, and a window that grows past the screen while shown: each ends whole
// inside the screen.
TEST(ScreenFit, NoWindowStaysLargerThanTheScreen) {
    FitWindowsToScreen();
    const QSize screen = Available().size();

    QWidget big;
    big.resize(screen.width() * 2, screen.height() + 550);
    big.show();
    EXPECT_TRUE(Inside(big)) << big.width() << "x" << big.height() << " on " << screen.width() << "x" << screen.height();

    QDialog asking;
    auto* layout = new QVBoxLayout(&asking);
    auto* tall = new QWidget;
    tall->setMinimumSize(100, 100);
    tall->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(tall);
    asking.resize(screen.width() + 495, screen.height() + 550);
    asking.show();
    EXPECT_TRUE(Inside(asking)) << asking.width() << "x" << asking.height();

    QWidget growing;
    growing.resize(200, 200);
    growing.show();
    growing.resize(screen.width() + 100, 300);
    EXPECT_TRUE(Inside(growing)) << growing.width() << "x" << growing.height();
    EXPECT_EQ(growing.height(), 300) << "a height that fits is kept";
}

// A window that cannot be smaller than the screen keeps its least size (the
// window is at fault, and the window check says so); one that fits is left alone.
TEST(ScreenFit, TheLeastSizeAndAFittingWindowAreKept) {
    FitWindowsToScreen();
    const QSize screen = Available().size();
    QWidget stubborn;
    stubborn.setMinimumSize(screen.width() + 40, 100);
    stubborn.show();
    EXPECT_EQ(stubborn.width(), screen.width() + 40);

    QWidget fitting;
    fitting.resize(320, 240);
    fitting.move(Available().topLeft() + QPoint(10, 10));
    fitting.show();
    EXPECT_EQ(fitting.size(), QSize(320, 240));
    EXPECT_EQ(fitting.pos(), Available().topLeft() + QPoint(10, 10));
}

} // namespace
