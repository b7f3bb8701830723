/*
 * Implements the fields of a form that hold a number, a computed result or a date. Input passes
 * through EnteredValue, which brings a number into one stored form; drawing parses that form again
 * and shows it in the field's format, or as plain text if it is no number. In the form picture a
 * field leaves only its border, in design mode also a placeholder label, and its content comes
 * from DrawValue. The read and write methods of each class must keep the same field order, with
 * newer fields guarded by the file version.
 */
#include "print/ordersheet/core/DocValues.h"

#include "foundation/core/NumberText.h"
#include "print/ordersheet/core/DocCounters.h"
#include "print/ordersheet/core/DocFont.h"
#include "print/ordersheet/core/DocSheet.h"
#include "print/ordersheet/core/DocStream.h"

#include <QPainter>
#include <cmath>

namespace ordersheet {

QByteArray EnteredValue(const QByteArray& text, std::int32_t decimals) {
    if (text.isEmpty())
        return {};
    // Typed by a person: either decimal separator; kept in the sheet's one form.
    const std::optional<double> value = TypedNumber(DocString(text));
    // Words typed into a number field are kept unchanged, and DrawNumberValue later paints them as
    // text.
    if (!value)
        return text;
    // "12,5" with 2 decimals is kept as "12.50". The clamp keeps a negative or huge count, which a
    // file may supply, within 0 to 30 places.
    return FileNumber(*value, 'f', std::clamp(decimals, 0, 30)).toLatin1();
}

void DrawValueField(TSvDocText& field, QPainter& dc, const TDocViewStatus& view, bool selected,
                    const QByteArray& label, std::uint8_t align) {
    TDocRect r;
    // BeginDrawEdit supplies the rectangle in `r` and returns false when nothing is left to draw
    // here.
    if (!field.BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        return;
    field.DrawBorder(dc, r);
    TSvDocText::PaintText(dc, field.DrawFont(), false, label, align, r);
}

// The box comes from the view, so the value follows its zoom and position. A number takes the
// field's format; text that doesn't parse is drawn as it stands, and an empty value draws nothing.
void DrawNumberValue(TSvDocText& field, QPainter& dc, const TDocViewStatus& view, const QByteArray& valueText,
                     bool decimalMode, std::int32_t decimals) {
    if (valueText.isEmpty())
        return;
    const TDocRect r = field.GetDrawRect(&view);
    double value = 0;
    if (TextToNumber(valueText, value))
        TSvDocText::PaintNumber(dc, field.DrawFont(), decimalMode, decimals, value, field.TextAlign, r);
    else
        TSvDocText::PaintText(dc, field.DrawFont(), false, valueText, field.TextAlign, r);
}

} // namespace ordersheet

// Each new field takes the next serial number, which DrawEdit shows as its label. ReadFrom
// replaces it with the stored one but doesn't touch the counter.
TSvDocNumber::TSvDocNumber(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, std::int32_t decimals,
                           bool noPrint, const QByteArray& fieldName)
    : TSvDocText(parent, dkNumber, rect, textAlign), Serial(++ordersheet::NumberCounter), Decimals(decimals),
      NoPrint(noPrint), FieldName(fieldName) {}

void TSvDocNumber::DrawForm(QPainter& dc) { DrawBorder(dc, GetDrawRect(nullptr)); }

void TSvDocNumber::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    ordersheet::DrawValueField(*this, dc, view, selected, "N" + QByteArray::number(Serial), 0);
}

void TSvDocNumber::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool printing, bool,
                             std::int32_t) {
    // NoPrint hides the value on paper only; on screen it is still drawn.
    if (printing && NoPrint)
        return;
    ordersheet::DrawNumberValue(*this, dc, view, ValueText, DecimalMode, Decimals);
}

// Rounds by the Decimals in force now; changing Decimals later doesn't convert a value already
// stored.
void TSvDocNumber::SetValue(const QByteArray& text) { ValueText = ordersheet::EnteredValue(text, Decimals); }

bool TSvDocNumber::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    // The flags are read as bytes and then converted, so any value other than 0 counts as true.
    // Reading straight into a bool would be undefined for bytes above 1.
    std::uint8_t noPrint = 0, decimalMode = 0;
    if (!TSvDocText::ReadFrom(in, version) || !in.I32(Serial) || !in.I32(Decimals) || !in.U8(noPrint) ||
        !in.U8(decimalMode) || !ordersheet::ReadText(in, FieldName) || !ordersheet::ReadText(in, ValueText))
        return false;
    NoPrint = noPrint;
    DecimalMode = decimalMode;
    // Files before version 6 hold no entry index, and the field then keeps the one it has, -1 in a
    // new element.
    return version < 6 || in.I32(EntryIndex);
}

