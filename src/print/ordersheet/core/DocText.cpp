/*
 * Draws 8-bit texts and numbers into a box and keeps the font and alignment shared by the text
 * elements. A font is looked up in the element first, then through its parent, and drawing falls
 * back to a default one. Numbers are first turned into text and then take the same path as texts:
 * PaintText finds an anchor from the alignment code and DrawLine places each line there, clipped
 * to the box. The file record of this base is a header that derived elements read and write before
 * their own fields.
 */
#include "print/ordersheet/core/DocText.h"

#include "foundation/core/Fraction.h"
#include "foundation/core/NumberText.h"
#include "print/ordersheet/core/DocFont.h"
#include "print/ordersheet/core/DocStream.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstdio>

namespace {
const TDocFont& DefaultFont() {
    // Built on first use and shared by every element that finds no font.
    static const TDocFont font;
    return font;
}
} // namespace

TSvDocText::TSvDocText(TSvDocObject* parent, std::int8_t kind, TDocRect rect, std::uint8_t textAlign)
    : TSvDocElement(kind, 0, rect, 0), TextAlign(textAlign) {
    Parent = parent;
}

const TDocFont* TSvDocText::GetFont() const {
    if (ownFont_)
        return ownFont_.get();
    return Parent ? Parent->GetFont() : nullptr;
}

// The call is qualified on purpose to bypass overrides: TSvDocMemo returns its value font from
// GetFont, while its caption is still drawn with the font found here.
const TDocFont& TSvDocText::DrawFont() const {
    const TDocFont* font = TSvDocText::GetFont();
    return font ? *font : DefaultFont();
}

// The element keeps its own copy, so the caller's font may change or go away afterwards.
void TSvDocText::SetFont(const TDocFont* font) {
    if (font)
        ownFont_ = std::make_unique<TDocFont>(*font);
    else
        ownFont_.reset();
}

bool TSvDocText::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    std::uint8_t own = 0;
    if (!in.U8(own))
        return false;
    if (own) {
        // Read into a new object first, so a broken font record leaves the present font in place.
        auto font = std::make_unique<TDocFont>();
        if (!ordersheet::ReadFontRecord(in, *font))
            return false;
        ownFont_ = std::move(font);
    } else {
        ownFont_.reset();
    }
    return in.U8(TextAlign);
}

bool TSvDocText::WriteTo(ordersheet::TDocWriter& out) const {
    if (!out.U8(OwnsFont() ? 1 : 0))
        return false;
    if (ownFont_ && !ordersheet::WriteFontRecord(out, *ownFont_))
        return false;
    return out.U8(TextAlign);
}

std::int32_t TSvDocText::TextHeight(const TDocFont& font) { return QFontMetrics(ordersheet::DocQFont(font)).height(); }

// Counts code points, so a character that needs two UTF-16 units still counts as one.
std::int32_t TSvDocText::CharCount(const QByteArray& text) {
    return std::int32_t(ordersheet::DocString(text).toUcs4().size());
}

// "A\r\nB\n" splits into "A\r", "B" and "" and gives the lines "A" and "B". Only one empty piece
// is dropped at the end, so "A\n\n" keeps a blank second line, and an empty text gives no lines.
// The last piece had no LF behind it, so a CR at its end stays.
QList<QByteArray> ordersheet::TextLines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    for (qsizetype k = 0; k + 1 < lines.size(); ++k)
        if (lines[k].endsWith('\r'))
            lines[k].chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {

// One line at the anchor: x by the horizontal alignment, y its top.
void DrawLine(QPainter& dc, const QString& line, std::int32_t x, std::int32_t y, Qt::Alignment horizontal,
              const QRect& clip) {
    if (line.isEmpty())
        return;
    const QFontMetrics metrics(dc.font());
    const int width = metrics.horizontalAdvance(line);
    // With x = 100 and a width of 31 the line starts at 100 when left-aligned, at 85 when centred
    // and at 69 when right-aligned.
    std::int32_t left = x;
    if (horizontal == Qt::AlignHCenter)
        left = TDocRect::Sum(x, -(width / 2));
    else if (horizontal == Qt::AlignRight)
        left = TDocRect::Sum(x, -width);
    dc.save();
    dc.setClipRect(clip);
    // Qt places text by its baseline, while y is the top of the line; the ascent bridges the two.
    dc.drawText(left, TDocRect::Sum(y, metrics.ascent()), line);
    dc.restore();
}

} // namespace

