#pragma once
// An X server of the process's own (Xvfb on a free display number) with a
// window manager (openbox) on it, so that windows get real frames and the
// manager's placement: both end with the process, however it ends, and
// write only into a temporary folder of their own.
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace e2e {

class TPrivateDisplay {
public:
    // `manager`: the window manager's program and its arguments.
    explicit TPrivateDisplay(QStringList manager = {QStringLiteral("openbox"), QStringLiteral("--sm-disable")});
    ~TPrivateDisplay();
    TPrivateDisplay(const TPrivateDisplay&) = delete;
    TPrivateDisplay& operator=(const TPrivateDisplay&) = delete;

    // Starts the server with one screen of `screen` and the manager on it,
    // and returns once the manager has answered a round trip; on success
    // DISPLAY names the server, and DesktopReport() tells of both. False
    // (with `why`) when either did not start.
    bool Start(QSize screen, QString& why);

private:
    bool StartServer(QSize screen, QString& why);
    bool StartManager(QString& why);
    // Whether the server and the manager run, how the manager is doing and its log.
    QString Witness();

    QTemporaryDir dir_;
    QProcess server_;
    QProcess manager_;
    const QStringList managerCommand_;
    QString display_;
    int managerStarts_ = 0;
};

} // namespace e2e
