/*
 * Tells how much room a path's disk has left, asking a replaceable probe when one is set and
 * statvfs otherwise.
 */
#include "platform/FreeSpace.h"

#include <QFile>
#include <mutex>
#include <sys/statvfs.h>

namespace platform {

namespace {

std::mutex& ProbeLock() {
    static std::mutex lock;
    return lock;
}

TFreeDiskProbe& Probe() {
    static TFreeDiskProbe probe;
    return probe;
}

std::int64_t FileSystemFreeBytes(const QString& path) {
    struct statvfs fs {};
    if (path.isEmpty() || ::statvfs(QFile::encodeName(path).constData(), &fs) != 0) return -1;
    return std::int64_t(fs.f_bavail) * std::int64_t(fs.f_frsize ? fs.f_frsize : fs.f_bsize);
}

} // namespace

std::int64_t FreeDiskBytes(const QString& path) {
    TFreeDiskProbe probe;
    {
        // The probe is copied under the lock but called outside it, so a slow one holds up nobody
        // and may itself call SetFreeDiskProbe.
        const std::lock_guard guard(ProbeLock());
        probe = Probe();
    }
    return probe ? probe(path) : FileSystemFreeBytes(path);
}

void SetFreeDiskProbe(TFreeDiskProbe probe) {
    const std::lock_guard guard(ProbeLock());
    Probe() = std::move(probe);
}

} // namespace platform
