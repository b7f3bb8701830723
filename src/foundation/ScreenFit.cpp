#include "foundation/ScreenFit.h"

#include "foundation/ScreenPlace.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace {

bool FitsAWindowOfItsOwn(const QWidget& w) {
    if (!w.isWindow() || qobject_cast<const QMenu*>(&w) || w.isMaximized() || w.isFullScreen()) return false;
    const Qt::WindowType type = w.windowType();
    return type != Qt::ToolTip && type != Qt::Popup && type != Qt::SplashScreen && type != Qt::Desktop;
}

class TScreenFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isVisible() && FitsAWindowOfItsOwn(*w)) FitToScreen(*w);
        }
        return false;
    }
};

} // namespace

void FitToScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize room = screen->availableGeometry().size() - FrameMarginsOf(window);
    if (window.width() <= room.width() && window.height() <= room.height()) return;
    window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
    KeepInsideScreen(window);
}

void FitWindowsToScreen() {
    static TScreenFit* fit = nullptr;
    if (fit || !qApp) return;
    fit = new TScreenFit(qApp);
    qApp->installEventFilter(fit);
}

int LeastWidthForTitle(const QWidget& window) {
    constexpr int kFrameButtons = 96;
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle().trimmed()) + kFrameButtons;
}
