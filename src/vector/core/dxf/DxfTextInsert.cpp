// The DXF entities that are no single figure: a TEXT becomes a font text
// object, an INSERT reads its block again, placed by the insert.
#include "vector/core/dxf/DxfDrawing.h"

#include "vector/core/dxf/DxfLimits.h"
#include "vector/core/geometry/TextLayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace dxf {

namespace {

// Tenths of a degree clockwise on the canvas, as the font record takes them.
std::int32_t TenthsOf(double degrees) {
    return std::int32_t(std::clamp(std::trunc(-degrees * 10 - 0.5), -3600000.0, 3600000.0));
}

std::int32_t Rounded(double v) { return std::int32_t(std::clamp(std::trunc(v + 0.5), -2e9, 2e9)); }

TLogFontW TextFont(std::int32_t height, std::int32_t escapement, std::int32_t orientation, double weight,
                   const QString& faceName) {
    TLogFontW font{};
    font.lfHeight = height;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = std::int32_t(std::clamp(std::trunc(weight), 0.0, 1000.0));
    font.lfCharSet = 1;         // the default character set
    font.lfOutPrecision = 2;    // character precision
    font.lfClipPrecision = 1;   // character clipping
    font.lfPitchAndFamily = 1;  // fixed pitch
    const int n = std::min<int>(int(faceName.size()), 31);
    std::copy_n(faceName.utf16(), n, font.lfFaceName);
    return font;
}

} // namespace

// The text's width in dots at the font record's height: measured once per
// weight at a fixed size and scaled, so no font is made at a drawing's size.
double TDxfReader::TextWidth(const TLogFontW& record, const QString& text) {
    if (text.isEmpty() || !QGuiApplication::instance()) return 0.0;
    constexpr int kMeasuringHeight = 100;
    auto it = textMetrics_.find(record.lfWeight);
    if (it == textMetrics_.end()) {
        TLogFontW measuring = record;
        measuring.lfHeight = kMeasuringHeight;
        it = textMetrics_.emplace(record.lfWeight, std::make_unique<QFontMetricsF>(FontOfRecord(measuring))).first;
    }
    return it->second->horizontalAdvance(text) * std::abs(record.lfHeight) / kMeasuringHeight;
}

// Placed at its first alignment point, or at its second when justified
// (horizontally 1 to 5, or vertically 1 to 3); "middle" (4) sizes the text to
// the span between the points. The box runs from the top-left along the
// text's direction by its measured width and up by its height.
void TDxfReader::ReadText(std::size_t first, std::size_t end) {
    TDxfAttributes a;
    std::optional<double> x1, y1, x2, y2, orientationAngle;
    std::optional<std::string_view> styleName;
    double heightValue = 0, rotation = 0;
    std::int32_t horizontal = -1, vertical = -1;
    QString text;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        switch (g.code) {
        case 1: text = groups_.Text(g.value); break;
        case 7: styleName = g.value; break;
        case 10: x1 = Real(g); break;
        case 20: y1 = Real(g); break;
        case 11: x2 = Real(g); break;
        case 21: y2 = Real(g); break;
        case 40: heightValue = Real(g); break;
        case 50: rotation = Real(g); break;
        case 51: orientationAngle = Real(g); break;
        case 72: horizontal = Integer(g); break;
        case 73: vertical = Integer(g); break;
        default: break;
        }
    }
    if (failed_ || !x1 || !y1 || LayerIsOff(a)) return;
    if (styleName)
        if (const auto it = styleIndex_.find(*styleName); it != styleIndex_.end()) {
            const TDxfTextStyle& style = textStyles_[it->second];
            if (style.height != 0) heightValue = style.height;
            if (style.oblique != 0 && !orientationAngle) orientationAngle = style.oblique;
        }
    const bool second = x2 && y2;
    const tagDPOINT p1 = canvas_.Map({*x1, *y1});
    const tagDPOINT p2 = second ? canvas_.Map({*x2, *y2}) : p1;
    tagDPOINT p = horizontal >= 1 && horizontal <= 5 ? p2 : p1;
    std::int32_t height = Rounded(heightValue * scale_);
    if (horizontal == 4) {
        // An empty text has no characters to share the span: it keeps its own height.
        if (second && !text.isEmpty()) height = Rounded((*x2 - *x1) * 2 * scale_ / double(text.size()));
        p.y += height / 2.0;
    } else if (vertical >= 1 && vertical <= 3) {
        p = p2;
        if (vertical == 2) p.y += height / 2.0;
    }
    if (std::abs(double(height)) > kMaxCanvasCoordinate || std::abs(p.x) > kMaxCanvasCoordinate ||
        std::abs(p.y) > kMaxCanvasCoordinate)
        return;
    const std::int32_t escapement = TenthsOf(rotation);
    const double weight = a.thickness ? *a.thickness * scale_ * 10 : 1.0;
    auto o = std::make_unique<TVecData>(how_.windowNumber);
    o->Kind = 4;
    o->Text = text;
    o->Count = std::int32_t(text.size());
    o->PenColor = ColourOfNumber(ColourNumberOf(a, TDxfContext()));
    o->Font = TextFont(height, escapement, orientationAngle ? TenthsOf(*orientationAngle) : 0, weight, how_.faceName);
    const double width = TextWidth(o->Font, text);
    const double t = escapement / 10.0 * std::numbers::pi / 180.0;
    const std::int32_t left = std::int32_t(p.x), top = std::int32_t(p.y - height);
    o->Bounds = {left, top, std::int32_t(left + width * std::cos(t) - height * std::sin(t)),
                 std::int32_t(top - width * std::sin(t) - height * std::cos(t))};
    objects_.push_back(std::move(o));
}

// Every entity of the block becomes its own object, placed by the insert:
// the block's base point onto the insertion point, scaled, then turned.
// Blocks inserted in blocks are followed to a bounded depth, and the groups
// read again through inserts are counted against the file's own.
void TDxfReader::ReadInsert(std::size_t first, std::size_t end, const TDxfContext& context) {
    if (context.depth >= kMaxInsertDepth) return;
    TDxfAttributes a;
    std::optional<std::string_view> name;
    tagDPOINT at{0, 0};
    double scaleX = 1, scaleY = 1, rotation = 0;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        switch (g.code) {
        case 2: name = g.value; break;
        case 10: at.x = Real(g); break;
        case 20: at.y = Real(g); break;
        case 41: scaleX = Real(g); break;
        case 42: scaleY = Real(g); break;
        case 50: rotation = Real(g); break;
        default: break;
        }
    }
    if (failed_ || !name || LayerIsOff(a)) return;
    const auto it = blockIndex_.find(*name);
    if (it == blockIndex_.end()) return;
    const TDxfBlock& block = blockTable_[it->second];
    insertBudget_ -= std::int64_t(block.end - block.first);
    if (insertBudget_ < 0) {
        Fail(TDxfRefusal::TooManyInserted);
        return;
    }
    TDxfContext inner;
    inner.inBlock = true;
    inner.depth = context.depth + 1;
    inner.insertColour = ColourNumberOf(a, context);
    inner.place = BlockPlacement(block.base, at, scaleX, scaleY, rotation).Then(PlacementOf(a, context));
    ReadEntities(block.first, block.end, inner);
}

} // namespace dxf
