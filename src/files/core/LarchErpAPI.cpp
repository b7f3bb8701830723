/*
 * Sends reports to an ERP web service, one GET for each call. The address is read from the
 * registry and completed with the sequence value when the link is built; a later change of the
 * setting does not reach an existing link.
 */
#include "files/core/LarchErpAPI.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/Registry.h"

#include <QUrl>

namespace {
// Encoding keeps a value whole inside the query: an & in it becomes %26 instead of starting a new
// parameter.
QString QueryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
} // namespace

LarchErpAPI::LarchErpAPI(const QString& seq, const platform::THttpClient& client)
    : Url(ErpServiceAddress() + QStringLiteral("?seq=") + QueryValue(seq)), Seq(seq), Client(client) {}

// An empty service address leaves Url starting with its question mark, and then no request is
// sent.
QString LarchErpAPI::RequestAction(const QString& action) const {
    // No call trace here: the reports run on a worker thread.
    // Without a service address there is nobody to tell.
    if (Url.startsWith(u'?')) return QString::fromLatin1(Failed);
    const std::optional<QByteArray> reply =
        Client.Get((Url + QStringLiteral("&action=") + QueryValue(action)).toUtf8());
    return reply ? QString::fromUtf8(*reply) : QString::fromLatin1(Failed);
}

QString ErpServiceAddress() {
    const QString address = platform::TRegIniFile(ProductKey, platform::THive::LocalMachine)
                                .ReadString(QStringLiteral("ERP"), QStringLiteral("ServiceAddress"), QString())
                                .trimmed();
    const QUrl url(address, QUrl::StrictMode);
    // A query or fragment is refused because the constructor adds its own ?seq= at the end.
    const bool web = url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty()
                     && !url.hasQuery() && !url.hasFragment();
    return web ? address : QString();
}

platform::THttpClient ErpHttpClient() {
    platform::THttpClient client;
    client.headers = {QByteArrayLiteral("Accept: text/html, */*"),
                      QByteArrayLiteral("User-Agent: Mozilla/3.0 (compatible; Drapesmith)")};
    return client;
}
