#include "app/core/FileHandOver.h"
#include "shell/core/StartupFiles.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using testsupport::TScratchDir;

namespace {

TEST(CommandLine, ChoosesCanvasFileOrErpLink) {
    EXPECT_EQ(ParseCommandLine({}).kind, TStartupCommand::BlankCanvas);
    EXPECT_EQ(ParseCommandLine({""}).kind, TStartupCommand::BlankCanvas);

    const TStartupCommand tex = ParseCommandLine({"/designs/Flower.TEX"});
    EXPECT_EQ(tex.kind, TStartupCommand::OpenFile);
    EXPECT_EQ(tex.file.folder, "/designs");
    EXPECT_EQ(tex.file.name, "Flower.TEX");
    EXPECT_EQ(tex.file.fileKind, 1);
    EXPECT_EQ(tex.file.bitsPerPixel, 8);
    const struct { const char* name; int bits; } kinds[] = {
        {"/d/a.tfc", 24}, {"/d/a.vst", 24}, {"/d/a.dxf", 24}, {"/d/a.wea", 8}, {"/d/a.knt", 8},
        {"/d/a.xyz", 0}, {"/d/missing.png", 0},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(ParseCommandLine({k.name}).file.bitsPerPixel, k.bits) << k.name;
    EXPECT_FALSE(ParseCommandLine({"/d/a.xyz"}).file.IsValid());

    // A path longer than any fixed buffer stays whole.
    const QString longPath = "/" + QString(300, 'x') + "/design.tfc";
    EXPECT_EQ(ParseCommandLine({longPath}).file.folder + "/" + ParseCommandLine({longPath}).file.name, longPath);
}

TEST(CommandLine, TheErpSequenceIsDigitsOnly) {
    const TStartupCommand erp = ParseCommandLine({"larch", "20240117", "/d/a.tex"});
    EXPECT_EQ(erp.kind, TStartupCommand::ErpLink);
    EXPECT_EQ(erp.erpSequence, "20240117");
    EXPECT_TRUE(erp.file.IsValid());
    for (const QString& bad : {QString("12&action=D"), QString("1 2"), QString(), QString("-5"), QString(40, '1')})
        EXPECT_TRUE(ParseCommandLine({"larch", bad, "/d/a.tex"}).erpSequence.isEmpty()) << bad.toStdString();
    // Missing arguments are empty: nothing to open.
    EXPECT_FALSE(ParseCommandLine({"larch"}).file.IsValid());
}

TEST(Backups, OldMeansMoreThanSevenDaysWhateverTheMonth) {
    const struct { QDate written, today; bool old; } cases[] = {
        {{2024, 1, 20}, {2024, 2, 7}, true},
        {{2024, 1, 30}, {2024, 2, 6}, false},   // seven days: not yet
        {{2024, 1, 29}, {2024, 2, 6}, true},
        {{2024, 3, 3}, {2024, 3, 11}, true},
        {{2024, 3, 3}, {2024, 3, 10}, false},
        {{2023, 3, 20}, {2024, 3, 25}, true},   // a year ago, same month
        {{2024, 3, 12}, {2024, 3, 5}, false},   // written later than today
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOldBackup(c.written, c.today), c.old) << c.written.toString().toStdString();

    TScratchDir dir;
    const auto makeFile = [&](const QString& name, const QDate& date) {
        testsupport::WriteAll(dir.file(name), "x");
        const QDateTime when(date, QTime(12, 0));
        utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
        ::utime(QFile::encodeName(dir.file(name)).constData(), &times);
    };
    makeFile("old.bak", {2024, 1, 1});
    makeFile("new.bak", {2024, 2, 9});
    makeFile("old.tex", {2024, 1, 1});
    EXPECT_EQ(DeleteOldBackups(dir.path(), {2024, 2, 10}), 1);
    EXPECT_FALSE(QFile::exists(dir.file("old.bak")));
    EXPECT_TRUE(QFile::exists(dir.file("new.bak")));
    EXPECT_TRUE(QFile::exists(dir.file("old.tex")));
}

// The address of a name outside the file system, as the hand-over uses it.
socklen_t AbstractAddress(const QByteArray& name, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), std::size_t(name.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(name.size()));
}

// Sends `bytes` to the program that listens under `name`, with no program of
// ours at this end; 0 once they are sent.
int SendRaw(const QByteArray& name, const QByteArray& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address;
    const socklen_t length = AbstractAddress(name, address);
    const bool sent = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                      ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    if (fd >= 0) ::close(fd);
    return sent ? 0 : 1;
}

// Listens under `name`, says so through `ready`, and takes one connection for
// a second at most: 0 when nothing came through it.
int HoldName(const QByteArray& name, int ready) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address;
    const socklen_t length = AbstractAddress(name, address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 1) != 0)
        return 2;
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) return 2;
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 1000) <= 0) return 0;
    const int peer = ::accept(fd, nullptr, nullptr);
    char buffer[16];
    pollfd data{peer, POLLIN, 0};
    const bool got = peer >= 0 && ::poll(&data, 1, 1000) > 0 && ::read(peer, buffer, sizeof buffer) > 0;
    return got ? 1 : 0;
}

