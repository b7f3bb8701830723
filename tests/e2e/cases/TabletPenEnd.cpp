// A tablet pen turned round: the pen manager keeps the cursor the tablet
// names, and the pen pointer over the design shows the end in use, the
// eraser while the eraser end is down to the tablet, the point again when
// the pen is turned back.
#include "CanvasCase.h"

#include "foundation/Tablet.h"
#include "platform/ScreenCursors.h"

#include <QApplication>
#include <QImage>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWindow>

namespace {

class TabletPenEnd : public e2e::TCanvasCase {
protected:
    // The pen's end near the design at (x, y), as the tablet reports it.
    void PenEndAt(QPointingDevice::PointerType end, int x, int y) {
        const QPointingDevice pen(QStringLiteral("pen"), 7, QInputDevice::DeviceType::Stylus, end,
                                  QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
        const QPoint at = CanvasPoint(x, y);
        QWindow* window = Canvas()->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPointF inWindow = Canvas()->mapTo(Canvas()->window(), QPointF(at));
        QTabletEvent event(QEvent::TabletMove, &pen, inWindow, Canvas()->mapToGlobal(QPointF(at)), 0.0, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::NoButton, Qt::NoButton);
        QApplication::sendEvent(window, &event);
    }
    QImage Pointer() const { return Canvas()->cursor().pixmap().toImage(); }
    static QImage Loaded(int number) { return platform::ScreenCursor(number).pixmap().toImage(); }
};

TEST_F(TabletPenEnd, TheEraserEndTurnsThePenPointerRound) {
    const auto presence = TTablet::DevicePresence();
    TTablet::DevicePresence() = [] { return true; };
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TTablet::DevicePresence() = presence;
    ASSERT_NE(Tablet, nullptr) << "no tablet stood in";
    ASSERT_NE(Loaded(platform::crPen), Loaded(platform::crPenEraser));

    PenEndAt(QPointingDevice::PointerType::Pen, 40, 40);
    Move(50, 50);
    EXPECT_EQ(Pointer(), Loaded(platform::crPen)) << "the pen's point";
    PenEndAt(QPointingDevice::PointerType::Eraser, 50, 50);
    Move(60, 60);
    EXPECT_EQ(Pointer(), Loaded(platform::crPenEraser)) << "the eraser end is shown as the point";
    PenEndAt(QPointingDevice::PointerType::Pen, 60, 60);
    Move(70, 70);
    EXPECT_EQ(Pointer(), Loaded(platform::crPen)) << "turned back";
}

} // namespace
