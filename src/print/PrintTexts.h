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

// The steps of making a print job, each of which can fail on its own.
enum class TPrintJobStep {
    Layers,       // the visible layers could not be put together
    UsedColours,  // the design's used colours could not be found
    Legend,       // the legend does not fit the paper
    Repeat,       // the design has no area to lay in repeat
    Mosaic,       // the mosaic's cells do not fit the design
};
// The job `title` could not be made at `step`; nothing was sent to the printer.
QString JobNotMade(TPrintJobStep step, const QString& title);
} // namespace printtext
