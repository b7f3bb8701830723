#pragma once
// A print spooler of the test's own: a private cupsd (its own socket and
// configuration folder) with one cups-pdf queue, made the default of this
// process through CUPS_SERVER. Filters run as lp, so the folders they read
// and write are open to that group.
#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

inline bool RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A cupsd of the test's own with one cups-pdf queue, the default of this
// process (CUPS_SERVER names its socket). Filters run as lp, so the folders
// they read and write are open to that group.
class TPrivateCups {
public:
    bool Start() {
        if (QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/bin"}).isEmpty() ||
            !QFileInfo::exists("/usr/lib/cups/backend/cups-pdf"))
            return false;
        dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/dscups-XXXXXX"));
        const QString d = dir_->path();
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "log", "tmp", "bin/backend"})
            QDir().mkpath(d + "/" + sub);
        ::chmod(qPrintable(d), 0755);
        if (!PrivateServerBin(d + "/bin"))
            return false;
        if (!Write(d + "/etc/cupsd.conf", QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing No\n"
                                                          "WebInterface No\nDefaultAuthType None\n"
                                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                          "  </Limit>\n</Policy>\n").arg(d)) ||
            !Write(d + "/etc/cups-files.conf",
                   QStringLiteral("ServerRoot %1/etc\nServerBin %1/bin\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                  "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                  "PageLog %1/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n").arg(d)))
            return false;
        if (RunTool("chgrp", {"lp", d + "/tmp"}))
            ::chmod(qPrintable(d + "/tmp"), 01770);
        // The spooler never outlives the test, however the test ends, and takes
        // none of its descriptors along (a lock held around the test run would
        // otherwise stay held by a spooler left behind).
        cupsd_.setChildProcessModifier([] {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            for (int fd = 3; fd < 1024; ++fd)
                if (const int flags = ::fcntl(fd, F_GETFD); flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        });
        cupsd_.start(QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/bin"}),
                     {"-f", "-c", d + "/etc/cupsd.conf", "-s", d + "/etc/cups-files.conf"});
        if (!cupsd_.waitForStarted(10000))
            return false;
        if (!usingOwn_) {
            before_ = qEnvironmentVariable("CUPS_SERVER");
            usingOwn_ = true;
        }
        UseServer(d + "/cups.sock");
        for (int i = 0; i < 100 && !QFileInfo::exists(d + "/cups.sock"); ++i)
            QThread::msleep(100);  // the spooler's own start, before the program exists
        // The queue is made as the README's printing recipe says, line by line.
        const QStringList recipe = ReadmeRecipe();
        bool added = false;
        for (const QString& line : recipe) {
            QStringList words = QProcess::splitCommand(line);
            if (words.value(0) == "sudo")
                words.removeFirst();
            if (words.value(0) != "lpadmin")
                continue;
            words.removeFirst();
            QString said;
            if (!RunTool("lpadmin", words, &said)) {
                fault_ = "the README's line \"" + line + "\" failed: " + said.trimmed();
                return false;
            }
            added = true;
        }
        if (!added && fault_.isEmpty())
            fault_ = "the README's printing recipe adds no queue";
        return added && QueueIsDefault();
    }
    // Why Start() failed, when the README's recipe was at fault.
    QString Fault() const { return fault_; }
    // The command lines of the README's printing recipe (the indented lines of
    // its "Printing" section), checked for the steps a fresh machine needs:
    // the packages, then the spooler started, then the queue; empty when a
    // step is missing or out of order.
    QStringList ReadmeRecipe() {
        QFile readme(qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/README.md");
        if (!readme.open(QIODevice::ReadOnly)) {
            fault_ = "no README.md in DRAPESMITH_SOURCE_DIR";
            return {};
        }
        QStringList lines;
        bool inPrinting = false;
        for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
            if (line.startsWith("## "))
                inPrinting = line == "## Printing";
            else if (inPrinting && line.startsWith("    "))
                lines << line.trimmed();
        }
        const auto at = [&](const QString& words) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains(words)) return i;
            return -1;
        };
        const int install = at("apt-get install cups printer-driver-cups-pdf"), start = at("service cups start"),
                  queue = at("lpadmin -p " + Queue() + " "), preferred = at("lpadmin -d " + Queue());
        if (install < 0 || start < install || queue < start || preferred < queue) {
            fault_ = "the README's printing recipe does not install, start, add and choose the queue in that order: " +
                     lines.join(" | ");
            return {};
        }
        return lines;
    }
    // A second queue whose backend refuses every job with RefusalMessage().
    bool AddRefusingQueue() {
        return RunTool("lpadmin", {"-p", RefusingQueue(), "-E", "-v", "refuse:/", "-P",
                                   "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
    }
    static QString RefusingQueue() { return QStringLiteral("DrapesmithRefuses"); }
    static QString RefusalMessage() { return QStringLiteral("The paper tray is empty"); }
    // The spooler's page log: a line per job the queues printed, "total N" its impressions.
    QStringList PageLog() const {
        QFile log(dir_->path() + "/log/page_log");
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    ~TPrivateCups() { Stop(); }
    // The spooler ended and the process back on the server it used before
    // (the test programs' spooler that never answers, NoPrintSpooler.h).
    void Stop() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            cupsd_.waitForFinished(10000);
        }
        if (usingOwn_) {
            usingOwn_ = false;
            UseServer(before_);
        }
    }
    static QString Queue() { return QStringLiteral("DrapesmithPdf"); }
    // Where cups-pdf puts the jobs of this user: "PDF" in the home folder of the password database.
    static QString OutputFolder() {
        const passwd* user = ::getpwuid(::getuid());
        return QString::fromLocal8Bit(user ? user->pw_dir : "/root") + QStringLiteral("/PDF");
    }
    // No job waiting or printing on the PDF queue (a job the refusing queue
    // failed stays held there, and is no job of the PDF queue's).
    static bool Idle() {
        QString jobs;
        return RunTool("lpstat", {"-o", Queue()}, &jobs) && jobs.trimmed().isEmpty();
    }

private:
    // This process's print server: the programs it starts read CUPS_SERVER,
    // the print library in the process keeps the server it first reached
    // until it is told another (so a second spooler in one process is seen).
    static void UseServer(const QString& socket) {
        if (socket.isEmpty()) {
            qunsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
        } else {
            qputenv("CUPS_SERVER", socket.toLocal8Bit());
            cupsSetServer(socket.toLocal8Bit().constData());
        }
    }
    // The system's filters and backends, and one backend of the test's own
    // ("refuse:"), which fails every job with its message as a printer out of
    // paper does. Backends run as root unless others may execute them, so
    // the link to cups-pdf keeps its owner's mode and the own one is 0755.
    static bool PrivateServerBin(const QString& bin) {
        const QDir system("/usr/lib/cups");
        for (const QString& entry : system.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != "backend" && !QFile::link(system.filePath(entry), bin + "/" + entry))
                return false;
        const QDir backends("/usr/lib/cups/backend");
        for (const QString& entry : backends.entryList(QDir::Files | QDir::NoDotAndDotDot))
            if (!QFile::link(backends.filePath(entry), bin + "/backend/" + entry))
                return false;
        const QString refuse = bin + "/backend/refuse";
        if (!Write(refuse, QStringLiteral("#!/bin/sh\n"
                                          "[ $# -eq 0 ] && { echo 'direct refuse \"Unknown\" \"Refusing printer\"'; exit 0; }\n"
                                          "echo 'ERROR: %1' >&2\nexit 1\n").arg(RefusalMessage())))
            return false;
        return ::chmod(qPrintable(refuse), 0755) == 0;
    }
    static bool Write(const QString& path, const QString& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
    }
    static bool QueueIsDefault() {
        QString said;
        return RunTool("lpstat", {"-d"}, &said) && said.contains(Queue());
    }
    std::unique_ptr<QTemporaryDir> dir_;
    QProcess cupsd_;
    QString fault_;
    QString before_;        // CUPS_SERVER before Start
    bool usingOwn_ = false; // the process was pointed at this spooler
};

} // namespace testsupport
