#include "tools/text/core/TextSettings.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <cmath>

namespace {
const QString kSection = QStringLiteral("Font");

double Within(double value, double low, double high, double fallback) {
    return std::isfinite(value) && value >= low && value <= high ? value : fallback;
}
} // namespace

bool ShapeFitsSizeType(int shape, int sizeType) {
    if (shape == tsTunnel)
        return sizeType == stFixSize || sizeType == stFree;
    if (shape == tsCurve)
        return sizeType == stFixSize;
    return true;
}

TTextSettings TTextSettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    TTextSettings s;
    s.Name = ini.ReadString(kSection, QStringLiteral("Name"), QString());
    s.Size = Within(ini.ReadFloat(kSection, QStringLiteral("Size"), 1.0), 0.0, 100.0, 1.0);
    s.Interval = Within(ini.ReadFloat(kSection, QStringLiteral("Interval"), 0.0), 0.0, 100.0, 0.0);
    s.Unit = ini.ReadString(kSection, QStringLiteral("Unit"), QStringLiteral("Cm"));
    const int shape = ini.ReadInteger(kSection, QStringLiteral("Shape"), 0);
    const int sizeType = ini.ReadInteger(kSection, QStringLiteral("SizeType"), 0);
    s.SizeType = sizeType >= 0 && sizeType <= 2 ? sizeType : 0;
    s.Shape = shape >= 0 && shape <= 4 && ShapeFitsSizeType(shape, s.SizeType) ? shape : 0;
    s.TunnelCount = std::clamp(ini.ReadInteger(kSection, QStringLiteral("TunnelCount"), 0), 5, 19);
    s.Continuous = ini.ReadBool(kSection, QStringLiteral("Continouos"), false);
    s.Repeat = ini.ReadBool(kSection, QStringLiteral("Repeat"), false);
    s.FontName = ini.ReadString(kSection, QStringLiteral("FontName"), QString());
    const int fontSize = ini.ReadInteger(kSection, QStringLiteral("FontSize"), 12);
    s.FontSize = fontSize >= 1 && fontSize <= 100000 ? fontSize : 12;
    return s;
}

bool TTextSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    bool ok = ini.WriteString(kSection, QStringLiteral("Name"), Name);
    ok = ini.WriteFloat(kSection, QStringLiteral("Size"), Size) && ok;
    ok = ini.WriteFloat(kSection, QStringLiteral("Interval"), Interval) && ok;
    ok = ini.WriteString(kSection, QStringLiteral("Unit"), Unit) && ok;
    ok = ini.WriteInteger(kSection, QStringLiteral("Shape"), Shape) && ok;
    ok = ini.WriteInteger(kSection, QStringLiteral("SizeType"), SizeType) && ok;
    ok = ini.WriteInteger(kSection, QStringLiteral("TunnelCount"), TunnelCount) && ok;
    ok = ini.WriteBool(kSection, QStringLiteral("Continouos"), Continuous) && ok;
    ok = ini.WriteBool(kSection, QStringLiteral("Repeat"), Repeat) && ok;
    ok = ini.WriteString(kSection, QStringLiteral("FontName"), FontName) && ok;
    ok = ini.WriteInteger(kSection, QStringLiteral("FontSize"), FontSize) && ok;
    return ok;
}
