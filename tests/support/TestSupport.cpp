/*
 * Backs the shared test helpers with whole-file reads and writes and a process-wide file size
 * limit held for an object's lifetime; a file that can't be opened reads as empty bytes.
 */
#include "support/TestSupport.h"

#include <QFile>
#include <csignal>
#include <sys/resource.h>

namespace testsupport {

TScratchDir::TScratchDir() { dir_.setAutoRemove(true); }

TFileSizeLimit::TFileSizeLimit(std::uint64_t bytes) {
    // SIGXFSZ ends the process by default; ignored, it lets the write past the limit return EFBIG.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft_ = limit.rlim_cur;
    // The hard limit stays, so the destructor may raise the soft one again.
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit() {
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(oldSoft_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString ReadUtf16(const QString& path) {
    const QByteArray bytes = ReadAll(path);
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

} // namespace testsupport
