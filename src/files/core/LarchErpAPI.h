#pragma once
// The ERP link: an outside ERP system starts the program on one design and
// learns through its web service when the design was taken up ("I") and when
// the program is being closed ("S"). Each report is one HTTP GET whose query
// carries the sequence value the ERP system gave and the action; replies are
// not examined, and a request that fails yields "fail" without a word.
#include "platform/HttpClient.h"

#include <QString>

class LarchErpAPI {
public:
    static constexpr const char* ActionOpened = "I";
    static constexpr const char* ActionClosing = "S";
    static constexpr const char* Failed = "fail";

    // `client` is not owned; it outlives the link.
    LarchErpAPI(const QString& seq, const platform::THttpClient& client);
    // Sends one report; the reply body, or "fail".
    QString RequestAction(const QString& action) const;

    // The service address followed by "?seq=" and the sequence value.
    QString Url;
    QString Seq;

private:
    const platform::THttpClient& Client;
};

// The address of the ERP service's report page: [ERP] ServiceAddress of the
// product key, an http or https address; empty when none is set up.
QString ErpServiceAddress();
// The HTTP client of the link: its Accept and User-Agent headers.
platform::THttpClient ErpHttpClient();
