/*
 * Keeps a window's left and top as two integers in the ini section Form, each read and clamped
 * separately, so one stored side can pair with the other side's fallback.
 */
#include "image/window/core/AutoRepViewSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

QPoint TAutoRepViewSettings::ReadPlace(const QString& path, QPoint fallback) {
    const platform::TIniFile ini(path);
    using settings::TOutside;
    const auto side = [&](const QString& key, int def) {
        return settings::ReadWithin(ini, QStringLiteral("Form"), key, {0, kMaxPlace, def, TOutside::Clamp});
    };
    return QPoint(side(QStringLiteral("Left"), fallback.x()), side(QStringLiteral("Top"), fallback.y()));
}

bool TAutoRepViewSettings::WritePlace(const QString& path, QPoint place) {
    platform::TIniFile ini(path);
    // A failed write of Left ends the call before Top is tried.
    return ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Left"), place.x()) &&
           ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Top"), place.y());
}
