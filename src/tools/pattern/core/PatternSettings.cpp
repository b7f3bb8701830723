#include "tools/pattern/core/PatternSettings.h"

#include "platform/IniFile.h"

namespace {
int InRange(int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; }
} // namespace

TPatternSettings TPatternSettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    TPatternSettings s;
    const QString spray = QStringLiteral("Irregular"), shape = QStringLiteral("Shape");
    s.FunctionIndex = InRange(ini.ReadInteger(QStringLiteral("Menu"), QStringLiteral("Item"), 0), 0, 2, 0);
    s.ValueDot = InRange(ini.ReadInteger(spray, QStringLiteral("ValueDot"), 80), 1, 1000000, 80);
    s.ValueDeg = InRange(ini.ReadInteger(spray, QStringLiteral("ValueDeg"), 4), 1, 360, 4);
    s.ValueCount = InRange(ini.ReadInteger(spray, QStringLiteral("ValueCount"), 3), 1, 100000, 3);
    s.CountMode = ini.ReadBool(spray, QStringLiteral("ValueCountUse"), true);
    s.ShapeIndex = InRange(ini.ReadInteger(shape, QStringLiteral("Value"), 0), 0, 6, 0);
    s.PositionIndex = InRange(ini.ReadInteger(shape, QStringLiteral("Position"), 0), 0, 3, 0);
    return s;
}

bool TPatternSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    const QString spray = QStringLiteral("Irregular"), shape = QStringLiteral("Shape");
    return ini.WriteInteger(QStringLiteral("Menu"), QStringLiteral("Item"), FunctionIndex) &&
           ini.WriteInteger(spray, QStringLiteral("ValueDot"), ValueDot) &&
           ini.WriteInteger(spray, QStringLiteral("ValueDeg"), ValueDeg) &&
           ini.WriteInteger(spray, QStringLiteral("ValueCount"), ValueCount) &&
           ini.WriteBool(spray, QStringLiteral("ValueCountUse"), CountMode) &&
           ini.WriteInteger(shape, QStringLiteral("Value"), ShapeIndex) &&
           ini.WriteInteger(shape, QStringLiteral("Position"), PositionIndex);
}
