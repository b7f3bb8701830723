// A new design comes to the front and is the active one: made with Ctrl+N
// while another design is active, it lies on top of every design window,
// the main window holds the keys, and the design is the one the menus act on.
#include "CanvasCase.h"

#include "app/MainForm.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class NewDesignInFront : public e2e::TCanvasCase {};

TEST_F(NewDesignInFront, ANewDesignIsOnTopAndActive) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const auto before = Form().MdiArea()->subWindowList();
        WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        QMdiSubWindow* made = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            for (QMdiSubWindow* sub : Form().MdiArea()->subWindowList())
                if (!before.contains(sub)) made = sub;
            return made != nullptr;
        }, "the new design's window"));
        const auto stacking = Form().MdiArea()->subWindowList(QMdiArea::StackingOrder);
        EXPECT_EQ(stacking.last(), made) << "the new design lies behind another design";
        EXPECT_EQ(Form().MdiArea()->activeSubWindow(), made) << "the new design is not the active window";
        EXPECT_EQ(MainImageForm, made->widget()) << "the menus act on another design";
        WaitUntil([this] { return QApplication::activeWindow() == &Form(); }, "the main window active");
        EXPECT_EQ(QApplication::activeWindow(), &Form()) << "the main window does not hold the keys: " << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName() + " " + QApplication::activeWindow()->windowTitle()) : "none");
    }
}

} // namespace
