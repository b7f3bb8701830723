// Started under a file size limit (ulimit -f 2048: 2 MiB), the program
// stays: a write past the limit fails and the gesture that made it is
// refused in words, never the program. The start-up canvas is made or, where
// its swap file would pass the limit, refused; a design opened is changed;
// Ctrl+S past a lower limit says which file and "File too large", and the
// file stays as it was; a stroke whose undo record cannot be written goes on
// and its undo says why; under the first limit again Ctrl+S saves. The
// program took the system's default for a write past the limit: it was
// killed at its start.
//
// The case runs in a process of its own, with the system's default for the
// signal, so that nothing the test program set (the tests' own file size
// limits ignore it) stands in for the program's own handling.
#include "Harness.h"

#include "app/MainForm.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest-spi.h>
#include <sys/resource.h>

namespace {

using e2edesign::PatternColour;

constexpr rlim_t kStartLimit = 2048 * 1024;  // ulimit -f 2048

void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

// Runs `body` and ends the process: exit code 0 when nothing in it failed,
// else 1 with each failure printed.
[[noreturn]] void RunAndEnd(const std::function<void()>& body) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        body();
    }
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult& failure = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", failure.file_name(), failure.line_number(), failure.message());
    }
    std::fflush(stderr);
    std::_Exit(failures.size() == 0 ? 0 : 1);
}

class WritesPastTheFileSizeLimit : public e2e::TProgramTest {
protected:
    // Runs `body` in a process of its own (the test program started again
    // for this case alone); its failures are printed there and fail the case.
    static void InOwnProcess(const std::function<void()>& body) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(RunAndEnd(body), ::testing::ExitedWithCode(0), "");
    }
    // Whether a message since `from` holds every one of `words`.
    bool Told(std::size_t from, const QStringList& words) {
        for (std::size_t i = from; i < Messages().requests.size(); ++i) {
            const QString& text = Messages().requests[i].text;
            if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return text.contains(w); })) return true;
        }
        return false;
    }
    std::string SaidSince(std::size_t from) {
        std::string said;
        for (std::size_t i = from; i < Messages().requests.size(); ++i)
            said += Messages().requests[i].text.toStdString() + "\n";
        return said.empty() ? "nothing" : said;
    }
    int DesignWindows() { return int(Form().MdiArea()->subWindowList().size()); }
};

TEST_F(WritesPastTheFileSizeLimit, EachWriteIsRefusedInWordsAndTheProgramGoesOn) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    InOwnProcess([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        LimitFileSize(kStartLimit);

        // The start-up canvas is made, or refused in words where its swap
        // file would pass the limit.
        Start();
        ASSERT_TRUE(WaitUntil([&] { return DesignWindows() == 1 || !Messages().requests.empty(); },
                              "the start-up canvas made or refused"));
        EXPECT_TRUE(Form().isVisible());
        const int started = DesignWindows();

        TMainImageForm* design = OpenByMenu(path);
        ASSERT_NE(design, nullptr);
        Drag(QPoint(40, 100), QPoint(200, 100), 6);
        ASSERT_TRUE(WaitUntil([&] { return design->IsModified(); }, "the stroke changing the design"));
        const QByteArray before = testsupport::ReadAll(path);

        // The save's own file is larger than a kilobyte.
        std::size_t from = Messages().requests.size();
        LimitFileSize(1024);
        Key(Qt::Key_S, Qt::ControlModifier);
        LimitFileSize(kStartLimit);
        EXPECT_TRUE(Told(from, {path, qt_error_string(EFBIG)})) << "said: " << SaidSince(from);
        EXPECT_EQ(testsupport::ReadAll(path), before) << "the file that was there changed";
        EXPECT_TRUE(design->IsModified()) << "a save refused counts as saved";

        // No byte more in any file: the stroke's undo record is not kept.
        from = Messages().requests.size();
        LimitFileSize(0);
        Drag(QPoint(40, 160), QPoint(200, 160), 6);
        LimitFileSize(kStartLimit);
        EXPECT_NE(DesignColour(120, 160), PatternColour(120, 160)) << "the stroke drew nothing";
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_GT(Messages().requests.size(), from) << "the undo of a step never kept said nothing";

        // Under the first limit the design is saved with its first stroke.
        EXPECT_EQ(DesignWindows(), started + 1);
        ASSERT_EQ(MainImageForm, design);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(design->IsModified());
        EXPECT_NE(ReadDesign(path).Colour(120, 100), PatternColour(120, 100)) << "the file lacks the stroke";
    });
}

} // namespace
