#pragma once
// A case run in a process of its own (the test program started again for
// that case alone), for what must not reach the test program's other cases:
// a file size limit, or the system's default for a signal.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>

namespace e2e {

// The soft file size limit (ulimit -f) of this process, in bytes.
inline void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

// Runs `body` and ends the process: exit code 0 when nothing in it failed,
// else 1 with each failure printed.
[[noreturn]] inline void RunAndEnd(const std::function<void()>& body) {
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

// Runs `body` in a process of its own; its failures are printed there and
// fail the case.
inline void InOwnProcess(const std::function<void()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndEnd(body), ::testing::ExitedWithCode(0), "");
}

} // namespace e2e
