#include "foundation/ScreenPlace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

QPointer<QWidget>& Anchor() {
    static QPointer<QWidget> anchor;
    return anchor;
}

// Pop-ups, tooltips and the lists of combo boxes are no windows of their own.
bool IsProgramWindow(const QWidget* w) {
    if (!w->isVisible() || qobject_cast<const QMenu*>(w) || qobject_cast<const QMainWindow*>(w)) return false;
    if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) return false;
    return !QByteArray(w->metaObject()->className()).startsWith("QComboBox");
}

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// A shown window whose frame the manager has drawn: its place is its frame's.
bool Framed(const QWidget& window) { return window.isVisible() && window.frameGeometry() != window.geometry(); }

QMainWindow* MainWindowOf(const QWidget& window) {
    for (const QWidget* w = window.parentWidget(); w; w = w->parentWidget())
        if (auto* main = qobject_cast<QMainWindow*>(const_cast<QWidget*>(w))) return main;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) return main;
    return nullptr;
}

// The band between the menu bar and the strips along the main window's bottom.
QRect WorkBand(const QRect& screen, QMainWindow* main) {
    QRect band = screen;
    if (!main) return band;
    if (main->menuWidget() && main->menuWidget()->isVisible())
        band.setTop(std::max(band.top(), OnScreen(main->menuWidget()).bottom() + 1));
    int bottom = band.bottom();
    if (main->statusBar() && main->statusBar()->isVisible()) bottom = std::min(bottom, OnScreen(main->statusBar()).top() - 1);
    if (QWidget* client = main->centralWidget())
        for (QTabBar* tabs : client->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
            if (tabs->isVisible()) bottom = std::min(bottom, OnScreen(tabs).top() - 1);
    band.setBottom(bottom);
    return band;
}

// The title bars of the designs shown in the main window's workspace, and
// the parts of their work in view (the canvas and the buttons beside it):
// inside each design's frame and the workspace's view.
void AddDesigns(QMainWindow* main, TWorkRoom& room) {
    if (!main) return;
    for (QMdiArea* area : main->findChildren<QMdiArea*>())
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (!sub->isVisible() || !sub->widget() || sub->isMaximized()) continue;
            room.keepClear.push_back(QRect(sub->mapToGlobal(QPoint(0, 0)), QSize(sub->width(), sub->widget()->y())));
            for (const QWidget* work : sub->findChildren<QWidget*>()) {
                if (!work->property(kDesignCanvasProperty).toBool() || !work->isVisible()) continue;
                const QRect shown = OnScreen(work) & OnScreen(sub) & OnScreen(area->viewport());
                if (!shown.isEmpty()) room.designs.push_back(shown);
            }
        }
}

bool Within(const QWidget* w, const QWidget& window) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == &window) return true;
    return false;
}

// A window this placer placed at its first show.
constexpr char kPlacedAtShowProperty[] = "placedAtShow";

// Places a window that shows without a place of its own; and one it placed
// before that shows again where another window or a design now stands (the
// column rearranged while it was hidden): where it stood is no longer beside the work.
class TFirstShowPlacer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || w->windowModality() != Qt::NonModal ||
            qobject_cast<QMainWindow*>(w) || qobject_cast<QMenu*>(w) || w->windowType() == Qt::ToolTip ||
            w->windowType() == Qt::Popup || w->windowType() == Qt::SplashScreen || w->windowType() == Qt::Desktop ||
            QByteArray(w->metaObject()->className()).startsWith("QComboBox") || !w->parentWidget())
            return false;
        if (!w->testAttribute(Qt::WA_Moved)) {
            w->setProperty(kPlacedAtShowProperty, true);
            PlaceBesideWork(*w, w->size());
        } else if (w->property(kPlacedAtShowProperty).toBool() && !LiesOverTheWork(*w) &&
                   !IsFreeInWorkRoom(WorkRoomFor(*w), FrameOnScreen(*w))) {
            PlaceBesideWork(*w, w->size());
        }
        return false;
    }
};

} // namespace

void SetWorkAnchor(QWidget* palette) { Anchor() = palette; }

bool LiesOverTheWork(const QWidget& window) { return window.property(kOverTheWorkProperty).toBool(); }

void PlaceUnplacedWindows() {
    static TFirstShowPlacer* placer = nullptr;
    if (placer || !qApp) return;
    placer = new TFirstShowPlacer(qApp);
    qApp->installEventFilter(placer);
}

