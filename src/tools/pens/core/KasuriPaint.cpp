// The kasuri stroke as pixels: the normal pen's shape (every line's outline
// in one figure, filled by the winding rule without anti-aliasing), the
// crayon pen's dab texture cut to that shape, the preview and edit line over
// a view, and the stroke written into a design's rows.
#include "tools/pens/core/Kasuri.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "platform/DeviceContext.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

// An image point in drawing coordinates.
struct TKasuriView {
    int zoomIn, zoomOut, scrollX, scrollY, offsetX, offsetY;
    QPoint operator()(QPoint p) const {
        // Scroll counts image pixels and is taken off before scaling, while offset counts drawing
        // pixels and comes off after it. With zoom 3/2, scroll 10 and offset 5, x = 15 gives 5 * 3
        // / 2 = 7, then 2. The product is formed in 64 bits, and the division drops the fraction
        // toward zero, so a difference of -5 gives -7.
        return QPoint(int(std::int64_t(p.x() - scrollX) * zoomIn / zoomOut) - offsetX,
                      int(std::int64_t(p.y() - scrollY) * zoomIn / zoomOut) - offsetY);
    }
    std::vector<QPoint> Line(const QPoint* points, int count) const {
        std::vector<QPoint> out(std::size_t(std::max(count, 0)));
        for (int i = 0; i < count; ++i)
            out[std::size_t(i)] = (*this)(points[i]);
        return out;
    }
};

// Largest crayon texture made, in pixels: a stroke's box on the biggest design.
constexpr std::int64_t kMaxCrayonPixels = std::int64_t(1) << 28;

} // namespace

// Packs the colour with PenColor[2] in the lowest byte: {10, 20, 30} gives 0x0A141E. The view
// drawing and the 24-bit rows share this value.
std::uint32_t TKasuri::PenColorRef() const {
    return std::uint32_t(PenColor[2]) | std::uint32_t(PenColor[1]) << 8 | std::uint32_t(PenColor[0]) << 16;
}

// Builds the outline directly at the requested zoom, so its edge follows the drawing's pixels
// instead of being a scaled image shape. The zoom stays in ZoomIn and ZoomOut after the call, even
// when the result is empty.
platform::TRegion TKasuri::NormalPenShape(int zoomIn, int zoomOut, int scrollX, int scrollY, int offsetX,
                                          int offsetY) {
    ZoomIn = zoomIn, ZoomOut = zoomOut;
    if (zoomIn <= 0 || zoomOut <= 0 || PointCount < 2)
        return {};
    const TKasuriView view{zoomIn, zoomOut, scrollX, scrollY, offsetX, offsetY};
    // Twenty for each gap between neighbouring points: 5 points give 80.
    const int capacity = (PointCount - 1) * 20;
    QPolygonF figure;
    std::vector<QPointF> a, b;
    const auto add = [&](const std::vector<QPoint>& line) {
        GetPathOutLine(line, a, b, capacity);
        for (const QPointF& p : a)
            figure << p;
        for (const QPointF& p : b)
            figure << p;
    };
    // With several branches the outlines come from Lines; a single branch is taken straight from
    // its control points. Both paths need PointCount points in a row, because that many are read
    // from its start.
    if (BranchCount > 1) {
        if (Lines.empty() || int(Lines[0].size()) < PointCount)
            return {};
        // All lines form one figure that returns to the first line's start between lines.
        const QPointF start(view(Lines[0][0]));
        for (const std::vector<QPoint>& row : Lines) {
            // A short row is left out, since view.Line would read past its end.
            if (int(row.size()) < PointCount)
                continue;
            add(view.Line(row.data(), PointCount));
            figure << start;
        }
    } else {
        if (int(ControlPoints.size()) < PointCount)
            return {};
        add(view.Line(ControlPoints.data(), PointCount));
    }
    // Outlines may cross themselves and each other. Under the winding rule an area circled twice
    // in the same direction stays filled, where an even-odd fill would leave a hole.
    return platform::TRegion::FromPolygon(figure, platform::TFillRule::Winding);
}

