#include "vector/core/render/GradientBrush.h"

#include "vector/core/geometry/GradientPlacement.h"
#include "vector/core/render/VecRender.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>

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

} // namespace

QBrush LaidGradientBrush(const TVecData& o, std::int32_t kind, const std::vector<platform::COLORREF>& colours,
                         const TGradientLayout& layout) {
    if (colours.empty()) return QBrush(Qt::NoBrush);
    // A gradient laid out of no width paints its last colour.
    const QTransform toImage = GradientSpaceToImage(o, layout);
    if (!toImage.isInvertible()) return QBrush(FromColorRef(colours.back()));
    QLinearGradient linear(QPointF(0, 0), QPointF(1, 0));
    QRadialGradient radial(QPointF(0, 0), 1.0, QPointF(layout.FocusX, layout.FocusY));
    QGradient& g = kind == 3 ? static_cast<QGradient&>(radial) : linear;
    g.setStops(Stops(colours, layout.Offsets));
    g.setSpread(SpreadOf(layout.Spread));
    QBrush brush(g);
    brush.setTransform(toImage);
    return brush;
}
