// The ERP link against a loopback web service: each report is one GET of the
// service address with the sequence value and the action as encoded query
// values; failures of every kind yield "fail" and cost at most the time-out.
#include "files/core/LarchErpAPI.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/Registry.h"
#include "support/LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct ErpLinkTest : ::testing::Test {
    void SetUp() override { DefineProgramPaths(); }
    void TearDown() override { QFile::remove(platform::HiveFileName(platform::THive::LocalMachine)); }
    static void SetAddress(const QString& address) {
        platform::TRegIniFile(ProductKey, platform::THive::LocalMachine)
            .WriteString(QStringLiteral("ERP"), QStringLiteral("ServiceAddress"), address);
    }
};

TEST_F(ErpLinkTest, EachReportIsOneGetWithTheSequenceAndTheAction) {
    testsupport::TLoopbackHttpServer server("200 OK", "SUCS");
    ASSERT_NE(server.Port(), 0);
    SetAddress(QString::fromLatin1(server.Address("/erp/CheckCloSaved.jsp")));
    const platform::THttpClient client = ErpHttpClient();
    const LarchErpAPI link(QStringLiteral("1234"), client);
    EXPECT_EQ(link.RequestAction(QStringLiteral("I")), "SUCS");
    EXPECT_EQ(link.RequestAction(QStringLiteral("S")), "SUCS");
    // A value that would end the query is encoded, not obeyed.
    const LarchErpAPI odd(QStringLiteral("1&action=C"), client);
    odd.RequestAction(QStringLiteral("I"));
    EXPECT_EQ(server.Requests(), QByteArrayList({"GET /erp/CheckCloSaved.jsp?seq=1234&action=I HTTP/1.1",
                                                 "GET /erp/CheckCloSaved.jsp?seq=1234&action=S HTTP/1.1",
                                                 "GET /erp/CheckCloSaved.jsp?seq=1%26action%3DC&action=I HTTP/1.1"}));
}

TEST_F(ErpLinkTest, FailuresYieldFailWithinTheTimeOut) {
    const platform::THttpClient client = ErpHttpClient();
    // No address set up, or one that is not a web address: nothing is sent.
    for (const char* address : {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "http://", "not an address"}) {
        SetAddress(QString::fromLatin1(address));
        EXPECT_EQ(LarchErpAPI(QStringLiteral("1"), client).RequestAction(QStringLiteral("I")), "fail") << address;
    }
    // An error status.
    {
        testsupport::TLoopbackHttpServer server("500 Internal Server Error", "EDSE");
        SetAddress(QString::fromLatin1(server.Address("/p")));
        EXPECT_EQ(LarchErpAPI(QStringLiteral("1"), client).RequestAction(QStringLiteral("I")), "fail");
        EXPECT_EQ(server.Requests().size(), 1);
    }
    // Nobody listening.
    {
        int port = 0;
        {
            testsupport::TLoopbackHttpServer gone;
            port = gone.Port();
        }
        SetAddress(QStringLiteral("http://127.0.0.1:%1/p").arg(port));
        EXPECT_EQ(LarchErpAPI(QStringLiteral("1"), client).RequestAction(QStringLiteral("I")), "fail");
    }
    // A server that never answers holds the program no longer than the time-out.
    {
        testsupport::TLoopbackHttpServer silent("200 OK", "", true);
        SetAddress(QString::fromLatin1(silent.Address("/p")));
        platform::THttpClient impatient = client;
        impatient.totalTimeoutMs = 300;
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(LarchErpAPI(QStringLiteral("1"), impatient).RequestAction(QStringLiteral("I")), "fail");
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

} // namespace
