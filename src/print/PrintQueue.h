#pragma once
// Jobs handed to a print queue of the system's spooler (CUPS) through its
// own interface: the spooled file with the job's options (copies, paper,
// title), the queue's own words when it refuses the job, and a watch on the
// job after it was taken, so a queue that fails it later (a printer out of
// paper, a backend that gives up) is reported instead of passing in silence.
#include <QObject>
#include <QString>
#include <functional>

struct TQueueJob {
    QString queue;   // the queue's name
    QString file;    // the spooled document (PDF)
    QString title;   // the job's name in the queue
    int copies = 1;
    QString media;   // the paper's name ("A4"); empty: the queue's default
};

struct TQueueAnswer {
    int jobId = 0;     // 0 when the queue did not take the job
    QString message;   // the queue's words when it did not
};

// Hands the job to the queue; the answer says whether it was taken.
TQueueAnswer SubmitToQueue(const TQueueJob& job);

// How a job the queue took ended, as far as the watch saw.
enum class TJobEnd { Printing, Printed, Failed };
struct TJobState {
    TJobEnd end = TJobEnd::Printing;
    QString message;  // the queue's words on a failed job
};
// The job's state now.
TJobState QueryJob(const QString& queue, int jobId);

// Follows jobs the queues took until they end or `patience` passes, and
// reports each failed one through the program's messages, naming the queue,
// the title and the queue's own words.
class TQueueWatch : public QObject {
    Q_OBJECT
public:
    static TQueueWatch& Instance();
    void Follow(const QString& queue, int jobId, const QString& title);
    // Milliseconds a job is followed; the test cases shorten the step.
    int Patience = 120000;
    int Step = 250;
    // Jobs still followed.
    int Following() const { return following_; }

private:
    TQueueWatch() = default;
    int following_ = 0;
};