// Runs `work` in a child process as user `uid` (its group the same number);
// the child's result, 2 when it could not become that user.
template <typename F>
int AsUser(uid_t uid, F work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool became = uid == ::getuid() || (::setgid(gid_t(uid)) == 0 && ::setuid(uid) == 0);
        _exit(became ? work() : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// Runs the event loop until `done`, or until a deadline far past what a
// loaded machine needs has passed.
template <typename F>
void Pump(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A path of a file that is not there is taken too: the running program
// says so, where a second program started to say it.
TEST(FileHandOver, TakesOnlyAbsolutePathsOfFilesThereOrNot) {
    TScratchDir dir;
    testsupport::WriteAll(dir.file("design.tex"), "SV");
    const QString name = QStringLiteral("drapesmith-test-%1").arg(QCoreApplication::applicationPid());
    TFileHandOver server;
    ASSERT_TRUE(server.Listen(name));
    QStringList received;
    QObject::connect(&server, &TFileHandOver::FileRequested, [&](const QString& p) { received << p; });

    const auto send = [&](const QString& text) {
        QThread* sender = QThread::create([&] { TFileHandOver::SendToRunning(text, name, 1000); });
        sender->start();
        Pump([&] { return sender->isFinished(); });
        sender->wait();
        delete sender;
        QCoreApplication::processEvents();
    };
    send(dir.file("design.tex"));
    send(dir.path());                    // a folder
    send(dir.file("gone.tex"));          // no such file
    send("design.tex");                  // not absolute
    send(dir.file("design.tex") + "\nrm -rf /");
    EXPECT_EQ(received, (QStringList{dir.file("design.tex"), dir.file("gone.tex")}));
    EXPECT_FALSE(TFileHandOver::SendToRunning("x", name + "-nobody", 200));
}

// A start hands over the one file its command line names, there or not,
// as a path from the folder it was started in; a folder, the ERP link, no
// file and more than one argument start the program itself.
TEST(FileHandOver, ASecondStartHandsOverTheOneFileItNames) {
    TScratchDir dir;
    const struct {
        QStringList arguments;
        QString handed;
    } cases[] = {
        {{dir.file("gone.tfc")}, dir.file("gone.tfc")},
        {{QStringLiteral("drawings/plan.dxf")}, QDir::current().absoluteFilePath(QStringLiteral("drawings/plan.dxf"))},
        {{dir.path()}, {}},
        {{QStringLiteral("larch")}, {}},
        {{QString()}, {}},
        {{}, {}},
        {{dir.file("a.tex"), dir.file("b.tex")}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(HandOverPathOf(c.arguments), c.handed) << qPrintable(c.arguments.join(u' '));
}

// The hand-over works whatever the temporary folder: under one of 200
// characters a socket file had no room (its path holds 107 bytes), the
// program listened nowhere and a second start opened a second program.
// Nothing is made in the folder.
TEST(FileHandOver, TakesAPathWhateverTheTemporaryFolder) {
    TScratchDir dir;
    testsupport::WriteAll(dir.file("design.tex"), "SV");
    const QString deep = dir.path() + "/" + QString(std::max<qsizetype>(1, 200 - dir.path().size()), u't');
    ASSERT_TRUE(QDir().mkpath(deep));
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", deep.toLocal8Bit());
    ASSERT_EQ(QDir::tempPath(), deep);
    {
        const QString name = QStringLiteral("drapesmith-deep-%1").arg(QCoreApplication::applicationPid());
        TFileHandOver server;
        ASSERT_TRUE(server.Listen(name));
        QStringList received;
        QObject::connect(&server, &TFileHandOver::FileRequested, [&](const QString& p) { received << p; });
        QThread* sender = QThread::create([&] { TFileHandOver::SendToRunning(dir.file("design.tex"), name, 1000); });
        sender->start();
        Pump([&] { return !received.isEmpty(); });
        sender->wait();
        delete sender;
        EXPECT_EQ(received, QStringList{dir.file("design.tex")});
        EXPECT_TRUE(QDir(deep).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    qputenv("TMPDIR", saved);
}

// A name outside the file system has no file permissions: only the peer's
// account tells this user's own senders from another user's programs.
// A program of ours listening under a name of its own for this run, and
// the paths it took.
struct TListener {
    explicit TListener(const char* tag)
        : name(QStringLiteral("drapesmith-%1-%2").arg(QLatin1String(tag)).arg(QCoreApplication::applicationPid())) {
        listening = server.Listen(name);
        QObject::connect(&server, &TFileHandOver::FileRequested, [this](const QString& p) { received << p; });
    }
    const QString name;
    TFileHandOver server;
    bool listening = false;
    QStringList received;
};

TEST(FileHandOver, ThisUsersOwnSenderIsHeard) {
    TScratchDir dir;
    testsupport::WriteAll(dir.file("design.tex"), "SV");
    TListener ours("own");
    ASSERT_TRUE(ours.listening);
    // A sender with no program of ours in between.
    ASSERT_EQ(SendRaw(ours.name.toUtf8(), dir.file("design.tex").toUtf8() + '\n'), 0);
    Pump([&] { return !ours.received.isEmpty(); });
    EXPECT_EQ(ours.received, QStringList{dir.file("design.tex")});
}

// A program of another user is neither heard (the path it sends is dropped)
// nor told (a path is not sent to it when it holds the name). Another user is
// only there to be had as root, as the CI runs; run otherwise, the case says
// it did not run.
TEST(FileHandOver, AnotherUsersProgramIsNeitherHeardNorTold) {
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can act as another user; this case runs as root, as the CI does";
    TScratchDir dir;
    testsupport::WriteAll(dir.file("theirs.tex"), "SV");
    testsupport::WriteAll(dir.file("mine.tex"), "SV");
    TListener ours("other");
    ASSERT_TRUE(ours.listening);
    const QByteArray name = ours.name.toUtf8();
    ASSERT_EQ(AsUser(65534, [&] { return SendRaw(name, dir.file("theirs.tex").toUtf8() + '\n'); }), 0);
    // This user's path, sent after theirs, is taken after theirs would be:
    // once it is in, theirs was dropped rather than still on its way.
    ASSERT_EQ(SendRaw(name, dir.file("mine.tex").toUtf8() + '\n'), 0);
    Pump([&] { return ours.received.contains(dir.file("mine.tex")); });
    EXPECT_EQ(ours.received, QStringList{dir.file("mine.tex")}) << "another user's path was taken";

    const QByteArray foreign = name + "-foreign";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(ready[0]);
        _exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? HoldName(foreign, ready[1]) : 2);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "another user's program does not hold the name";
    ::close(ready[0]);
    EXPECT_FALSE(TFileHandOver::SendToRunning(dir.file("mine.tex"), QString::fromUtf8(foreign), 1000));
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the path reached another user's program";
}

} // namespace

#include "foundation/core/CanvasInfor.h"
#include "platform/IniFile.h"

namespace {

TEST(StartupCanvasTest, ReadsTheResolutionAndWritesThePaperSize) {
    TScratchDir dir;
    const QString ini = dir.file("status.ini");
    TCanvasInfor canvas = StartupCanvas(ini, "cstA3");
    EXPECT_EQ(canvas.DPI, 160);
    EXPECT_EQ(canvas.SizeType, cstA3);
    EXPECT_GT(canvas.Width, 0);
    EXPECT_EQ(platform::TIniFile(ini).ReadInteger("MainImage", "Size", -1), 1);
    platform::TIniFile(ini).WriteInteger("CanvasInfor", "DPI", 300);
    canvas = StartupCanvas(ini, "cstLetter");
    EXPECT_EQ(canvas.DPI, 300);
    EXPECT_EQ(platform::TIniFile(ini).ReadInteger("MainImage", "Size", -1), 6);
    platform::TIniFile(ini).WriteInteger("MainImage", "Size", 3);
    StartupCanvas(ini, "cstWhatever");
    EXPECT_EQ(platform::TIniFile(ini).ReadInteger("MainImage", "Size", -1), 3);
}

} // namespace

#include "app/core/SaneScanner.h"

namespace {

// The SANE test device, switched on in a configuration of the test's own.
TEST(SaneScannerTest, ReadsAnImageFromTheTestDevice) {
    TScratchDir dir;
    testsupport::WriteAll(dir.file("dll.conf"), "test\n");
    testsupport::WriteAll(dir.file("test.conf"), "number_of_devices 1\nmode Color\ndepth 8\n");
    qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
    {
        TSaneSession sane;
        ASSERT_TRUE(sane.IsOpen());
        const QStringList devices = sane.Devices();
        ASSERT_TRUE(devices.contains("test:0")) << devices.join(",").toStdString();
        TRgbPixels pixels;
        QString error;
        ASSERT_TRUE(sane.Scan("test:0", pixels, &error)) << error.toStdString();
        EXPECT_GT(pixels.width, 0);
        EXPECT_GT(pixels.height, 0);
        EXPECT_EQ(pixels.bgr.size(), std::size_t(pixels.width) * std::size_t(pixels.height) * 3);
        EXPECT_FALSE(sane.Scan("nosuchdevice:9", pixels, &error));
        EXPECT_FALSE(error.isEmpty());
        int asked = 0;
        EXPECT_FALSE(sane.Scan("test:0", pixels, &error, [&] { return ++asked > 0; }));
    }
    qunsetenv("SANE_CONFIG_DIR");
}

} // namespace
