#include "print/PrintTexts.h"

#include "foundation/FormText.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"

#include <QDir>

namespace {

QString PrintingText(int index, const char* english) {
    static TStringTable table;
    static const bool loaded = (LoadProgramTexts(table, QStringLiteral("Printing")), true);
    (void)loaded;
    return FormText(table, index, QString::fromUtf8(english));
}

} // namespace

namespace printtext {

QString QueueRefused(const QString& queue, const QString& title, const QString& why) {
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

} // namespace printtext
