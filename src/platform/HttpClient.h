#pragma once
// One HTTP GET at a time through libcurl, with the client's request headers.
// Only http and https addresses are fetched, redirects are not followed, the
// reply body is capped, and a request gives up after its time-outs so that a
// silent server cannot hold the program.
#include <QByteArray>
#include <QList>

#include <optional>

namespace platform {

class THttpClient {
public:
    // Headers sent with every request, as "Name: value" lines.
    QList<QByteArray> headers;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    qsizetype maxBodyBytes = 1 << 20;

    // The reply body; nothing when the address is not http(s), the request
    // could not be completed, the server answered with an error status or the
    // body was larger than maxBodyBytes.
    std::optional<QByteArray> Get(const QByteArray& url) const;
};

} // namespace platform
