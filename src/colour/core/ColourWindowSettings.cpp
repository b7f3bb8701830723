/*
 * Keeps two window settings in ini files; each call builds its own file object from the path, so
 * nothing is remembered between calls.
 */
#include "colour/core/ColourWindowSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

int ReadPaletteColourMode(const QString& path) {
    return settings::ReadWithin(platform::TIniFile(path), QStringLiteral("Palette"), QStringLiteral("ColorMode"), {0, 7, 1});
}

bool WritePaletteColourMode(const QString& path, int mode) {
    return platform::TIniFile(path).WriteInteger(QStringLiteral("Palette"), QStringLiteral("ColorMode"), mode);
}

QString ReadChosenBookName(const QString& path, const QString& fallback) {
    const QString name = platform::TIniFile(path).ReadString(QStringLiteral("PantoneColor"), QStringLiteral("FileName"), fallback);
    // The length test follows the read, so an overlong fallback also comes back empty.
    return name.size() > kMaxChosenBookName ? QString() : name;
}

bool WriteChosenBookName(const QString& path, const QString& name) {
    return platform::TIniFile(path).WriteString(QStringLiteral("PantoneColor"), QStringLiteral("FileName"), name);
}
