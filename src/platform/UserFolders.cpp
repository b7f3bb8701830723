/*
 * Resolves the user's configuration and data folders from the environment, and keeps temporary
 * folders in a tree: one root per user id, one folder per process id below it. The root is made or
 * checked before a folder inside it is made or removed. Naming each folder after its process lets
 * the cleanup ask the system whether the owner still runs.
 */
#include "platform/UserFolders.h"

#include "platform/File.h"

#include <QByteArray>
#include <QDir>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString EnvFolder(const char* name, const char* fallbackBelowHome) {
    const QByteArray value = qgetenv(name);
    // A relative value counts as unset: "conf" gives the folder below home.
    if (!value.isEmpty() && value.startsWith('/'))
        return QDir::cleanPath(QString::fromLocal8Bit(value));
    return QDir::homePath() + QLatin1String(fallbackBelowHome);
}

// Makes `path` a private folder of this user, or checks that it already is one.
bool EnsurePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    // An existing entry passed the mkdir step, so its kind and owner are judged here. lstat does
    // not follow a symbolic link, so a link to a folder fails S_ISDIR.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

bool ProcessAlive(pid_t pid) {
    // Signal 0 only tests for existence, and EPERM means the process exists under another user.
    // Zero and negative ids would address process groups.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace

QString ConfigHome() { return EnvFolder("XDG_CONFIG_HOME", "/.config"); }
QString DataHome() { return EnvFolder("XDG_DATA_HOME", "/.local/share"); }

QString PrivateTempRoot() {
    const QString root = QDir::tempPath() + QStringLiteral("/drapesmith-%1").arg(::getuid());
    return EnsurePrivateFolder(root) ? root : QString();
}

QString ProcessTempDir() {
    const QString root = PrivateTempRoot();
    if (root.isEmpty())
        return QString();
    const QString dir = root + QStringLiteral("/%1").arg(::getpid());
    return EnsurePrivateFolder(dir) ? dir : QString();
}

int CleanStaleTempDirs() {
    const QString root = PrivateTempRoot();
    if (root.isEmpty())
        return 0;
    int removed = 0;
    const QDir dir(root);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        bool ok = false;
        const long pid = name.toLong(&ok);
        if (!ok || pid == ::getpid() || ProcessAlive(pid_t(pid)))
            continue;
        if (QDir(dir.filePath(name)).removeRecursively())
            ++removed;
    }
    return removed;
}

bool CreateExclusiveFile(const QString& path, TFile& file) {
    return file.Open(path, TFileMode::CreateNew);
}

} // namespace platform
