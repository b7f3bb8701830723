#pragma once
// The spooler's own words when a queue refuses a job, as it answers the case
// that asks: in the language the case runs in (the spooler words its answer
// in the language of the request).
#include <cups/cups.h>

#include <QByteArray>
#include <QString>

namespace testsupport {

// Empty when the queue takes the job (then cancelled) or refuses it for
// another reason than taking no jobs.
inline QString QueueRefusalWords(const QString& queue) {
    const QByteArray name = queue.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), "refusal words", 0, nullptr);
    if (job > 0) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 1);
        return {};
    }
    return cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? QString::fromUtf8(cupsLastErrorString()) : QString();
}

} // namespace testsupport
