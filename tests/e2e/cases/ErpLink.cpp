// A start by the ERP system: "larch <sequence> <design>" on the command line
// reports "I" to the ERP service (a loopback web server named as [ERP]
// ServiceAddress of the product key) as the design opens, and the ordinary
// close reports "S".
#include "CanvasCase.h"

#include "app/MainForm.h"

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The ERP service on a thread of its own (the program's request may wait for
// its answer on the test's thread): each request's path kept, "SUCS" answered.
class TErpService {
public:
    TErpService() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TErpService() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable()) thread_.join();
    }
    int Port() const { return port_; }
    QStringList Paths() {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }

private:
    void Serve() {
        while (!stop_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            QByteArray request;
            char buffer[1024];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, int(got));
            }
            const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
            if (line.size() >= 2) {
                std::lock_guard<std::mutex> lock(mutex_);
                paths_ << QString::fromUtf8(line[1]);
            }
            const QByteArray answer = "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nSUCS";
            ::send(client, answer.constData(), std::size_t(answer.size()), MSG_NOSIGNAL);
            ::close(client);
        }
    }
    int listener_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    QStringList paths_;
};

class ErpLink : public e2e::TCanvasCase {};

TEST_F(ErpLink, TheOpeningAndTheCloseReported) {
    TErpService service;
    ASSERT_GT(service.Port(), 0) << "the ERP service did not start";
    WriteRegistry("ERP", "ServiceAddress",
                  QStringLiteral("http://127.0.0.1:%1/erp/CheckCloSaved.jsp").arg(service.Port()));
    const QString design = Design(e2edesign::TFixture::Pattern, "order.tfc");
    Start({"larch", "20261217", design});
    EXPECT_TRUE(WaitUntil([&] { return ShownAt(CanvasPicture(), 10, 20) == e2edesign::PatternColour(10, 20); },
                          "the design shown"));
    const QString opened = "/erp/CheckCloSaved.jsp?seq=20261217&action=I";
    EXPECT_TRUE(WaitUntil([&] { return !service.Paths().isEmpty(); }, "the opening reported"));
    EXPECT_EQ(service.Paths(), QStringList{opened});
    EXPECT_TRUE(Form().close());
    EXPECT_TRUE(WaitUntil([&] { return service.Paths().size() >= 2; }, "the close reported"));
    EXPECT_EQ(service.Paths(), (QStringList{opened, "/erp/CheckCloSaved.jsp?seq=20261217&action=S"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
