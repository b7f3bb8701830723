#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/MachineReport.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "platform/SaveFailure.h"
#include "support/BoundedRun.h"
#include "support/CallTraceRecords.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdlib>
#include <vector>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct ExceptionLog : ::testing::Test {
    void SetUp() override {
        savedUserDir = UserDir;
        UserDir = scratch.path();
        ASSERT_TRUE(testsupport::WriteAll(scratch.file("English.tdw"),
                                          "[Message]\nLength=30\n21=Not enough memory\n29=Read failed\n"));
        ASSERT_TRUE(MessageTable().LoadSection(scratch.path(), "English", "Message"));
        LogInit();
    }
    void TearDown() override {
        LogFree();
        SetDesignLogProvider(nullptr);
        UserDir = savedUserDir;
        MessageTable().LoadSection(scratch.file("none"), "English", "Message");
    }
    QString LogFile(const QString& name) const { return scratch.path() + "/Exception/" + name; }

    testsupport::TScratchDir scratch;
    QString savedUserDir;
};

TEST(ErrorMessage, TextsByCodeAndBoxKinds) {
    testsupport::TScratchDir dir;
    ASSERT_TRUE(testsupport::WriteAll(dir.file("English.tdw"), "[Message]\nLength=100\n21=Memory\n27=Careful\n99=Newer\n"));
    ASSERT_TRUE(MessageTable().LoadSection(dir.path(), "English", "Message"));
    EXPECT_EQ(GetErrorMessage(ERR_MEMORY), "Memory");
    EXPECT_EQ(GetErrorMessage(ERR_NEWER_VERSION), "Newer");
    EXPECT_EQ(GetErrorMessage(0x40000106), "") << "entry 100 is beyond the table";
    EXPECT_EQ(GetErrorMessage(ERR_SILENT_SAVE), "Undefined Error");
    EXPECT_EQ(GetErrorMessage(0x40000013), "Undefined Error");

    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    presenter.answers = {platform::mrCancel, platform::mrYes};
    EXPECT_EQ(ShowErrorMessage(ERR_MEMORY, platform::mbOKCancel), platform::mrCancel);
    const QString extra = "file.tex";
    EXPECT_EQ(ShowErrorMessage(0x80000001, platform::mbYesNo, &extra), platform::mrYes);
    ShowErrorMessage(ERR_NEWER_VERSION, platform::mbYesNoCancel);
    EXPECT_EQ(ShowErrorMessage(ERR_SILENT_SAVE), 0);
    ASSERT_EQ(presenter.requests.size(), 3u) << "a silent code shows nothing";
    EXPECT_EQ(presenter.requests[0].type, platform::mtError);
    EXPECT_EQ(presenter.requests[0].buttons, platform::mbOKCancel);
    EXPECT_EQ(presenter.requests[1].type, platform::mtWarning);
    EXPECT_EQ(presenter.requests[1].text, "Careful\nfile.tex");
    EXPECT_EQ(presenter.requests[2].type, platform::mtInformation);
    EXPECT_EQ(presenter.requests[2].caption, "Information");
    EXPECT_EQ(presenter.requests[2].buttons, platform::mbOKOnly);
    MessageTable().LoadSection(dir.file("none"), "English", "Message");
}

TEST(ErrorMessage, AWriteFailureTellsTheReasonNotedForTheFileItNames) {
    testsupport::TScratchDir dir;
    ASSERT_TRUE(testsupport::WriteAll(dir.file("English.tdw"),
                                      "[Message]\nLength=52\n21=Memory\n30=Not written\n34=Not made\n51=Library not saved\n"));
    ASSERT_TRUE(MessageTable().LoadSection(dir.path(), "English", "Message"));
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    const QString path = QStringLiteral("/designs/flower.tex");
    const struct {
        std::uint32_t code;
        QString extra;
        const char* shown;
    } cases[] = {
        {ERR_FILE_WRITE, path, "Not written\n/designs/flower.tex\nNo space left on device"},
        {ERR_FILE_OPEN, "Cannot open file" + path, "Not made\nCannot open file/designs/flower.tex\nNo space left on device"},
        {0x40000181, "flower.tex", "Library not saved\nflower.tex\nNo space left on device"},
        // Words that tell the reason already get it once.
        {ERR_FILE_WRITE, path + ": No space left on device", "Not written\n/designs/flower.tex: No space left on device"},
        // No write failure, or another file: nothing is added, and the reason waits for its own message.
        {ERR_MEMORY, path, "Memory\n/designs/flower.tex"},
        {ERR_FILE_WRITE, "/designs/other.tex", "Not written\n/designs/other.tex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        presenter.requests.clear();
        platform::NoteSaveFailure(path, platform::SystemErrorText(ENOSPC));
        ShowErrorMessage(c.code, platform::mbOKOnly, &c.extra);
        ASSERT_EQ(presenter.requests.size(), 1u);
        EXPECT_EQ(presenter.requests[0].text.toStdString(), c.shown);
        platform::TakeSaveFailureNamedIn(path);
    }
    // Told once: the next message naming the file is told nothing more.
    presenter.requests.clear();
    platform::NoteSaveFailure(path, QStringLiteral("Disk quota exceeded"));
    ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly, &path);
    ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly, &path);
    ASSERT_EQ(presenter.requests.size(), 2u);
    EXPECT_TRUE(presenter.requests[0].text.endsWith("\nDisk quota exceeded"));
    EXPECT_EQ(presenter.requests[1].text, "Not written\n/designs/flower.tex");
    MessageTable().LoadSection(dir.file("none"), "English", "Message");
}

