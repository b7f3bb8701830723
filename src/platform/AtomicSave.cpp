#include "platform/AtomicSave.h"

#include "platform/SaveFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The temporary's name: the target's with a dot before and a random part
// after, its target's part shortened so that the whole stays a name the
// system takes wherever the target's own name is one.
QString TemporaryName(const QString& targetName) {
    const QString random = QString::number(QRandomGenerator::global()->generate(), 36);
    const auto nameOf = [&](const QString& part) {
        return QStringLiteral(".") + part + QStringLiteral(".") + random + QStringLiteral(".tmp");
    };
    if (QFile::encodeName(targetName).size() > NAME_MAX) return nameOf(targetName);
    QString part = targetName;
    while (!part.isEmpty() && QFile::encodeName(nameOf(part)).size() > NAME_MAX)
        part.chop(part.size() > 1 && part[part.size() - 1].isLowSurrogate() ? 2 : 1);
    return nameOf(part);
}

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

TAtomicSave::TAtomicSave(const QString& target) : requested_(target), target_(ResolveTarget(target)) {
    const QFileInfo info(target_);
    if (info.isDir()) {
        Refuse(QString(), EISDIR);
        return;
    }
    const QString folder = info.absolutePath();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = QDir(folder).filePath(TemporaryName(info.fileName()));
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
        Refuse(QString(), errno);
        return;
    }
    // The saved file gets the old file's permissions, or the usual ones of a new file.
    struct stat st {};
    const mode_t mode =
        ::stat(QFile::encodeName(target_).constData(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
    ::fchmod(file_.Handle(), mode);
}

TAtomicSave::~TAtomicSave() { Discard(); }

void TAtomicSave::Refuse(const QString& what, int code) {
    const QString reason = SystemErrorText(code);
    error_ = target_ + QStringLiteral(": ") + (what.isEmpty() ? QString() : what + QStringLiteral(": ")) + reason;
    // The user's message names the file as the user named it, a link included.
    NoteSaveFailure(requested_, reason);
}

bool TAtomicSave::Fail(const QString& what) {
    Refuse(what, errno);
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
    // A write the system refused is why the file was not saved, whatever the
    // writer does next.
    if (!temporary_.isEmpty() && error_.isEmpty() && file_.WriteError() != 0)
        Refuse(QStringLiteral("write"), file_.WriteError());
    file_.Close();
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
}

bool SaveFileAtomically(const QString& target, const std::function<bool(TFile&)>& write, QString* errorText) {
    TAtomicSave save(target);
    if (save.IsOpen() && !write(save.File())) {
        save.Discard();
        if (errorText)
            *errorText = save.ErrorText().isEmpty() ? target + QStringLiteral(": write failed") : save.ErrorText();
        return false;
    }
    const bool ok = save.Commit();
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
