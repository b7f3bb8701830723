/*
 * Clamps a top-level window's frame to the usable screen area, the left and top edges winning when
 * the frame is too large, and moves it only if needed.
 */
#include "mapping3d/ScreenPlace.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!window.isWindow() || !screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    QPoint at = frame.topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - frame.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frame.height())));
    if (at != frame.topLeft()) window.move(at);
}