namespace {
// The frame the manager gives the window, as it stands now. A window shown
// again reports no margins until the manager frames it anew: the frame it
// had stands for them meanwhile.
QSize FrameNow(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins frame = handle->frameMargins();
        if (!frame.isNull()) return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    return window.frameGeometry().size() - window.size();
}
} // namespace

QSize FrameMarginsOf(const QWidget& window) {
    const QWidget* measured = &window;
    // A window not framed yet (hidden, or shown a moment ago) takes the palette's frame.
    if (!Framed(window) && Anchor() && Anchor()->isVisible()) measured = Anchor();
    if (!measured->isWindow()) return QSize(0, 0);
    QSize frame = FrameNow(*measured);
    // Measured while the manager resizes it, the frame lags the window and
    // comes out negative (a window sized by it grew by the difference): the
    // palette's frame, from the same manager, stands for it.
    if ((frame.width() < 0 || frame.height() < 0) && Anchor() && Anchor() != measured && Anchor()->isVisible())
        frame = FrameNow(*Anchor());
    return frame.expandedTo(QSize(0, 0));
}

QRect FrameOnScreen(const QWidget& window) {
    if (Framed(window) || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return window.frameGeometry();
    return QRect(window.frameGeometry().topLeft(), window.size() + FrameMarginsOf(window));
}

namespace {

constexpr char kFrameGoesToProperty[] = "frameGoesTo";

// Each sending of a window to a place, so that a late look knows it is still the last.
constexpr char kFrameSendingProperty[] = "frameSending";

// The frame of a shown, framed window put at `frame` when it stands elsewhere.
void PutFrameAt(QWidget* w, QPoint frame) {
    if (w->isVisible() && Framed(*w) && w->frameGeometry().topLeft() != frame) w->move(frame);
}

// A window moved before the manager framed it may stand by its client area
// where its frame should (the manager's gravity decides): once framed, at
// its first paint, its frame is put where it was sent. The manager may
// report the frame's real place only a moment later (a window shown again
// keeps the margins it had until then): the frame is looked at twice more.
class TFramePlacer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow()) return false;
        TakeInFrame(*w);
        if (!Framed(*w)) return false;
        const QVariant frame = w->property(kFrameGoesToProperty);
        if (!frame.isValid()) return false;
        w->setProperty(kFrameGoesToProperty, QVariant());
        const QPoint at = frame.toPoint();
        PutFrameAt(w, at);
        const int sending = w->property(kFrameSendingProperty).toInt();
        QPointer<QWidget> placed = w;
        for (const int ms : {150, 400})
            QTimer::singleShot(ms, w, [placed, at, sending] {
                if (placed && placed->property(kFrameSendingProperty).toInt() == sending) PutFrameAt(placed, at);
            });
        return false;
    }
};

void WatchFramesComing() {
    static TFramePlacer* placer = nullptr;
    if (placer || !qApp) return;
    placer = new TFramePlacer(qApp);
    qApp->installEventFilter(placer);
}

} // namespace

void TakeInFrame(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible()) return;
    const QRect known = window.frameGeometry(), inside = window.geometry();
    const QMargins widget(inside.left() - known.left(), inside.top() - known.top(), known.right() - inside.right(),
                          known.bottom() - inside.bottom());
    if (handle->frameMargins() == widget) return;
    QMoveEvent still(handle->position(), handle->position());
    QCoreApplication::sendEvent(handle, &still);
}

void MoveFrameTo(QWidget& window, QPoint frame) {
    if (!window.isWindow()) return;
    window.setProperty(kFrameSendingProperty, window.property(kFrameSendingProperty).toInt() + 1);
    // A window hidden where it is sent, its frame known from its last showing, shows there again as it is.
    if (!window.isVisible() && window.frameGeometry() != window.geometry() && window.frameGeometry().topLeft() == frame) {
        window.setProperty(kFrameGoesToProperty, QVariant());
        return;
    }
    if (Framed(window)) {
        window.setProperty(kFrameGoesToProperty, QVariant());
    } else {
        WatchFramesComing();
        window.setProperty(kFrameGoesToProperty, frame);
    }
    window.move(frame);
}

