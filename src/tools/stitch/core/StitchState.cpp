/*
 * Reads and writes the stitch tool's settings as an ini file. Both directions build their section
 * and key names from the same constants and helpers, so a renamed key changes for reading and
 * writing together. A line's kind decides which dot and gap are stored for it, so reading settles
 * all kinds before it looks for pairs.
 */
#include "tools/stitch/core/StitchState.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

namespace {
const QString kSpace = QStringLiteral("Space"), kKind = QStringLiteral("Kind"), kValue = QStringLiteral("Value"),
              kDrawType = QStringLiteral("DrawType"), kFirst = QStringLiteral("First"),
              kSecond = QStringLiteral("Second");

// Line keys count from 1 but dot and gap keys from 0: index 0 gives Line1, Dot[0] and Gap[0].
QString LineKey(int i) { return QStringLiteral("Line%1").arg(i + 1); }
QString DotKey(int i) { return QStringLiteral("Dot[%1]").arg(i); }
QString GapKey(int i) { return QStringLiteral("Gap[%1]").arg(i); }

int Clamped(const platform::TMemIniFile& ini, const QString& section, const QString& key, int def, int lo, int hi) {
    return settings::ReadWithin(ini, section, key, {lo, hi, def, settings::TOutside::Clamp});
}
int Choice(const platform::TMemIniFile& ini, const QString& section, const QString& key, int def, int count) {
    return settings::ReadWithin(ini, section, key, settings::Choice(count, def));
}
} // namespace

void ReadStitchIni(const QString& path, TStitchState& state) {
    const platform::TMemIniFile ini(path);
    // Fallbacks come from a fresh state, so a missing key resets its value instead of keeping what
    // the caller had.
    const TStitchState defaults;
    state.Space[0] = Clamped(ini, kSpace, kFirst, defaults.Space[0], kSpaceMin, kSpaceMax);
    state.Space[1] = Clamped(ini, kSpace, kSecond, defaults.Space[1], kSpaceMin, kSpaceMax);
    for (int i = 0; i < 3; ++i)
        state.Lines[size_t(i)].Kind = Choice(ini, kKind, LineKey(i), defaults.Lines[size_t(i)].Kind, kStitchKindCount);
    for (int i = 0; i < 3; ++i) {
        TStitchLine& line = state.Lines[size_t(i)];
        if (!line.HasPair())
            continue;
        const TDotStyle def = TStitchLine::DefaultPairs()[size_t(line.Kind)];
        // The key goes by line and the slot by kind, so the file holds one pair a line. HasPair
        // has kept the index within the four slots.
        TDotStyle& pair = line.DotGap[size_t(line.Kind)];
        pair.Dot = Clamped(ini, kValue, DotKey(i), def.Dot, kStitchValueMin, kStitchValueMax);
        pair.Gap = Clamped(ini, kValue, GapKey(i), def.Gap, kStitchValueMin, kStitchValueMax);
    }
    state.DrawMode = Choice(ini, kDrawType, kFirst, 0, 2);
    state.DrawShape = Choice(ini, kDrawType, kSecond, 0, 2);
}

bool WriteStitchIni(const QString& path, const TStitchState& state) {
    platform::TMemIniFile ini(path);
    ini.WriteInteger(kSpace, kFirst, state.Space[0]);
    ini.WriteInteger(kSpace, kSecond, state.Space[1]);
    for (int i = 0; i < 3; ++i)
        ini.WriteInteger(kKind, LineKey(i), state.Lines[size_t(i)].Kind);
    for (int i = 0; i < 3; ++i) {
        const TStitchLine& line = state.Lines[size_t(i)];
        // Kinds 4 and 5 have no slot in DotGap, so indexing with them would run past the array.
        if (!line.HasPair())
            continue;
        ini.WriteInteger(kValue, DotKey(i), line.DotGap[size_t(line.Kind)].Dot);
        ini.WriteInteger(kValue, GapKey(i), line.DotGap[size_t(line.Kind)].Gap);
    }
    ini.WriteInteger(kDrawType, kFirst, state.DrawMode);
    ini.WriteInteger(kDrawType, kSecond, state.DrawShape);
    return ini.UpdateFile();
}
