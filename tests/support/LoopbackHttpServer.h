#pragma once
// A tiny HTTP server on the loopback address for tests of clients that block
// the calling thread: it runs on a thread of its own, writes down each
// request's first line and answers every request with one fixed reply
// (or, with `silent`, takes the connection and never answers).
#include <QByteArray>
#include <QByteArrayList>

#include <atomic>
#include <mutex>
#include <thread>

namespace testsupport {

class TLoopbackHttpServer {
public:
    explicit TLoopbackHttpServer(QByteArray status = "200 OK", QByteArray body = "SUCS", bool silent = false);
    ~TLoopbackHttpServer();
    TLoopbackHttpServer(const TLoopbackHttpServer&) = delete;
    TLoopbackHttpServer& operator=(const TLoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    QByteArray Address(const QByteArray& path) const;
    // The request lines so far ("GET /page?x=1 HTTP/1.1"), in order.
    QByteArrayList Requests() const;

private:
    void Serve();
    QByteArray status_, body_;
    bool silent_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QByteArrayList requests_;
    std::thread thread_;
};

} // namespace testsupport
