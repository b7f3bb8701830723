// The SANE test device ends its reader thread with an asynchronous cancel the
// moment the last bytes of a frame are read, while that thread may still be
// freeing its picture buffer. A thread cancelled inside the allocator keeps
// its lock and the next allocation in the process waits for ever.
//
// The test programs that scan link these wrappers in place of libsane's own
// sane_start and sane_read: the last byte of each frame is held back until
// the threads the start made have ended, so the device never cancels a live
// reader. The device behaves as before in every other respect.
#include <sane/sane.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <set>
#include <thread>

namespace {

// The test programs scan with one device at a time.
struct TFrame {
    SANE_Handle handle = nullptr;
    long long left = 0;           // bytes of the frame not yet read; 0 when unknown
    std::set<long> readers;       // threads that appeared with the start
};
TFrame frame;

std::set<long> Threads() {
    std::set<long> ids;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                ids.insert(std::atol(entry->d_name));
        closedir(dir);
    }
    return ids;
}

void AwaitReaders() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const std::set<long> now = Threads();
        bool alive = false;
        for (long id : frame.readers)
            alive = alive || now.count(id);
        if (!alive || std::chrono::steady_clock::now() > deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" SANE_Status sane_start(SANE_Handle handle) {
    static const auto real = Real<SANE_Status (*)(SANE_Handle)>("sane_start");
    const std::set<long> before = Threads();
    const SANE_Status status = real(handle);
    frame = TFrame{};
    if (status != SANE_STATUS_GOOD)
        return status;
    frame.handle = handle;
    for (long id : Threads())
        if (!before.count(id))
            frame.readers.insert(id);
    SANE_Parameters p{};
    if (sane_get_parameters(handle, &p) == SANE_STATUS_GOOD && p.lines > 0 && p.bytes_per_line > 0)
        frame.left = (long long)p.lines * p.bytes_per_line;
    return status;
}

extern "C" SANE_Status sane_read(SANE_Handle handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length) {
    static const auto real = Real<SANE_Status (*)(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*)>("sane_read");
    if (handle != frame.handle || frame.left <= 0 || maxLength <= 0)
        return real(handle, data, maxLength, length);
    if (frame.left > 1) {
        if (maxLength > frame.left - 1)
            maxLength = SANE_Int(frame.left - 1);
    } else {
        AwaitReaders();
    }
    const SANE_Status status = real(handle, data, maxLength, length);
    if (status == SANE_STATUS_GOOD && length)
        frame.left -= *length;
    return status;
}
