#pragma once
// TRegion: the one pixel-set type of the program (selections, layer outlines,
// clip areas, point tests). A region is a set of whole pixels kept as y-x
// bands: bands run top to bottom without overlap, each holds the sorted,
// non-touching spans of the rows it covers, and two neighbouring bands never
// touch with equal spans (they are coalesced). That is also the rectangle
// order of the platform region data block, so serialising is a plain walk.
//
// Coordinates are pixels; rectangles are left, top, right, bottom with right
// and bottom exclusive. Shapes are scan-converted at pixel centres: pixel
// (x, y) belongs to a shape when (x + 0.5, y + 0.5) lies inside it.
//
// Region data block (little-endian), as exchanged with files:
//   0  u32 header size, 32        4  u32 type, 1 (rectangles)
//   8  u32 rectangle count n     12  u32 rectangle bytes, 16 * n
//  16  i32 x4 bounding rectangle (all 0 when empty)
//  32  n rectangles of i32 left, top, right, bottom, in band order.
#include "platform/PolygonScan.h"

#include <QByteArray>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct TRegionRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TRegionRect&) const = default;
};

class TRegion {
public:
    static constexpr std::size_t kHeaderSize = 32;
    static constexpr std::size_t kRectSize = 16;
    // Stored region data keep their rectangles within +-(2^30 - 1), far past
    // any design's pixels: widths, heights and the move of a region read from
    // a file to the origin fit 32 bits.
    static constexpr std::int32_t kMaxStoredCoordinate = (1 << 30) - 1;

    TRegion() = default;

    // Builders. Empty or inverted rectangles give an empty region.
    static TRegion FromRect(const TRegionRect& r);
    static TRegion FromRect(int left, int top, int right, int bottom) { return FromRect({left, top, right, bottom}); }
    static TRegion FromEllipse(const TRegionRect& bounds);  // the ellipse inscribed in bounds
    // One or several closed contours filled by the rule (points need not repeat the first).
    static TRegion FromPolygons(const std::vector<QPolygonF>& contours, TFillRule rule);
    static TRegion FromPolygon(const QPolygonF& contour, TFillRule rule) { return FromPolygons({contour}, rule); }
    static TRegion FromPath(const QPainterPath& path);  // curves flattened, the path's own fill rule
    // Any rectangles in any order (their union).
    static TRegion FromRects(const std::vector<TRegionRect>& rects);
    static TRegion FromQRegion(const QRegion& region);
    // Mask rows top first; 1-bit rows most significant bit first, 8-bit
    // rows byte per pixel; a non-zero pixel is inside. Pixel (0, 0) of the
    // mask lands on origin.
    static TRegion FromMask(const std::uint8_t* bits, int width, int height, std::ptrdiff_t stride, int bitsPerPixel,
                            int originX = 0, int originY = 0);

    // Set operations.
    TRegion United(const TRegion& other) const;
    TRegion Subtracted(const TRegion& other) const;
    TRegion Intersected(const TRegion& other) const;
    // The complement inside the rectangle.

    // Pixels moved past the ends of the integer range are dropped.
    void Offset(int dx, int dy);
    TRegion Translated(int dx, int dy) const;
    // Every rectangle edge e becomes floor(e * num / den) on its axis.
    TRegion Scaled(int xNum, int xDen, int yNum, int yDen) const;

    bool IsEmpty() const { return bands_.empty(); }
    bool Contains(int x, int y) const;
    TRegionRect BoundingRect() const { return bounds_; }
    std::vector<TRegionRect> Rects() const;  // band order
    // Size of the region data block: 32 + 16 per rectangle.
    std::size_t DataSize() const { return kHeaderSize + kRectSize * spans_.size(); }

    // Writes the mask of the region over `area` (pixel (area.left, area.top)
    // at row 0, byte 0): 1-bit rows get their bit set inside (MSB first), 8-bit
    // rows get `inside`; pixels outside the region are cleared to 0.
    void ToMask(std::uint8_t* bits, const TRegionRect& area, std::ptrdiff_t stride, int bitsPerPixel,
                std::uint8_t inside = 255) const;
    QRegion ToQRegion() const;

    // The region data block byte for byte, and back. FromRegionData refuses
    // (false, with a reason, `out` untouched) a block whose header is not a
    // rectangle header, whose count reaches past `size`, whose rectangles are
    // not in band order or reach past kMaxStoredCoordinate; empty or inverted
    // rectangles add nothing.
    QByteArray ToRegionData() const;
    static bool FromRegionData(const void* data, std::size_t size, TRegion& out, QString* error = nullptr);

    bool operator==(const TRegion& other) const;

    // Raw band access for row walkers: band i covers rows [Top, Bottom) with
    // spans [first, first + count) of Spans().
    struct Band {
        std::int32_t top, bottom;
        std::uint32_t first, count;
    };
    using Span = TScanSpan;  // [left, right)
    const std::vector<Band>& Bands() const { return bands_; }
    const std::vector<Span>& Spans() const { return spans_; }

    // Appends rows from top to bottom; used by the scan converters and by
    // callers that produce rows in order (fills, mask walks).
    class Builder {
    public:
        // Spans of row y (or rows [y, yEnd)), sorted and non-touching; y must
        // not go back. Empty span lists are allowed.
        void AddRow(int y, const Span* spans, std::size_t count) { AddRows(y, y + 1, spans, count); }
        void AddRows(int y, int yEnd, const Span* spans, std::size_t count);
        TRegion Finish();

    private:
        std::vector<Band> bands_;
        std::vector<Span> spans_;
    };

private:
    enum class TOp { Union, Subtract, Intersect };
    TRegion Combine(const TRegion& other, TOp op) const;
    void UpdateBounds();

    std::vector<Band> bands_;
    std::vector<Span> spans_;
    TRegionRect bounds_;
};

} // namespace platform
