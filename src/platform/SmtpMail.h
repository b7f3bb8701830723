#pragma once
// Sending one MIME mail with file attachments over SMTP (libcurl). Servers
// other than the loopback address are reached only with STARTTLS and a
// verified certificate; credentials are used, never logged or shown.
#include <QString>
#include <QStringList>

namespace platform {

struct TMailServer {
    QString host;            // server name or address
    int port = 0;            // 0: 587 (submission); 25 on the loopback address
    QString heloName;        // name given in the greeting; empty: "localhost"
    QString user;            // empty: no login
    QString password;        // empty with a user: taken from ~/.netrc for that host and login
    int timeoutSeconds = 60;
};

struct TMailMessage {
    QString envelopeSender;  // fixed sender address of the deployment
    QString fromName;        // display name of the From header
    QString recipient;
    QString replyTo;         // empty: none; else one plain address
    QString subject;
    QString body;            // UTF-8 text part
    QStringList attachments; // full paths
};

struct TMailResult {
    bool ok = false;
    QString error;           // why it failed (no credentials in it)
};

// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(const QString& host);
// One plain address: local@domain, printable ASCII, no spaces, angle brackets,
// commas, quotes or line breaks.
bool IsPlainMailAddress(const QString& address);
// True when some network interface other than loopback is up (or the host is loopback).
bool NetworkIsUp(const QString& host = QString());

TMailResult SendMail(const TMailServer& server, const TMailMessage& message);

} // namespace platform
