/*
 * Moves the spread fill's settings between a TSpreadSettings and an ini file. Read goes through
 * ReadWithin, so a number outside its range is pulled to the nearer end before it reaches the
 * one-byte arrays. The mark count is read first because it decides which numbered keys follow.
 * Write removes surplus keys, then stores the values, and returns one combined result.
 */
#include "tools/fill/core/SpreadSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

#include <algorithm>

namespace {

QString Key(int i) { return QString::number(i); }

} // namespace

TSpreadSettings TSpreadSettings::Read(const QString& path)
{
    const platform::TIniFile ini(path);
    using settings::ReadWithin;
    constexpr auto clamp = settings::TOutside::Clamp;
    TSpreadSettings s;
    s.DrawType = ReadWithin(ini, QStringLiteral("DrawType"), QStringLiteral("Type"), {0, 3, 0, clamp});
    TSpreadGrade& g = s.Grade;
    g.Marks = ReadWithin(ini, QStringLiteral("TrackBar"), QStringLiteral("Max"), {2, TSpreadGrade::kMaxMarks, 2, clamp});
    for (int i = 0; i < g.Marks; ++i) {
        // Gaps lie between marks, so the last possible mark has no slot in Gap; Write skips the
        // same index.
        if (i < TSpreadGrade::kMaxMarks - 1)
            g.Gap[std::size_t(i)] = std::uint8_t(ReadWithin(ini, QStringLiteral("Gap"), Key(i), {1, 255, 1, clamp}));
        g.Colour[std::size_t(i)] = std::uint8_t(ReadWithin(ini, QStringLiteral("Color"), Key(i), {0, 255, 1, clamp}));
    }
    // Any non-zero number counts as true.
    s.Single = ini.ReadInteger(QStringLiteral("Single"), QStringLiteral("Single"), 0) != 0;
    s.Foreground = ReadWithin(ini, QStringLiteral("Single"), QStringLiteral("Foreground"), {0, 255, 2, clamp});
    s.SingleKind = ReadWithin(ini, QStringLiteral("Single"), QStringLiteral("monoItem"), {0, 1, 0, clamp});
    return s;
}

bool TSpreadSettings::Write(const QString& path) const
{
    platform::TIniFile ini(path);
    const TSpreadGrade& g = Grade;
    // Each call below stands left of "&& ok", so a failed one doesn't stop the rest from being
    // tried.
    bool ok = true;
    // Keys of marks beyond the count in use go.
    const int old = ini.ReadInteger(QStringLiteral("TrackBar"), QStringLiteral("Max"), 0);
    // The old count must be read before Max is overwritten. Going from 5 marks to 3 tries keys 3,
    // 4 and 5; absent ones are skipped.
    for (int k = g.Marks; k <= std::min(old, 64); ++k) {
        if (ini.ValueExists(QStringLiteral("Gap"), Key(k))) ok = ini.DeleteKey(QStringLiteral("Gap"), Key(k)) && ok;
        if (ini.ValueExists(QStringLiteral("Color"), Key(k))) ok = ini.DeleteKey(QStringLiteral("Color"), Key(k)) && ok;
    }
    ok = ini.WriteInteger(QStringLiteral("DrawType"), QStringLiteral("Type"), DrawType) && ok;
    ok = ini.WriteInteger(QStringLiteral("TrackBar"), QStringLiteral("Max"), g.Marks) && ok;
    for (int i = 0; i < g.Marks; ++i) {
        if (i < TSpreadGrade::kMaxMarks - 1) ok = ini.WriteInteger(QStringLiteral("Gap"), Key(i), g.Gap[std::size_t(i)]) && ok;
        ok = ini.WriteInteger(QStringLiteral("Color"), Key(i), g.Colour[std::size_t(i)]) && ok;
    }
    ok = ini.WriteInteger(QStringLiteral("Single"), QStringLiteral("Single"), Single ? 1 : 0) && ok;
    ok = ini.WriteInteger(QStringLiteral("Single"), QStringLiteral("Foreground"), Foreground) && ok;
    ok = ini.WriteInteger(QStringLiteral("Single"), QStringLiteral("monoItem"), SingleKind) && ok;
    return ok;
}
