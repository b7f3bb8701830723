#include "foundation/core/CanvasInfor.h"

#include "foundation/core/NumberText.h"

int CanvasDPIX = 0;
int CanvasDPIY = 0;

namespace {

// The papers' real sizes in tenths of a millimetre (ISO 216 for the A sizes;
// Letter 8.5 x 11, Legal 8.5 x 14 and Tabloid 11 x 17 inches), so the dots
// come out of integer arithmetic: A4 at 100 DPI is 826 x 1169.
struct TPaper { int shortSide, longSide; };

// A type outside the table counts as A4.
TPaper PaperOf(int sizeType) {
    switch (sizeType) {
    case cstA3: return {2970, 4200};
    case cstA2: return {4200, 5940};
    case cstA1: return {5940, 8410};
    case cstA0: return {8410, 11890};
    case cstLetter: return {2159, 2794};
    case cstLegal: return {2159, 3556};
    case cstTabloid: return {2794, 4318};
    default: return {2100, 2970};
    }
}

// Whole dots, truncated: 254 tenths of a millimetre make one inch.
int Dots(unsigned dpi, int tenthsOfMillimetre) {
    return static_cast<int>(static_cast<std::int64_t>(dpi) * tenthsOfMillimetre / 254);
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

int PaperTenthsOfMillimetre(int sizeType, int orientation, bool width) {
    const TPaper paper = PaperOf(sizeType);
    return (orientation == 0) == width ? paper.shortSide : paper.longSide;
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
    auto pair = [](long double w, long double h) {
        return ShownNumber(double(w), 'f', 2) + QStringLiteral(" x ") + ShownNumber(double(h), 'f', 2);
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
