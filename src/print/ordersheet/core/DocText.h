#pragma once
// The base of the element kinds that draw text: the element's own font or its
// parent's, the alignment code, the text header of their file records, and
// the drawing of texts and numbers in a box.
#include "print/ordersheet/core/DocElement.h"

#include <QByteArray>
#include <memory>

class TSvDocText : public TSvDocElement {
public:
    TSvDocText(TSvDocObject* parent, std::int8_t kind, TDocRect rect, std::uint8_t textAlign);

    const TDocFont* GetFont() const override;
    // A copy of `font`, or with null the parent's font again.
    void SetFont(const TDocFont* font);
    bool OwnsFont() const { return ownFont_ != nullptr; }
    // The font drawn with: the own one, else the parent's, else the default.
    const TDocFont& DrawFont() const;

    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;

    static void PaintText(QPainter& dc, const TDocFont& font, bool multiLine, const QByteArray& text,
                          std::uint8_t align, const TDocRect& box);
    static void PaintNumber(QPainter& dc, const TDocFont& font, bool decimalMode, std::int32_t decimals,
                            double value, std::uint8_t align, const TDocRect& box);
    // Characters of an 8-bit text in the configured code page.
    static std::int32_t CharCount(const QByteArray& text);
    static std::int32_t TextHeight(const TDocFont& font);

    std::uint8_t TextAlign;

private:
    std::unique_ptr<TDocFont> ownFont_;
};

namespace ordersheet {
// What PaintNumber draws: fixed decimals in the user's number form, or a
// reduced fraction of at most ten digits.
QByteArray NumberText(bool decimalMode, std::int32_t decimals, double value);
// The text as a number as the sheet keeps it ('.' as the decimal point), or false.
bool TextToNumber(const QByteArray& text, double& value);
// Lines of a multi-line text: split at LF, the CR before it dropped, an empty
// last piece left out.
QList<QByteArray> TextLines(const QByteArray& text);
}
