/*
 * Sends a spooled file to a CUPS queue and then watches the job. SubmitToQueue returns the job
 * number, which Follow takes to poll QueryJob on a timer until the job ends or the patience runs
 * out. QueryJob asks for the job's attributes and, unless the job has completed, for the printer's
 * as well, because a stopped printer leaves its job merely waiting. The timers run on the event
 * loop of the watch's thread, so following needs that loop to be running.
 */
#include "print/PrintQueue.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "platform/MessagePresenter.h"
#include "print/PrintTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <cups/cups.h>
#include <memory>

namespace {

// The spooler's last error in its own words.
QString LastCupsError() {
    const char* text = cupsLastErrorString();
    return text && *text ? QString::fromUtf8(text) : QStringLiteral("%1").arg(int(cupsLastError()));
}

struct TIppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using TIpp = std::unique_ptr<ipp_t, TIppDeleter>;

QString IppText(ipp_t* answer, const char* name) {
    // IPP_TAG_ZERO matches a value of any type, so the name alone decides.
    ipp_attribute_t* attribute = ippFindAttribute(answer, name, IPP_TAG_ZERO);
    const char* text = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

int IppInteger(ipp_t* answer, const char* name, int otherwise) {
    ipp_attribute_t* attribute = ippFindAttribute(answer, name, IPP_TAG_ZERO);
    return attribute ? ippGetInteger(attribute, 0) : otherwise;
}

QByteArray PrinterUri(const QString& queue) {
    char uri[HTTP_MAX_URI];
    // The coding flag escapes the queue name: a space in it becomes %20.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.toUtf8().constData());
    return QByteArray(uri);
}

// One IPP request to the spooler for `queue`, the attributes asked by name.
TIpp Ask(ipp_op_t operation, const QString& queue, int jobId, std::initializer_list<const char*> wanted) {
    ipp_t* request = ippNewRequest(operation);
    const QByteArray uri = PrinterUri(queue);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    // Requests about the printer itself pass 0 and carry no job number.
    if (jobId > 0)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    std::vector<const char*> names(wanted);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
    // cupsDoRequest frees the request, so only the answer needs an owner. It can be null when no
    // answer came.
    return TIpp(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
}

} // namespace

TQueueAnswer SubmitToQueue(const TQueueJob& job) {
    LOG_SCOPE("");
    cups_option_t* options = nullptr;
    int count = 0;
    // cupsAddOption may move the array and returns the new number of options, so both are carried
    // from call to call. A copy count of 0 is sent as 1.
    count = cupsAddOption("copies", QByteArray::number(std::max(job.copies, 1)).constData(), count, &options);
    if (!job.media.isEmpty())
        count = cupsAddOption("media", job.media.toUtf8().constData(), count, &options);
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, job.queue.toUtf8().constData(), job.file.toUtf8().constData(),
                                  job.title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    TQueueAnswer answer;
    answer.jobId = id;
    if (id <= 0)
        answer.message = LastCupsError();
    return answer;
}

TJobState QueryJob(const QString& queue, int jobId) {
    TJobState state;
    const TIpp jobAnswer = Ask(IPP_OP_GET_JOB_ATTRIBUTES, queue, jobId, {"job-state", "job-printer-state-message"});
    // The successful IPP status codes end at this value. A query that fails is reported like a
    // failed job, with the CUPS error as its message.
    if (!jobAnswer || ippGetStatusCode(jobAnswer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        state.end = TJobEnd::Failed;
        state.message = LastCupsError();
        return state;
    }
    const int job = IppInteger(jobAnswer.get(), "job-state", IPP_JSTATE_PENDING);
    QString message = IppText(jobAnswer.get(), "job-printer-state-message");
    // Checked before the printer is asked, so a printer that stops after the job is done does not
    // turn it into a failure.
    if (job == IPP_JSTATE_COMPLETED) {
        state.end = TJobEnd::Printed;
        return state;
    }
    // A queue that stopped on the job keeps it waiting: the printer's state says why.
    const TIpp printerAnswer = Ask(IPP_OP_GET_PRINTER_ATTRIBUTES, queue, 0, {"printer-state", "printer-state-message"});
    // A missing state reads as idle, so only an explicit stop counts.
    const bool stopped = printerAnswer && IppInteger(printerAnswer.get(), "printer-state", IPP_PSTATE_IDLE) == IPP_PSTATE_STOPPED;
    if (message.isEmpty() && printerAnswer)
        message = IppText(printerAnswer.get(), "printer-state-message");
    // A job the queue holds after its printer spoke (a backend that failed
    // the job) waits for a retry that may never come: it did not print.
    const bool heldOnTrouble = job == IPP_JSTATE_HELD && !message.isEmpty();
    // A held job without any message stays Printing, since a hold alone is no sign of trouble.
    if (job == IPP_JSTATE_ABORTED || job == IPP_JSTATE_CANCELED || job == IPP_JSTATE_STOPPED || stopped || heldOnTrouble) {
        state.end = TJobEnd::Failed;
        state.message = message;
    }
    return state;
}

TQueueWatch& TQueueWatch::Instance() {
    // Owned by the application, so its timers go with it.
    static QPointer<TQueueWatch> watch;
    // The QPointer becomes null when the application deletes the watch, so no dangling pointer is
    // returned.
    if (!watch) {
        watch = new TQueueWatch;
        watch->setParent(QCoreApplication::instance());
    }
    return *watch;
}

void TQueueWatch::Follow(const QString& queue, int jobId, const QString& title) {
    ++following_;
    auto* timer = new QTimer(this);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    connect(timer, &QTimer::timeout, this, [=, this] {
        const TJobState state = QueryJob(queue, jobId);
        // With the default values a job is polled every 250 ms for up to 120 s, about 480 times.
        // One still printing after that is dropped without a message.
        if (state.end == TJobEnd::Printing && clock->elapsed() < Patience)
            return;
        // Stopped before the message is shown: if showing it runs an event loop, a live timer
        // would fire again and report the same job twice. deleteLater is needed because this code
        // runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        --following_;
        if (state.end != TJobEnd::Failed)
            return;
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        platform::TMessageRequest request;
        request.type = platform::mtWarning;
        request.text = printtext::QueueFailed(queue, title, state.message);
        platform::PresentMessage(request);
    });
    timer->start(Step);
}
