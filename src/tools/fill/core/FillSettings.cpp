/*
 * Loads and saves the fill tool's values through one ini file, with Read and Write naming the same
 * sections and keys, so a key renamed in one must be renamed in the other.
 */
#include "tools/fill/core/FillSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

TFillSettings TFillSettings::Read(const QString& path)
{
    const platform::TIniFile ini(path);
    using settings::TOutside;
    const QString air = QStringLiteral("AirBrush");
    TFillSettings s;
    // The angle of the last rotated fill, shown again in the angle box (0 to 360).
    s.BeforeDeg = settings::ReadWithin(ini, QStringLiteral("Rotate"), QStringLiteral("BeforeDeg"), {0, 360, 0});
    s.Density = settings::ReadWithin(ini, air, QStringLiteral("Density"), {1, 5, 0, TOutside::Clamp});
    s.Nozzle = settings::ReadWithin(ini, air, QStringLiteral("Nozzle"), {1, 5, 0, TOutside::Clamp});
    s.Expansion = ini.ReadBool(air, QStringLiteral("Expansion"), false);
    s.Deg = settings::ReadWithin(ini, air, QStringLiteral("Deg"), {0, 360, 0, TOutside::Clamp});
    return s;
}

bool TFillSettings::Write(const QString& path) const
{
    platform::TIniFile ini(path);
    // The chain stops at the first write that fails, so the values after it are not attempted. A
    // false result can therefore leave the file with some new values and some old ones.
    return ini.WriteInteger(QStringLiteral("Rotate"), QStringLiteral("BeforeDeg"), BeforeDeg) &&
           ini.WriteInteger(QStringLiteral("AirBrush"), QStringLiteral("Density"), Density) &&
           ini.WriteInteger(QStringLiteral("AirBrush"), QStringLiteral("Nozzle"), Nozzle) &&
           ini.WriteBool(QStringLiteral("AirBrush"), QStringLiteral("Expansion"), Expansion) &&
           ini.WriteInteger(QStringLiteral("AirBrush"), QStringLiteral("Deg"), Deg);
}
