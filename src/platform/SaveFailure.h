#pragma once
// Why the save of a user's file failed, kept for the message that tells the
// user: the atomic save notes the system's words for the file it could not
// write, a picture writer the picture library's. The message of a failed
// write takes the reason noted for the file it names, so a writer only
// returns its code as before. Per thread: a save on a worker thread never
// lends its reason to a message on another.
#include <QString>
#include <optional>

namespace platform {

struct TSaveFailure {
    QString path;    // the file that was to be written, as the writer named it
    QString reason;  // the system's or the library's words
};

// A later save of the same file that succeeds leaves the failure noted: a
// backup put back over a file after its save failed keeps that failure the
// one to tell.
void NoteSaveFailure(const QString& path, const QString& reason);
// The failure noted for a file that `text` names whole, by its path or by its
// file name standing alone (never the same name in another folder), taken:
// it is told once.
std::optional<TSaveFailure> TakeSaveFailureNamedIn(const QString& text);
// What a message of the text adds to tell why: the reason of the failure
// noted for the file it names, taken, unless the text tells it already;
// empty when none was noted.
QString SaveFailureReasonToTell(const QString& text);

// The system's words for an error number, as Qt gives them (its own
// translatable words for the commonest, else the C library's).
QString SystemErrorText(int code);

} // namespace platform
