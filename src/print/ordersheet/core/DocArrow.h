/*
 * Declares two annotations that are placed by points rather than by a rectangle alone: an arrow
 * with a label in several languages, and a plain line. Both plug into the same element interface
 * for drawing, hit testing, tracking and storage, so a sheet can treat them like its other
 * elements. The arrow adds static helpers for heads, ticks and bounds that need no instance.
 */
#pragma once
// Annotations placed on a filled-in sheet: labelled arrows and dimension
// lines, and straight sheaf lines between two points.
#include "print/ordersheet/core/DocWords.h"

class TSvDocArrow : public TSvDocText {
public:
    TSvDocArrow(TSvDocObject* parent, std::uint8_t style, TDocRect rect, QPoint a, QPoint b, QPoint c,
                std::uint8_t textAlign, const QByteArray& text, std::int32_t color);
    void DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) override;
    // The empty body replaces the inherited edit drawing, so this call adds nothing to the picture
    // for an arrow.
    void DrawEdit(QPainter&, const TDocViewStatus&, bool) override {}
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    std::uint8_t HitTest(std::int32_t x, std::int32_t y) override;
    void Track(std::int32_t x, std::int32_t y) override;
    void BeginTrack(std::int32_t x, std::int32_t y) override;
    void EndTrack() override;

    void SetTexts(const ordersheet::TLanguageTexts& texts) { Texts = texts; }
    ordersheet::TLanguageTexts GetTexts() const { return Texts; }
    // Goes through SetFirstText, and GetText reads entry 0; whole sets of languages pass through
    // SetTexts and GetTexts.
    void SetText(const QByteArray& text) { ordersheet::SetFirstText(Texts, text); }
    QByteArray GetText() const { return Texts[0]; }
    // Counts the breaks plus one, so an empty text is 1 line and a trailing break adds an empty
    // line: "a\n" gives 2.
    static std::int32_t CountLines(const QByteArray& text) { return 1 + std::int32_t(text.count('\n')); }
    static void DrawHead(QPainter& dc, QPoint tip, QPoint from);
    static void DrawEndTicks(QPainter& dc, QPoint a, QPoint b);
    void DrawLabel(QPainter& dc, const QPoint* points, std::int32_t language) const;
    // The points' bounds, kept at least 8 pixels wide and high.
    static TDocRect PointBounds(const QPoint* points, int count);
    // Style 6 is the one style with three points; with any other value two count.
    int PointCount() const { return ArrowStyle == 6 ? 3 : 2; }

    // Declared as A, C, B while the constructor takes a, b, c; members are initialised in the
    // declared order.
    QPoint PointA, PointC, PointB;
    std::uint8_t ArrowStyle;
    ordersheet::TLanguageTexts Texts;
    std::int32_t ArrowColor;
};

// Derives from the element base directly, not from the text class, so it carries no label or text
// alignment.
class TSvDocSheafLine : public TSvDocElement {
public:
    TSvDocSheafLine(TSvDocObject* parent, std::uint8_t style, TDocRect rect, QPoint a, QPoint b, std::int32_t color);
    void DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) override;
    void DrawEdit(QPainter&, const TDocViewStatus&, bool) override {}
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    std::uint8_t HitTest(std::int32_t x, std::int32_t y) override;
    void Track(std::int32_t x, std::int32_t y) override;
    void BeginTrack(std::int32_t x, std::int32_t y) override;
    void EndTrack() override;
    void DrawLine(QPainter& dc, const TDocViewStatus& view) const;

    std::uint8_t LineStyle;
    QPoint PointA, PointB;
    std::int32_t LineColor;
};

namespace ordersheet {
// A rectangle under 8 pixels wide or high grows by 5 on both sides.
TDocRect Widened(TDocRect r);
}
