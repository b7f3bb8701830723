#include "style/ScreenPlace.h"

#include "foundation/ScreenPlace.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace {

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

// Beside the work, by the one rule of the tool windows.
void BesideWork(QWidget& window) { PlaceBesideWork(window, window.size()); }

} // namespace

namespace stylewindows {

void PlaceBesideTheWork(QWidget& window) { Place(window, &BesideWork); }

} // namespace stylewindows
