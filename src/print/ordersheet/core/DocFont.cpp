/*
 * Converts font records and colours between the file's form and Qt's. The reader and writer pass
 * the same five fields in the same order, so a change to one must be made in the other. Font names
 * stay 8-bit in the model and go through the legacy codec only when a QFont is built or read back.
 */
#include "print/ordersheet/core/DocFont.h"

#include "platform/TextCodec.h"
#include "print/ordersheet/core/DocStream.h"

#include <QFontDatabase>
#include <cmath>

namespace ordersheet {

bool ReadFontRecord(TDocReader& in, TDocFont& font) {
    return in.U8(font.Charset) && in.I32(font.Color) && ReadText(in, font.Name) && in.I32(font.Size) &&
           in.U8(font.Style);
}

bool WriteFontRecord(TDocWriter& out, const TDocFont& font) {
    return out.U8(font.Charset) && out.I32(font.Color) && WriteText(out, font.Name) && out.I32(font.Size) &&
           out.U8(font.Style);
}

// The low byte is red: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
QColor DocColor(std::int32_t colorRef) {
    const std::uint32_t c = std::uint32_t(colorRef);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

std::int32_t ColorRef(const QColor& color) {
    return std::int32_t(std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
                        (std::uint32_t(color.blue()) << 16));
}

QFont DocQFont(const TDocFont& font) {
    QFont result;
    const QByteArray& name = font.Name;
    if (name.isEmpty() || name == "MS Sans Serif" || name == "Microsoft Sans Serif")
        result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    else
        result.setFamily(DocString(name));
    // The setters run after the face is chosen, so they override the system font's own size and
    // style. A size of 10 gives 13.33, drawn as 13 pixels.
    const int size = font.Size > 0 ? std::min(font.Size, 1000) : 10;
    result.setPixelSize(std::max(1, int(std::lround(size * 96.0 / 72.0))));
    result.setBold(font.Style & 1);
    result.setItalic(font.Style & 2);
    result.setUnderline(font.Style & 4);
    result.setStrikeOut(font.Style & 8);
    return result;
}

TDocFont FontFromQFont(const QFont& font, std::int32_t color) {
    TDocFont result;
    result.Name = DocBytes(font.family());
    // Qt reports a point size of -1 for a font set in pixels, hence the second branch: 13 pixels
    // give 9.75, rounded back to 10.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    result.Size = std::int32_t(std::lround(points));
    result.Color = color;
    result.Style = std::uint8_t((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                                (font.strikeOut() ? 8 : 0));
    return result;
}

QString DocString(const QByteArray& text) { return platform::DecodeLegacy(text); }
QByteArray DocBytes(const QString& text) { return platform::EncodeLegacy(text); }

} // namespace ordersheet
