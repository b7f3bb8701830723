/*
 * Fetches one web address into memory with libcurl. Get checks the address, builds the header list
 * and sets the options; curl_easy_perform then hands each piece of the body to Collect. Owning
 * pointers free the handle and the list on every return.
 */
#include "platform/HttpClient.h"

#include "platform/CurlGlobal.h"

#include <curl/curl.h>
#include <memory>

namespace platform {
namespace {

struct TCurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct TBody {
    QByteArray data;
    qsizetype limit = 0;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<TBody*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than offered makes libcurl fail the transfer, so Get returns nothing
    // rather than a cut body. With a limit of 100 and 90 held, 10 more fit and 11 do not.
    if (qsizetype(bytes) > body->limit - body->data.size()) return 0;  // too large: the transfer stops
    body->data.append(data, qsizetype(bytes));
    return bytes;
}

bool IsWebAddress(const QByteArray& url) {
    const QByteArray lower = url.left(8).toLower();
    return lower.startsWith("http://") || lower.startsWith("https://");
}

} // namespace

std::optional<QByteArray> THttpClient::Get(const QByteArray& url) const {
    // libcurl takes the address as a C string, so a zero byte inside would cut it short.
    if (!IsWebAddress(url) || url.contains('\0') || !CurlReady()) return std::nullopt;
    const std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
    if (!curl) return std::nullopt;
    std::unique_ptr<curl_slist, TListDeleter> list;
    for (const QByteArray& header : headers) {
        // On failure the list is left as it was, and still owned here.
        curl_slist* grown = curl_slist_append(list.get(), header.constData());
        // Appending to a filled list returns the same head, so ownership is released before the
        // reset, which would otherwise free the list it has just stored.
        if (!grown) return std::nullopt;
        (void)list.release();
        list.reset(grown);
    }
    TBody body;
    body.limit = maxBodyBytes;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(c) != CURLE_OK) return std::nullopt;
    return body.data;
}

} // namespace platform
