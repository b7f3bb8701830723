#include "walk/WalkGuard.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QWidget>

namespace walk {

TDialogGuard::TDialogGuard(bool menus) : before_(QApplication::activeModalWidget()), menus_(menus) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
}

TDialogGuard::~TDialogGuard() { poll_.stop(); }

void TDialogGuard::Poll() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menus_ && menu && menu->isVisible()) {
        closed_ << QStringLiteral("menu %1").arg(menu->objectName());
        menu->close();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == before_ || !modal->isVisible()) return;
    const QString title = modal->windowTitle();
    closed_ << (title.isEmpty() ? QString::fromLatin1(modal->metaObject()->className()) : title);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
}

} // namespace walk
