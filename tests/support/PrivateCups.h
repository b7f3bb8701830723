#pragma once
// A print spooler of the test's own: a private cupsd (its own socket and
// configuration folder, in the temporary folder) with one queue made as the
// README's printing recipe says, made the default of this process through
// CUPS_SERVER and LPDEST, whatever default printer the account chose. Its
// cups-pdf backend is the test's own and writes each job's PDF into the
// spooler's folder, so it runs as any user and leaves nothing in a home or
// the machine's log. Run as root the spooler runs its filters as lp, so the
// folders they read and write are open to that group.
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
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

// A program of the system by its name: on PATH, else in the administrator's
// folders, which an ordinary account's PATH leaves out (cupsd, lpadmin,
// cupsaccept and cupsreject live in /usr/sbin).
inline QString SystemProgram(const QString& name) {
    if (name.contains(QLatin1Char('/')))
        return name;
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : onPath;
}

// Runs a program of the system to its end; `output` gets what it said (or
// why it could not run).
inline bool RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    const QString path = SystemProgram(program);
    if (path.isEmpty()) {
        if (output)
            *output = program + " is neither on PATH nor in /usr/sbin";
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForFinished(30000)) {
        if (output)
            *output = path + ": " + process.errorString();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A cupsd of the test's own with the README's queue, the default of this
// process (CUPS_SERVER names its socket). Its folder, in the temporary
// folder, goes with it.
class TPrivateCups {
public:
    bool Start() {
        const QString cupsd = SystemProgram("cupsd");
        if (cupsd.isEmpty())
            return Failed("the tests' print spooler needs cupsd, neither on PATH nor in /usr/sbin "
                          "(scripts/setup.sh installs cups)");
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/dscups-XXXXXX");
        if (!dir_->isValid())
            return Failed("the tests' print spooler has no folder in " + QDir::tempPath() + ": " + dir_->errorString());
        const QString d = dir_->path();
        server_ = ServerAddress(d);
        if (server_.isEmpty())
            return Failed("the tests' print spooler's folder " + d + " is too long for a socket's path (at most " +
                          QString::number(sizeof(sockaddr_un::sun_path) - 1) + " bytes) and the loopback "
                          "interface has no free port");
        if (::geteuid() == 0)
            if (const QString closed = ClosedToOthers(d); !closed.isEmpty())
                return Failed("the tests' print spooler runs its filters as lp, which cannot reach " + d + ": " +
                              closed + " is closed to other accounts");
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "log", "tmp", "bin/backend", "PDF"})
            QDir().mkpath(d + "/" + sub);
        ::chmod(qPrintable(d), 0755);
        if (!PrivateServerBin(d + "/bin", OutputFolder()))
            return Failed("the tests' print spooler's programs could not be laid out in " + d + "/bin");
        if (!Write(d + "/etc/cupsd.conf", QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\n"
                                                          "WebInterface No\nDefaultAuthType None\n"
                                                          "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                          "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                          "  </Limit>\n</Policy>\n").arg(server_)) ||
            !Write(d + "/etc/cups-files.conf",
                   QStringLiteral("ServerRoot %1/etc\nServerBin %1/bin\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                  "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                  "PageLog %1/log/page_log\nPrintcap %1/etc/printcap\nUser lp\nGroup lp\n"
                                  "SystemGroup root\n").arg(d)))
            return Failed("the tests' print spooler's configuration could not be written in " + d + "/etc");
        OpenToFilters(d + "/tmp");
        OpenToFilters(OutputFolder());
        // The spooler never outlives the test, however the test ends, and takes
        // none of its descriptors along (a lock held around the test run would
        // otherwise stay held by a spooler left behind).
        cupsd_.setChildProcessModifier([] {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            for (int fd = 3; fd < 1024; ++fd)
                if (const int flags = ::fcntl(fd, F_GETFD); flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        });
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(cupsd, {"-f", "-c", d + "/etc/cupsd.conf", "-s", d + "/etc/cups-files.conf"});
        if (!cupsd_.waitForStarted(10000))
            return Failed("the tests' print spooler did not start: " + cupsd + ": " + cupsd_.errorString());
        if (!usingOwn_) {
            before_ = qEnvironmentVariable("CUPS_SERVER");
            destinationBefore_ = qEnvironmentVariableIsSet("LPDEST") ? qgetenv("LPDEST") : QByteArray();
            usingOwn_ = true;
        }
        UseServer(server_, Queue().toUtf8());
        for (int i = 0; i < 100 && !Listening() && cupsd_.state() == QProcess::Running; ++i)
            QThread::msleep(100);  // the spooler's own start, before the program exists
        if (!Listening())
            return Failed("the tests' print spooler does not listen on " + server_ + ": " + SpoolerSaid());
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
            if (!RunTool("lpadmin", words, &said))
                return Failed("the README's line \"" + line + "\" failed: " + said.trimmed());
            added = true;
        }
        if (!added)
            return fault_.isEmpty() ? Failed("the README's printing recipe adds no queue") : false;
        const QString chosen = ServersDefault();
        if (chosen != Queue())
            return Failed("the README's printing recipe leaves " + Queue() + " not the spooler's default: " + chosen);
        return true;
    }
    // Why Start() failed.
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
            UseServer(before_, destinationBefore_);
        }
    }
    static QString Queue() { return QStringLiteral("DrapesmithPdf"); }
    // Where the queue's backend writes the PDF of each job, named after the
    // job's number and title: "PDF" in the spooler's folder.
    QString OutputFolder() const { return dir_->path() + QStringLiteral("/PDF"); }
    // No job waiting or printing on the PDF queue (a job the refusing queue
    // failed stays held there, and is no job of the PDF queue's).
    static bool Idle() {
        QString jobs;
        return RunTool("lpstat", {"-o", Queue()}, &jobs) && jobs.trimmed().isEmpty();
    }