TWorkRoom WorkRoomFor(const QWidget& window) {
    TWorkRoom room;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    QMainWindow* main = MainWindowOf(window);
    room.band = WorkBand(screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768), main);
    AddDesigns(main, room);
    room.designsFirst = window.property(kWorksTheDesignProperty).toBool();
    QWidget* anchor = Anchor();
    if (anchor && anchor->isVisible() && anchor != &window)
        room.anchor = anchor->isWindow() ? anchor->frameGeometry() : OnScreen(anchor);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != anchor && IsProgramWindow(w) && !Within(w, window))
            room.windows.push_back(FrameOnScreen(*w));
    if (const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr; owner && owner != main && IsProgramWindow(owner))
        room.owner = owner->frameGeometry();
    return room;
}

void PlaceBesideWork(QWidget& window, QSize size, std::optional<QPoint> last) {
    if (!window.isWindow()) return;
    if (window.layout()) window.layout()->activate();
    if (!size.isValid()) size = QSize(std::max(window.width(), window.minimumSizeHint().width()), window.sizeHint().height());
    const TWorkRoom room = WorkRoomFor(window);
    const QSize margins = FrameMarginsOf(window);
    const QSize wanted = size.expandedTo(window.minimumSize()) + margins;
    const QRect before = last ? QRect(*last, wanted) : QRect();
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize()) + margins;
    const QRect frame = last && IsFreeInWorkRoom(room, before) ? before
                                                               : PlaceInWorkRoom(room, wanted, SmallestToStandClear(wanted, least));
    window.resize(frame.size() - margins);
    MoveFrameTo(window, frame.topLeft());
}

QRect DesignRoomIn(const QMdiArea& area) {
    const QWidget* view = area.viewport();
    QRect room(QPoint(0, 0), view->size());
    const QRect free = WorkLeftOfWindows(WorkRoomFor(area));
    room.setRight(std::min(room.right(), free.right() - view->mapToGlobal(QPoint(0, 0)).x()));
    return room;
}

void CoverFreeWork(QWidget& window, const QRect& within, const QWidget* openedFrom) {
    if (!window.isWindow()) return;
    TWorkRoom room = WorkRoomFor(window);
    if (openedFrom && openedFrom->isVisible()) room.owner = FrameOnScreen(*openedFrom->window());
    const QRect free = WorkLeftOfWindows(room);
    const QRect area = within.isValid() ? free & within : free;
    const QSize margins = FrameMarginsOf(window);
    window.resize((area.size() - margins).expandedTo(window.minimumSizeHint()));
    MoveFrameTo(window, area.topLeft());
}

void KeepInWork(QWidget& window, QSize before) {
    if (!window.isWindow() || LiesOverTheWork(window)) return;
    const TWorkRoom room = WorkRoomFor(window);
    // The frame it has, or will have once the manager frames it.
    const QSize margins = FrameMarginsOf(window);
    const QRect now(window.frameGeometry().topLeft(), window.size() + margins);
    const QRect kept = KeepInWorkRoom(room, QRect(now.topLeft(), before.isValid() ? before + margins : now.size()), now);
    if (kept.size() != now.size()) window.resize(kept.size() - margins);
    if (kept.topLeft() != now.topLeft()) MoveFrameTo(window, kept.topLeft());
}

void ShowAsToolWindow(QWidget& window) {
    if (!window.isWindow() || !(window.windowFlags() & Qt::Tool)) window.setWindowFlags(Qt::Tool);
    window.setAutoFillBackground(true);
    window.adjustSize();
    PlaceBesideWork(window);
    window.show();
}

namespace {

// Hands a window to the main window as its owner at its showing, once its
// native window is made and before the manager maps it: made earlier (by
// asking for its id), it made its owner's native window too, before that
// window was placed, and the owner's frame came where its client should.
class TOwnerAtShow : public QObject {
public:
    TOwnerAtShow(QWidget& window, QMainWindow& main) : QObject(&window), main_(&main) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w->windowHandle() && main_ && main_->windowHandle()) {
            w->windowHandle()->setTransientParent(main_->windowHandle());
            w->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QMainWindow> main_;
};

} // namespace

void KeepAboveMainWindow(QWidget& window) {
    QMainWindow* main = MainWindowOf(window);
    if (!main || !window.isWindow() || window.isVisible()) return;
    // The window manager raises the main window's tool windows with it; a
    // tool window standing for another tool window is not among them and
    // would go under the main window.
    new TOwnerAtShow(window, *main);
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
