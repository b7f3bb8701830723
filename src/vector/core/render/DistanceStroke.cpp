#include "vector/core/render/DistanceStroke.h"

#include "vector/core/render/StrokeCost.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The most pixels a picture of distances may have (a band of the target
// and the pen's reach around it): 64 MB of distances. A centre line farther
// off than the reach this leaves (a pen thousands of pixels wide) adds
// nothing.
constexpr std::int64_t kMaxDistancePixels = 16LL * 1024 * 1024;
constexpr float kFar = 1.0e30f;

// Squared distances to the nearest centre-line pixel, over the target
// grown by `margin` on every side.
struct TDistanceGrid {
    int width = 0, height = 0, margin = 0;
    std::vector<float> squared;
    float& At(int x, int y) { return squared[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The rows of the target drawn at a time, and the margin around them, for
// a pen reaching `reach` pixels: the picture of distances stays within its
// bound.
struct TBands {
    int rows = 0, margin = 0;
};
TBands BandsFor(const QRect& target, double reach) {
    const std::int64_t width = target.width();
    std::int64_t margin = std::int64_t(std::min(std::ceil(reach), 1.0e6)) + 1;
    const auto rowsFitting = [&] { return kMaxDistancePixels / (width + 2 * margin) - 2 * margin; };
    while (margin > 1 && rowsFitting() < 16) margin /= 2;
    const std::int64_t rows = std::clamp<std::int64_t>(rowsFitting(), 1, std::max(target.height(), 1));
    return {int(rows), int(margin)};
}

// Cuts a -> b to [0, width] x [0, height], one side after another, the
// point cut at each side put on it (a parameter along a segment billions
// long would lose the pixels); false when none of it is inside.
bool ClipToGrid(QPointF& a, QPointF& b, double width, double height) {
    struct TSide {
        bool vertical;  // a side of constant x
        double at;
        bool keepBelow;
    };
    for (const TSide side : {TSide{true, 0, false}, TSide{true, width, true}, TSide{false, 0, false}, TSide{false, height, true}}) {
        const auto inside = [&](QPointF p) {
            const double v = side.vertical ? p.x() : p.y();
            return side.keepBelow ? v <= side.at : v >= side.at;
        };
        const bool aIn = inside(a), bIn = inside(b);
        if (!aIn && !bIn) return false;
        if (aIn && bIn) continue;
        QPointF& out = aIn ? b : a;
        const QPointF& in = aIn ? a : b;
        if (side.vertical) {
            const double t = (side.at - in.x()) / (out.x() - in.x());
            out = QPointF(side.at, in.y() + (out.y() - in.y()) * t);
        } else {
            const double t = (side.at - in.y()) / (out.y() - in.y());
            out = QPointF(in.x() + (out.x() - in.x()) * t, side.at);
        }
    }
    return true;
}

// Marks the pixels nearest the straight piece a -> b (inside the grid):
// at each pixel centre along its longer axis, the pixel the piece crosses.
void MarkPiece(TDistanceGrid& grid, QPointF a, QPointF b) {
    const bool wide = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    const auto mark = [&](double along, double across) {
        const double x = wide ? along : across, y = wide ? across : along;
        grid.At(int(std::clamp(std::floor(x), 0.0, double(grid.width - 1))),
                int(std::clamp(std::floor(y), 0.0, double(grid.height - 1)))) = 0;
    };
    const double a0 = wide ? a.x() : a.y(), a1 = wide ? a.y() : a.x();
    const double b0 = wide ? b.x() : b.y(), b1 = wide ? b.y() : b.x();
    const double first = std::ceil(std::min(a0, b0) - 0.5), last = std::floor(std::max(a0, b0) - 0.5);
    if (first > last || a0 == b0) {
        mark((a0 + b0) / 2, (a1 + b1) / 2);
        return;
    }
    const double slope = (b1 - a1) / (b0 - a0);
    for (double i = first; i <= last; ++i) {
        const double along = i + 0.5;
        mark(along, a1 + (along - a0) * slope);
    }
}

// Where a dash pattern (device pixels, dash then gap) stands along the line.
class TDashWalk {
public:
    explicit TDashWalk(std::vector<double> lengths) : lengths_(std::move(lengths)) {
        for (const double l : lengths_) period_ += l;
        // Dashes and gaps of a pixel or two show as a solid line.
        if (period_ < 2.0) lengths_.clear();
    }
    // Moves on by `length` without drawing.
    void Skip(double length) {
        if (!lengths_.empty()) offset_ = std::fmod(offset_ + length, period_);
    }
    // The dashes of the piece a -> b, each handed to `draw`.
    template <class Draw> void Walk(QPointF a, QPointF b, Draw draw) {
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        if (lengths_.empty() || !(length > 0)) {
            draw(a, b);
            return;
        }
        double at = 0;
        while (at < length) {
            std::size_t i = 0;
            double start = 0;
            while (i + 1 < lengths_.size() && start + lengths_[i] <= offset_) start += lengths_[i++];
            const double step = std::min(start + lengths_[i] - offset_, length - at);
            if (i % 2 == 0 && step > 0) draw(a + d * (at / length), a + d * ((at + step) / length));
            at += step;
            offset_ = std::fmod(offset_ + std::max(step, 1.0e-9), period_);
        }
    }

private:
    std::vector<double> lengths_;
    double period_ = 0, offset_ = 0;
};

std::vector<double> DeviceDashes(const QPen& pen, double deviceWidth) {
    std::vector<double> lengths;
    if (pen.style() == Qt::SolidLine || pen.style() == Qt::NoPen) return lengths;
    for (const qreal l : pen.dashPattern()) lengths.push_back(std::max(double(l), 0.0) * std::max(deviceWidth, 1.0));
    if (lengths.size() % 2 == 1) lengths.push_back(0);
    return lengths;
}

// The centre line (device pixels) on the grid, whose first pixel lies at `corner`.
void MarkCentreLine(TDistanceGrid& grid, QPoint corner, const QList<QPolygonF>& polygons, TDashWalk dashes) {
    const QPointF shift = QPointF(grid.margin, grid.margin) - QPointF(corner);
    for (const QPolygonF& polygon : polygons)
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF a = polygon[i] + shift, b = polygon[i + 1] + shift;
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            if (!std::isfinite(length)) continue;
            QPointF from = a, to = b;
            if (!ClipToGrid(from, to, grid.width, grid.height)) {
                dashes.Skip(length);
                continue;
            }
            dashes.Skip(std::hypot(from.x() - a.x(), from.y() - a.y()));
            dashes.Walk(from, to, [&](QPointF p, QPointF q) { MarkPiece(grid, p, q); });
            dashes.Skip(std::hypot(b.x() - to.x(), b.y() - to.y()));
        }
}

// One line of squared distances made exact along it (the lower envelope of
// parabolas rooted at each pixel's value so far).
void DistancesAlong(std::vector<double>& f, std::vector<double>& out, std::vector<int>& roots, std::vector<double>& bounds) {
    const int n = int(f.size());
    int k = 0;
    roots[0] = 0;
    bounds[0] = -1.0e300;
    bounds[1] = 1.0e300;
    const auto meet = [&](int q, int r) { return ((f[q] + double(q) * q) - (f[r] + double(r) * r)) / (2.0 * q - 2.0 * r); };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, roots[std::size_t(k)]);
        while (k > 0 && s <= bounds[std::size_t(k)]) s = meet(q, roots[std::size_t(--k)]);
        ++k;
        roots[std::size_t(k)] = q;
        bounds[std::size_t(k)] = s;
        bounds[std::size_t(k) + 1] = 1.0e300;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (bounds[std::size_t(k) + 1] < q) ++k;
        const double d = q - roots[std::size_t(k)];
        out[std::size_t(q)] = d * d + f[std::size_t(roots[std::size_t(k)])];
    }
}