// Writes the newest layout without asking for a version. A field added here needs a higher file
// version and a matching test in ReadFrom, or older files would be read out of step.
bool TSvDocNumber::WriteTo(ordersheet::TDocWriter& out) const {
    return TSvDocText::WriteTo(out) && out.I32(Serial) && out.I32(Decimals) && out.U8(NoPrint) &&
           out.U8(DecimalMode) && ordersheet::WriteText(out, FieldName) && ordersheet::WriteText(out, ValueText) &&
           out.I32(EntryIndex);
}

// Formulas count their serials apart from number fields, so "N1" and "F1" can stand on the same
// sheet.
TSvDocFormula::TSvDocFormula(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, std::int32_t decimals,
                             bool noPrint, const QByteArray& fieldName, const QByteArray& expression)
    : TSvDocText(parent, dkFormula, rect, textAlign), Serial(++ordersheet::FormulaCounter), Decimals(decimals),
      NoPrint(noPrint), Expression(expression), FieldName(fieldName) {}

void TSvDocFormula::DrawForm(QPainter& dc) { DrawBorder(dc, GetDrawRect(nullptr)); }

void TSvDocFormula::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    ordersheet::DrawValueField(*this, dc, view, selected, "F" + QByteArray::number(Serial), 0);
}

void TSvDocFormula::DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool,
                              std::int32_t) {
    // Leaving here also skips the evaluation, so printing a NoPrint formula keeps its stored value
    // unchanged.
    if (printing && NoPrint)
        return;
    if (!Expression.isEmpty()) {
        const double value = double(sheet.Evaluate(Expression));
        // Drawing has a side effect: the result replaces ValueText, rounded to Decimals by
        // SetValue, and is saved with the sheet. The painted number is made from the unrounded
        // result. Fifteen significant digits drop the noise of binary fractions, so 0.1 + 0.2 is
        // passed on as "0.3".
        SetValue(QByteArray::number(value, 'g', 15));
        TSvDocText::PaintNumber(dc, DrawFont(), DecimalMode, Decimals, value, TextAlign, GetDrawRect(&view));
        return;
    }
    // Without an expression the formula behaves like a number field and shows the value entered.
    ordersheet::DrawNumberValue(*this, dc, view, ValueText, DecimalMode, Decimals);
}

void TSvDocFormula::SetValue(const QByteArray& text) { ValueText = ordersheet::EnteredValue(text, Decimals); }

bool TSvDocFormula::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    std::uint8_t noPrint = 0, decimalMode = 0, keep = 0;
    // The expression comes between the serial and the decimals, so this record can't be read by
    // the number field's code although the other fields agree.
    if (!TSvDocText::ReadFrom(in, version) || !in.I32(Serial) || !ordersheet::ReadText(in, Expression) ||
        !in.I32(Decimals) || !in.U8(noPrint) || !in.U8(decimalMode) || !ordersheet::ReadText(in, FieldName) ||
        !ordersheet::ReadText(in, ValueText))
        return false;
    NoPrint = noPrint;
    DecimalMode = decimalMode;
    if (version >= 6 && !in.I32(EntryIndex))
        return false;
    // The record grew at its end: version 6 added the entry index, version 7 the KeepExpression
    // flag. Older files leave both at their present values.
    if (version >= 7) {
        if (!in.U8(keep))
            return false;
        KeepExpression = keep;
    }
    return true;
}

bool TSvDocFormula::WriteTo(ordersheet::TDocWriter& out) const {
    // KeepExpression must stay last, where the version 7 branch of ReadFrom looks for it.
    return TSvDocText::WriteTo(out) && out.I32(Serial) && ordersheet::WriteText(out, Expression) &&
           out.I32(Decimals) && out.U8(NoPrint) && out.U8(DecimalMode) && ordersheet::WriteText(out, FieldName) &&
           ordersheet::WriteText(out, ValueText) && out.I32(EntryIndex) && out.U8(KeepExpression);
}

TSvDocDate::TSvDocDate(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& fieldName)
    : TSvDocText(parent, dkDate, rect, textAlign), FieldName(fieldName) {}

void TSvDocDate::DrawForm(QPainter& dc) { DrawBorder(dc, GetDrawRect(nullptr)); }

void TSvDocDate::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    // Alignment code 4 centres the label both ways, as DrawValue does with the date itself.
    ordersheet::DrawValueField(*this, dc, view, selected, "Date", 4);
}

void TSvDocDate::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool, std::int32_t) {
    // Always centred, whatever the alignment code says.
    PaintText(dc, DrawFont(), false, ValueText, 4, GetDrawRect(&view));
}

// The value comes before the field name here, the reverse of the number and formula records. The
// date is kept as plain text and isn't checked, and the entry index is expected in every version.
bool TSvDocDate::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    return TSvDocText::ReadFrom(in, version) && ordersheet::ReadText(in, ValueText) &&
           ordersheet::ReadText(in, FieldName) && in.I32(EntryIndex);
}

bool TSvDocDate::WriteTo(ordersheet::TDocWriter& out) const {
    return TSvDocText::WriteTo(out) && ordersheet::WriteText(out, ValueText) && ordersheet::WriteText(out, FieldName) &&
           out.I32(EntryIndex);
}
