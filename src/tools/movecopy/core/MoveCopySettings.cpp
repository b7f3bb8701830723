/*
 * Loads and stores the tool's three remembered values through an ini file, with Type and
 * BeforeDegrees range-checked on reading only.
 */
#include "tools/movecopy/core/MoveCopySettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"
#include "tools/movecopy/core/MoveCopyStatus.h"

TMoveCopySettings TMoveCopySettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    TMoveCopySettings s;
    s.Move = ini.ReadInteger(QStringLiteral("MoveCopy"), QStringLiteral("State"), 0) != 0;
    s.Type = settings::ReadWithin(ini, QStringLiteral("MoveCopy"), QStringLiteral("Type"), {mctNormal, mctRotate180, -1});
    s.BeforeDegrees = settings::ReadWithin(ini, QStringLiteral("Rotate"), QStringLiteral("BeforeDeg"), {0, 359, 0});
    return s;
}

// Stops at the first write that fails, so later keys may keep their old values. A Type of -1 is
// stored as 0 and therefore reads back as mctNormal.
bool TMoveCopySettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    return ini.WriteInteger(QStringLiteral("MoveCopy"), QStringLiteral("State"), Move ? 1 : 0) &&
           ini.WriteInteger(QStringLiteral("MoveCopy"), QStringLiteral("Type"), Type < 0 ? 0 : Type) &&
           ini.WriteInteger(QStringLiteral("Rotate"), QStringLiteral("BeforeDeg"), BeforeDegrees);
}
