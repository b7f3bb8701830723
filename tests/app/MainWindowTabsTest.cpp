// The main window with real design windows: one canvas tab each, closing by
// the tab, the menu state as windows come and go and the memory indicator.
#include "ShellFixture.h"

#include "app/CanvasTabStrip.h"
#include "foundation/StatusProgress.h"
#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

class TMainWindowTabs : public TShellFixture {
protected:
    bool Enabled(const char* name) { return shell->MenuItem(QLatin1String(name))->isEnabled(); }
    void Settle() {
        // Closed windows go on the event loop's deferred deletes.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    TCanvasTabStrip* Tabs() { return form->findChild<TCanvasTabStrip*>(); }
};

TEST_F(TMainWindowTabs, ThreeDesignsThreeTabsAndClosingOneByItsTab) {
    form->show();
    EXPECT_FALSE(Enabled("FCloseItem"));
    EXPECT_FALSE(Enabled("EditItem"));
    EXPECT_TRUE(Enabled("FNewCanvasFullItem"));

    TMainImageForm* a = NewDesign(24);
    TMainImageForm* b = NewDesign(8);
    TMainImageForm* c = NewDesign(24);
    Settle();
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(Tabs()->WindowOf(0), a);
    EXPECT_EQ(Tabs()->WindowOf(2), c);
    EXPECT_EQ(Tabs()->currentIndex(), 2);              // the active window's tab
    EXPECT_EQ(Tabs()->tabToolTip(1), b->FileName);      // the hint is the whole name
    EXPECT_TRUE(Enabled("FCloseItem"));
    EXPECT_TRUE(Enabled("EditItem"));
    EXPECT_TRUE(Enabled("ImageItem"));                  // full colour is active

    // Choosing a tab brings its window forward; the menus follow its depth.
    Tabs()->setCurrentIndex(1);
    Settle();
    EXPECT_EQ(MainImageForm, b);
    EXPECT_FALSE(Enabled("ImageItem"));
    EXPECT_EQ(Tabs()->currentIndex(), 1);

    // A changed design's tab is marked, and unmarked when saved; its window's
    // title is the design's name, starred while changed.
    QMdiSubWindow* frameOfB = form->MdiArea()->subWindowList().at(1);
    EXPECT_EQ(frameOfB->windowTitle(), b->FileName + " - 256 Colors");
    b->SetModified(true);
    EXPECT_TRUE(Tabs()->IsModifiedTab(1));
    EXPECT_FALSE(Tabs()->IsModifiedTab(0));
    EXPECT_EQ(frameOfB->windowTitle(), b->FileName + " - 256 Colors *");
    // Closing it by its tab and cancelling the prompt keeps window and tab.
    presenter.answers = {platform::mrCancel};
    Tabs()->rztabctrlCanvasClose();
    Settle();
    EXPECT_EQ(Tabs()->count(), 3);
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 3);
    b->SetModified(false);
    EXPECT_FALSE(Tabs()->IsModifiedTab(1));
    EXPECT_EQ(frameOfB->windowTitle(), b->FileName + " - 256 Colors");

    // Closed by the tab's close button: the tab goes, the others stay.
    Q_EMIT Tabs()->tabCloseRequested(1);
    Settle();
    ASSERT_EQ(Tabs()->count(), 2);
    EXPECT_EQ(Tabs()->WindowOf(0), a);
    EXPECT_EQ(Tabs()->WindowOf(1), c);
    EXPECT_EQ(form->MdiArea()->subWindowList().size(), 2);
    ASSERT_NE(MainImageForm, nullptr);
    EXPECT_NE(MainImageForm, b);
    EXPECT_TRUE(Enabled("FCloseItem"));

    // The last two closed: nothing open, the no-design menu state.
    DesignWindows()->CloseAll();
    Settle();
    EXPECT_EQ(Tabs()->count(), 0);
    EXPECT_EQ(Tabs()->currentIndex(), -1);
    EXPECT_EQ(MainImageForm, nullptr);
    EXPECT_FALSE(Enabled("FCloseItem"));
    EXPECT_FALSE(Enabled("EditItem"));
    EXPECT_FALSE(Enabled("ImageItem"));
    EXPECT_FALSE(Enabled("WTileItem"));
    EXPECT_TRUE(Enabled("FNewCanvasFullItem"));
    Tabs()->rztabctrlCanvasContextPopup({1, 1});
    EXPECT_FALSE(Tabs()->mnitmCloseTab->isEnabled());
    EXPECT_FALSE(Tabs()->mnitmPrintTab->isEnabled());
    Tabs()->ContextMenu()->close();
}

// A design far smaller than its controls: its window still shows every
// button of its column and the unit button whole.
TEST_F(TMainWindowTabs, ASmallDesignsWindowHoldsAllItsButtons) {
    form->show();
    TMainImageForm* w = NewDesign(8);  // 64 x 48
    Settle();
    w->FitWindowToImage();
    Settle();
    QMdiSubWindow* frame = form->MdiArea()->subWindowList().at(0);
    int buttons = 0;
    for (const QToolButton* button : w->findChildren<QToolButton*>()) {
        if (!button->isVisibleTo(w)) continue;
        SCOPED_TRACE(button->objectName().toStdString());
        const QRect inWindow(button->mapTo(w, QPoint(0, 0)), button->size());
        EXPECT_TRUE(w->rect().contains(inWindow));
        EXPECT_TRUE(frame->rect().contains(QRect(button->mapTo(frame, QPoint(0, 0)), button->size())));
        ++buttons;
    }
    EXPECT_GE(buttons, 10);
}

