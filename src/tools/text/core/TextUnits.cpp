/*
 * Converts box values between pixels, inches and centimetres and steps through the units; the
 * switches treat a number other than tuDot or tuInch as centimetres.
 */
#include "tools/text/core/TextUnits.h"

double UnitToDots(double value, int unit, int dpi) {
    switch (unit) {
    case tuDot: return value;
    case tuInch: return dpi * value;
    default: return dpi * value * kInchPerCm;
    }
}

double DotsToUnit(int dots, int unit, int dpi) {
    // Without a usable resolution the pixel count is returned unconverted.
    if (dpi <= 0)
        return dots;
    switch (unit) {
    case tuDot: return dots;
    case tuInch: return double(dots) / dpi;
    default: return dots * 2.54 / dpi;
    }
}

int NextUnit(int unit) { return (unit + 1) % 3; }

// value must be in the unit that comes before newUnit in NextUnit's cycle. At 96 dpi 1 Cm becomes
// 37 Dot, then about 0.385 Inch.
double ChangeUnitValue(double value, int newUnit, int dpi) {
    switch (newUnit) {
    case tuDot: return double(int(value * dpi * kInchPerCm));
    case tuInch: return dpi > 0 ? value / dpi : value;
    default: return value * 2.54;
    }
}

QString TextUnitName(int unit) {
    switch (unit) {
    case tuDot: return QStringLiteral("Dot");
    case tuInch: return QStringLiteral("Inch");
    default: return QStringLiteral("Cm");
    }
}

int TextUnitOfName(const QString& name) {
    if (name == QLatin1String("Dot"))
        return tuDot;
    if (name == QLatin1String("Inch"))
        return tuInch;
    return tuCm;
}

double UnitStep(int unit) { return unit == tuDot ? 1.0 : 0.1; }
