// The title rule: a tool window's title says what the window is, in its own
// words, short enough for its frame. On a desktop the title is read as the
// window manager shows it: the program's name added to every title would
// crowd the window's own words out of a narrow frame.
#include "WindowCheckRules.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QProcess>
#include <QStandardPaths>

namespace windowcheck {
namespace {

// What the window manager shows as the window's title; empty off a desktop.
QString ShownTitle(const QWidget* window) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xdotool.isEmpty()) return QString();
    QProcess ask;
    ask.start(xdotool, {QStringLiteral("getwindowname"), QString::number(window->winId())});
    if (!ask.waitForFinished(5000)) return QString();
    return QString::fromUtf8(ask.readAllStandardOutput()).trimmed();
}

// Room for the title in the frame: its width less the manager's icon and its three buttons.
constexpr int kFrameButtons = 96;

} // namespace

void CheckTitle(QWidget* window, std::vector<TFault>& faults) {
    if (!window->isWindow() || window->windowType() != Qt::Tool) return;
    const QString path = ControlPath(window, window);
    const QString own = window->windowTitle().trimmed();
    if (own.isEmpty() || own == QApplication::applicationName()) {
        faults.push_back({TRule::Title, path, QStringLiteral("its title says only \"%1\"").arg(own)});
        return;
    }
    // The frame's title bar is the manager's: measured on a desktop only.
    const QString shown = ShownTitle(window);
    if (shown.isEmpty()) return;
    if (shown != own)
        faults.push_back({TRule::Title, path, QStringLiteral("the frame shows \"%1\", not \"%2\"").arg(shown, own)});
    // Managers set titles in bold.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int needs = QFontMetrics(bold).horizontalAdvance(shown);
    const int room = window->frameGeometry().width() - kFrameButtons;
    if (needs > room)
        faults.push_back({TRule::Title, path, QStringLiteral("its title needs %1 px, its frame has %2").arg(needs).arg(room)});
}

} // namespace windowcheck
