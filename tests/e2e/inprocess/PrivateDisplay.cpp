#include "PrivateDisplay.h"

#include "Harness.h"
#include "ManagedFrames.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <algorithm>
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

// The whole of a log of ours, or what is wrong with it.
QString LogText(const QString& path) {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) return QStringLiteral("cannot be read");
    const QString said = QString::fromLocal8Bit(log.readAll()).trimmed();
    return said.isEmpty() ? QStringLiteral("empty") : said;
}

// What the kernel says a running process is doing: its state and where it waits.
QString KernelState(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QString state = QStringLiteral("unknown");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("State:")) state = QString::fromLatin1(line.mid(6).trimmed());
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    const QString waits = wchan.open(QIODevice::ReadOnly) ? QString::fromLatin1(wchan.readAll().trimmed()) : QString();
    return waits.isEmpty() || waits == QLatin1String("0") ? state : state + QStringLiteral(" in ") + waits;
}

// Whether `process` runs and, if not, how it ended.
QString Running(QProcess& process) {
    process.waitForFinished(0);
    if (process.state() != QProcess::NotRunning)
        return QStringLiteral("runs as %1, %2").arg(process.processId()).arg(KernelState(process.processId()));
    return process.exitStatus() == QProcess::CrashExit ? QStringLiteral("ended by signal %1").arg(process.exitCode())
                                                       : QStringLiteral("ended with %1").arg(process.exitCode());
}

} // namespace

TPrivateDisplay::TPrivateDisplay(QStringList manager) : managerCommand_(std::move(manager)) {}

TPrivateDisplay::~TPrivateDisplay() {
    SetDesktopReport({});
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
    if (!StartServer(screen, why) || !StartManager(why)) return false;
    SetDesktopReport([this] { return ManagerReport() + QStringLiteral("; ") + Witness(); });
    return true;
}

QString TPrivateDisplay::Witness() {
    return QStringLiteral("Xvfb %1; %2, started %3 times, %4; its log: %5")
        .arg(Running(server_), managerCommand_.value(0))
        .arg(managerStarts_)
        .arg(Running(manager_), LogText(dir_.filePath(QStringLiteral("manager.log"))));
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
    const QString logPath = dir_.filePath(QStringLiteral("manager.log"));
    manager_.setStandardOutputFile(logPath, QIODevice::Append);
    manager_.setStandardErrorFile(logPath, QIODevice::Append);
    // The manager runs once it answers a round trip: it names itself on the
    // root early in its start, and what a client asks before that start is
    // done may wait unhandled in the manager's own queue (openbox reads it
    // there, then sleeps until something more comes), so the program starts
    // only after the answer, and each look asks anew. On a loaded machine it
    // may find the new server not answering yet and end at once: it is
    // started again, all of it up to the harness's deadline.
    constexpr int kStarts = 5, kLook = 200;
    const qint64 deadline = Deadline().count();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < deadline) {
        const bool ended = managerStarts_ > 0 && (manager_.state() == QProcess::NotRunning || manager_.waitForFinished(0));
        if (managerStarts_ == 0 || ended) {
            if (managerStarts_ == kStarts || server_.state() == QProcess::NotRunning) break;
            ++managerStarts_;
            manager_.start(managerCommand_.value(0), managerCommand_.mid(1));
            if (!manager_.waitForStarted(int(deadline))) break;
        }
        if (ManagerAnswers(display_, int(std::min<qint64>(kLook, deadline - waited.elapsed())))) return true;
    }
    why = QStringLiteral("%1 did not answer on %2 in %3 ms: %4")
              .arg(managerCommand_.value(0), display_)
              .arg(waited.elapsed())
              .arg(Witness());
    return false;
}

} // namespace e2e
