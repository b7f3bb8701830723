#include "style/core/StyleSizes.h"

#include "platform/IniFile.h"

#include <QLocale>

namespace stylesizes {

namespace {
const QString kUpper = QStringLiteral("UpperSize"), kLower = QStringLiteral("LowerSize");
} // namespace

QString NumberOrEmpty(const QString& text) {
    bool ok = false;
    QLocale().toDouble(text.trimmed(), &ok);
    return ok ? text : QString();
}

bool WriteSizeFile(const QString& path, const TSizeTexts& upper, const TSizeTexts& lower) {
    // Kept in memory and written once, whole.
    platform::TMemIniFile ini(path);
    for (int i = 0; i < kRows; ++i) {
        ini.WriteString(kUpper, QString::number(i), NumberOrEmpty(upper[std::size_t(i)]));
        ini.WriteString(kLower, QString::number(i), NumberOrEmpty(lower[std::size_t(i)]));
    }
    return ini.UpdateFile();
}

void ReadSizeFile(const QString& path, TSizeTexts& upper, TSizeTexts& lower) {
    const platform::TIniFile ini(path);
    for (int i = 0; i < kRows; ++i) {
        upper[std::size_t(i)] = NumberOrEmpty(ini.ReadString(kUpper, QString::number(i), QString()));
        lower[std::size_t(i)] = NumberOrEmpty(ini.ReadString(kLower, QString::number(i), QString()));
    }
}

TSizeKey SizeGridKey(QChar typed) {
    const char16_t c = typed.unicode();
    if ((c >= u'0' && c <= u'9') || c == u'.' || (c >= 0x25 && c <= 0x28) || c == 8)
        return TSizeKey::Pass;
    return c == 13 ? TSizeKey::PassAndNextRow : TSizeKey::Drop;
}

} // namespace stylesizes
