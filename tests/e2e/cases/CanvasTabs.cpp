// Three designs open as three canvas tabs under the design windows; one is
// closed through its tab's context menu, the others and their tabs stay, and
// the File menu still offers the commands of an open design.
#include "Harness.h"

#include "app/CanvasTabStrip.h"
#include "app/MainForm.h"

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

class CanvasTabs : public e2e::TProgramTest {};

TEST_F(CanvasTabs, ThreeDesignsOneClosedByItsTab) {
    Start();
    auto* strip = Form().findChild<TCanvasTabStrip*>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return strip->count() == 1; }, "the start-up canvas's tab"));
    // Two more through the New Canvas dialog, taken with Enter.
    for (int n = 1; n <= 2; ++n)
        WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); },
                  [](QWidget* dialog) {
                      EXPECT_TRUE(dialog->windowTitle().startsWith("New Canvas")) << qPrintable(dialog->windowTitle());
                      KeyTo(dialog, Qt::Key_Return);
                  });
    ASSERT_TRUE(WaitUntil([&] { return strip->count() == 3; }, "three tabs"));
    EXPECT_EQ(Form().MdiArea()->subWindowList().size(), 3);
    Shot(&Form(), "three-tabs");
    QWidget* closing = strip->WindowOf(strip->currentIndex());

    // The strip's context menu, "Close", on the current design.
    ContextClick(strip, strip->tabRect(0).center());
    ChooseFromPopup({"mnitmCloseTab"});
    EXPECT_TRUE(WaitUntil([&] { return strip->count() == 2; }, "two tabs after the close"));
    EXPECT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == 2; }, "two design windows"));
    for (int i = 0; i < strip->count(); ++i) EXPECT_NE(strip->WindowOf(i), closing) << "the closed design's tab stayed";

    // The File menu of an open design: Close and Rasterize stay enabled.
    QMenu* file = Form().FileMenu();
    Form().menuBar()->setActiveAction(file->menuAction());
    ASSERT_TRUE(WaitUntil([file] { return file->isVisible(); }, "the File menu"));
    for (const char* entry : {"FCloseItem", "FRasterizeItem"}) {
        QAction* action = FindAction(file, {entry});
        ASSERT_NE(action, nullptr) << entry;
        EXPECT_TRUE(action->isEnabled()) << entry << " is disabled";
    }
    CloseMenus();
}

} // namespace
