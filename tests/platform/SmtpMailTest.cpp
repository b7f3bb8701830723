/*
 * Sends mail with SendMail to a TSmtpSink on this machine and checks both the returned result and
 * what the sink recorded. Sink() turns a running sink into server settings, and Message() gives a
 * valid message for the tests to alter. Wait() has to come between sending and reading the sink's
 * fields. The last two tests run without a sink: one expects refusals, the other checks addresses
 * and hosts.
 */
#include "platform/SmtpMail.h"
#include "platform/SmtpSink.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::IsLoopbackHost;
using platform::IsPlainMailAddress;

platform::TMailServer Sink(const testsupport::TSmtpSink& sink) {
    platform::TMailServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = sink.port();
    server.heloName = QStringLiteral("reporter");
    server.timeoutSeconds = 10;
    return server;
}

platform::TMailMessage Message() {
    platform::TMailMessage m;
    m.envelopeSender = QStringLiteral("reports@example.org");
    m.fromName = QStringLiteral("drapesmith 4.0 User");
    m.recipient = QStringLiteral("support@example.org");
    m.subject = QStringLiteral("[EXCEPTION] drapesmith 4.0");
    m.body = QStringLiteral("[Exception]\r\nline two");
    return m;
}

TEST(SmtpMail, SendsMultipartWithAttachmentsToTheSink) {
    testsupport::TScratchDir dir;
    ASSERT_TRUE(testsupport::WriteAll(dir.file("a.log"), "log text"));
    // The length is given because the content begins with a zero byte; taken as a C string it
    // would be empty.
    ASSERT_TRUE(testsupport::WriteAll(dir.file("b.tex"), QByteArray("\x00\x01\x02", 3)));
    testsupport::TSmtpSink sink;
    platform::TMailMessage m = Message();
    m.replyTo = QStringLiteral("user@school.example");
    m.attachments = {dir.file("a.log"), dir.file("b.tex")};
    const platform::TMailResult result = platform::SendMail(Sink(sink), m);
    // Joins the sink's thread, so its records are complete and can be read below without a lock.
    sink.Wait();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(sink.helo, "reporter");
    // The address with its brackets is 21 characters long; the cut drops any parameters that
    // follow it on the MAIL line.
    EXPECT_EQ(sink.mailFrom.left(21), "<reports@example.org>");
    ASSERT_EQ(sink.rcptTo.size(), 1);
    EXPECT_EQ(sink.rcptTo[0], "<support@example.org>");
    const QByteArray& data = sink.data;
    EXPECT_TRUE(data.contains("Subject: [EXCEPTION] drapesmith 4.0\r\n"));
    EXPECT_TRUE(data.contains("Reply-To: <user@school.example>\r\n"));
    EXPECT_TRUE(data.contains("From: drapesmith 4.0 User <reports@example.org>\r\n"));
    EXPECT_TRUE(data.contains("multipart/mixed"));
    EXPECT_TRUE(data.contains("[Exception]\r\nline two"));
    EXPECT_TRUE(data.contains("filename=\"a.log\""));
    EXPECT_TRUE(data.contains("filename=\"b.tex\""));
    // The 8 bytes encode to 12 base64 characters, too few for line wrapping to split them.
    EXPECT_TRUE(data.contains(QByteArray("log text").toBase64()));
}

TEST(SmtpMail, RefusalIsAFailure) {
    testsupport::TSmtpSink sink("RCPT");
    const platform::TMailResult result = platform::SendMail(Sink(sink), Message());
    sink.Wait();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST(SmtpMail, UnsafeOrMissingSettingsSendNothing) {
    platform::TMailServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = 9;  // nothing is sent, so nothing listens
    platform::TMailMessage m = Message();
    // The line break would end the Reply-To header and turn the rest into a Bcc header of its own.
    m.replyTo = QStringLiteral("a@b.example\r\nBcc: victim@example.org");
    EXPECT_FALSE(platform::SendMail(server, m).ok);
    // Starting again from a valid message leaves one bad field for each check.
    m = Message();
    m.subject = QStringLiteral("x\r\nBcc: victim@example.org");
    EXPECT_FALSE(platform::SendMail(server, m).ok);
    m = Message();
    m.recipient.clear();
    EXPECT_FALSE(platform::SendMail(server, m).ok);
    server.host.clear();
    EXPECT_FALSE(platform::SendMail(server, Message()).ok);
}

TEST(SmtpMail, AddressAndHostChecks) {
    for (const char* good : {"user@example.org", "first.last+tag@sub.example.co"})
        EXPECT_TRUE(IsPlainMailAddress(good)) << good;
    for (const char* bad : {"", "user", "@example.org", "user@", "a@b@c", "user name@example.org",
                            "user@example.org\r\nBcc: x@y", "<user@example.org>", "a,b@example.org", "user@.org"})
        EXPECT_FALSE(IsPlainMailAddress(bad)) << bad;
    for (const char* loop : {"127.0.0.1", "127.1.2.3", "::1", "[::1]", "localhost"})
        EXPECT_TRUE(IsLoopbackHost(loop)) << loop;
    for (const char* remote : {"mail.example.org", "10.0.0.1", "128.0.0.1", ""})
        EXPECT_FALSE(IsLoopbackHost(remote)) << remote;
}

} // namespace