TEST_F(ExceptionLog, OnlyTheLoggedRangeWrites) {
    for (std::uint32_t code : {ERR_FILE_OPEN, ERR_FILE_READ, 0x40000013u, 0x80000001u, 0x40000000u, ERR_SILENT_SAVE})
        WriteExceptionLog(code, "src/x.cpp", "void F()", 1);
    EXPECT_FALSE(QDir(scratch.path() + "/Exception").exists() && !QDir(scratch.path() + "/Exception").isEmpty());
    WriteExceptionLog(0x40000012, "src/x.cpp", "void F()", 1);
    EXPECT_TRUE(QFile::exists(LogFile("NotMainForm.log")));

    // Before the folders are known nothing is written (and no "/Exception" is tried).
    UserDir.clear();
    LogEnter("", "f", "F", 1);
    WriteExceptionLog(ERR_MEMORY, "src/x.cpp", "void F()", 2);
    EXPECT_EQ(testsupport::SavedCallTraceRecords(), 1) << "the trace is kept for a later entry";
}

TEST_F(ExceptionLog, EntryWithoutDesignHasHeaderTraceAndMachine) {
    LogEnter("", "src/caller.cpp", "void TCaller::Run()", 7);
    WriteExceptionLog(ERR_MEMORY, "src/image/Thing.cpp", "bool TThing::Grow(int)", 42);
    const QString text = testsupport::ReadUtf16(LogFile("NotMainForm.log"));
    ASSERT_TRUE(text.startsWith(QChar(0xFEFF)));
    const QStringList lines = text.mid(1).split("\r\n");
    EXPECT_TRUE(lines[0].startsWith("[ ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" - N3D ]")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], QString(75, '='));
    EXPECT_FALSE(text.contains("MainImage:"));
    EXPECT_TRUE(lines.contains("Type     : ERROR"));
    EXPECT_TRUE(lines.contains("File     : src/image/Thing.cpp"));
    EXPECT_TRUE(lines.contains("Function : TThing::Grow"));
    EXPECT_TRUE(lines.contains("Line     : 42"));
    EXPECT_TRUE(lines.contains("Message  : Not enough memory"));
    EXPECT_TRUE(QRegularExpression("\r\nTime     : \\d{4}-[1-9]\\d?-[1-9]\\d? \\d{1,2}:\\d{1,2}:\\d{1,2}\r\n").match(text).hasMatch());
    EXPECT_TRUE(text.contains("LOG      :\r\n")) << "the call trace follows part 1";
    EXPECT_TRUE(text.contains("TCaller::Run"));
    EXPECT_EQ(testsupport::SavedCallTraceRecords(), 0) << "writing the trace empties it";
    for (const char* heading : {"Canvas Information:", "Operating System:", "CPU      :", "Memory   :", "Disk     :",
                                "Monitor  :", "Printer  :", "Process  :"})
        EXPECT_TRUE(lines.contains(heading)) << heading;
    EXPECT_TRUE(text.indexOf("LOG      :") < text.indexOf("Canvas Information:"));
    EXPECT_TRUE(QRegularExpression("\r\n            PageSize                  : \\d+ KB\r\n").match(text).hasMatch());
    EXPECT_TRUE(QRegularExpression("\r\n            / Drive Disk \\(DiskFree MB / DiskSize MB\\) : \\d+ MB / \\d+ MB\r\n").match(text).hasMatch())
        << "the root file system is listed";
    const QString ownProcess = QStringLiteral("%1").arg(QCoreApplication::applicationPid(), 10);
    EXPECT_TRUE(text.contains("     " + ownProcess)) << "this process is in the list";
    EXPECT_TRUE(text.endsWith(QString(75, '=') + "\r\n"));
}

// Memory run out while an entry is composed (a child process whose address
// space is used up to its cap): the entry is left short, and nothing is
// thrown into the failure that asked for it, often one of memory itself.
TEST_F(ExceptionLog, MemoryRunOutLeavesTheEntryShortInsteadOfThrowing) {
    if (!testsupport::AddressCapAvailable()) GTEST_SKIP() << "no address-space cap under the sanitizer";
    const auto work = [] {
        std::vector<void*> held;
        for (std::size_t block = std::size_t(1) << 20; block >= 64; block /= 2)
            while (void* taken = std::malloc(block)) held.push_back(taken);
        LogEnter("", "src/caller.cpp", "void TCaller::Run()", 7);
        // (What escapes is caught here, so that the child ends here too.)
        try {
            WriteExceptionLog(ERR_MEMORY, "src/image/Thing.cpp", "bool TThing::Grow(int)", 42);
        } catch (...) {
            return 1;
        }
        return 0;
    };
    const testsupport::TBoundedResult run = testsupport::RunBounded(work, 64LL * 1024 * 1024, 20.0);
    EXPECT_TRUE(run.exited) << "the log ended the process, signal " << run.signal;
    EXPECT_EQ(run.exitCode, 0) << "the log threw";
}

TEST_F(ExceptionLog, ActiveDesignNamesTheFileAndAddsItsBlocks) {
    SetDesignLogProvider([] {
        TDesignLogSnapshot s;
        TDesignLogInfo d;
        d.caption = "Design one";
        d.documentFileName = "../../escape/one.tex";
        d.layerCount = 3; d.bitsPerPixel = 8; d.width = 640; d.height = 480; d.dpi = 100;
        d.canvasWidth = 640; d.canvasHeight = 480; d.canvasDpi = 100;
        d.usedColours = 17;
        d.hasUndo = true; d.undoCount = 4;
        d.hasWorkArea = true; d.workArea = QRect(QPoint(1, 2), QPoint(30, 40));
        d.childIndex = 2;
        TDesignLogInfo full = d;
        full.caption = "Full colour";
        full.bitsPerPixel = 24; full.hasUndo = false; full.hasWorkArea = false; full.childIndex = 3;
        full.hasSubImage = true; full.subImage = QSize(5, 6);
        s.hasActive = true;
        s.active = d;
        s.all = {d, full};
        return s;
    });
    WriteExceptionLog(ERR_MEMORY, "f.cpp", "F", 1);
    WriteExceptionLog(ERR_RUNTIME, "f.cpp", "G", 2);
    EXPECT_FALSE(QFile::exists(LogFile("NotMainForm.log")));
    EXPECT_FALSE(QFile::exists(scratch.path() + "/escape/one.tex.log"));
    const QString text = testsupport::ReadUtf16(LogFile("one.tex.log"));
    EXPECT_EQ(text.count(QChar(0xFEFF)), 2) << "each entry starts with a byte-order mark";
    const QString block =
        "MainImage:\r\n"
        "            LayerCount   : 3\r\n"
        "            BitsPerPixel : 8\r\n"
        "            Width, Height: 640, 480\r\n"
        "            DPI: 100\r\n"
        "            UseColorCount: 17\r\n"
        "Undo     :\r\n"
        "            UndoCount    : 5\r\n"
        "WorkArea :\r\n"
        "            Range (LTRB) : 1, 2, 30, 40\r\n" + QString(75, '-');
    EXPECT_TRUE(text.contains(block)) << text.left(1200).toStdString();
    EXPECT_TRUE(text.contains("      Canvas [2]:\r\n            [2] Name   : Design one\r\n"));
    EXPECT_TRUE(text.contains("            [2] UseColorCount: 17\r\n            [2] UndoCount    : 5\r\n"
                              "            [2] WorkArea Range (LTRB) : 1, 2, 30, 40\r\n"));
    const qsizetype full = text.indexOf("      Canvas [3]:");
    ASSERT_GE(full, 0);
    const QString fullBlock = text.mid(full, text.indexOf("Operating System:", full) - full);
    EXPECT_FALSE(fullBlock.contains("UseColorCount")) << "a 24-bit design has no colour count";
    EXPECT_TRUE(fullBlock.contains("            [3] SubBitmap Width, Height: 5, 6\r\n"));
}

TEST(MachineReport, ParsersOfTheSystemFiles) {
    EXPECT_EQ(OsReleasePrettyName("NAME=\"X\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(OsReleasePrettyName("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_EQ(OsReleasePrettyName("NAME=x\n"), "");
    EXPECT_EQ(ProcKiloBytes("MemTotal:       16384 kB\nMemFree:  1 kB\n", "MemTotal"), 16384);
    EXPECT_EQ(ProcKiloBytes("MemTotalX: 5 kB\n", "MemTotal"), -1);
    EXPECT_EQ(ProcKiloBytes("Name:\tx\nVmRSS:\t   51200 kB\n", "VmRSS"), 51200) << "status files use tabs";
    const auto mounts = RealMounts("proc /proc proc rw 0 0\n/dev/vda / ext4 rw 0 0\n"
                                   "/dev/vda /var/lib ext4 rw 0 0\n/dev/sdb1 /media/My\\040Disk vfat rw 0 0\n"
                                   "tmpfs /tmp tmpfs rw 0 0\n");
    ASSERT_EQ(mounts.size(), 2u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[1].mountPoint, "/media/My Disk");
    EXPECT_FALSE(ProcessLines().isEmpty());
    EXPECT_EQ(OperatingSystemLines().size(), 2);
}

} // namespace
