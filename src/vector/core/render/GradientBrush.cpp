#include "vector/core/render/GradientBrush.h"

#include "vector/core/geometry/GradientPlacement.h"
#include "vector/core/render/VecRender.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// Stops at the same place make a sharp edge; the painter keeps only the
// last of such stops, so each later one moves on by a hair.
QGradientStops Stops(const std::vector<platform::COLORREF>& colours, const std::vector<double>& offsets) {
    constexpr double kHair = 1e-6;
    QGradientStops stops;
    double last = -1;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const double evenly = colours.size() > 1 ? double(i) / double(colours.size() - 1) : 0.0;
        double at = std::clamp(i < offsets.size() ? offsets[i] : evenly, 0.0, 1.0);
        if (at <= last) at = std::min(1.0, last + kHair);
        if (at <= last) stops.pop_back();
        stops.push_back({at, FromColorRef(colours[i])});
        last = at;
    }
    return stops;
}

QGradient::Spread SpreadOf(std::int32_t spread) {
    switch (spread) {
    case TGradientLayout::kReflect: return QGradient::ReflectSpread;
    case TGradientLayout::kRepeat: return QGradient::RepeatSpread;
    default: return QGradient::PadSpread;
    }
}

// Largest entry of a gradient's transform onto the design's pixels, and of
// its inverse: a gradient a trillion pixels across or a trillionth of one
// thin shows one colour wherever it is seen, and the painter's arithmetic
// on larger entries runs past a double's range.
constexpr double kMaxDrawnGradientEntry = 1e12;

bool EntriesWithinDrawnLimit(const QTransform& t) {
    for (const double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        if (!(std::abs(v) <= kMaxDrawnGradientEntry)) return false;
    return true;
}

// Whether the painter can draw a gradient through the transform.
bool DrawableGradientTransform(const QTransform& t) {
    bool invertible = false;
    const QTransform inverse = t.inverted(&invertible);
    return invertible && EntriesWithinDrawnLimit(t) && EntriesWithinDrawnLimit(inverse);
}

} // namespace

QBrush LaidGradientBrush(const TVecData& o, std::int32_t kind, const std::vector<platform::COLORREF>& colours,
                         const TGradientLayout& layout) {
    if (colours.empty()) return QBrush(Qt::NoBrush);
    // A gradient laid out of no width, or too wide or too thin to draw,
    // paints its last colour.
    const QTransform toImage = GradientSpaceToImage(o, layout);
    if (!DrawableGradientTransform(toImage)) return QBrush(FromColorRef(colours.back()));
    QLinearGradient linear(QPointF(0, 0), QPointF(1, 0));
    QRadialGradient radial(QPointF(0, 0), 1.0, QPointF(layout.FocusX, layout.FocusY));
    QGradient& g = kind == 3 ? static_cast<QGradient&>(radial) : linear;
    g.setStops(Stops(colours, layout.Offsets));
    g.setSpread(SpreadOf(layout.Spread));
    QBrush brush(g);
    brush.setTransform(toImage);
    return brush;
}