// Only the band's own rows (inside the margin) are read afterwards: the
// margin's rows feed the columns' pass and are not made exact themselves.
void MakeDistances(TDistanceGrid& grid) {
    const int longest = std::max(grid.width, grid.height);
    const std::size_t most = std::size_t(longest);
    std::vector<double> f, out(most), bounds(most + 1);
    std::vector<int> roots(most);
    const int firstRow = grid.margin, endRow = grid.height - grid.margin;
    // Columns go a block at a time, read and written a row at a time: a
    // column alone would touch one value per cache line.
    constexpr int kBlock = 16;
    const std::size_t height = std::size_t(grid.height);
    std::vector<double> block(height * kBlock);
    f.resize(height);
    for (int x0 = 0; x0 < grid.width; x0 += kBlock) {
        const int columns = std::min(kBlock, grid.width - x0);
        std::uint32_t marked = 0;
        for (int y = 0; y < grid.height; ++y)
            for (int c = 0; c < columns; ++c) {
                const float v = grid.At(x0 + c, y);
                block[std::size_t(c) * height + std::size_t(y)] = v;
                if (v < kFar) marked |= 1u << c;
            }
        for (int c = 0; c < columns; ++c) {
            // A column the centre line misses stays far all along.
            if (!(marked & (1u << c))) continue;
            std::copy_n(block.begin() + std::ptrdiff_t(std::size_t(c) * height), height, f.begin());
            DistancesAlong(f, out, roots, bounds);
            std::copy_n(out.begin(), height, block.begin() + std::ptrdiff_t(std::size_t(c) * height));
        }
        for (int y = firstRow; y < endRow; ++y)
            for (int c = 0; c < columns; ++c)
                if (marked & (1u << c))
                    grid.At(x0 + c, y) = float(std::min(block[std::size_t(c) * height + std::size_t(y)], double(kFar)));
    }
    for (int y = firstRow; y < endRow; ++y) {
        f.resize(std::size_t(grid.width));
        for (int x = 0; x < grid.width; ++x) f[std::size_t(x)] = grid.At(x, y);
        DistancesAlong(f, out, roots, bounds);
        for (int x = 0; x < grid.width; ++x) grid.At(x, y) = float(std::min(out[std::size_t(x)], double(kFar)));
    }
}

