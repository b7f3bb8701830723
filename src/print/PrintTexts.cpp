/*
 * Builds the sentences for failed prints: PrintingText looks up a numbered entry with its English
 * wording beside it, and the public functions put the queue, title, path or reason in place of the
 * markers.
 */
#include "print/PrintTexts.h"

#include "foundation/FormText.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"

#include <QDir>

namespace {

QString PrintingText(int index, const char* english) {
    static TStringTable table;
    // The load sits in the initialiser of a static, so the table is read once, on the first call,
    // and reused afterwards.
    static const bool loaded = (LoadProgramTexts(table, QStringLiteral("Printing")), true);
    (void)loaded;
    return FormText(table, index, QString::fromUtf8(english));
}

} // namespace

namespace printtext {

QString QueueRefused(const QString& queue, const QString& title, const QString& why) {
    // One arg call with three values replaces the markers in a single pass, so a title that itself
    // contains "%3" is printed as it stands.
    return PrintingText(0, "The print queue %1 refused the job \"%2\": %3").arg(queue, title, why);
}

QString QueueFailed(const QString& queue, const QString& title, const QString& why) {
    return PrintingText(1, "The print queue %1 did not print \"%2\": %3").arg(queue, title, why);
}

QString PageNotMade(const QString& title) {
    return PrintingText(2, "A page of \"%1\" could not be made; nothing was sent to the printer.").arg(title);
}

QString FileNotWritten(const QString& path) {
    return PrintingText(3, "The printed file %1 could not be written.").arg(QDir::toNativeSeparators(path));
}

QString JobNotMade(TPrintJobStep step, const QString& title) {
    switch (step) {
    case TPrintJobStep::Layers:
        return PrintingText(4, "The layers of \"%1\" could not be put together for printing.").arg(title);
    case TPrintJobStep::UsedColours:
        return PrintingText(5, "The used colours of \"%1\" could not be found; a legend needs a 256-colour design.").arg(title);
    case TPrintJobStep::Legend:
        return PrintingText(6, "The legend of the colours of \"%1\" does not fit the paper at this colour zoom.").arg(title);
    case TPrintJobStep::Repeat:
        return PrintingText(7, "\"%1\" has no area to print in repeat.").arg(title);
    case TPrintJobStep::Mosaic:
        return PrintingText(8, "The mosaic cells of \"%1\" do not fit its design.").arg(title);
    }
    // Reached only by a value outside the enumeration; the answer is then an empty string.
    return {};
}

} // namespace printtext