void TSvDocText::PaintText(QPainter& dc, const TDocFont& font, bool multiLine, const QByteArray& text,
                           std::uint8_t align, const TDocRect& box) {
    if (text.isEmpty())
        return;
    dc.save();
    dc.setFont(ordersheet::DocQFont(font));
    dc.setPen(ordersheet::DocColor(font.Color));
    const std::int32_t h = QFontMetrics(dc.font()).height();
    const auto Sum = &TDocRect::Sum;  // a box at the ends of the range saturates
    // The right and bottom edges of the box lie outside it, whereas a QRect made from two corners
    // contains both: left 10 and right 50 cover the columns 10 to 49.
    const QRect clip(QPoint(box.left, box.top), QPoint(Sum(box.right, -1), Sum(box.bottom, -1)));
    // Code 9 stacks the characters one below the other, each centred, with the whole column
    // centred by its total height. Splitting by code points keeps surrogate pairs whole.
    if (align == 9) {
        const QList<uint> chars = ordersheet::DocString(text).toUcs4();
        const std::int32_t x = ordersheet::Middle(box.left, box.right);
        const std::int32_t y0 = ordersheet::Middle(box.top, box.bottom, std::int64_t(chars.size()) * h);
        for (qsizetype k = 0; k < chars.size(); ++k) {
            const char32_t c = char32_t(chars[k]);
            DrawLine(dc, QString::fromUcs4(&c, 1), x, y0 + std::int32_t(k) * h, Qt::AlignHCenter, clip);
        }
        dc.restore();
        return;
    }
    // Codes 0 to 8 number a 3 x 3 grid row by row: 5 gives column 2 and row 1, thus right-aligned
    // at middle height. Codes above 9 fall back to 0, top left.
    const std::uint8_t code = align <= 8 ? align : 0;
    const int column = code % 3, row = code / 3;
    const Qt::Alignment horizontal = column == 0 ? Qt::AlignLeft : column == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    // Texts at an edge keep a distance of 2 pixels from it; centred ones need none.
    const std::int32_t x = column == 0 ? Sum(box.left, 2) : column == 1 ? ordersheet::Middle(box.left, box.right) : Sum(box.right, -2);
    const std::int32_t y = row == 0 ? Sum(box.top, 2) : row == 1 ? ordersheet::Middle(box.top, box.bottom, h) : Sum(box.bottom, -h - 2);
    if (!multiLine) {
        DrawLine(dc, ordersheet::DocString(text), x, y, horizontal, clip);
    } else {
        const QList<QByteArray> lines = ordersheet::TextLines(text);
        for (qsizetype k = 0; k < lines.size(); ++k)
            DrawLine(dc, ordersheet::DocString(lines[k]), x, y + std::int32_t(k) * h, horizontal, clip);
    }
    dc.restore();
}

QByteArray ordersheet::NumberText(bool decimalMode, std::int32_t decimals, double value) {
    char buffer[400];
    // NaN and infinity are shown as 0, since the integer conversions below are undefined for them.
    if (!std::isfinite(value))
        value = 0;
    // The fraction works with 32-bit numbers, so values from 2.0e9 on are shown as whole numbers
    // even in fraction mode.
    if (decimalMode || std::fabs(value) >= 2.0e9) {
        if (!decimalMode)
            decimals = 0;
        if (decimals > 0)
            return ordersheet::DocBytes(ShownNumber(value, 'f', std::min(decimals, 30)));
        else
            std::snprintf(buffer, sizeof buffer, "%d", std::int32_t(std::trunc(std::clamp(value, -2.0e9, 2.0e9))));
        return buffer;
    }
    // A numerator of 11 over 4 gives whole 2 and rest 3, drawn as "2 3/4"; 3 over 4 has no whole
    // part and is drawn as "3/4".
    TFraction fraction(10);
    fraction.Value(value);
    const std::int32_t n = fraction.numerator, d = fraction.denominator;
    if (d == 1 || d == 0) {
        std::snprintf(buffer, sizeof buffer, "%d", std::int32_t(std::trunc(std::clamp(value, -2.0e9, 2.0e9))));
        return buffer;
    }
    const std::int32_t whole = n / d, rest = n - whole * d;
    const char* sign = value < 0 ? "-" : "";
    if (whole != 0)
        std::snprintf(buffer, sizeof buffer, "%s%d %d/%d", sign, whole, rest, d);
    else
        std::snprintf(buffer, sizeof buffer, "%s%d/%d", sign, rest, d);
    return buffer;
}

bool ordersheet::TextToNumber(const QByteArray& text, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

void TSvDocText::PaintNumber(QPainter& dc, const TDocFont& font, bool decimalMode, std::int32_t decimals,
                             double value, std::uint8_t align, const TDocRect& box) {
    PaintText(dc, font, false, ordersheet::NumberText(decimalMode, decimals, value), align, box);
}
