// Runs a fuzz entry point over files and folders of inputs without a fuzzing
// engine: each input in a child process that may add at most 256 MB to the
// address space and must finish within 1 s. Prints the worst figures and
// fails when any input crashed, ran out of memory or ran too long.
#include "support/BoundedRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Collect(const std::filesystem::path& path, std::vector<std::filesystem::path>& inputs)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        inputs.push_back(path);
        return;
    }
    if (!std::filesystem::is_directory(path, error)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') inputs.push_back(entry.path());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) Collect(argv[i], inputs);
    std::sort(inputs.begin(), inputs.end());

    // Start-up work (libraries, scratch folder) belongs to the baseline.
    const std::uint8_t nothing = 0;
    LLVMFuzzerTestOneInput(&nothing, 0);

    int failed = 0;
    double worstSeconds = 0;
    std::int64_t worstBytes = 0;
    for (const auto& path : inputs) {
        const std::vector<std::uint8_t> bytes = ReadBytes(path);
        const testsupport::TBoundedResult run = testsupport::RunBounded(
            [&] { return LLVMFuzzerTestOneInput(bytes.data(), bytes.size()); }, testsupport::kHostileInputBytes,
            testsupport::kHostileInputSeconds);
        worstSeconds = std::max(worstSeconds, run.seconds);
        worstBytes = std::max(worstBytes, run.peakExtraBytes);
        if (!run.exited || run.exitCode != 0) {
            ++failed;
            std::printf("FAILED %s: %s after %.3f s\n", path.string().c_str(),
                        run.timedOut ? "time bound" : run.signal ? strsignal(run.signal) : "exit code", run.seconds);
        }
    }
    std::printf("%zu inputs; slowest %.3f s; most memory %.1f MB above the baseline\n", inputs.size(), worstSeconds,
                double(worstBytes) / (1 << 20));
    std::printf("%zu passed, %d failed\n", inputs.size() - std::size_t(failed), failed);
    return failed == 0 && !inputs.empty() ? 0 : 1;
}
