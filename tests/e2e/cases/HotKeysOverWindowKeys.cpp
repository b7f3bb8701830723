// The program's hot keys come before the window system's own keys: with the
// design window's frame focused, Ctrl+W (the work-area tool's key) starts
// the work-area tool, where the design window's frame would close the design.
#include "Harness.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

class HotKeysOverWindowKeys : public e2e::TProgramTest {};

TEST_F(HotKeysOverWindowKeys, ControlWOnTheDesignsFrameStartsTheWorkAreaTool) {
    StartWith(e2edesign::TFixture::Squares, "squares.tfc");
    QPointer<TMainImageForm> w = ActiveDesign();
    ASSERT_TRUE(w);
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->setFocus();
    ASSERT_TRUE(WaitUntil([frame] { return frame->hasFocus(); }, "the design window's frame focused"));
    KeyTo(frame, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(WaitForTool(toolWorkArea));
    QApplication::processEvents();
    EXPECT_TRUE(w && w->isVisible()) << "the design window closed";
}

} // namespace
