/*
 * Emits the outline of a basic shape element into a path sink, choosing the branch by element
 * name. Lengths are resolved against the viewport first: its width for horizontal ones, its height
 * for vertical ones and its diagonal for a circle's radius. Rectangles and ellipses share the
 * reading of automatic radii, circles and ellipses share one emitter, and paths and point lists go
 * through the path data reader.
 */
#include "vector/core/svg/SvgShapes.h"

#include "vector/core/svg/SvgPathData.h"

#include <algorithm>
#include <optional>

namespace {

// The handle length of a quarter arc, in radii.
constexpr double kQuarter = 0.5522847498307936;

// A rectangle, its corners rounded by rx and ry: when only one is given the
// other equals it, and neither exceeds half the side it lies on.
void EmitRect(TPathSink& sink, double x, double y, double w, double h, double rx, double ry) {
    // One radius of zero is enough to make all the corners square.
    if (rx <= 0 || ry <= 0) {
        sink.MoveTo({x, y});
        sink.LineTo({x + w, y});
        sink.LineTo({x + w, y + h});
        sink.LineTo({x, y + h});
        sink.ClosePath();
        return;
    }
    // Each radius is limited on its own, after a missing one has taken the other's length. A 10 by
    // 6 rectangle with only rx = 8 gets radii 5 and 3, which makes it an ellipse.
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    const double kx = kQuarter * rx, ky = kQuarter * ry, r = x + w, b = y + h;
    sink.MoveTo({x + rx, y});
    // Where two corners meet in the middle of a side no straight piece is left, and a line of no
    // length is not emitted.
    if (w > 2 * rx) sink.LineTo({r - rx, y});
    sink.CurveTo({r - rx + kx, y}, {r, y + ry - ky}, {r, y + ry});
    if (h > 2 * ry) sink.LineTo({r, b - ry});
    sink.CurveTo({r, b - ry + ky}, {r - rx + kx, b}, {r - rx, b});
    if (w > 2 * rx) sink.LineTo({x + rx, b});
    sink.CurveTo({x + rx - kx, b}, {x, b - ry + ky}, {x, b - ry});
    if (h > 2 * ry) sink.LineTo({x, y + ry});
    sink.CurveTo({x, y + ry - ky}, {x + rx - kx, y}, {x + rx, y});
    sink.ClosePath();
}

} // namespace

void EmitSvgEllipse(TPathSink& sink, double cx, double cy, double rx, double ry) {
    const double k = kQuarter;
    // The quarters run from the rightmost point towards greater y, and the last one ends exactly
    // on the starting point.
    sink.MoveTo({cx + rx, cy});
    sink.CurveTo({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry});
    sink.CurveTo({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy});
    sink.CurveTo({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry});
    sink.CurveTo({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy});
    sink.ClosePath();
}

namespace {
// A corner or ellipse radius as SVG 2 reads it: one left out, "auto" or
// invalid (unreadable, or negative) is automatic, the other radius's length.
std::optional<double> GivenRadius(const TSvgNode& e, const char* name, double percentOf) {
    const QString* v = e.Attribute(name);
    if (!v || v->trimmed() == QLatin1String("auto")) return std::nullopt;
    const std::optional<double> r = ReadSvgLength(*v, percentOf);
    // Zero is a given radius, not an automatic one, so it does not take the other's length.
    return r && *r >= 0 ? r : std::nullopt;
}
} // namespace

bool SvgShapeHasNegativeRadius(const TSvgNode& e, const TSvgViewport& vp) {
    return e.IsElement("circle") && e.Attribute("r") && SvgLengthOr(e, "r", 0.0, vp.Diagonal()) < 0;
}

bool EmitSvgShape(const TSvgNode& e, const TSvgViewport& vp, TPathSink& sink) {
    const auto x = [&](const char* n) { return SvgLengthOr(e, n, 0.0, vp.width); };
    const auto y = [&](const char* n) { return SvgLengthOr(e, n, 0.0, vp.height); };
    const auto other = [&](const char* n) { return SvgLengthOr(e, n, 0.0, vp.Diagonal()); };
    if (e.IsElement("path")) {
        // The result is dropped on purpose of the error rule: the part read before an error is
        // already in the sink and remains the shape.
        if (const QString* d = e.Attribute("d")) ReadSvgPathData(*d, sink);
    } else if (e.IsElement("rect")) {
        const double w = x("width"), h = y("height");
        // True without output means that the element is a shape but draws nothing; false is kept
        // for elements that are no basic shape.
        if (w <= 0 || h <= 0) return true;
        // A percentage is resolved before it is passed on as the other radius. In a viewport of
        // 200 by 100, rx="10%" alone gives 20 for both, not 20 and 10.
        const std::optional<double> rx = GivenRadius(e, "rx", vp.width), ry = GivenRadius(e, "ry", vp.height);
        EmitRect(sink, x("x"), y("y"), w, h, rx.value_or(ry.value_or(0.0)), ry.value_or(rx.value_or(0.0)));
    } else if (e.IsElement("circle")) {
        const double r = other("r");
        // A radius of zero or less emits nothing; SvgShapeHasNegativeRadius tells the negative
        // case apart.
        if (r > 0) EmitSvgEllipse(sink, x("cx"), y("cy"), r, r);
    } else if (e.IsElement("ellipse")) {
        // Both automatic, the radii are none.
        const std::optional<double> rx = GivenRadius(e, "rx", vp.width), ry = GivenRadius(e, "ry", vp.height);
        const double a = rx.value_or(ry.value_or(0.0)), b = ry.value_or(rx.value_or(0.0));
        if (a > 0 && b > 0) EmitSvgEllipse(sink, x("cx"), y("cy"), a, b);
    } else if (e.IsElement("line")) {
        sink.MoveTo({x("x1"), y("y1")});
        sink.LineTo({x("x2"), y("y2")});
    } else if (e.IsElement("polyline") || e.IsElement("polygon")) {
        const QString* pts = e.Attribute("points");
        const std::vector<double> v = pts ? ReadSvgNumberList(*pts) : std::vector<double>{};
        // An odd number at the end has no partner and is left out: five numbers give two points.
        // The test adds to i because subtracting from the unsigned size of an empty list would
        // wrap round.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2)
            i == 0 ? sink.MoveTo({v[0], v[1]}) : sink.LineTo({v[i], v[i + 1]});
        // Closing needs at least two points; a single one leaves just the move.
        if (e.IsElement("polygon") && v.size() >= 4) sink.ClosePath();
    } else {
        return false;
    }
    return true;
}
