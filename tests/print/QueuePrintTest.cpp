// Printing to a print queue of the test's own spooler: a whole job reaches
// the queue; a job whose pages could not all be drawn never does.
#include "print/PrintServices.h"

#include "support/PrivateCups.h"
#include "support/SpoolerRefusal.h"
#include "support/TestSupport.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class TStripes : public IPrintImageSource {
public:
    explicit TStripes(int failFrom) : failFrom_(failFrom) {}
    int Width() const override { return 600; }
    int Height() const override { return 1500; }
    int BitsPerPixel() const override { return 8; }
    void GetPalette(std::uint32_t colours[256]) const override {
        for (int i = 0; i < 256; ++i)
            colours[i] = std::uint32_t(i) * 0x010101u;
    }
    bool ReadRow(int y, int, int count, std::uint8_t* dst) override {
        std::fill(dst, dst + count, std::uint8_t(y & 0xFF));
        return y < failFrom_;
    }
    std::uint32_t BackgroundColor(int, int) override { return 0xFFFFFF; }

private:
    int failFrom_;
};

int QueueJobs() {
    QString jobs;
    testsupport::RunTool("lpstat", {"-W", "all", "-o"}, &jobs);
    return int(jobs.split('\n', Qt::SkipEmptyParts).size());
}

// The spooler starts before any test of the program: the print library keeps
// the first server it reached for the life of the process.
struct TQueueEnvironment : ::testing::Environment {
    void SetUp() override { started = cups.Start(); }
    void TearDown() override { cups.Stop(); }
    testsupport::TPrivateCups cups;
    bool started = false;
};
TQueueEnvironment* const queue =
    static_cast<TQueueEnvironment*>(::testing::AddGlobalTestEnvironment(new TQueueEnvironment));

} // namespace

TEST(QueuePrint, AFailedJobNeverReachesTheQueueAndAWholeOneDoes) {
    if (!queue->started)
        FAIL() << qPrintable(queue->cups.Fault());
    const QString title = QStringLiteral("Drapesmith - queue%1.tex").arg(::getpid());
    QPrinter printer(QPrinterInfo::printerInfo(testsupport::TPrivateCups::Queue()), QPrinter::HighResolution);
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    TPrintOptions options;
    options.title = title;
    options.dpi = 100;
    TStripes failing(1200);  // fails on the second page
    EXPECT_FALSE(SendToPrinter(printer, failing, options));
    EXPECT_EQ(QueueJobs(), 0);
    EXPECT_EQ(printer.printerName(), testsupport::TPrivateCups::Queue());  // the printer is the user's again

    TStripes whole(100000);
    EXPECT_TRUE(SendToPrinter(printer, whole, options));
    EXPECT_EQ(QueueJobs(), 1);
}

// A queue that takes no jobs: the print fails in the spooler's own words,
// naming the queue, and nothing is left pending.
TEST(QueuePrint, AQueueThatTakesNoJobsSaysSoInItsWords) {
    if (!queue->started)
        FAIL() << qPrintable(queue->cups.Fault());
    const int before = QueueJobs();
    ASSERT_TRUE(testsupport::RunTool("cupsreject", {testsupport::TPrivateCups::Queue()}));
    QPrinter printer(QPrinterInfo::printerInfo(testsupport::TPrivateCups::Queue()), QPrinter::HighResolution);
    TPrintOptions options;
    options.title = QStringLiteral("Drapesmith - refused%1.tex").arg(::getpid());
    options.dpi = 100;
    TStripes whole(100000);
    EXPECT_FALSE(SendToPrinter(printer, whole, options));
    const QString words = testsupport::QueueRefusalWords(testsupport::TPrivateCups::Queue());
    testsupport::RunTool("cupsaccept", {testsupport::TPrivateCups::Queue()});
    EXPECT_TRUE(LastPrintFailure().contains(testsupport::TPrivateCups::Queue())) << qPrintable(LastPrintFailure());
    ASSERT_FALSE(words.isEmpty()) << "the queue did not refuse the case's own job";
    EXPECT_TRUE(LastPrintFailure().contains(words)) << qPrintable(LastPrintFailure()) << " / " << qPrintable(words);
    EXPECT_TRUE(LastPrintFailure().contains(options.title));
    EXPECT_EQ(QueueJobs(), before);
}

namespace {

// The README's recipe runs as written on a root shell, where sudo may not
// be installed: no line of it starts with sudo.
TEST(QueuePrint, TheReadmesRecipeRunsOnARootShellAsWritten) {
    testsupport::TPrivateCups cups;
    const QStringList recipe = cups.ReadmeRecipe();
    ASSERT_FALSE(recipe.isEmpty()) << qPrintable(cups.Fault());
    for (const QString& line : recipe)
        EXPECT_FALSE(line.startsWith("sudo ")) << "\"" << qPrintable(line) << "\" fails on a root shell without sudo";
}

} // namespace

