#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace testsupport {

TLoopbackHttpServer::TLoopbackHttpServer(QByteArray status, QByteArray body, bool silent)
    : status_(std::move(status)), body_(std::move(body)), silent_(silent) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // sin_port stays zero, so the kernel picks a free port, which getsockname reads back below.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // A failing step leaves port_ at 0 and no thread running; the destructor still closes an
    // opened listener.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

TLoopbackHttpServer::~TLoopbackHttpServer() {
    stop_ = true;
    // Joined before the listener closes, since Serve() still polls it; its 20 ms timeout lets an
    // idle loop notice stop_.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

QByteArray TLoopbackHttpServer::Address(const QByteArray& path) const {
    return "http://127.0.0.1:" + QByteArray::number(port_) + path;
}

QByteArrayList TLoopbackHttpServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void TLoopbackHttpServer::Serve() {
    std::vector<int> held;  // silent connections stay open until the end
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        QByteArray request;
        char buffer[2048];
        // The blank line may arrive split over two reads, so the search covers everything gathered
        // so far.
        while (!request.contains("\r\n\r\n") && request.size() < 65536) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 2000) <= 0) break;
            const ssize_t got = ::read(connection, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, qsizetype(got));
        }
        {
            // Recorded before the reply goes out, so a client that has its answer finds its
            // request in Requests().
            const std::lock_guard lock(mutex_);
            requests_ << request.left(request.indexOf("\r\n"));
        }
        if (silent_) {
            held.push_back(connection);
            continue;
        }
        const QByteArray reply = "HTTP/1.1 " + status_ + "\r\nContent-Type: text/html\r\nContent-Length: "
                                 + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
        for (qsizetype sent = 0; sent < reply.size();) {
            const ssize_t wrote = ::write(connection, reply.constData() + sent, size_t(reply.size() - sent));
            if (wrote <= 0) break;
            sent += wrote;
        }
        ::close(connection);
    }
    for (int connection : held) ::close(connection);
}

} // namespace testsupport
