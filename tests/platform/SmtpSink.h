/*
 * Plays the server side of a mail session so that a test can inspect what a client really sent.
 * The constructor opens the listening socket and starts a thread; there Run() takes the
 * connection, reads commands with ReadLine() and answers them with Send(). The thread fills the
 * public fields without a lock, so read them after Wait() has joined it.
 */
#pragma once
// A tiny SMTP server on 127.0.0.1 (ephemeral port) that accepts one session
// and records it; every wait is bounded so a failing test cannot hang.
#include <QByteArray>
#include <QList>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

class TSmtpSink {
public:
    // `failAt`: a command word ("MAIL", "RCPT", "DATA") answered with a 550 error.
    explicit TSmtpSink(QByteArray failAt = QByteArray()) : failAt_(std::move(failAt)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname() after the bind tells which one.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, once the socket listens and the port is known. A client may connect before
        // the thread reaches accept().
        thread_ = std::thread([this] { Run(); });
    }
    ~TSmtpSink() {
        // ReadLine() looks at this flag between polls, so the join can still last as long as the
        // poll then running.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    // Waits for the session to end (at most ten seconds).
    void Wait() {
        if (thread_.joinable())
            thread_.join();
    }

    QByteArray helo, mailFrom, data;
    QList<QByteArray> rcptTo;
    // Refused commands are listed too; the lines of a message body are not.
    QList<QByteArray> commands;

private:
    // One recv() may bring several lines or part of one, so bytes past the first line end stay in
    // buffer_ for the next call. Gives false on timeout, a closed connection, an error or a stop.
    bool ReadLine(int fd, QByteArray& line) {
        line.clear();
        while (!stop_) {
            const qsizetype end = buffer_.indexOf("\r\n");
            if (end >= 0) {
                line = buffer_.left(end);
                buffer_.remove(0, end + 2);
                return true;
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0)
                return false;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            buffer_.append(chunk, n);
        }
        return false;
    }
    // MSG_NOSIGNAL keeps a client that has hung up from ending the test process with SIGPIPE.
    static void Send(int fd, const char* text) { [[maybe_unused]] auto n = ::send(fd, text, strlen(text), MSG_NOSIGNAL); }

    void Run() {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0)
            return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0)
            return;
        Send(fd, "220 sink ESMTP\r\n");
        QByteArray line;
        while (ReadLine(fd, line)) {
            commands << line;
            const QByteArray word = line.left(4).toUpper();
            // A refused command leaves its own field unfilled, and the session goes on so that the
            // client can still send QUIT.
            if (!failAt_.isEmpty() && word == failAt_) {
                Send(fd, "550 refused\r\n");
                continue;
            }
            if (word == "EHLO" || word == "HELO") {
                helo = line.mid(5);
                Send(fd, "250-sink\r\n250 8BITMIME\r\n");
            } else if (word == "MAIL") {
                mailFrom = line.mid(10);
                Send(fd, "250 ok\r\n");
            } else if (word == "RCPT") {
                rcptTo << line.mid(8);
                Send(fd, "250 ok\r\n");
            } else if (word == "DATA") {
                Send(fd, "354 go on\r\n");
                QByteArray body;
                // ReadLine() strips the line ends, so they are put back here; a lone dot ends the
                // message.
                while (ReadLine(fd, line) && line != ".")
                    body += line + "\r\n";
                data = body;
                Send(fd, "250 queued\r\n");
            } else if (word == "QUIT") {
                Send(fd, "221 bye\r\n");
                break;
            } else {
                Send(fd, "250 ok\r\n");
            }
        }
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    QByteArray failAt_;
    QByteArray buffer_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace testsupport
