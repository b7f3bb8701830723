#include "foundation/ScreenPlace.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void ShowAsToolWindow(QWidget& window, std::optional<QPoint> at) {
    if (!window.isWindow() || !(window.windowFlags() & Qt::Tool)) {
        // A child placed in its parent stays where it shows.
        if (!at && !window.isWindow() && window.parentWidget()) at = window.parentWidget()->mapToGlobal(window.pos());
        window.setWindowFlags(Qt::Tool);
    }
    window.setAutoFillBackground(true);
    window.adjustSize();
    if (at) window.move(*at);
    KeepInsideScreen(window);
    window.show();
}

void KeepInsideScreen(QWidget& window) {
    if (!window.isWindow()) return;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QSize margins = frame.size() - window.size();
    const QSize fitted = window.size().boundedTo(area.size() - margins);
    if (fitted != window.size()) window.resize(fitted.expandedTo(window.minimumSize()));
    const QRect now = window.frameGeometry();
    const int x = std::clamp(now.left(), area.left(), std::max(area.left(), area.right() + 1 - now.width()));
    const int y = std::clamp(now.top(), area.top(), std::max(area.top(), area.bottom() + 1 - now.height()));
    if (QPoint(x, y) != now.topLeft()) window.move(window.pos() + QPoint(x, y) - now.topLeft());
}
