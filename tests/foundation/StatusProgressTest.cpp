#include "foundation/StatusProgress.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMainWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

struct StatusProgressTest : ::testing::Test {
    void SetUp() override {
        window.resize(900, 200);
        CreateStatusPanels(window.statusBar(), {200, 100, 100, 100, 150, 0});
        window.show();
        progress = new TStatusProgress(window.statusBar(), 4);
        QCoreApplication::processEvents();
        progress->Resize();
    }
    // Whether block i shows navy, looking at its middle pixel.
    bool BlockShown(int i) {
        const QImage image = window.statusBar()->grab().toImage();
        const QPoint middle = progress->BlockRect(i).center();
        return image.pixelColor(middle).rgb() == QColor::fromRgb(TStatusProgress::kBlockColour).rgb();
    }
    int ShownBlocks() {
        int n = 0;
        for (int i = 0; i < 14; ++i)
            n += BlockShown(i);
        return n;
    }

    QMainWindow window;
    TStatusProgress* progress = nullptr;
};


TEST_F(StatusProgressTest, PanelPlaceAndBlockGeometry) {
    QLabel* panel = StatusPanel(window.statusBar(), 4);
    ASSERT_NE(panel, nullptr);
    // The blocks start 4 pixels into panel 4; its 150 pixels hold 12 of them.
    const int left = panel->geometry().left() + 4;
    EXPECT_EQ(progress->BlockRect(0), QRect(left, 4, 9, 13));
    EXPECT_EQ(progress->BlockRect(1), QRect(left + 12, 4, 9, 13));
    progress->Start(100);
    progress->Progress(100);
    EXPECT_EQ(ShownBlocks(), 12);
}

TEST_F(StatusProgressTest, RunPaintsBlocksAndFinishClearsThem) {
    progress->Start(100);
    progress->Progress(50);
    EXPECT_EQ(ShownBlocks(), 6);
    EXPECT_TRUE(BlockShown(5));
    EXPECT_FALSE(BlockShown(6));
    progress->Progress(100);
    EXPECT_EQ(ShownBlocks(), 12) << "a full 150-pixel panel holds 12 blocks";
    EXPECT_DOUBLE_EQ(progress->Position(), 100);
    progress->Finish();
    EXPECT_EQ(ShownBlocks(), 0);
    EXPECT_DOUBLE_EQ(progress->Position(), 0);
    // The blocks drawn are kept until the next Start: a position already passed paints none.
    progress->Progress(50);
    EXPECT_EQ(ShownBlocks(), 0);
    progress->Start(100);
    progress->Progress(100);
    EXPECT_EQ(ShownBlocks(), 12);
}

TEST_F(StatusProgressTest, ZeroTotalAndEarlyClearPaintNothing) {
    progress->Clear();
    EXPECT_EQ(ShownBlocks(), 0);
    progress->Start(0);
    progress->Progress(10);
    progress->Progress(1000);
    EXPECT_EQ(ShownBlocks(), 0);
}

// While Cancel is offered a window's close stops the run and leaves the
// window open; a menu that pops up closes as it comes and stops nothing.
TEST_F(StatusProgressTest, AMenuClosingStopsNoRunAndAWindowsCloseDoes) {
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    QWidget other;
    other.show();
    progress->Start(100);
    progress->OfferCancel();
    menu.popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu.isVisible());
    menu.close();
    EXPECT_FALSE(menu.isVisible()) << "the menu stayed open";
    EXPECT_FALSE(progress->PollCancel()) << "a menu's close stopped the run";
    other.close();
    EXPECT_TRUE(other.isVisible()) << "the window closed while the run went on";
    EXPECT_TRUE(progress->PollCancel()) << "the window's close did not stop the run";
    progress->Clear();
}

} // namespace