private:
    // Where the spooler listens: a socket in its folder, or, where that path
    // is longer than a socket's may be (a temporary folder of a long name), a
    // port of the loopback interface that no one holds now.
    static QString ServerAddress(const QString& folder) {
        const QString socket = folder + "/cups.sock";
        if (socket.toLocal8Bit().size() < qsizetype(sizeof(sockaddr_un::sun_path)))
            return socket;
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (probe < 0)
            return {};
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        ::close(probe);
        return bound ? QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port)) : QString();
    }
    static sockaddr_in Loopback(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }
    // The spooler takes connections: its socket file is there, or its port answers.
    bool Listening() const {
        if (server_.startsWith(QLatin1Char('/')))
            return QFileInfo::exists(server_);
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (probe < 0)
            return false;
        sockaddr_in address = Loopback(server_.section(QLatin1Char(':'), 1).toUShort());
        const bool answered = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        return answered;
    }
    // The default the spooler itself keeps, as an account that chose none
    // of its own is given it (lpstat -d answers with the account's choice);
    // why not, when it could not be asked.
    static QString ServersDefault() {
        ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        const char* name = ippGetString(ippFindAttribute(answer, "printer-name", IPP_TAG_NAME), 0, nullptr);
        const QString said =
            name ? QString::fromUtf8(name) : "it has none (" + QString::fromUtf8(cupsLastErrorString()) + ")";
        ippDelete(answer);
        return said;
    }
    // This process's print server: the programs it starts read CUPS_SERVER,
    // the print library in the process keeps the server it first reached
    // until it is told another (so a second spooler in one process is seen).
    // The default printer an account chooses (LPDEST, PRINTER, an lpoptions
    // file of the machine's or of the home the process started with) comes
    // before the spooler's own; LPDEST comes first of them, so it names the
    // spooler's queue while the process uses it.
    static void UseServer(const QString& socket, const QByteArray& destination) {
        if (socket.isEmpty()) {
            qunsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
        } else {
            qputenv("CUPS_SERVER", socket.toLocal8Bit());
            cupsSetServer(socket.toLocal8Bit().constData());
        }
        if (destination.isNull())
            qunsetenv("LPDEST");
        else
            qputenv("LPDEST", destination);
    }
    bool Failed(const QString& why) {
        fault_ = why;
        return false;
    }
    // The first folder above `path` that other accounts may not pass through, or none.
    static QString ClosedToOthers(const QString& path) {
        for (QDir up = QFileInfo(path).dir(); !up.isRoot(); up.cdUp()) {
            struct stat st {};
            if (::stat(qPrintable(up.path()), &st) != 0 || !(st.st_mode & S_IXOTH))
                return up.path();
        }
        return {};
    }
    // A folder the filters (lp, when the spooler runs as root) write in.
    static void OpenToFilters(const QString& folder) {
        if (RunTool("chgrp", {"lp", folder}))
            ::chmod(qPrintable(folder), 01770);
    }
    // What the spooler wrote to its error log and its output, for a start that failed.
    QString SpoolerSaid() {
        QFile log(dir_->path() + "/log/error_log");
        const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
        return (QString::fromLocal8Bit(cupsd_.readAll()) + logged).trimmed();
    }
    // The system's filters and backends but cups-pdf, and two backends of the
    // test's own: "cups-pdf:", which writes each job (PostScript from the
    // queue's filters) as a PDF file into `output`, as cups-pdf writes it
    // into the user's home; "refuse:", which fails every job with its message
    // as a printer out of paper does. Run as root the spooler runs backends
    // as root unless others may execute them, so the own ones are 0755.
    static bool PrivateServerBin(const QString& bin, const QString& output) {
        const QDir system("/usr/lib/cups");
        for (const QString& entry : system.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != "backend" && !QFile::link(system.filePath(entry), bin + "/" + entry))
                return false;
        const QDir backends("/usr/lib/cups/backend");
        for (const QString& entry : backends.entryList(QDir::Files | QDir::NoDotAndDotDot))
            if (entry != "cups-pdf" && !QFile::link(backends.filePath(entry), bin + "/backend/" + entry))
                return false;
        return Backend(bin + "/backend/cups-pdf",
                       QStringLiteral("[ $# -eq 0 ] && { echo 'file cups-pdf:/ \"Unknown\" \"PDF files of the tests\"'; exit 0; }\n"
                                      "pdf=%1/job$1-$(printf %s \"$3\" | tr -c 'A-Za-z0-9._-' _)\n"
                                      "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile=\"$pdf.part\" \"${6:--}\" >&2 ||\n"
                                      "  { echo 'ERROR: ghostscript made no PDF of the job' >&2; exit 1; }\n"
                                      "mv \"$pdf.part\" \"$pdf.pdf\"\n")
                           .arg(ShellQuoted(output))) &&
               Backend(bin + "/backend/refuse",
                       QStringLiteral("[ $# -eq 0 ] && { echo 'direct refuse \"Unknown\" \"Refusing printer\"'; exit 0; }\n"
                                      "echo 'ERROR: %1' >&2\nexit 1\n")
                           .arg(RefusalMessage()));
    }
    static bool Backend(const QString& path, const QString& script) {
        return Write(path, "#!/bin/sh\n" + script) && ::chmod(qPrintable(path), 0755) == 0;
    }
    static QString ShellQuoted(QString word) {
        return "'" + word.replace("'", "'\\''") + "'";
    }
    static bool Write(const QString& path, const QString& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
    }
    std::unique_ptr<QTemporaryDir> dir_;
    QProcess cupsd_;
    QString fault_;
    QString server_;        // where the spooler listens (ServerAddress)
    QString before_;        // CUPS_SERVER before Start
    QByteArray destinationBefore_; // LPDEST before Start (null when it was not set)
    bool usingOwn_ = false; // the process was pointed at this spooler
};

} // namespace testsupport
