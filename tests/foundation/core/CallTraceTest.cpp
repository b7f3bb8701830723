#include "foundation/core/CallTrace.h"
#include "platform/File.h"
#include "support/CallTraceRecords.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <type_traits>

namespace {

struct CallTrace : ::testing::Test {
    void SetUp() override { LogInit(); }
    void TearDown() override { LogFree(); }
};


TEST_F(CallTrace, WritesRecordsOldestFirstWithTheirSeparators) {
    testsupport::TScratchDir dir;
    LogEnter("", "src/a.cpp", "void TFoo::Bar(int)", 12);
    LogEnter("Draw_F", "src/b.cpp", "TBaz::Qux", 40);
    ASSERT_TRUE(LogSaveToFile(dir.path()));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.log$").match(files[0]).hasMatch()) << files[0].toStdString();
    const QString text = testsupport::ReadUtf16(dir.file(files[0]));
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString(QChar(0xFEFF)) + "LOG      :");
    EXPECT_TRUE(QRegularExpression("^            \\[0\\] \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d, src/a\\.cpp, TFoo::Bar, 12 Line$").match(lines[1]).hasMatch())
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(",Param:Draw_F, src/b.cpp, TBaz::Qux, 40 Line")) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(testsupport::SavedCallTraceRecords(), 0);
    // The numbering starts again after a write.
    LogEnter("", "src/c.cpp", "TNext::Run", 1);
    const QString next = testsupport::SavedCallTrace();
    EXPECT_TRUE(next.contains("            [0] ")) << next.toStdString();
}

// Calls on the shared workers run beside the interface thread's: they are
// not recorded, so the trace is never written from two threads at once.
TEST_F(CallTrace, CallsOnOtherThreadsAreNotRecorded) {
    LogEnter("", "src/a.cpp", "TMain::Run", 1);
    std::thread worker([] {
        for (int k = 0; k < 100; ++k) {
            const TLogHandle h = LogEnter("", "src/w.cpp", "TWorker::Band", k);
            EXPECT_FALSE(h);
            LogLeave(h);
        }
    });
    worker.join();
    EXPECT_EQ(testsupport::SavedCallTraceRecords(), 1);
}

TEST_F(CallTrace, StaleHandlesAndEmptySaves) {
    testsupport::TScratchDir dir;
    EXPECT_TRUE(LogSaveToFile(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "an empty trace makes no file";

    const TLogHandle old = LogEnter("", "f", "F", 1);
    EXPECT_TRUE(LogWrite(nullptr));
    const TLogHandle fresh = LogEnter("", "f", "G", 2);
    LogLeave(old);
    const QString kept = testsupport::SavedCallTrace();
    EXPECT_EQ(kept.count(" Line\r\n"), 1) << "a handle from before the write removes nothing";
    EXPECT_TRUE(kept.contains(", f, G, 2 Line")) << kept.toStdString();

    const TLogHandle again = LogEnter("", "f", "H", 3);
    LogLeave(again);
    EXPECT_EQ(testsupport::SavedCallTraceRecords(), 0);
    LogLeave(fresh);  // its record went with the write: nothing happens
}

TEST_F(CallTrace, ScopeLeavesOnEveryExitAndSavesAppend) {
    testsupport::TScratchDir dir;
    auto early = [](bool leave) {
        LOG_SCOPE("");
        if (leave)
            return 1;
        return 2;
    };
    EXPECT_EQ(early(true), 1);
    EXPECT_EQ(early(false), 2);
    EXPECT_EQ(testsupport::SavedCallTraceRecords(), 0) << "both exits left their record";

    LogEnter("", "f", "F", 1);
    ASSERT_TRUE(LogSaveToFile(dir.path()));
    LogEnter("", "f", "F", 1);
    ASSERT_TRUE(LogSaveToFile(dir.path()));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    if (files.size() == 1) {  // both saves fell in one second: appended with a second BOM
        const QString text = testsupport::ReadUtf16(dir.file(files[0]));
        EXPECT_EQ(text.count(QChar(0xFEFF)), 2);
    }
}

TEST_F(CallTrace, FailedSaveIsReportedAndKeepsTheTrace) {
    LogEnter("", "f", "F", 1);
    testsupport::TScratchDir dir;
    EXPECT_FALSE(LogSaveToFile(dir.file("absent")));
    EXPECT_EQ(testsupport::SavedCallTraceRecords(), 1) << "a trace that was not written stays";
    LogEnter("", "f", "F", 1);

    // The dated names around now lead to a device that refuses every write.
    // The log names files by the coarse clock, which can still show the
    // second before, so that one is covered too.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = -1; s < 5; ++s)
        ASSERT_TRUE(QFile::link("/dev/full", dir.file(now.addSecs(s).toString("yyyy-MM-dd hh-mm-ss") + ".log")));
    EXPECT_FALSE(LogSaveToFile(dir.path()));
    EXPECT_EQ(testsupport::SavedCallTraceRecords(), 1) << "a trace that was not written stays";
}

TEST(CallTraceInactive, NoRecordsBeforeInit) {
    EXPECT_FALSE(LogEnter("", "f", "F", 1));
    EXPECT_EQ(QualifiedFunctionName("std::vector<int> ns::TFoo::Bar(const QString&) const"), QStringLiteral("ns::TFoo::Bar"));
}

// Records keep the texts' pointers: only texts that live for the whole run are taken.
static_assert(std::is_constructible_v<TLogText, const char (&)[4]>);
static_assert(!std::is_constructible_v<TLogText, const char*>);
static_assert(!std::is_constructible_v<TLogText, QByteArray>);
static_assert(!std::is_constructible_v<TLogText, std::string>);

} // namespace
