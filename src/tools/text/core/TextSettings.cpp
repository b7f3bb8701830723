/*
 * Loads and stores the text tool's options through an ini file. Read brings the numbers into range
 * and then checks the shape against the size type, so the pair it returns can be placed. Write
 * checks nothing and stores the fields as they stand, leaving the ranges to the next Read.
 */
#include "tools/text/core/TextSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

namespace {
const QString kSection = QStringLiteral("Font");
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
    s.Size = settings::ReadRealWithin(ini, kSection, QStringLiteral("Size"), {0.0, 100.0, 1.0});
    s.Interval = settings::ReadRealWithin(ini, kSection, QStringLiteral("Interval"), {0.0, 100.0, 0.0});
    s.Unit = ini.ReadString(kSection, QStringLiteral("Unit"), QStringLiteral("Cm"));
    s.SizeType = settings::ReadWithin(ini, kSection, QStringLiteral("SizeType"), settings::Choice(3, 0));
    const int shape = settings::ReadWithin(ini, kSection, QStringLiteral("Shape"), settings::Choice(5, 0));
    // SizeType has to be read first, as it decides which shapes are allowed: shape 4 with size
    // type 2 becomes 0, with size type 1 it stays 4.
    s.Shape = ShapeFitsSizeType(shape, s.SizeType) ? shape : 0;
    // The limits are those of a tunnel's handle rows; a count above 19 would index past the end of
    // a TGuideRow.
    s.TunnelCount = settings::ReadWithin(ini, kSection, QStringLiteral("TunnelCount"), {5, 19, 0, settings::TOutside::Clamp});
    // The key must be spelled the same way in Write, or the stored choice would read as false.
    s.Continuous = ini.ReadBool(kSection, QStringLiteral("Continouos"), false);
    s.Repeat = ini.ReadBool(kSection, QStringLiteral("Repeat"), false);
    s.FontName = ini.ReadString(kSection, QStringLiteral("FontName"), QString());
    s.FontSize = settings::ReadWithin(ini, kSection, QStringLiteral("FontSize"), {1, 100000, 12});
    return s;
}

bool TTextSettings::Write(const QString& path) const {
    platform::TIniFile ini(path);
    bool ok = ini.WriteString(kSection, QStringLiteral("Name"), Name);
    // The write stands left of && so that it runs even after an earlier one failed; ok stays false
    // from the first failure on.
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
