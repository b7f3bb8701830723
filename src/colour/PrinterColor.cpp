/*
 * Computes guide colours from positions and finds positions again from colours or code texts.
 * SetCode stores a position and derives hue, saturation and lightness from it, and GetRGB converts
 * these to channels. MakeHueSaturation and MakeLightness read the stored position, so it must be
 * set before they run. Positions in the object count from 0, while code texts and column numbers
 * count from 1.
 */
#include "colour/PrinterColor.h"

#include "colour/SearchColor.h"
#include "colour/core/ColorConvert.h"
#include "foundation/core/CallTrace.h"

namespace {

// The factors are applied as extended-precision multiplications, in the order
// written, so the guide's colours stay those of earlier installations.
constexpr long double kInv540 = 1.0L / 540.0L;
constexpr long double kInv14 = 1.0L / 14.0L;
constexpr long double kInv35 = 1.0L / 35.0L;
constexpr long double kInv12 = 1.0L / 12.0L;

} // namespace

void TPrinterColor::Clear() {
    Page = Light = Column = 0;
    Hue = Lightness = Saturation = 0.0;
}

void TPrinterColor::SetCode(std::uint16_t page, std::uint16_t light, std::uint16_t column) {
    Page = page;
    Light = light;
    Column = column;
    MakeHueSaturation();
    MakeLightness();
}

void TPrinterColor::MakeHueSaturation() {
    if (Page == GreyPage) {
        // Column 0 of the grey page is a pure grey, marked by the hue 999 outside the circle;
        // columns 1 to 6 are faint tints at hues 0, 60 and so on up to 300.
        if (Column == 0) {
            Hue = 999.0;
            Saturation = 0.0;
        } else {
            Hue = (Column - 1) * 60.0;
            Saturation = 0.05;
        }
        return;
    }
    // The pages before and after the grey page each run once round the hue circle: pages 0 and 37
    // both start at n = 0, and one column is 2/3 of a degree.
    const int n = Page < GreyPage ? Page * 15 + Column : (Page - 37) * 15 + Column;
    Hue = double(n * kInv540 * 360.0L);
    // Falls from 1.0 in column 0 to 0.15 in column 14, then starts again on the next page.
    Saturation = double(1.0L - (n % 15) * 0.85L * kInv14);
}

// Rows run from 0 to 1 before the grey page, from 0.025 to 0.875 on it and from 0.7 to 0.975 after
// it.
void TPrinterColor::MakeLightness() {
    if (Page < GreyPage)
        Lightness = double(Light * kInv35);
    else if (Page == GreyPage)
        Lightness = double(Light * 0.85L * kInv35 + 0.025L);
    else
        Lightness = double(Light * 0.3L * kInv12 + 0.7L);
}

std::uint16_t TPrinterColor::GetNumber() const {
    if (Page < GreyPage)
        return std::uint16_t(Page * 15 + Column + 1);
    if (Page == GreyPage)
        return std::uint16_t(Column + 541);
    return std::uint16_t((Page - 37) * 15 + Column + 548);
}

QString TPrinterColor::GetCodeText(std::uint16_t columnNumber, std::uint8_t light) {
    // Undoes GetNumber: 548 gives n = 547, so page 37 and column 0, and a text that starts with
    // 38-1.
    const std::uint16_t n = std::uint16_t(columnNumber - 1);
    int page, column;
    if (n < 540) {
        page = n / 15;
        column = n % 15;
    } else if (n <= 546) {
        page = GreyPage;
        column = n - 540;
    } else {
        page = (n - 547) / 15 + 37;
        column = (n - 547) % 15;
    }
    return QStringLiteral("%1-%2:%3").arg(page + 1).arg(column + 1).arg(int(light) + 1);
}

void TPrinterColor::GetRGB(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const {
    HLSToRGB(red, green, blue, Hue, Lightness, Saturation);
}

bool TPrinterColor::FindColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int& page, int& light, int& column) {
    LOG_SCOPE("");
    TSearchColor search(red, green, blue);
    page = -1;
    for (int p = 0; p < PageCount; ++p) {
        Page = std::uint16_t(p);
        for (int c = 0; c < ColumnsOf(p); ++c) {
            Column = std::uint16_t(c);
            // Hue and saturation do not depend on the row, so once per column is enough.
            MakeHueSaturation();
            for (int l = 0; l < LightsOf(p); ++l) {
                Light = std::uint16_t(l);
                MakeLightness();
                std::uint8_t r, g, b;
                GetRGB(r, g, b);
                const int answer = search.Test(r, g, b);
                if (answer != 0) {
                    page = p;
                    light = l;
                    column = c;
                    if (answer == 2)
                        return true;
                }
            }
        }
    }
    return page != -1;
}

bool TPrinterColor::FindCode(const QString& text, int& page, int& light, int& column) {
    // Only the two-digit form names a colour: "pp-cc:ll".
    if (text.size() != 8 || text[2] != QLatin1Char('-') || text[5] != QLatin1Char(':'))
        return false;
    auto twoDigits = [&text](int at, int& value) {
        const QChar a = text[at], b = text[at + 1];
        // isDigit also accepts digits of other scripts, which subtracting '0' would turn into
        // wrong numbers.
        if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
            return false;
        value = (a.unicode() - '0') * 10 + (b.unicode() - '0');
        return true;
    };
    int p, c, l;
    if (!twoDigits(0, p) || !twoDigits(3, c) || !twoDigits(6, l))
        return false;
    // The page is tested first because the other limits depend on it: 37-08 fails, as the grey
    // page has 7 columns.
    if (p < 1 || p > PageCount || c < 1 || c > ColumnsOf(p - 1) || l < 1 || l > LightsOf(p - 1))
        return false;
    page = p;
    light = l;
    column = c;
    return true;
}
