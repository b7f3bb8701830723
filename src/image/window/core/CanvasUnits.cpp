/*
 * Converts lengths between dots and inches or centimetres at a resolution, and serves the paper
 * list from one fixed table. Conversions to dots are computed in long double or 64-bit integers
 * and pass through one clamp before they become 32 bits. Paper sizes in dots are not in the table:
 * they are asked of the canvas record, and the dot texts are built from that answer.
 */
#include "image/window/core/CanvasUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Held as an extended constant and multiplied after the resolution.
constexpr long double InchPerCm = 1.0L / 2.54L;

// NaN fails the self-comparison and becomes 0. The limits are tested before the cast because
// converting an out-of-range floating value to an integer is undefined.
std::int32_t ClampToInt32(long double v) {
    if (!(v == v)) return 0;
    if (v >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

struct TPaperEntry {
    int sizeType;
    const char* name;
    const char* inchText;
    const char* cmText;
};

// The row position is the entry number, so reordering rows changes what both lookups answer; the
// user-defined row must stay at index 8.
const TPaperEntry PaperEntries[PaperEntryCount] = {
    {cstA4, "A4", "A4 Size (8.27 Inch * 11.69 Inch)", "A4 Size (21.0 Cm * 29.7 Cm)"},
    {cstA3, "A3", "A3 Size (11.69 Inch * 16.54 Inch)", "A3 Size (29.7 Cm * 42.0 Cm)"},
    {cstA2, "A2", "A2 Size (16.54 Inch * 23.39 Inch)", "A2 Size (42.0 Cm * 59.4 Cm)"},
    {cstA1, "A1", "A1 Size (23.39 Inch * 33.11 Inch)", "A1 Size (59.4 Cm * 84.1 Cm)"},
    {cstA0, "A0", "A0 Size (33.11 Inch * 46.81 Inch)", "A0 Size (84.1 Cm * 118.9 Cm)"},
    {cstLetter, "Letter", "Letter Size (8.5 Inch * 11.0 Inch)", "Letter Size (21.59 Cm * 27.94 Cm)"},
    {cstLegal, "Legal", "Legal Size (8.5 Inch * 14.0 Inch)", "Legal Size (21.59 Cm * 35.56 Cm)"},
    {cstTabloid, "Tabloid", "Tabloid Size (11.0 Inch * 17.0 Inch)", "Tabloid Size (27.94 Cm * 43.18 Cm)"},
    {cstUser, nullptr, "User Defines", "User Defines"},
};

} // namespace

int ClampCanvasDPI(long long dpi) {
    return int(std::clamp<long long>(dpi, MinCanvasDPI, MaxCanvasDPI));
}

std::int32_t DotsOfLength(double value, int unit, int dpi, bool rounded) {
    const long double half = rounded ? 0.5L : 0.0L;
    const long double v = value;
    switch (unit) {
    case suInch: return ClampToInt32(std::trunc(v * dpi + half));
    // 10 cm at 100 dpi is 393.70 dots: 393 when cut, 394 with the half added.
    case suCm: return ClampToInt32(std::trunc(v * dpi * InchPerCm + half));
    default: return ClampToInt32(std::trunc(v));
    }
}

double LengthOfDots(long long dots, int unit, int dpi) {
    if (unit == suDot) return double(dots);
    // Guards the divisions below; a length without a resolution reads as 0.
    if (dpi <= 0) return 0.0;
    const long double d = static_cast<long double>(dots);
    return unit == suInch ? double(d / dpi) : double(d * 2.54L / dpi);
}

std::int32_t RescaleDots(std::int32_t dots, int toDpi, int fromDpi) {
    if (fromDpi <= 0) return dots;
    // The product is taken in 64 bits and divided as integers: 1000 dots from 300 to 200 dpi give
    // 666.
    return ClampToInt32(static_cast<long double>(static_cast<long long>(dots) * toDpi / fromDpi));
}

int SizeTypeOfPaperEntry(int entry) {
    return entry >= 0 && entry < PaperEntryCount ? PaperEntries[entry].sizeType : -1;
}

int PaperEntryOfSizeType(int sizeType) {
    for (int i = 0; i < PaperEntryCount; ++i)
        if (PaperEntries[i].sizeType == sizeType) return i;
    return -1;
}

void PaperDots(int sizeType, int dpi, std::int32_t& shortSide, std::int32_t& longSide) {
    // The canvas record computes the dots; portrait puts the short side in the width.
    TCanvasInfor record;
    record.Orientation = 0;
    // DPI is a 16-bit field, so the value is clamped first instead of wrapping.
    record.DPI = std::uint16_t(std::clamp(dpi, 0, 65535));
    SetCanvasSizeType(record, sizeType, 0, 0);
    shortSide = record.Width;
    longSide = record.Height;
}

QString PaperEntryText(int entry, int unit, int dpi, bool spaced) {
    if (entry < 0 || entry >= PaperEntryCount) return {};
    const TPaperEntry& e = PaperEntries[entry];
    // Only the user-defined row has no name; its text is the same in every unit.
    if (!e.name) return QString::fromLatin1(e.inchText);
    if (unit == suInch) return QString::fromLatin1(e.inchText);
    if (unit == suCm) return QString::fromLatin1(e.cmText);
    std::int32_t s = 0, l = 0;
    PaperDots(e.sizeType, dpi, s, l);
    const bool space = spaced && (e.sizeType == cstA4 || e.sizeType == cstA3);
    return QStringLiteral("%1 Size (%2%3 Dot * %4 Dot)")
        .arg(QString::fromLatin1(e.name), space ? QStringLiteral(" ") : QString())
        .arg(s)
        .arg(l);
}

QString TwoDecimals(double value) { return QString::asprintf("%.2f", value); }
