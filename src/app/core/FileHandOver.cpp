#include "app/core/FileHandOver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The socket's name lives outside the file system (Linux's abstract
// namespace): a socket file under the temporary folder has at most 107
// bytes of path, which a long temporary folder leaves no room for. Such a
// name has no file permissions, so each end asks who the other is.
bool ThisUsersPeer(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::getuid();
}

} // namespace

TFileHandOver::TFileHandOver(QObject* parent) : QObject(parent) {}
TFileHandOver::~TFileHandOver() = default;

// One name per user and home folder: another user, or the same user with
// another home (a test session), never reaches this program.
QString TFileHandOver::ServerName() {
    const QByteArray home = QDir::homePath().toUtf8();
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(12));
    return QStringLiteral("drapesmith-open-%1-%2").arg(::getuid()).arg(tag);
}

bool TFileHandOver::Listen(const QString& name) {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(server_, &QLocalServer::newConnection, this, &TFileHandOver::Accept);
    // The name goes with the program that holds it: none is left behind.
    return server_->listen(name.isEmpty() ? ServerName() : name);
}

void TFileHandOver::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!ThisUsersPeer(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The message is whole once the sender has closed its end.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() > kMaxMessage)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            socket->deleteLater();
            Take(*buffer);
        });
    }
}

void TFileHandOver::Take(QByteArray message) {
    // One line: the path and its line end, nothing else.
    if (message.size() > kMaxMessage || !message.endsWith('\n'))
        return;
    message.chop(1);
    if (message.contains('\n') || message.contains('\0'))
        return;
    const QString path = QString::fromUtf8(message);
    if (path.toUtf8() != message || !IsHandOverPath(path))
        return;
    emit FileRequested(path);
}

bool TFileHandOver::SendToRunning(const QString& path, const QString& name, int timeoutMs) {
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name.isEmpty() ? ServerName() : name);
    // Another user's program under this name gets no path of ours.
    if (!socket.waitForConnected(timeoutMs) || !ThisUsersPeer(socket))
        return false;
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool IsHandOverPath(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    const QFileInfo info(path);
    return info.isAbsolute() && !info.isDir();
}

QString HandOverPathOf(const QStringList& arguments) {
    if (arguments.size() != 1 || arguments.front().isEmpty() || arguments.front() == u"larch") return {};
    const QString path = QFileInfo(arguments.front()).absoluteFilePath();
    return IsHandOverPath(path) ? path : QString();
}
