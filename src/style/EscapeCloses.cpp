/*
 * Closes a window on a plain Escape press, through an event filter that the window itself owns.
 */
#include "style/EscapeCloses.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class TEscapeCloses : public QObject {
public:
    explicit TEscapeCloses(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // With a modifier such as Shift held, the key goes on to its normal handling.
        if (watched == &window_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            // The key counts as handled even if the window refuses to close.
            window_.close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
};

} // namespace

void CloseOnEscape(QWidget& window) { window.installEventFilter(new TEscapeCloses(window)); }
