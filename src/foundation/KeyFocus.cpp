#include "foundation/KeyFocus.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
// An activation this soon after the show came with it, not from the user.
constexpr int kWithTheShowMs = 500;
} // namespace

TKeyFocusKeeper* TKeyFocusKeeper::current_ = nullptr;

TKeyFocusKeeper::TKeyFocusKeeper(QWidget& mainWindow, QObject* parent) : QObject(parent), main_(mainWindow) {
    current_ = this;
}

TKeyFocusKeeper::~TKeyFocusKeeper() {
    if (current_ == this)
        current_ = nullptr;
}

void FocusInItsWindow(QWidget* control) {
    if (!control)
        return;
    QWidget* window = control->window();
    // Asked for: the window keeps the activation it gets now.
    if (TKeyFocusKeeper* keeper = TKeyFocusKeeper::current_; keeper && keeper->shown_ == window)
        keeper->shown_ = nullptr;
    if (window->isVisible() && QApplication::activeWindow() != window) {
        window->activateWindow();
        // At once, not when the window system answers: the next key is for the control.
        QApplication::setActiveWindow(window);
    }
    control->setFocus();
}

void ShowWithTheKeys(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

bool TKeyFocusKeeper::Quiet(const QWidget& window) const {
    return window.isWindow() && &window != &main_ && window.parentWidget() == &main_ && !window.isModal() &&
           window.testAttribute(Qt::WA_ShowWithoutActivating);
}

bool TKeyFocusKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Show:
        if (Quiet(*window)) {
            shown_ = window;
            before_ = QApplication::activeWindow();
            since_.start();
        }
        break;
    case QEvent::WindowActivate:
        if (window == shown_ && since_.isValid() && since_.elapsed() < kWithTheShowMs && before_ && before_ != window) {
            QPointer<QWidget> back = before_;
            shown_ = nullptr;
            QTimer::singleShot(0, this, [back] {
                if (back && back->isVisible())
                    back->activateWindow();
            });
        }
        break;
    case QEvent::Hide:
        if (Quiet(*window))
            since_.start();
        break;
    case QEvent::WindowDeactivate:
        // The main window lost the keys as a quiet window came or went: when
        // no other window took them, they come back.
        if (window == &main_ && since_.isValid() && since_.elapsed() < kWithTheShowMs)
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && main_.isVisible())
                    main_.activateWindow();
            });
        break;
    default:
        break;
    }
    return false;
}
