/*
 * Loads and saves the tool's settings through an ini file. Read and Write spell out the same
 * sections and keys separately, so a key changed in one must change in the other. Ranges are
 * applied on reading; Write stores the fields as they stand.
 */
#include "tools/draw/core/DrawSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

namespace {
int Ranged(const platform::TMemIniFile& ini, const char* section, const QString& key, int def, int lo, int hi) {
    // The braces take low, high, default, an order different from the parameters above.
    return settings::ReadWithin(ini, QString::fromLatin1(section), key, {lo, hi, def});
}
} // namespace

void TDrawSettings::Read(const QString& path) {
    const platform::TMemIniFile ini(path);
    *this = TDrawSettings{};
    DrawType = Ranged(ini, "Draw", QStringLiteral("Type"), dtLine, 0, kDrawTypeCount - 1);
    for (int i = 0; i < kDrawTypeCount; ++i) {
        // The shape's number is part of the key, so DS4 belongs to the ellipse; renumbering
        // TDrawType would hand saved styles to other shapes.
        const QString n = QString::number(i);
        LineStyle[size_t(i)].DS = Ranged(ini, "LineType", QStringLiteral("DS") + n, 0, 0, 1);
        // Dot and gap may both be 0, which makes a period of zero; the dot placement handles that
        // case as solid.
        LineStyle[size_t(i)].Dot = Ranged(ini, "LineType", QStringLiteral("Dot") + n, 3, 0, 999);
        LineStyle[size_t(i)].Gap = Ranged(ini, "LineType", QStringLiteral("Gap") + n, 1, 0, 999);
    }
    LineMode = Ranged(ini, "Line", QStringLiteral("Type"), 1, 0, 1);
    CurveMode = Ranged(ini, "Curve", QStringLiteral("Type"), 1, 0, 1);
    CurveInput = Ranged(ini, "Curve", QStringLiteral("Input"), 0, 0, 1);
    FillOn = Ranged(ini, "Fill", QStringLiteral("Ok"), 0, 0, 1);
}

bool TDrawSettings::Write(const QString& path) const {
    platform::TMemIniFile ini(path);
    ini.WriteInteger(QStringLiteral("Draw"), QStringLiteral("Type"), DrawType);
    for (int i = 0; i < kDrawTypeCount; ++i) {
        const QString n = QString::number(i);
        ini.WriteInteger(QStringLiteral("LineType"), QStringLiteral("DS") + n, LineStyle[size_t(i)].DS);
        ini.WriteInteger(QStringLiteral("LineType"), QStringLiteral("Dot") + n, LineStyle[size_t(i)].Dot);
        ini.WriteInteger(QStringLiteral("LineType"), QStringLiteral("Gap") + n, LineStyle[size_t(i)].Gap);
    }
    ini.WriteInteger(QStringLiteral("Line"), QStringLiteral("Type"), LineMode);
    ini.WriteInteger(QStringLiteral("Curve"), QStringLiteral("Type"), CurveMode);
    ini.WriteInteger(QStringLiteral("Curve"), QStringLiteral("Input"), CurveInput);
    ini.WriteInteger(QStringLiteral("Fill"), QStringLiteral("Ok"), FillOn);
    return ini.UpdateFile();
}
