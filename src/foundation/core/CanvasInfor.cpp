#include "foundation/core/CanvasInfor.h"

#include <QLocale>

int CanvasDPIX = 0;
int CanvasDPIY = 0;

namespace {

struct TPaper { double shortSide, longSide; };

// Inches; a type outside the table counts as A4.
TPaper PaperOf(int sizeType) {
    switch (sizeType) {
    case cstA3: return {11.0, 15.6};
    case cstA2: return {15.6, 22.0};
    case cstA1: return {22.0, 31.2};
    case cstA0: return {31.2, 44.0};
    case cstLetter: return {8.0, 10.3};
    case cstLegal: return {8.0, 13.2};
    case cstTabloid: return {10.3, 16.0};
    default: return {7.8, 11.0};
    }
}

// Formed in extended precision from the double inch value: 100 DPI x 7.8 gives
// 779, as stored designs expect.
int Dots(unsigned dpi, double inches) {
    const long double product = static_cast<long double>(dpi) * static_cast<long double>(inches);
    return static_cast<int>(product);
}

} // namespace

int GetCanvasWidthDots(const TCanvasInfor& record) {
    if (record.SizeType == cstUser)
        return record.Width;
    const TPaper paper = PaperOf(record.SizeType);
    return Dots(record.DPI, record.Orientation == 0 ? paper.shortSide : paper.longSide);
}

int GetCanvasHeightDots(const TCanvasInfor& record) {
    if (record.SizeType == cstUser)
        return record.Height;
    const TPaper paper = PaperOf(record.SizeType);
    return Dots(record.DPI, record.Orientation == 0 ? paper.longSide : paper.shortSide);
}

void SetCanvasSizeType(TCanvasInfor& record, int sizeType, int width, int height) {
    record.SizeType = static_cast<std::int8_t>(sizeType);
    if (record.SizeType == cstUser) {
        record.Width = width;
        record.Height = height;
        return;
    }
    record.Width = GetCanvasWidthDots(record);
    record.Height = GetCanvasHeightDots(record);
}

void SetCanvasDPIGlobals(const TCanvasInfor& record) {
    CanvasDPIX = record.DPI;
    CanvasDPIY = record.DPI;
}

QString CanvasSizeText(const TCanvasInfor& record, int unit, int width, int height) {
    static const char* const names[] = {"A4", "A3", "A2", "A1", "A0", nullptr, "Letter", "Legal", "Tabloid"};
    if (record.SizeType >= 0 && record.SizeType <= 8 && names[record.SizeType])
        return QString::fromLatin1(names[record.SizeType]);
    // The locale's decimal separator, but no digit grouping ("1234.50", not "1,234.50").
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    auto pair = [&](long double w, long double h) {
        return locale.toString(double(w), 'f', 2) + QStringLiteral(" x ") + locale.toString(double(h), 'f', 2);
    };
    // Without a resolution there is no size in inches or centimetres.
    const long double dpi = record.DPI;
    switch (unit) {
    case 0: return QStringLiteral("%1 x %2").arg(width).arg(height);
    case 1: return dpi == 0 ? pair(0, 0) : pair(width / dpi, height / dpi);
    case 2: return dpi == 0 ? pair(0, 0) : pair(width * 2.54L / dpi, height * 2.54L / dpi);
    default: return QString();
    }
}

int CanvasSizeTypeOfName(const QString& name) {
    static const char* const names[] = {"cstA4", "cstA3", "cstA2", "cstA1", "cstA0", nullptr, "cstLetter", "cstLegal", "cstTabloid"};
    for (int i = 0; i <= 8; ++i)
        if (names[i] && name == QLatin1String(names[i]))
            return i;
    return -1;
}
