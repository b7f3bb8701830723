/*
 * Brings the scratch tool's four numbers into one table of ranges, whether they come from the ini
 * file or from memory, and stores them under the same section and keys that loading uses.
 */
#include "tools/pens/core/ScratchEffect.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

#include <QString>

namespace {
using settings::TOutside;
// The ranges of the window's controls; a stored value beyond one is brought to it.
constexpr settings::TIntRange kAngle{0, 179, 0, TOutside::Clamp}, kDensity{1, 5, 3, TOutside::Clamp},
    kLength{1, 50, 3, TOutside::Clamp}, kWidth{1, 30, 3, TOutside::Clamp};
} // namespace

// Works on a copy, so the caller's values stay as they were. A Width of 0 comes back as 1, which
// matters because TDecisions::Groups divides by it.
TScratchSettings TScratchSettings::Clamped() const {
    TScratchSettings s;
    s.Angle = settings::Within(Angle, kAngle);
    s.Density = settings::Within(Density, kDensity);
    s.Length = settings::Within(Length, kLength);
    s.Width = settings::Within(Width, kWidth);
    return s;
}

TScratchSettings TScratchSettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    const QString section = QStringLiteral("Value");
    TScratchSettings s;
    s.Angle = settings::ReadWithin(ini, section, QStringLiteral("Angle"), kAngle);
    s.Density = settings::ReadWithin(ini, section, QStringLiteral("Density"), kDensity);
    s.Length = settings::ReadWithin(ini, section, QStringLiteral("Length"), kLength);
    s.Width = settings::ReadWithin(ini, section, QStringLiteral("Width"), kWidth);
    return s;
}

// Stores the fields as they stand, without clamping; Read does that on the way back, so a stored
// Length of 80 loads as 50. The first key that fails ends the chain.
bool TScratchSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    const QString section = QStringLiteral("Value");
    return ini.WriteInteger(section, QStringLiteral("Angle"), Angle) &&
           ini.WriteInteger(section, QStringLiteral("Density"), Density) &&
           ini.WriteInteger(section, QStringLiteral("Length"), Length) &&
           ini.WriteInteger(section, QStringLiteral("Width"), Width);
}
