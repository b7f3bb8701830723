#include "PrivateDisplay.h"

#include "Harness.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace e2e {

namespace {

// The child ends with the test process, and keeps none of its descriptors but `keep` (as 3).
void DetachChild(QProcess& process, int keep = -1) {
    process.setChildProcessModifier([keep] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (keep >= 0 && keep != 3) ::dup2(keep, 3);
        for (int fd = keep >= 0 ? 4 : 3; fd < 1024; ++fd)
            if (const int flags = ::fcntl(fd, F_GETFD); flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        if (keep >= 0) ::fcntl(3, F_SETFD, 0);
    });
}

// The line the server writes once it answers on its display, "" after `ms`.
QString ReadLine(int fd, int ms) {
    QByteArray line;
    for (int waited = 0; waited < ms && !line.endsWith('\n');) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            waited += 100;
            continue;
        }
        char c = 0;
        if (::read(fd, &c, 1) != 1) break;
        line += c;
    }
    return QString::fromLatin1(line.trimmed());
}

} // namespace

TPrivateDisplay::~TPrivateDisplay() {
    for (QProcess* p : {&manager_, &server_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(3000)) p->kill();
        p->waitForFinished(3000);
    }
}

bool TPrivateDisplay::Start(QSize screen, QString& why) {
    if (!dir_.isValid()) {
        why = QStringLiteral("no temporary folder for the display");
        return false;
    }
    return StartServer(screen, why) && StartManager(why);
}

bool TPrivateDisplay::StartServer(QSize screen, QString& why) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        why = QStringLiteral("no pipe for the display number");
        return false;
    }
    DetachChild(server_, fds[1]);
    server_.setStandardOutputFile(dir_.filePath(QStringLiteral("xvfb.log")));
    server_.setStandardErrorFile(dir_.filePath(QStringLiteral("xvfb.log")), QIODevice::Append);
    // Clients reach it on its abstract socket only: its socket file would be
    // made in /tmp/.X11-unix whatever TMPDIR says, and that folder left
    // behind. The abstract socket's name claims its display number.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-nolisten"),
                                           QStringLiteral("unix")});
    ::close(fds[1]);
    const bool started = server_.waitForStarted(int(Deadline().count()));
    const QString number = started ? ReadLine(fds[0], int(Deadline().count())) : QString();
    ::close(fds[0]);
    if (number.isEmpty()) {
        why = QStringLiteral("Xvfb did not start (see %1)").arg(dir_.filePath(QStringLiteral("xvfb.log")));
        return false;
    }
    display_ = QLatin1Char(':') + number;
    qputenv("DISPLAY", display_.toLatin1());
    return true;
}

bool TPrivateDisplay::StartManager(QString& why) {
    // The manager reads and writes its settings under a home of its own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    manager_.setProcessEnvironment(env);
    DetachChild(manager_);
    const QString logPath = dir_.filePath(QStringLiteral("openbox.log"));
    manager_.setStandardOutputFile(logPath, QIODevice::Append);
    manager_.setStandardErrorFile(logPath, QIODevice::Append);
    // The manager runs once it has named itself on the root window. On a
    // loaded machine it may find the new server not answering yet and end at
    // once: it is started again, all of it up to the harness's deadline.
    constexpr int kStarts = 5;
    QElapsedTimer waited;
    waited.start();
    int starts = 0;
    while (waited.elapsed() < Deadline().count()) {
        const bool ended = starts > 0 && (manager_.state() == QProcess::NotRunning || manager_.waitForFinished(0));
        if (starts == 0 || ended) {
            if (starts == kStarts || server_.state() == QProcess::NotRunning) break;
            ++starts;
            manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (!manager_.waitForStarted(int(Deadline().count()))) break;
        }
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (probe.waitForFinished(int(Deadline().count())) && probe.readAllStandardOutput().contains("window id")) return true;
        QThread::msleep(100);
    }
    // Its own words say why (the folder goes with the process).
    QFile log(logPath);
    const QString said = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
    why = QStringLiteral("openbox did not take the display in %1 ms, started %2 times: %3")
              .arg(waited.elapsed())
              .arg(starts)
              .arg(said.isEmpty() ? QStringLiteral("its log is empty") : said);
    return false;
}

} // namespace e2e
