#include "tools/pens/core/ScratchEffect.h"

#include "platform/IniFile.h"

#include <QString>
#include <algorithm>

TScratchSettings TScratchSettings::Clamped() const {
    TScratchSettings s;
    s.Angle = std::clamp(Angle, 0, 179);
    s.Density = std::clamp(Density, 1, 5);
    s.Length = std::clamp(Length, 1, 50);
    s.Width = std::clamp(Width, 1, 30);
    return s;
}

TScratchSettings TScratchSettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    const QString section = QStringLiteral("Value");
    TScratchSettings s;
    s.Angle = ini.ReadInteger(section, QStringLiteral("Angle"), 0);
    s.Density = ini.ReadInteger(section, QStringLiteral("Density"), 3);
    s.Length = ini.ReadInteger(section, QStringLiteral("Length"), 3);
    s.Width = ini.ReadInteger(section, QStringLiteral("Width"), 3);
    return s.Clamped();
}

bool TScratchSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    const QString section = QStringLiteral("Value");
    return ini.WriteInteger(section, QStringLiteral("Angle"), Angle) &&
           ini.WriteInteger(section, QStringLiteral("Density"), Density) &&
           ini.WriteInteger(section, QStringLiteral("Length"), Length) &&
           ini.WriteInteger(section, QStringLiteral("Width"), Width);
}