// A temporary folder whose name is too long for a socket's path (a socket's
// is at most 107 bytes): the tests' own spooler listens on the loopback
// interface instead, and a job printed there reaches its queue. The
// process's own spooler is its server again afterwards.
TEST(QueuePrint, ASpoolerInAFolderOfALongNameTakesJobs) {
    if (!queue->started)
        FAIL() << qPrintable(queue->cups.Fault());
    const QString before = qEnvironmentVariable("CUPS_SERVER");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ::chmod(qPrintable(base.path()), 0711);  // run as root, the spooler's filters pass through as lp
    const QString longFolder = base.path() + "/" + QString(120, QLatin1Char('L'));
    ASSERT_TRUE(QDir().mkpath(longFolder));
    qputenv("TMPDIR", longFolder.toLocal8Bit());
    {
        testsupport::TPrivateCups cups;
        const bool started = cups.Start();
        qputenv("TMPDIR", tmpdir);
        ASSERT_TRUE(started) << qPrintable(cups.Fault());
        EXPECT_FALSE(qEnvironmentVariable("CUPS_SERVER").startsWith('/')) << "a socket's path past its limit";
        QPrinter printer(QPrinterInfo::printerInfo(testsupport::TPrivateCups::Queue()), QPrinter::HighResolution);
        TPrintOptions options;
        options.title = QStringLiteral("Drapesmith - long%1.tex").arg(::getpid());
        options.dpi = 100;
        TStripes whole(100000);
        EXPECT_TRUE(SendToPrinter(printer, whole, options)) << qPrintable(LastPrintFailure());
        EXPECT_EQ(QueueJobs(), 1);
    }
    EXPECT_EQ(qEnvironmentVariable("CUPS_SERVER"), before);
}

// Whatever default printer the account running the tests chose (LPDEST,
// PRINTER or its lpoptions file, naming one the tests' spooler does not
// have), the tests' spooler starts with the README's queue as its default
// and takes the program's prints and those of the programs it starts; the
// process's choice is as before when the spooler stops.
TEST(QueuePrint, TheAccountsOwnDefaultPrinterLeavesThePrintsOnTheTestsQueue) {
    testsupport::TScratchDir home;
    ASSERT_TRUE(QDir().mkpath(home.file(".cups")));
    ASSERT_TRUE(testsupport::WriteAll(home.file(".cups/lpoptions"), "Default OfficeLaser\n"));
    ASSERT_TRUE(testsupport::WriteAll(home.file("page.ps"), "%!PS\nshowpage\n"));
    const struct {
        const char* variable;
        QByteArray value;
    } choices[] = {{"LPDEST", "OfficeLaser"}, {"PRINTER", "OfficeLaser"}, {"HOME", home.path().toLocal8Bit()}};
    // The spooler started and stopped while the account's choice stands.
    const auto printWithTheTestsSpooler = [&] {
        testsupport::TPrivateCups cups;
        ASSERT_TRUE(cups.Start()) << qPrintable(cups.Fault());
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_EQ(printer.printerName(), testsupport::TPrivateCups::Queue());
        TPrintOptions options;
        options.title = QStringLiteral("Drapesmith - chosen%1.tex").arg(::getpid());
        options.dpi = 100;
        TStripes whole(100000);
        EXPECT_TRUE(SendToPrinter(printer, whole, options)) << qPrintable(LastPrintFailure());
        QString said;
        EXPECT_TRUE(testsupport::RunTool("lp", {"-t", "chosen", home.file("page.ps")}, &said)) << qPrintable(said);
        QString jobs;
        testsupport::RunTool("lpstat", {"-W", "all", "-o", testsupport::TPrivateCups::Queue()}, &jobs);
        EXPECT_EQ(jobs.split('\n', Qt::SkipEmptyParts).size(), 2) << qPrintable(jobs);
    };
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.variable);
        const bool wasSet = qEnvironmentVariableIsSet(choice.variable);
        const QByteArray before = qgetenv(choice.variable);
        qputenv(choice.variable, choice.value);
        const QByteArray destination = qgetenv("LPDEST");
        printWithTheTestsSpooler();
        EXPECT_EQ(qgetenv("LPDEST"), destination);
        if (wasSet)
            qputenv(choice.variable, before);
        else
            qunsetenv(choice.variable);
    }
}