// The pen's colour over the target, as much of it at each pixel as the pen covers.
QImage PenCover(TDistanceGrid& grid, const QRect& target, QColor colour, double half, bool smooth) {
    QImage cover(target.size(), QImage::Format_ARGB32_Premultiplied);
    if (cover.isNull()) return cover;
    QRgb shades[256];
    for (int part = 0; part < 256; ++part) {
        QColor c = colour;
        c.setAlphaF(float(colour.alphaF() * part / 255.0));
        shades[part] = qPremultiply(c.rgba());
    }
    for (int y = 0; y < target.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(cover.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const double d = std::sqrt(double(grid.At(x + grid.margin, y + grid.margin)));
            const double part = smooth ? std::clamp(half + 0.5 - d, 0.0, 1.0) : (d < half ? 1.0 : 0.0);
            row[x] = shades[int(std::lround(part * 255))];
        }
    }
    return cover;
}

} // namespace

void DrawStrokeByDistance(QPainter& painter, const QPainterPath& path, const QTransform& world, const QPen& pen,
                          const QRect& target, bool smooth) {
    if (target.isEmpty()) return;
    const double width = DevicePenWidth(world, pen.widthF());
    const QList<QPolygonF> centre = path.toSubpathPolygons(world);
    const TDashWalk dashes(DeviceDashes(pen, width));
    const TBands bands = BandsFor(target, width / 2);
    painter.save();
    painter.resetTransform();
    for (int top = target.top(); top <= target.bottom(); top += bands.rows) {
        const QRect band(target.left(), top, target.width(), std::min(bands.rows, target.bottom() + 1 - top));
        TDistanceGrid grid;
        grid.margin = bands.margin;
        grid.width = band.width() + 2 * grid.margin;
        grid.height = band.height() + 2 * grid.margin;
        grid.squared.assign(std::size_t(grid.width) * std::size_t(grid.height), kFar);
        MarkCentreLine(grid, band.topLeft(), centre, dashes);
        MakeDistances(grid);
        painter.drawImage(band.topLeft(), PenCover(grid, band, pen.color(), width / 2, smooth));
    }
    painter.restore();
}