TEST_F(TMainWindowTabs, ViewCanvasTabHidesAndRebuildsTheStrip) {
    form->show();
    TMainImageForm* a = NewDesign(24);
    NewDesign(24);
    a->SetModified(true);
    QAction* item = shell->MenuItem("VCanvasTabItem");
    ASSERT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(Tabs()->isHidden());
    // Services keep working on the hidden strip.
    NewDesign(8);
    EXPECT_EQ(Tabs()->count(), 3);
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(Tabs()->isHidden());
    ASSERT_EQ(Tabs()->count(), 3);
    EXPECT_FALSE(Tabs()->IsModifiedTab(0));           // rebuilt tabs start plain
    EXPECT_EQ(Tabs()->currentIndex(), 2);
    Tabs()->rztabctrlCanvasContextPopup({1, 1});
    EXPECT_TRUE(Tabs()->mnitmCloseTab->isEnabled());
    Tabs()->ContextMenu()->close();
    a->SetModified(false);
}

TEST_F(TMainWindowTabs, AWindowThatFailsToBeBuiltLeavesNoTab) {
    const auto result = TMainImageForm::Create([](TMainImageForm&) { return std::uint32_t(0x40000010); });
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(Tabs()->count(), 0);
}

TEST_F(TMainWindowTabs, MemoryIndicatorShowsBelowATenth) {
    ASSERT_NE(form->MemoryTimer(), nullptr);
    EXPECT_TRUE(form->MemoryTimer()->isActive());
    EXPECT_EQ(form->MemoryTimer()->interval(), 5000);
    auto* panel = form->findChild<QFrame*>(QStringLiteral("MemPanel"));
    ASSERT_NE(panel, nullptr);
    auto* label = panel->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(panel->parentWidget(), form->statusBar());  // laid into the status bar
    form->MemInfoPath = root.file("meminfo");
    ASSERT_TRUE(testsupport::WriteAll(form->MemInfoPath, "MemTotal: 1000 kB\nMemAvailable: 90 kB\n"));
    form->MemoryTimerTimer();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(label->text(), "9%");
    EXPECT_GE(panel->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text()));
    ASSERT_TRUE(testsupport::WriteAll(form->MemInfoPath, "MemTotal: 1000 kB\nMemAvailable: 100 kB\n"));
    form->MemoryTimerTimer();
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(TMainWindowTabs, TheStatusBarHintPanelTakesWhatIsLeft) {
    form->resize(1200, 700);
    form->show();
    Settle();
    QLabel* hint = StatusPanel(form->statusBar(), 4);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->width(), std::max(100, form->statusBar()->width() - 640));
    form->resize(700, 500);
    Settle();
    EXPECT_EQ(hint->width(), 100);
}

TEST_F(TMainWindowTabs, OneWheelNotchOverADesignScrollsItOnce) {
    form->show();
    TCanvasInfor canvas;
    canvas.SizeType = 5;
    canvas.DPI = 100;
    canvas.Width = 3000;
    canvas.Height = 3000;
    ASSERT_TRUE(DesignWindows()->NewCanvasFrom(canvas, 24));
    Settle();
    TSvLayerImage* image = MainImageForm->HostLayerImage();
    ASSERT_NE(image, nullptr);
    image->SetPosition(0, 500);
    const int before = image->PositionY;
    ASSERT_EQ(before, 500);
    const QPointF at(image->width() / 2.0, image->height() / 2.0);
    QWheelEvent wheel(at, image->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &wheel);
    // Through the main window's routing only: the design's own handler does not add a second step.
    EXPECT_EQ(image->PositionY, before - 120);
}


TEST_F(TMainWindowTabs, AGuideDragIsThePalettesToolUntilDroppedOrEnded) {
    TMainImageForm* w = NewDesign(24);
    ASSERT_NE(w, nullptr);
    // Dropped on the design: a guide, and no tool is left current.
    w->RulerMouseDown(Qt::LeftButton, 10, 100);
    EXPECT_EQ(palette->CurrentTool(), 30);
    EXPECT_TRUE(w->DropGuide(20, 30));
    EXPECT_EQ(w->Guides.VerticalCount, 1);
    EXPECT_EQ(palette->CurrentTool(), 0);
    // Ended by the palette (another tool, another window): no guide, the drag is gone.
    w->RulerMouseDown(Qt::LeftButton, 100, 10);
    ASSERT_TRUE(w->Guides.HorizontalDrag);
    EXPECT_FALSE(w->sbCrossLine->isEnabled());
    palette->ExitForm();
    EXPECT_FALSE(w->Guides.Dragging());
    EXPECT_FALSE(w->Guides.AddMode);
    EXPECT_TRUE(w->sbCrossLine->isEnabled());
    EXPECT_FALSE(w->DropGuide(20, 30));
    EXPECT_EQ(w->Guides.HorizontalCount, 0);
    // A second ruler press cancels and ends the tool too.
    w->RulerMouseDown(Qt::LeftButton, 10, 100);
    w->RulerMouseDown(Qt::LeftButton, 10, 100);
    EXPECT_FALSE(w->Guides.Dragging());
    EXPECT_EQ(palette->CurrentTool(), 0);
    w->CancelIndexDrag();  // nothing pending: nothing happens
    EXPECT_EQ(w->Guides.VerticalCount, 1);
}

} // namespace
