/*
 * Carries the stipple settings between an ini file and a plain struct. Read and Write use the same
 * section and key names, so what one stores the other finds; a spelling changed in one of them has
 * to change in both.
 */
#include "tools/effects/core/StippleFileSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"
#include "tools/effects/core/Stipple.h"

TStippleFileSettings TStippleFileSettings::Read(const QString& path) {
    using settings::ReadWithin;
    const platform::TIniFile ini(path);
    TStippleFileSettings s;
    // The braces hold the lowest value, the highest and the default: a stored maximum of 150 gives
    // 10, not 100.
    s.MaxSize = ReadWithin(ini, QStringLiteral("SizeMax"), QStringLiteral("s_max"), {1, 100, 10});
    s.MinSize = ReadWithin(ini, QStringLiteral("SizeMin"), QStringLiteral("s_min"), {1, 100, 1});
    s.GapHorizontal = ReadWithin(ini, QStringLiteral("GabHor"), QStringLiteral("g_hor"), {1, 999, 20});
    s.GapVertical = ReadWithin(ini, QStringLiteral("GabVer"), QStringLiteral("g_ver"), {1, 999, 20});
    s.Degrees = settings::ReadRealWithin(ini, QStringLiteral("Degree"), QStringLiteral("deg"), {-360, 360, 0});
    s.Type = ReadWithin(ini, QStringLiteral("Type"), QStringLiteral("typ"), {stLine, stPattern, stLine});
    return s;
}

bool TStippleFileSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    // The chain stops at the first write that fails: the result is then false and the remaining
    // keys are not written.
    return ini.WriteInteger(QStringLiteral("SizeMax"), QStringLiteral("s_max"), MaxSize) &&
           ini.WriteInteger(QStringLiteral("SizeMin"), QStringLiteral("s_min"), MinSize) &&
           ini.WriteInteger(QStringLiteral("GabHor"), QStringLiteral("g_hor"), GapHorizontal) &&
           ini.WriteInteger(QStringLiteral("GabVer"), QStringLiteral("g_ver"), GapVertical) &&
           ini.WriteFloat(QStringLiteral("Degree"), QStringLiteral("deg"), Degrees) &&
           ini.WriteInteger(QStringLiteral("Type"), QStringLiteral("typ"), Type);
}
