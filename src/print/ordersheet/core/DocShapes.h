/*
 * Declares three simple elements that carry their own colours and draw themselves through the
 * common element interface. Lines and boxes are part of the fixed form, so they do not override
 * DrawValue; the chip does, since its colour is drawn as a value. Their own fields are set by the
 * constructor and replaced by ReadFrom.
 */
#pragma once
// Rules, boxes and colour chips: the fixed lines of a form and colour swatches.
#include "print/ordersheet/core/DocElement.h"

#include <QByteArray>

// Overrides HitTest and DrawTrackFrame because a straight line can be dragged only by its two
// ends.
class TSvDocLine : public TSvDocElement {
public:
    TSvDocLine(TSvDocObject* parent, std::uint8_t direction, TDocRect rect, std::int32_t color, std::uint8_t type);
    void DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) override;
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    std::uint8_t HitTest(std::int32_t x, std::int32_t y) override;
    // Shared by the form and edit drawing, so both show the same strokes; it leaves the painter's
    // state as it found it.
    void DrawLine(QPainter& dc, const TDocRect& r) const;

    std::uint8_t Direction;  // 0 along the top, 1 along the left, 2 diagonal
    std::int32_t LineColor;
    std::uint8_t LineType;   // 1 single, 2 double, 3 thick
};

class TSvDocBox : public TSvDocElement {
public:
    TSvDocBox(TSvDocObject* parent, std::int32_t color, TDocRect rect, std::uint8_t style);
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    // Common to the form and edit drawing.
    void DrawBox(QPainter& dc, const TDocRect& r) const;

    std::int32_t BoxColor;
    std::uint8_t BoxStyle;
};

class TSvDocColorChip : public TSvDocElement {
public:
    TSvDocColorChip(TSvDocObject* parent, std::int32_t margin, TDocRect rect, const QByteArray& name,
                    std::int32_t color);
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;

    std::int32_t ChipColor;
    // Stored with the sheet; this class does not draw it.
    QByteArray ChipName;
    // Handed to the fill rectangle in DrawValue.
    std::int32_t ChipMargin;
};
