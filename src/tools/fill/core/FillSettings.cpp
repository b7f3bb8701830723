#include "tools/fill/core/FillSettings.h"

#include "platform/IniFile.h"

#include <algorithm>

TFillSettings TFillSettings::Read(const QString& path)
{
    const platform::TIniFile ini(path);
    TFillSettings s;
    s.BeforeDeg = ini.ReadInteger(QStringLiteral("Rotate"), QStringLiteral("BeforeDeg"), 0);
    s.Density = std::clamp(ini.ReadInteger(QStringLiteral("AirBrush"), QStringLiteral("Density"), 0), 1, 5);
    s.Nozzle = std::clamp(ini.ReadInteger(QStringLiteral("AirBrush"), QStringLiteral("Nozzle"), 0), 1, 5);
    s.Expansion = ini.ReadBool(QStringLiteral("AirBrush"), QStringLiteral("Expansion"), false);
    s.Deg = std::clamp(ini.ReadInteger(QStringLiteral("AirBrush"), QStringLiteral("Deg"), 0), 0, 360);
    return s;
}

bool TFillSettings::Write(const QString& path) const
{
    platform::TIniFile ini(path);
    return ini.WriteInteger(QStringLiteral("Rotate"), QStringLiteral("BeforeDeg"), BeforeDeg) &&
           ini.WriteInteger(QStringLiteral("AirBrush"), QStringLiteral("Density"), Density) &&
           ini.WriteInteger(QStringLiteral("AirBrush"), QStringLiteral("Nozzle"), Nozzle) &&
           ini.WriteBool(QStringLiteral("AirBrush"), QStringLiteral("Expansion"), Expansion) &&
           ini.WriteInteger(QStringLiteral("AirBrush"), QStringLiteral("Deg"), Deg);
}
