#include "platform/AtomicSave.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

QString SystemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// A link is replaced through its destination, so the link itself survives.
QString ResolveTarget(const QString& target) {
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString destination = info.symLinkTarget();
        if (!destination.isEmpty())
            return destination;
    }
    return info.absoluteFilePath();
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

TAtomicSave::TAtomicSave(const QString& target) : target_(ResolveTarget(target)) {
    const QFileInfo info(target_);
    if (info.isDir()) {
        error_ = target_ + QStringLiteral(": ") + SystemError(EISDIR);
        return;
    }
    const QString folder = info.absolutePath();
    const QString stem = QStringLiteral(".") + info.fileName() + QStringLiteral(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = QDir(folder).filePath(
            stem + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp"));
        // The temporary beside the target, made exclusively; the target itself
        // is only ever replaced by the rename in Commit().
        if (file_.Open(candidate, TFileMode::CreateNew)) {
            temporary_ = candidate;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    if (!file_.IsOpen()) {
        error_ = target_ + QStringLiteral(": ") + SystemError(errno);
        return;
    }
    // The saved file gets the old file's permissions, or the usual ones of a new file.
    struct stat st {};
    const mode_t mode =
        ::stat(QFile::encodeName(target_).constData(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    ::fchmod(file_.Handle(), mode);
}

TAtomicSave::~TAtomicSave() { Discard(); }

bool TAtomicSave::Fail(const QString& what) {
    const int code = errno;
    error_ = target_ + QStringLiteral(": ") + what + QStringLiteral(": ") + SystemError(code);
    Discard();
    return false;
}

bool TAtomicSave::Commit() {
    if (!file_.IsOpen())
        return false;
    if (!file_.Flush())
        return Fail(QStringLiteral("flush"));
    file_.Close();
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
        return Fail(QStringLiteral("rename"));
    temporary_.clear();
    SyncFolder(QFileInfo(target_).absolutePath());
    return true;
}

void TAtomicSave::Discard() {
    file_.Close();
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
}

bool SaveFileAtomically(const QString& target, const std::function<bool(TFile&)>& write, QString* errorText) {
    TAtomicSave save(target);
    bool ok = save.IsOpen();
    errno = 0;
    if (ok && !write(save.File())) {
        const int code = errno;
        if (errorText)
            *errorText = target + QStringLiteral(": ") +
                         (code ? QString::fromLocal8Bit(std::strerror(code)) : QStringLiteral("write failed"));
        save.Discard();
        return false;
    }
    ok = ok && save.Commit();
    if (!ok && errorText)
        *errorText = save.ErrorText();
    return ok;
}

bool SaveBytesAtomically(const QString& target, const QByteArray& bytes, QString* errorText) {
    return SaveFileAtomically(
        target, [&](TFile& file) { return file.Write(bytes.constData(), std::size_t(bytes.size())); }, errorText);
}

bool CopyFileAtomically(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile())
        return false;
    TFile source(from, TFileMode::Read);
    if (!source.IsOpen())
        return false;
    return SaveFileAtomically(to, [&source](TFile& target) {
        std::vector<char> chunk(1 << 16);
        for (;;) {
            const std::int64_t got = source.ReadSome(chunk.data(), chunk.size());
            if (got < 0)
                return false;
            if (got == 0)
                return true;
            if (!target.Write(chunk.data(), std::size_t(got)))
                return false;
        }
    });
}

} // namespace platform
