/*
 * Moves the match state between a TRepeatSettings and the ini sections Key, WorkArea and Match.
 * Read and Write each spell out the section and key names, so a name changed in one must change in
 * the other, or Read falls back to its default. Type and Count alone are held to a range, and only
 * on reading.
 */
#include "tools/repeat/core/RepeatSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

TRepeatSettings TRepeatSettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    const QString area = QStringLiteral("WorkArea"), match = QStringLiteral("Match");
    TRepeatSettings s;
    // Compared for equality with the window and its work area only.
    s.WindowIndex = ini.ReadInteger(QStringLiteral("Key"), QStringLiteral("Index"), -1);
    s.UnitLeft = ini.ReadInteger(area, QStringLiteral("Left"), 0);
    s.UnitTop = ini.ReadInteger(area, QStringLiteral("Top"), 0);
    s.UnitWidth = ini.ReadInteger(area, QStringLiteral("Width"), 0);
    s.UnitHeight = ini.ReadInteger(area, QStringLiteral("Height"), 0);
    s.MatchType = settings::ReadWithin(ini, match, QStringLiteral("Type"), settings::Choice(4, 0));
    // Drops are held to the unit by the window when it takes them.
    s.MatchWidth = ini.ReadInteger(match, QStringLiteral("Width"), 0);
    s.MatchHeight = ini.ReadInteger(match, QStringLiteral("Height"), 0);
    s.MatchCount = settings::ReadWithin(ini, match, QStringLiteral("Count"), {-kMaxMatchCount, kMaxMatchCount, 0});
    return s;
}

bool TRepeatSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    const QString area = QStringLiteral("WorkArea"), match = QStringLiteral("Match");
    // The chain stops at the first write that fails and the keys after it are not attempted, so
    // after false the file may hold new values beside old ones. Values go out unchecked: the next
    // Read deals with a Type or Count out of range.
    return ini.WriteInteger(QStringLiteral("Key"), QStringLiteral("Index"), WindowIndex) &&
           ini.WriteInteger(area, QStringLiteral("Left"), UnitLeft) && ini.WriteInteger(area, QStringLiteral("Top"), UnitTop) &&
           ini.WriteInteger(area, QStringLiteral("Width"), UnitWidth) &&
           ini.WriteInteger(area, QStringLiteral("Height"), UnitHeight) &&
           ini.WriteInteger(match, QStringLiteral("Type"), MatchType) &&
           ini.WriteInteger(match, QStringLiteral("Width"), MatchWidth) &&
           ini.WriteInteger(match, QStringLiteral("Height"), MatchHeight) &&
           ini.WriteInteger(match, QStringLiteral("Count"), MatchCount);
}
