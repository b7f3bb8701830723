#pragma once
// What the print services say when a print fails, from section "Printing" of
// the language tables: each names what failed.
#include <QString>

namespace printtext {
// The queue did not take the job; `why` is the queue's own message.
QString QueueRefused(const QString& queue, const QString& title, const QString& why);
// The queue took the job and then failed it.
QString QueueFailed(const QString& queue, const QString& title, const QString& why);
// A page could not be made: nothing reached the printer.
QString PageNotMade(const QString& title);
// The printed file (a PDF) could not be written.
QString FileNotWritten(const QString& path);
} // namespace printtext
