#include "support/BoundedRun.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define DRAPESMITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAPESMITH_ASAN 1
#endif
#endif

namespace testsupport {

namespace {

// The first line of a /proc file, empty when it cannot be read.
std::string FirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Field `index` of /proc/self/statm (0 address space, 1 resident) in bytes.
std::int64_t StatmBytes(int index)
{
    long long fields[2] = {0, 0};
    const int got = std::sscanf(FirstLine("/proc/self/statm").c_str(), "%lld %lld", &fields[0], &fields[1]);
    return got == 2 ? fields[index] * sysconf(_SC_PAGESIZE) : 0;
}

// The processor time a running child has used so far, user and system.
double ChildCpuSeconds(pid_t child)
{
    const std::string line = FirstLine("/proc/" + std::to_string(child) + "/stat");
    // The command name may hold spaces: the fields are counted from its ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    const char* rest = line.c_str() + close;
    unsigned long long user = 0, system = 0;
    if (std::sscanf(rest + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return 0;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

double CpuSeconds(const rusage& usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

bool AddressCapAvailable()
{
#ifdef DRAPESMITH_ASAN
    return false;
#else
    return true;
#endif
}

namespace {

// A child whose processor time stands still this long waits on something
// that never comes.
constexpr double kStalledSeconds = 20.0;

// LLVM's OpenMP runtime (the effects' parallel loops, in the clang builds)
// registers each process that starts it by an entry of /dev/shm named after
// the process and takes the entry down as the process exits: a child that
// ends by _exit or is killed leaves it there. Its parent takes it down.
void ForgetOpenMpRegistration(pid_t child)
{
    const std::string name = "/__KMP_REGISTERED_LIB_" + std::to_string(child) + "_" + std::to_string(getuid());
    shm_unlink(name.c_str());
}

// One run; `stalled` tells a child killed while its processor time stood still.
TBoundedResult RunBoundedOnce(const std::function<int()>& work, std::int64_t extraBytes, double seconds, bool& stalled)
{
    TBoundedResult result;
    stalled = false;
    const std::int64_t baseAddress = StatmBytes(0), baseResident = StatmBytes(1);
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        if (AddressCapAvailable()) {
            // Each thread's malloc arena reserves 64 MB of address space: the
            // cap is meant for what the work allocates, not for reservations.
            mallopt(M_ARENA_MAX, 1);
            const rlim_t cap = rlim_t(baseAddress + extraBytes);
            rlimit limit{cap, cap};
            setrlimit(RLIMIT_AS, &limit);
        }
        const int code = work();
        std::fflush(nullptr);
        _exit(code & 0xFF);
    }
    // Sanitized code runs several times slower. The bound is on the child's
    // processor time: a loaded machine stretches the wall clock, not the work.
    // The wall clock only catches a child that waits and never ends.
    const double bound = AddressCapAvailable() ? seconds : seconds * 10;
    const double wallGuard = bound * kWallGuardFactor;
    int status = 0;
    rusage usage{};
    double lastCpu = -1, lastProgress = 0;
    for (;;) {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ChildCpuSeconds(child);
        if (cpu != lastCpu) lastCpu = cpu, lastProgress = wall;
        stalled = wall - lastProgress > kStalledSeconds;
        if (cpu > bound || wall > wallGuard || stalled) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ForgetOpenMpRegistration(child);
    result.seconds = CpuSeconds(usage);
    result.peakExtraBytes = std::int64_t(usage.ru_maxrss) * 1024 - baseResident;
    if (WIFEXITED(status) && !result.timedOut) {
        result.exited = true;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

} // namespace

TBoundedResult RunBounded(const std::function<int()>& work, std::int64_t extraBytes, double seconds)
{
    // A child forked while another thread of the parent held a lock of the
    // allocator (the sanitizers' own among them) waits for it for ever: that
    // is the fork's fault, not the work's, and the work is run once more.
    bool stalled = false;
    const TBoundedResult first = RunBoundedOnce(work, extraBytes, seconds, stalled);
    return stalled ? RunBoundedOnce(work, extraBytes, seconds, stalled) : first;
}

} // namespace testsupport
