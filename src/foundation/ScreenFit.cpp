#include "foundation/ScreenFit.h"

#include "foundation/ScreenPlace.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>
#include <algorithm>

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
    // Three buttons of some 16 px and the bar's padding on each side of the
    // title, and a few pixels the title is drawn in from its label's ends.
    constexpr int kFrameButtons = 112;
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle().trimmed()) + kFrameButtons;
}

namespace {

// The strut in a window's top layout that keeps it as wide as its title
// needs, made again as wide as a new title needs.
class TTitleStrut : public QObject {
public:
    TTitleStrut(QWidget& window, QSpacerItem* strut) : QObject(&window), window_(window), strut_(strut) {
        window.installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowTitleChange) Fit();
        return false;
    }

private:
    void Fit() {
        const int least = LeastWidthForTitle(window_);
        if (!strut_) {
            window_.setMinimumWidth(std::max(window_.minimumWidth(), least));
            return;
        }
        const QMargins margins = window_.layout()->contentsMargins();
        strut_->changeSize(least - margins.left() - margins.right(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        window_.layout()->invalidate();
    }

    QWidget& window_;
    QSpacerItem* strut_;  // owned by the window's layout; null for a window without one
};

// A strut added to a top layout that stacks its rows; null where it has none.
QSpacerItem* AddStrut(QLayout* layout) {
    auto* strut = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
        return strut;
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)) {
        box->addItem(strut);
        return strut;
    }
    delete strut;
    return nullptr;
}

} // namespace

void KeepTitleWhole(QWidget& window) { new TTitleStrut(window, AddStrut(window.layout())); }
