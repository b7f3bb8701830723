#pragma once
// An X server of the process's own (Xvfb on a free display number) with a
// window manager (openbox) on it, so that windows get real frames and the
// manager's placement: both end with the process, however it ends, and
// write only into a temporary folder of their own.
#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace e2e {

class TPrivateDisplay {
public:
    TPrivateDisplay() = default;
    ~TPrivateDisplay();
    TPrivateDisplay(const TPrivateDisplay&) = delete;
    TPrivateDisplay& operator=(const TPrivateDisplay&) = delete;

    // Starts the server with one screen of `screen` and the manager on it;
    // on success DISPLAY names it. False (with `why`) when either did not start.
    bool Start(QSize screen, QString& why);

private:
    bool StartServer(QSize screen, QString& why);
    bool StartManager(QString& why);

    QTemporaryDir dir_;
    QProcess server_;
    QProcess manager_;
    QString display_;
};

} // namespace e2e