// The normal pen, and either pen during a drag, is drawn as the plain outline at view zoom.
// Otherwise the crayon's cut shape, which is kept in image pixels, is moved and scaled to the
// view, so zooming does not build it again.
void TKasuri::DrawKasuri(platform::TDeviceContext& dc, int zoomIn, int zoomOut, int scrollX, int scrollY,
                         int offsetX, int offsetY) {
    if (NormalPen || Dragging) {
        dc.FillRgn(NormalPenShape(zoomIn, zoomOut, scrollX, scrollY, offsetX, offsetY).ToQRegion(), PenColorRef());
        return;
    }
    if (zoomIn <= 0 || zoomOut <= 0)
        return;
    // The order matters: scroll is in image pixels and must be applied before the scaling, the
    // offset in drawing pixels after it.
    platform::TRegion shown = CrayonShape().Translated(-scrollX, -scrollY).Scaled(zoomIn, zoomOut, zoomIn, zoomOut);
    shown.Offset(-offsetX, -offsetY);
    dc.FillRgn(shown.ToQRegion(), PenColorRef());
}

// Reads ControlPoints as consecutive groups of PointCount, one group a branch, and draws a curve
// and point boxes for them. The context's pen and brush are put back at the end.
void TKasuri::DrawEditLine(platform::TDeviceContext& dc, int zoomIn, int zoomOut, int scrollX, int scrollY,
                           int offsetX, int offsetY) const {
    if (zoomIn <= 0 || zoomOut <= 0 || PointCount < 1)
        return;
    const TKasuriView view{zoomIn, zoomOut, scrollX, scrollY, offsetX, offsetY};
    constexpr std::uint32_t blue = 0xFF0000;  // red lowest
    const platform::TPen thin{platform::PS_SOLID, 1, blue}, thick{platform::PS_SOLID, 2, blue};
    const platform::TPen oldPen = dc.SelectPen(thin);
    // The null brush keeps the boxes hollow, so the stroke shows through them.
    const platform::TBrush oldBrush = dc.SelectBrush({platform::BS_NULL, 0});
    // A branch as the curve through its points (Catmull-Rom, as the lines are).
    const auto curve = [&](int first) {
        const std::vector<QPoint> line = view.Line(ControlPoints.data() + first, PointCount);
        QPolygon polyline;
        for (int i = 0; i + 1 < PointCount; ++i)
            for (int step = 0; step < 16; ++step)
                polyline << CalculatePointsOnSpline(GetFourPoints(line, PointCount, i), step / 16.0);
        // Each gap is sampled at 0/16 to 15/16 and so stops short of its end point, which the next
        // gap starts with. The last point has no next gap and is added here: 5 points make 4 * 16
        // + 1 = 65 vertices.
        polyline << line.back();
        dc.SelectPen(thin);
        dc.Polyline(polyline);
    };
    const int count = int(ControlPoints.size());
    // i is the last index of a group, so an incomplete group at the end gets no curve though its
    // points still get boxes. With 12 points in groups of 5, curves start at 0 and 5, and points
    // 10 and 11 are boxes alone.
    for (int i = PointCount - 1; i < count; i += PointCount)
        curve(i - PointCount + 1);
    for (int i = 0; i < count; ++i) {
        const QPoint p = view(ControlPoints[std::size_t(i)]);
        // The thick box marks the first point of a branch.
        dc.SelectPen(i % PointCount == 0 ? thick : thin);
        dc.Rectangle(p.x() - 3, p.y() - 3, p.x() + 3, p.y() + 3);
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

// Returns one byte a pixel, row after row, with 1 where a dab lies; cx and cy are the centre
// inside the box. An empty result means the size was refused.
std::vector<std::uint8_t> TKasuri::CrayonDabs(int width, int height, int cx, int cy, const TCrayonSettings& settings,
                                              TStrokeRandom& random) {
    std::vector<std::uint8_t> dabs;
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaxCrayonPixels)
        return dabs;
    dabs.assign(std::size_t(width) * std::size_t(height), 0);
    const int s = std::clamp(settings.DabSize, 1, 5);
    const int longest = std::max(width, height);
    // The distance from the centre that limits the dabs; a lower Level widens it. A longest side
    // of 250 at Level 40 gives 2 * 60 + 83 = 203.
    const int reach = (longest / 100) * (100 - std::clamp(settings.Level, 0, 100)) + longest / 3;
    const double radius = s / 2.0;
    // A dab: the short diagonal (px, py)-(px + 1, py + 1) drawn s pixels wide with round ends.
    const auto dab = [&](int px, int py) {
        for (int qy = py - s; qy <= py + 1 + s; ++qy)
            for (int qx = px - s; qx <= px + 1 + s; ++qx) {
                if (qx < 0 || qy < 0 || qx >= width || qy >= height)
                    continue;
                // Projects the pixel on the diagonal; clamping to its two ends is what rounds
                // them. For s = 1 the squared radius is 0.25: the two diagonal pixels are at
                // distance 0 and are set, while (px + 1, py) has 0.25 + 0.25 = 0.5 and is not.
                const double along = std::clamp(((qx - px) + (qy - py)) / 2.0, 0.0, 1.0);
                const double dx = qx - (px + along), dy = qy - (py + along);
                if (dx * dx + dy * dy <= radius * radius)
                    dabs[std::size_t(qy) * std::size_t(width) + std::size_t(qx)] = 1;
            }
    };
    // Coordinates here are relative to the centre, and the + 1 keeps the walk moving when the draw
    // is 0. Adding, dropping or reordering a draw shifts the random sequence and so changes the
    // whole texture.
    for (int x = random.Next(2 * s) - cx; x < width - cx; x += random.Next(s) + 1)
        for (int y = random.Next(s) - cy; y < height - cy; y += random.Next(s) + 1) {
            // The farther a place is from the centre, the less likely the draw exceeds r, so the
            // dabs thin out toward the edge.
            const int r = int(std::sqrt(double(x) * x + double(y) * y));
            if (random.Next(reach) > r)
                dab(x + cx, y + cy);
        }
    return dabs;
}

// Scatters new dabs over the control points' box and keeps them as a region in image coordinates.
// The texture does not depend on the outline, so a later change of shape can cut the same dabs
// again.
void TKasuri::MakeCrayonTexture(const TCrayonSettings& settings, TStrokeRandom& random) {
    if (ControlPoints.empty() || PointCount <= 0)
        return;
    // The extremes start reversed, so for coordinates from 0 to 100000 the first point sets all
    // four.
    int left = 100000, top = 100000, right = 0, bottom = 0;
    for (const QPoint& p : ControlPoints) {
        left = std::min(left, p.x()), top = std::min(top, p.y());
        right = std::max(right, p.x()), bottom = std::max(bottom, p.y());
    }
    // The texture centres on the mean of the branches' starts.
    std::int64_t sx = 0, sy = 0;
    // Steps by PointCount to visit the branch starts: starts at x 10, 20 and 60 give a centre of
    // 30. For a single branch the sum is used as it is, which relies on ControlPoints holding just
    // that branch.
    int starts = 0;
    for (std::size_t i = 0; i < ControlPoints.size(); i += std::size_t(PointCount), ++starts)
        sx += ControlPoints[i].x(), sy += ControlPoints[i].y();
    if (BranchCount > 1 && starts > 0)
        sx /= starts, sy /= starts;
    // PenWidth is added on both sides because the outline reaches beyond the points. Points from
    // 40 to 100 with width 10 give a box 80 wide that begins at 30.
    const int width = right - left + 2 * PenWidth, height = bottom - top + 2 * PenWidth;
    const std::vector<std::uint8_t> dabs =
        CrayonDabs(width, height, int(sx) - left + PenWidth, int(sy) - top + PenWidth, settings, random);
    // A refused size leaves an empty texture, and the crayon shape cut from it is then empty too.
    crayonTexture_ = dabs.empty() ? platform::TRegion()
                                  : platform::TRegion::FromMask(dabs.data(), width, height, width, 8,
                                                                left - PenWidth, top - PenWidth);
    // The old cut no longer matches the texture. It is renewed now if the points are ready,
    // otherwise at the next CrayonShape call.
    crayonBuilt_ = false;
    if (PointsReady)
        ChangeCrayonPen();
}

// Cuts at zoom 1 without scroll, so the result lies in image pixels and serves both Apply and
// DrawKasuri. The outline call also leaves ZoomIn and ZoomOut at 1.
void TKasuri::ChangeCrayonPen() {
    CalculateBounds();
    crayonShape_ = NormalPenShape(1, 1, 0, 0, 0, 0).Intersected(crayonTexture_);
    crayonBuilt_ = true;
}

// Builds the cut on first need. The reference is to the member, so the next rebuild changes what
// it shows.
const platform::TRegion& TKasuri::CrayonShape() {
    if (!crayonBuilt_)
        ChangeCrayonPen();
    return crayonShape_;
}

// Writes the stroke into rows as runs of one value, going round the pixels that palette protection
// or the work-area mask keeps. A target that is not 1, 8 or 24 bits deep is left alone.
void TKasuri::Apply(TUnionBitmap& target, const TKasuriGuard& guard, bool maskTarget) {
    CalculateBounds();
    const int bits = target.BitsPerPixel;
    if (bits != 1 && bits != 8 && bits != 24)
        return;
    const platform::TRegion shape = NormalPen ? NormalPenShape(1, 1, 0, 0, 0, 0) : CrayonShape();
    // A layer mask takes 0 where the stroke lies: those pixels belong to the layer.
    const std::uint32_t value = maskTarget || bits == 1 ? 0 : bits == 8 ? std::uint32_t(PenColorIndex & 0xFF)
                                                                         : PenColorRef();
    TUnionBitmap* colours = guard.Colours;
    // Protection looks up the palette index under the stroke, so it needs an 8-bit bitmap that
    // matches the target pixel for pixel.
    const bool protect = guard.Protect && guard.Palette && colours && colours->BitsPerPixel == 8 &&
                         colours->Width == target.Width && colours->Height == target.Height;
    TUnionBitmap* mask = guard.Mask;
    const bool masked = guard.MaskMode && mask && (mask->BitsPerPixel == 8 || mask->BitsPerPixel == 1) &&
                        mask->Width == target.Width && mask->Height == target.Height;
    // The protect flags are read once into a table, which leaves one array lookup for each pixel
    // tested.
    std::array<bool, 256> kept{};
    if (protect)
        for (int i = 0; i < 256; ++i)
            kept[std::size_t(i)] = guard.Palette->GetColorData(i).GetProtect();
    if (!target.BeginScanLine())
        return;
    const bool coloursOpen = protect && colours->BeginScanLine();
    const bool maskOpen = masked && mask->BeginScanLine();
    // Band by band and row by row: a band's spans never overlap, and the rows go
    // through the tiles in order.
    const std::vector<platform::TRegion::Span>& spans = shape.Spans();
    for (const platform::TRegion::Band& band : shape.Bands()) {
        for (int y = std::max(band.top, 0); y < std::min(band.bottom, target.Height); ++y)
            for (std::uint32_t i = band.first; i < band.first + band.count; ++i) {
                // Spans are half open, so x1 - x0 is the count; parts outside the target are cut
                // off here.
                const int x0 = std::max(spans[i].left, 0), x1 = std::min(spans[i].right, target.Width);
                if (x0 >= x1)
                    continue;
                if (!coloursOpen && !maskOpen) {
                    target.FillSpan(y, x0, x1 - x0, value);
                    continue;
                }
                const std::uint8_t* c = coloursOpen ? colours->GetScanLineRange(y, x0, x1 - x0) : nullptr;
                const std::uint8_t* m = maskOpen ? mask->GetScanLineRange(y, x0, x1 - x0) : nullptr;
                const bool byteMask = maskOpen && mask->BitsPerPixel == 8;
                int run = x0;
                // Runs one step past the span, and that extra step counts as a kept pixel so that
                // the last run is written. For columns 10 to 14 with 12 kept, the fills are 10-11
                // and 13-14. A fill touches just columns that were already tested.
                for (int x = x0; x <= x1; ++x) {
                    // x == x1 must be tested first, as it stops the reads beyond the fetched
                    // range. In a 1-bit mask the highest bit is the leftmost pixel: x = 10 is bit
                    // 0x20 of byte 1.
                    const bool keep = x == x1 || (c && kept[c[x]]) ||
                                      (m && (byteMask ? m[x] != 0 : (m[x >> 3] & (0x80 >> (x & 7))) != 0));
                    if (keep) {
                        if (x > run)
                            target.FillSpan(y, run, x - run, value);
                        run = x + 1;
                    }
                }
            }
    }
    if (maskOpen)
        mask->EndScanLine();
    if (coloursOpen)
        colours->EndScanLine();
    target.EndScanLine();
}
