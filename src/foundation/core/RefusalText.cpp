#include "foundation/core/RefusalText.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"

#include <QDir>

QString RefusalText(const QString& section, const QString& fileName, const char* message, int reason,
                    const char* reasonText) {
    TStringTable texts;
    texts.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                      LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, section);
    const auto text = [&](int index, const char* fallback) {
        const QString t = texts.GetString(index);
        return t.isEmpty() ? QString::fromUtf8(fallback) : t;
    };
    return text(0, message).arg(QDir::toNativeSeparators(fileName), text(reason, reasonText));
}
