/*
 * Loads and stores the stripe designer's two lists and angle in an ini file, with a numbered
 * section per stripe and the counts and angle under Information. Reading bounds or rejects each
 * stored number and mends the stripe before it joins its list. Writing mends the caller's own
 * items in place, erases sections beyond the new count and then writes the rest. Direction 0 is
 * the warp and 1 the weft on both paths, which share the same helpers for section and key names.
 */
#include "textile/core/StripeSettings.h"

#include "platform/IniFile.h"

#include <algorithm>

namespace {

const QString kInformation = QStringLiteral("Information");

QString Word(int dir) { return dir == 0 ? QStringLiteral("Warp") : QStringLiteral("Weft"); }
QString Section(int dir, int n) { return Word(dir) + QString::number(n); }
QString CountKey(int dir) { return Word(dir) + QStringLiteral(" Count"); }

// The stripes of one direction the file holds, as far as the grid has rows:
// a damaged count of millions is read, and its sections cleared, no further.
int StoredCount(const platform::TIniFile& ini, int dir) {
    return std::clamp(ini.ReadInteger(kInformation, CountKey(dir), 0), 0, kStripeGridRows);
}

// Clamping comes before the narrowing, so a stored 300 becomes 255 and not 44, which its low eight
// bits would give.
std::uint8_t Byte(const platform::TIniFile& ini, const QString& s, const char* key) {
    return std::uint8_t(std::clamp(ini.ReadInteger(s, QLatin1String(key), 0), 0, 255));
}

} // namespace

TStripeSettings ReadStripeSettings(const QString& path, bool eightBit, int dpi, int colourCount, int& usedColours) {
    const platform::TIniFile ini(path);
    TStripeSettings out;
    for (int dir = 0; dir < 2; ++dir) {
        const int count = StoredCount(ini, dir);
        for (int n = 0; n < count; ++n) {
            const QString s = Section(dir, n);
            TStripeItem item;
            if (eightBit) {
                const int index = ini.ReadInteger(s, QStringLiteral("Color Index"), 0);
                // A rejected index drops the whole stripe, so later stripes move up and list
                // positions can differ from section numbers.
                if (index < 0 || index >= colourCount) continue;
                item.ColorIndex = std::uint8_t(index);
                usedColours = std::max(usedColours, index);
            } else {
                item.Blue = Byte(ini, s, "Color Blue");
                item.Green = Byte(ini, s, "Color Green");
                item.Red = Byte(ini, s, "Color Red");
            }
            item.Method = std::int8_t(std::clamp(ini.ReadInteger(s, QStringLiteral("Method"), 0), 0, 2));
            // The clamp keeps the value inside the 16-bit field: 70000 becomes 32767 instead of
            // wrapping to 4464. A stored -1 passes through to MendStripe.
            item.Length = std::int16_t(std::clamp(ini.ReadInteger(s, QStringLiteral("Length"), DefaultStripeLength(dpi)), -1, 32767));
            item.Repetition = std::int16_t(std::clamp(ini.ReadInteger(s, QStringLiteral("Repetition"), 1), -1, 32767));
            MendStripe(item, dpi);
            DeriveStripeLengths(item, dpi);
            item.InUse = 1;
            out.Lists.List[std::size_t(dir)].push_back(item);
        }
    }
    out.Angle = ClampStripeAngle(ini.ReadString(kInformation, QStringLiteral("Angle"), QStringLiteral("0")));
    return out;
}

bool WriteStripeSettings(const QString& path, bool eightBit, int dpi, TStripeSettings& settings) {
    platform::TIniFile ini(path);
    bool ok = true;
    for (int dir = 0; dir < 2; ++dir) {
        TStripeList& list = settings.Lists.List[std::size_t(dir)];
        // Taken before the new count replaces it: with 5 stripes stored and 3 now, Warp3 and Warp4
        // are erased. Read later, the count would already be 3 and both would stay.
        const int old = StoredCount(ini, dir);
        for (int n = int(list.size()); n < old; ++n) ini.EraseSection(Section(dir, n));
        // The &= does not short-circuit, so after one failed write the remaining values are still
        // written.
        ok &= ini.WriteInteger(kInformation, CountKey(dir), int(list.size()));
        for (int n = 0; n < int(list.size()); ++n) {
            TStripeItem& item = list[std::size_t(n)];
            if (!item.InUse) continue;
            MendStripe(item, dpi);
            const QString s = Section(dir, n);
            if (eightBit) {
                ok &= ini.WriteInteger(s, QStringLiteral("Color Index"), item.ColorIndex);
            } else {
                ok &= ini.WriteInteger(s, QStringLiteral("Color Blue"), item.Blue);
                ok &= ini.WriteInteger(s, QStringLiteral("Color Green"), item.Green);
                ok &= ini.WriteInteger(s, QStringLiteral("Color Red"), item.Red);
            }
            ok &= ini.WriteInteger(s, QStringLiteral("Method"), item.Method);
            ok &= ini.WriteInteger(s, QStringLiteral("Length"), item.Length);
            ok &= ini.WriteInteger(s, QStringLiteral("Repetition"), item.Repetition);
        }
    }
    ok &= ini.WriteString(kInformation, QStringLiteral("Angle"), settings.Angle);
    return ok;
}

// Text that is no whole number, or a negative one, becomes "0", as "12.5" and "-5" do. " 400 " is
// trimmed and held to "360", and "007" comes back as "7".
QString ClampStripeAngle(const QString& text) {
    bool isInt = false;
    const int v = text.trimmed().toInt(&isInt);
    if (!isInt || v < 0) return QStringLiteral("0");
    return v > 360 ? QStringLiteral("360") : QString::number(v);
}
