/*
 * Looks message texts up in the chosen language and falls back to the caller's English text. Each
 * call loads the section into a table of its own, so nothing is kept between calls.
 */
#include "foundation/core/RefusalText.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"

#include <QDir>

QString LanguageText(const QString& section, int index, const char* fallback) {
    TStringTable texts;
    texts.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                      LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, section);
    const QString t = texts.GetString(index);
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

QString RefusalText(const QString& section, const QString& fileName, const char* message, int reason,
                    const char* reasonText) {
    // Both arguments go in with one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return LanguageText(section, 0, message)
        .arg(QDir::toNativeSeparators(fileName), LanguageText(section, reason, reasonText));
}
