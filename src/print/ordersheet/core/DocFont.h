#pragma once
// Fonts and colours of the order-sheet model as the file holds them, and how
// they turn into Qt's for drawing.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <cstdint>

namespace ordersheet {
class TDocReader;
class TDocWriter;
}

struct TDocFont {
    std::uint8_t Charset = 1;
    std::int32_t Color = 0;  // 0x00BBGGRR
    QByteArray Name = "MS Sans Serif";
    std::int32_t Size = 10;  // points
    std::uint8_t Style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    bool operator==(const TDocFont&) const = default;
};

namespace ordersheet {

// Character set, colour, name, size and style, in this order.
bool ReadFontRecord(TDocReader& in, TDocFont& font);
bool WriteFontRecord(TDocWriter& out, const TDocFont& font);

QColor DocColor(std::int32_t colorRef);
std::int32_t ColorRef(const QColor& color);
// The form's old default faces stand for the system's general font; sizes in
// points are drawn at the screen's 96 pixels per inch, as the sheet was laid out.
QFont DocQFont(const TDocFont& font);
TDocFont FontFromQFont(const QFont& font, std::int32_t color);

// 8-bit texts of the model through the one configured code page.
QString DocString(const QByteArray& text);
QByteArray DocBytes(const QString& text);

} // namespace ordersheet
