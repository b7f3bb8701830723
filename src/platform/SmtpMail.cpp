/*
 * Builds one mail from plain structs and hands it to libcurl in a single blocking transfer.
 * SendMail first checks the fields, then sets up the connection, login, envelope, headers and MIME
 * parts, and performs the transfer last. Whether the host is loopback decides the default port and
 * whether TLS is demanded. The helpers keep no state between calls, and every libcurl object is
 * owned by a unique_ptr, so an early return frees what was built so far.
 */
#include "platform/SmtpMail.h"

#include "platform/CurlGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <arpa/inet.h>
#include <curl/curl.h>
#include <memory>

namespace platform {
namespace {

struct TCurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TMimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct TListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using TCurl = std::unique_ptr<CURL, TCurlDeleter>;
using TMime = std::unique_ptr<curl_mime, TMimeDeleter>;
using TList = std::unique_ptr<curl_slist, TListDeleter>;

// A CR or LF inside a value would end its header line and start another, so SendMail refuses such
// text.
bool HasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

// RFC 2047 encoded word when the text is not plain ASCII.
QByteArray HeaderText(const QString& text) {
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            ascii = false;
    if (ascii)
        return text.toLatin1();
    // For example "é" is the UTF-8 bytes C3 A9 and becomes =?UTF-8?B?w6k=?=.
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

bool Append(TList& list, const QByteArray& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (!grown)
        return false;
    // libcurl returns the same head when it appends to a list that has entries. Without the
    // release, reset would free the very list it is about to keep. On failure the old list stays
    // owned and unchanged.
    list.release();
    list.reset(grown);
    return true;
}

} // namespace

bool IsLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QString h = host;
    // An IPv6 address may come in URL form, "[::1]"; inet_pton takes it only without the brackets.
    if (h.startsWith(u'[') && h.endsWith(u']'))
        h = h.mid(1, h.size() - 2);
    const QByteArray text = h.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, text.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// SendMail relies on this check when it puts an address between angle brackets and converts it
// with toLatin1, which loses nothing in printable ASCII.
bool IsPlainMailAddress(const QString& address) {
    if (address.isEmpty() || address.size() > 254)
        return false;
    for (QChar c : address) {
        const ushort u = c.unicode();
        if (u <= 0x20 || u >= 0x7F)
            return false;
        if (QStringLiteral("<>()[]\\,;:\"").contains(c))
            return false;
    }
    // Exactly one @ with text on both sides, and a domain that neither starts nor ends with a dot:
    // "a@b" passes; "@b", "a@", "a@b@c", "a@.b" and "a@b." fail.
    const qsizetype at = address.indexOf(u'@');
    return at > 0 && at == address.lastIndexOf(u'@') && at < address.size() - 1
           && !address.mid(at + 1).startsWith(u'.') && !address.endsWith(u'.');
}

// Reads the link state the Linux kernel reports and contacts nobody, so true does not mean that
// the host can be reached. An interface whose state reads "unknown" does not count as up.
bool NetworkIsUp(const QString& host) {
    if (!host.isEmpty() && IsLoopbackHost(host))
        return true;
    const QDir net(QStringLiteral("/sys/class/net"));
    for (const QString& name : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name == u"lo")
            continue;
        QFile state(net.filePath(name + QStringLiteral("/operstate")));
        if (state.open(QIODevice::ReadOnly) && state.readAll().trimmed() == "up")
            return true;
    }
    return false;
}

TMailResult SendMail(const TMailServer& server, const TMailMessage& message) {
    TMailResult result;
    // result.ok starts false, so each early return only has to set the error.
    if (server.host.isEmpty() || message.recipient.isEmpty() || message.envelopeSender.isEmpty()) {
        result.error = QStringLiteral("mail server, sender or recipient not configured");
        return result;
    }
    if (!IsPlainMailAddress(message.recipient) || !IsPlainMailAddress(message.envelopeSender)
        || (!message.replyTo.isEmpty() && !IsPlainMailAddress(message.replyTo))) {
        result.error = QStringLiteral("invalid mail address");
        return result;
    }
    if (HasLineBreak(message.subject) || HasLineBreak(message.fromName) || HasLineBreak(server.heloName)
        || HasLineBreak(server.host)) {
        result.error = QStringLiteral("line break in a header");
        return result;
    }
    if (!CurlReady()) {
        result.error = QStringLiteral("mail library not available");
        return result;
    }
    TCurl curl(curl_easy_init());
    if (!curl) {
        result.error = QStringLiteral("mail library not available");
        return result;
    }
    const bool loopback = IsLoopbackHost(server.host);
    const int port = server.port > 0 ? server.port : (loopback ? 25 : 587);
    QString host = server.host;
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    const QString helo = server.heloName.isEmpty() ? QStringLiteral("localhost") : server.heloName;
    // libcurl takes the path of an SMTP URL as the name to give in its greeting.
    const QByteArray url = QStringLiteral("smtp://%1:%2/%3")
                               .arg(host)
                               .arg(port)
                               .arg(QString::fromLatin1(QUrl::toPercentEncoding(helo)))
                               .toUtf8();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // This limit covers the whole transfer, attachments included, not just the wait for an answer.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(server.timeoutSeconds > 0 ? server.timeoutSeconds : 60));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    if (loopback) {
        // A proxy from the environment never stands between us and this machine.
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    } else {
        // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of
        // going on in clear text.
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    if (!server.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        if (server.password.isEmpty())
            curl_easy_setopt(c, CURLOPT_NETRC, long(CURL_NETRC_OPTIONAL));
        else
            curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray from = '<' + message.envelopeSender.toLatin1() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    // libcurl keeps only the pointer to a list, unlike the strings set above, which it copies. The
    // recipients and headers must therefore live until the transfer is over.
    TList recipients;
    if (!Append(recipients, '<' + message.recipient.toLatin1() + '>')) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    TList headers;
    QByteArray fromHeader = "From: ";
    if (!message.fromName.isEmpty())
        fromHeader += HeaderText(message.fromName) + ' ';
    fromHeader += from;
    bool ok = Append(headers, fromHeader) && Append(headers, "To: <" + message.recipient.toLatin1() + '>')
              && Append(headers, "Subject: " + HeaderText(message.subject));
    if (ok && !message.replyTo.isEmpty())
        ok = Append(headers, "Reply-To: <" + message.replyTo.toLatin1() + '>');
    if (!ok) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    TMime mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = message.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=utf-8");
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // Only the name is taken over here; the content is read during the transfer, so the file
        // must stay in place until then.
        if (curl_mime_filedata(part, QFile::encodeName(path).constData()) != CURLE_OK) {
            result.error = QStringLiteral("cannot read attachment %1").arg(QFileInfo(path).fileName());
            return result;
        }
        curl_mime_type(part, "application/octet-stream");
        // Mail lines are limited in length and may be restricted to 7 bits; base64 carries
        // arbitrary bytes through unchanged.
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        // The general text for the code, which holds neither user nor password.
        result.error = QString::fromLatin1(curl_easy_strerror(code));
        return result;
    }
    // The server has accepted the mail; delivery to the recipient may still fail later.
    result.ok = true;
    return result;
}

} // namespace platform
