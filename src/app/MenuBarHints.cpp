/*
 * An event filter owned by the menu bar answers tooltip requests over disabled titles and turns
 * pointer movement into status-tip events. It remembers the title last shown, so an event goes out
 * only when that title changes, and an empty text clears the status bar when the pointer moves off
 * or leaves. Only answered tooltip requests are swallowed; other events still reach the bar.
 */
#include "app/MenuBarHints.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusTipEvent>
#include <QToolTip>

namespace {

class TTitleHints : public QObject {
public:
    explicit TTitleHints(QMenuBar& bar) : QObject(&bar), bar_(bar) { bar.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            if (QAction* title = TitleOff(help->pos())) {
                QToolTip::showText(help->globalPos(), title->toolTip(), &bar_, bar_.actionGeometry(title));
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            QAction* title = TitleOff(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (title != shown_) Show(title);
        } else if (event->type() == QEvent::Leave && shown_) {
            Show(nullptr);
        }
        return false;
    }

private:
    void Show(QAction* title) {
        shown_ = title;
        QStatusTipEvent tip(title ? title->statusTip() : QString());
        QCoreApplication::sendEvent(&bar_, &tip);
    }
    // The title under `at` that is off and has a hint of its own.
    QAction* TitleOff(QPoint at) const {
        QAction* title = bar_.actionAt(at);
        // The status tip decides for both hints: a disabled title with only a tooltip gets no
        // special handling.
        return title && !title->isEnabled() && !title->statusTip().isEmpty() ? title : nullptr;
    }

    QMenuBar& bar_;
    QPointer<QAction> shown_;
};

} // namespace

void ShowHintsOfTitlesOff(QMenuBar& bar) { new TTitleHints(bar); }
