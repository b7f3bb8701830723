#include "style/ScreenPlace.h"

#include "foundation/ScreenPlace.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QVariant>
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

// Covers the work again once the manager has framed the window: the frame
// it was sized with before was the palette's.
constexpr char kCoverWatch[] = "coverWhenFramed";

class TCoverWhenFramed : public QObject {
public:
    explicit TCoverWhenFramed(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool seen = type == QEvent::Paint || type == QEvent::Move || type == QEvent::Resize;
        if (seen && window_.isVisible() && window_.frameGeometry() != window_.geometry()) {
            window_.removeEventFilter(this);
            window_.setProperty(kCoverWatch, false);
            deleteLater();
            // Not while it paints: once the paint is done.
            QMetaObject::invokeMethod(&window_, [w = QPointer<QWidget>(&window_)] {
                if (w && LiesOverTheWork(*w)) CoverFreeWork(*w);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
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

// Beside the work where a place there stands clear; where none does (a
// laptop's screen beside a large design), over the whole work left of the
// tool windows: it hides the design while the designer composes, rather
// than a part of it and its title, and leaves the column and the bars in view.
void BesideOrOverWork(QWidget& window) {
    window.setProperty(kOverTheWorkProperty, false);
    PlaceBesideWork(window, window.size());
    const QRect frame(window.pos(), window.size() + FrameMarginsOf(window));
    if (IsFreeInWorkRoom(WorkRoomFor(window), frame)) return;
    window.setProperty(kOverTheWorkProperty, true);
    CoverFreeWork(window);
    // One watch a window: a filter installed while the show's filters run would run them again.
    if (window.frameGeometry() == window.geometry() && !window.property(kCoverWatch).toBool()) {
        window.setProperty(kCoverWatch, true);
        window.installEventFilter(new TCoverWhenFramed(window));
    }
}

} // namespace

namespace stylewindows {

void PlaceBesideTheWork(QWidget& window) { Place(window, &BesideWork); }

void PlaceBesideOrOverTheWork(QWidget& window) { Place(window, &BesideOrOverWork); }

} // namespace stylewindows
