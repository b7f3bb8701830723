/*
 * Loads and stores the tool's settings under the same sections and keys in both directions, so a
 * key renamed in one method must be renamed in the other. Range checks happen only on reading;
 * writing stores the members as they are.
 */
#include "tools/pattern/core/PatternSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

TPatternSettings TPatternSettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    TPatternSettings s;
    const QString spray = QStringLiteral("Irregular"), shape = QStringLiteral("Shape");
    using settings::ReadWithin;
    s.FunctionIndex = ReadWithin(ini, QStringLiteral("Menu"), QStringLiteral("Item"), settings::Choice(3, 0));
    // The last number in each set of braces is the default and equals the member's initial value
    // in the struct, so the two should change together.
    s.ValueDot = ReadWithin(ini, spray, QStringLiteral("ValueDot"), {1, 1000000, 80});
    s.ValueDeg = ReadWithin(ini, spray, QStringLiteral("ValueDeg"), {1, 360, 4});
    s.ValueCount = ReadWithin(ini, spray, QStringLiteral("ValueCount"), {1, 100000, 3});
    s.CountMode = ini.ReadBool(spray, QStringLiteral("ValueCountUse"), true);
    s.ShapeIndex = ReadWithin(ini, shape, QStringLiteral("Value"), settings::Choice(7, 0));
    s.PositionIndex = ReadWithin(ini, shape, QStringLiteral("Position"), settings::Choice(4, 0));
    return s;
}

bool TPatternSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    const QString spray = QStringLiteral("Irregular"), shape = QStringLiteral("Shape");
    // The chain stops at the first write that fails, so a false result can leave earlier keys new
    // and later ones old.
    return ini.WriteInteger(QStringLiteral("Menu"), QStringLiteral("Item"), FunctionIndex) &&
           ini.WriteInteger(spray, QStringLiteral("ValueDot"), ValueDot) &&
           ini.WriteInteger(spray, QStringLiteral("ValueDeg"), ValueDeg) &&
           ini.WriteInteger(spray, QStringLiteral("ValueCount"), ValueCount) &&
           ini.WriteBool(spray, QStringLiteral("ValueCountUse"), CountMode) &&
           ini.WriteInteger(shape, QStringLiteral("Value"), ShapeIndex) &&
           ini.WriteInteger(shape, QStringLiteral("Position"), PositionIndex);
}
