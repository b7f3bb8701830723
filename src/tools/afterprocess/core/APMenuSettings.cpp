/*
 * Loads and stores the window's four positions and its source list through one in-memory ini
 * object. The numbers and FileCount share one section, while source i lies in a section named by
 * its index, under the key Path. Read brings the numbers into their ranges; Write stores the
 * members as they are, so a value outside its range is corrected at the next Read.
 */
#include "tools/afterprocess/core/APMenuSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

namespace {
const QString kAPMenuSection = QStringLiteral("APMenu");
constexpr settings::TIntRange kRepro{0, 300, 100, settings::TOutside::Clamp};
constexpr settings::TIntRange kDensity{0, 100, 50, settings::TOutside::Clamp};
} // namespace

TAPMenuSettings TAPMenuSettings::Read(const QString& path) {
    using settings::ReadWithin;
    // Read once: a file of many sources is not read again for each.
    const platform::TMemIniFile ini(path);
    const QString& s = kAPMenuSection;
    TAPMenuSettings a;
    a.ReproScroll = ReadWithin(ini, s, QStringLiteral("ReproScrollValue"), kRepro);
    a.DensityScroll = ReadWithin(ini, s, QStringLiteral("DensityScrollValue"), kDensity);
    a.ReproText = ReadWithin(ini, s, QStringLiteral("txtReproValue"), kRepro);
    a.DensityText = ReadWithin(ini, s, QStringLiteral("txtDensityValue"), kDensity);
    // The count bounds the loop below whatever the file says: a stored 5000 gives 1000 reads, and
    // a negative count gives none.
    const int count = ReadWithin(ini, s, QStringLiteral("FileCount"), {0, kMaxSources, 0, settings::TOutside::Clamp});
    for (int i = 0; i < count; ++i)
        a.Sources.append(ini.ReadString(QString::number(i), QStringLiteral("Path"), QString()).left(256));
    return a;
}

bool TAPMenuSettings::Write(const QString& path) const {
    // Written at once: a list of many sources is not a write of the whole file each.
    platform::TMemIniFile ini(path);
    const QString& s = kAPMenuSection;
    ini.WriteInteger(s, QStringLiteral("ReproScrollValue"), ReproScroll);
    ini.WriteInteger(s, QStringLiteral("DensityScrollValue"), DensityScroll);
    ini.WriteInteger(s, QStringLiteral("txtReproValue"), ReproText);
    ini.WriteInteger(s, QStringLiteral("txtDensityValue"), DensityText);
    ini.WriteInteger(s, QStringLiteral("FileCount"), int(Sources.size()));
    // Nothing here erases the sections of a longer earlier list; the smaller FileCount keeps Read
    // from reaching them.
    for (int i = 0; i < Sources.size(); ++i)
        ini.WriteString(QString::number(i), QStringLiteral("Path"), Sources[i]);
    return ini.UpdateFile();
}
