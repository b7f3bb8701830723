#include "style/ScreenPlace.h"

#include "foundation/ScreenPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <functional>

namespace {

QRect FreeArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Runs a placement once, the next time the window shows (its frame known then).
class TPlaceWhenShown : public QObject {
public:
    TPlaceWhenShown(QWidget& window, std::function<void()> place) : QObject(&window), place_(std::move(place)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            place_();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> place_;
};

void Place(QWidget& window, void (*place)(QWidget&)) {
    place(window);
    if (!window.isVisible())
        window.installEventFilter(new TPlaceWhenShown(window, [w = QPointer<QWidget>(&window), place] {
            if (w)
                place(*w);
        }));
}

void AtTopRight(QWidget& window) {
    const QRect area = FreeArea(window);
    if (area.isEmpty())
        return;
    window.move(area.right() + 1 - window.frameGeometry().width(), area.top());
}

} // namespace

namespace stylewindows {

void PlaceAtScreenTopRight(QWidget& window) { Place(window, &AtTopRight); }

void KeepOnScreen(QWidget& window) { Place(window, &KeepInsideScreen); }

} // namespace stylewindows
