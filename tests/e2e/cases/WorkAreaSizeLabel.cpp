// The size label beside a work-area rectangle being drawn is feedback only:
// with the mouse's events going to whatever lies under the pointer, as the
// window system sends them, a click moved down-right past the label's edge
// still closes the rectangle there.
#include "DesignExpect.h"

#include <QApplication>

namespace {

class WorkAreaSizeLabel : public e2ecases::TDesignCase {
protected:
    // A mouse event at design pixel (x, y) given to the widget under the pointer.
    void MouseUnderPointer(int type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* top = Canvas()->window();
        const QPoint inTop = Canvas()->mapTo(top, CanvasPoint(x, y));
        QWidget* under = top->childAt(inTop);
        ASSERT_NE(under, nullptr);
        MouseOn(under, type, under->mapFrom(top, inTop), button, held);
    }
    void ClickUnderPointer(int x, int y) {
        MouseUnderPointer(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
        MouseUnderPointer(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
        MouseUnderPointer(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(WorkAreaSizeLabel, TheClosingClickOverTheLabelIsTheCanvas) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(1));
    ClickUnderPointer(60, 60);
    MouseUnderPointer(QEvent::MouseMove, 140, 100, Qt::NoButton, Qt::NoButton);
    QWidget* label = Canvas()->parentWidget()->findChild<QWidget*>("TempLabel");
    ASSERT_TRUE(label && label->isVisible()) << "no size label beside the moving corner";
    // The pointer goes on down-right, onto the label, faster than the label follows it.
    const QPoint onLabel = label->geometry().center() - Canvas()->pos();
    const int x1 = int(Canvas()->CanvasToBitmapX(onLabel.x())), y1 = int(Canvas()->CanvasToBitmapY(onLabel.y()));
    ASSERT_TRUE(x1 > 140 && y1 > 100 && x1 < 320 && y1 < 240) << "the label is not down-right of the corner";
    ClickUnderPointer(x1, y1);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "a selection"));
    LeaveCanvas();
    WaitUntil([&] { return bool(ShowsDottedOutline(60, 60, x1, y1)); }, "the selection's dotted outline");
    EXPECT_TRUE(ShowsDottedOutline(60, 60, x1, y1)) << "the rectangle does not end where the second click was";
}

} // namespace
