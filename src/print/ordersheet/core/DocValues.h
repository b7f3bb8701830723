#pragma once
// Number, formula and date fields: values the user fills in on a form.
#include "print/ordersheet/core/DocText.h"

class TSvDocNumber : public TSvDocText {
public:
    TSvDocNumber(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, std::int32_t decimals, bool noPrint,
                 const QByteArray& fieldName);
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    void SetValue(const QByteArray& text);

    std::int32_t EntryIndex = -1;
    std::int32_t Serial;
    std::int32_t Decimals;
    bool NoPrint;
    bool DecimalMode = true;
    QByteArray FieldName;
    QByteArray ValueText;
};

class TSvDocFormula : public TSvDocText {
public:
    TSvDocFormula(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, std::int32_t decimals, bool noPrint,
                  const QByteArray& fieldName, const QByteArray& expression);
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    void SetValue(const QByteArray& text);

    std::int32_t EntryIndex = -1;
    std::int32_t Serial;
    std::int32_t Decimals;
    bool NoPrint;
    bool DecimalMode = true;
    QByteArray Expression;
    QByteArray FieldName;
    QByteArray ValueText;
    bool KeepExpression = false;
};

class TSvDocDate : public TSvDocText {
public:
    TSvDocDate(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& fieldName);
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;

    std::int32_t EntryIndex = -1;
    QByteArray FieldName;
    QByteArray ValueText;
};

namespace ordersheet {
// An entered value: a number typed with either decimal separator rounded to
// `decimals` places (at least one integer digit) and kept with '.', a text
// that is no number kept as it is, an empty one emptied.
QByteArray EnteredValue(const QByteArray& text, std::int32_t decimals);
// Design-mode look of a value field: border and the placeholder label.
void DrawValueField(TSvDocText& field, QPainter& dc, const TDocViewStatus& view, bool selected,
                    const QByteArray& label, std::uint8_t align);
// The value as a number in its format, else as text.
void DrawNumberValue(TSvDocText& field, QPainter& dc, const TDocViewStatus& view, const QByteArray& valueText,
                     bool decimalMode, std::int32_t decimals);
}
