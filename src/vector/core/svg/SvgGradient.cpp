#include "vector/core/svg/SvgGradient.h"

#include "vector/core/geometry/GradientPlacement.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/svg/SvgColour.h"
#include "vector/core/svg/SvgStyleSheet.h"
#include "vector/core/svg/SvgText.h"

#include <algorithm>
#include <cmath>

namespace {

// The gradients an href chain passes through, the element first; a loop or a
// chain longer than this ends it.
constexpr int kMaxChain = 16;

using TIds = QHash<QString, const TSvgNode*>;

std::vector<const TSvgNode*> Chain(const TSvgNode& g, const TIds& ids) {
    std::vector<const TSvgNode*> chain{&g};
    while (int(chain.size()) < kMaxChain) {
        // SVG 2's href before the xlink:href of older documents.
        const QString* href = chain.back()->Attribute("href");
        if (!href) href = chain.back()->Attribute("xlink:href");
        if (!href || !href->startsWith(u'#')) break;
        const TSvgNode* next = ids.value(href->mid(1));
        if (!next || !IsSvgGradient(*next) || std::find(chain.begin(), chain.end(), next) != chain.end()) break;
        chain.push_back(next);
    }
    return chain;
}

// The first value of the attribute along the chain.
const QString* Inherited(const std::vector<const TSvgNode*>& chain, const char* name) {
    for (const TSvgNode* g : chain)
        if (const QString* v = g->Attribute(name)) return v;
    return nullptr;
}

// A fraction or a percentage (of the box, or of a stop's way).
std::optional<double> Fraction(const QString* v, double fallback) {
    if (!v) return fallback;
    QStringView t = QStringView(*v).trimmed();
    const bool percent = t.endsWith(u'%');
    const auto n = SvgNumber(percent ? t.chopped(1) : t);
    if (!n) return std::nullopt;
    return percent ? *n / 100 : *n;
}

struct TStop {
    double offset;
    platform::COLORREF colour;
    double alpha;
};

// stop-color and stop-opacity from the stop's attributes, the style sheets
// and its style, in the cascade's order.
TSvgDeclarations StopDeclarations(const TSvgNode& stop, const TSvgStyleSheet* sheet) {
    TSvgDeclarations values;
    for (const char* name : {"stop-color", "stop-opacity"})
        if (const QString* a = stop.Attribute(name)) values.emplace_back(QString::fromLatin1(name), *a);
    TSvgDeclarations important;
    if (sheet) sheet->Matching(stop, values, important);
    if (const QString* style = stop.Attribute("style")) ReadSvgDeclarations(*style, values, nullptr);
    values.insert(values.end(), important.begin(), important.end());
    return values;
}

TStop ReadStop(const TSvgNode& stop, const TSvgStyleSheet* sheet, double after) {
    const TSvgDeclarations values = StopDeclarations(stop, sheet);
    TStop s{0, 0, 1};
    double opacity = 1, colourAlpha = 1;
    for (const auto& [name, value] : values) {
        if (name == QLatin1String("stop-color")) {
            if (const auto read = ReadSvgColour(value, s.colour)) s.colour = read->rgb, colourAlpha = read->alpha / 255.0;
        } else if (name == QLatin1String("stop-opacity")) {
            if (const auto o = Fraction(&value, 1)) opacity = std::clamp(*o, 0.0, 1.0);
        }
    }
    s.alpha = colourAlpha * opacity;
    // Each stop stands at least where the one before it does.
    s.offset = std::clamp(Fraction(stop.Attribute("offset"), 0).value_or(0), after, 1.0);
    return s;
}

std::vector<TStop> Stops(const std::vector<const TSvgNode*>& chain, const TSvgStyleSheet* sheet) {
    std::vector<TStop> stops;
    for (const TSvgNode* g : chain) {
        for (const auto& c : g->children)
            if (c->IsElement("stop")) stops.push_back(ReadStop(*c, sheet, stops.empty() ? 0.0 : stops.back().offset));
        if (!stops.empty()) break;
    }
    return stops;
}

// The corner-to-corner or edge-to-edge direction of the object's gradient
// that the vector (x1, y1) to (x2, y2) of the box gives, and whether its
// colours run the other way; none for any other vector.
std::optional<std::pair<int, bool>> Direction(double x1, double y1, double x2, double y2) {
    const auto is = [](double v, double w) { return std::abs(v - w) < 1e-9; };
    const struct {
        double x1, y1, x2, y2;
        int angle;
        bool reversed;
    } known[] = {{0, 0, 1, 0, 0, false}, {1, 0, 0, 0, 0, true}, {0, 0, 0, 1, 2, false}, {0, 1, 0, 0, 2, true},
                 {0, 0, 1, 1, 1, false}, {1, 1, 0, 0, 1, true}, {1, 0, 0, 1, 3, false}, {0, 1, 1, 0, 3, true}};
    for (const auto& k : known)
        if (is(x1, k.x1) && is(y1, k.y1) && is(x2, k.x2) && is(y2, k.y2)) return std::pair(k.angle, k.reversed);
    return std::nullopt;
}

// A coordinate of the gradient: a fraction of the box, or a user-space
// length whose percentage refers to `side`.
double Coordinate(const std::vector<const TSvgNode*>& chain, const char* name, double fallback, bool box,
                  double side) {
    const QString* v = Inherited(chain, name);
    if (!v) return box ? fallback : fallback * side;
    const auto n = box ? Fraction(v, fallback) : ReadSvgLength(*v, side);
    return n ? *n : (box ? fallback : fallback * side);
}

std::int32_t Spread(const std::vector<const TSvgNode*>& chain) {
    const QString* v = Inherited(chain, "spreadMethod");
    if (v && *v == QLatin1String("reflect")) return TGradientLayout::kReflect;
    if (v && *v == QLatin1String("repeat")) return TGradientLayout::kRepeat;
    return TGradientLayout::kPad;
}

// The object's own gradient that draws a two- or three-stop linear one
// across its box alike: only with box units, no transform of the gradient
// and a frame that neither turns nor mirrors.
void OwnKind(TSvgGradientPaint& paint, const std::vector<TStop>& stops, const double (&v)[4], bool box,
             bool transformed, const QTransform& toImage) {
    if (!box || transformed || toImage.m12() != 0 || toImage.m21() != 0 || !(toImage.m11() > 0) ||
        !(toImage.m22() > 0))
        return;
    const auto direction = Direction(v[0], v[1], v[2], v[3]);
    if (!direction) return;
    const auto at = [&](std::size_t i, double offset) { return std::abs(stops[i].offset - offset) < 1e-9; };
    const std::vector<platform::COLORREF>& c = paint.colours;
    if (stops.size() == 2 && at(0, 0) && at(1, 1)) {
        paint.ownKind = 0;
        paint.ownFrom = c[0], paint.ownTo = c[1];
        if (direction->second) std::swap(paint.ownFrom, paint.ownTo);
    } else if (stops.size() == 3 && at(0, 0) && at(1, 0.5) && at(2, 1) && c[0] == c[2]) {
        // Mirrored about the middle: the reflected gradient.
        paint.ownKind = 1;
        paint.ownFrom = c[0], paint.ownTo = c[1];
    } else {
        return;
    }
    paint.ownAngle = direction->first;
}

// The gradient's space in its user space (box units mapped onto the box).
QTransform SpaceOf(const TSvgNode& gradient, const std::vector<const TSvgNode*>& chain, const TSvgGradientFrame& f,
                   bool box, TSvgGradientPaint& paint, const std::vector<TStop>& stops) {
    const double w = f.viewport.width, h = f.viewport.height, d = f.viewport.Diagonal();
    QTransform space;
    if (gradient.IsElement("radialGradient")) {
        paint.kind = 3;
        const double cx = Coordinate(chain, "cx", 0.5, box, w), cy = Coordinate(chain, "cy", 0.5, box, h);
        const double r = Coordinate(chain, "r", 0.5, box, d);
        const double fx = Inherited(chain, "fx") ? Coordinate(chain, "fx", 0.5, box, w) : cx;
        const double fy = Inherited(chain, "fy") ? Coordinate(chain, "fy", 0.5, box, h) : cy;
        if (r < 0) paint.none = true;
        if (!(r > 0)) return QTransform(0, 0, 0, 0, 0, 0);
        space = QTransform(r, 0, 0, r, cx, cy);
        paint.layout.FocusX = (fx - cx) / r, paint.layout.FocusY = (fy - cy) / r;
    } else {
        const double v[4] = {Coordinate(chain, "x1", 0, box, w), Coordinate(chain, "y1", 0, box, h),
                             Coordinate(chain, "x2", 1, box, w), Coordinate(chain, "y2", 0, box, h)};
        // The way from (x1, y1) to (x2, y2), across it the perpendicular.
        const double dx = v[2] - v[0], dy = v[3] - v[1];
        space = QTransform(dx, dy, -dy, dx, v[0], v[1]);
        OwnKind(paint, stops, v, box, Inherited(chain, "gradientTransform"), f.toImage);
    }
    if (const QString* t = Inherited(chain, "gradientTransform")) space = space * ReadSvgTransform(*t);
    if (box) space = space * QTransform(f.userBox.width(), 0, 0, f.userBox.height(), f.userBox.left(), f.userBox.top());
    return space;
}

} // namespace

bool SvgGradientStopsTakeContext(const TSvgNode& gradient, const QHash<QString, const TSvgNode*>& ids,
                                 const TSvgStyleSheet* sheet) {
    for (const TSvgNode* g : Chain(gradient, ids)) {
        bool stops = false;
        for (const auto& c : g->children) {
            if (!c->IsElement("stop")) continue;
            stops = true;
            for (const auto& [name, value] : StopDeclarations(*c, sheet)) {
                const QString v = value.trimmed();
                if (name == QLatin1String("stop-color") &&
                    (v.compare(QLatin1String("currentColor"), Qt::CaseInsensitive) == 0 || v == QLatin1String("inherit")))
                    return true;
            }
        }
        // The stops of the first gradient along the chain that has any are its stops.
        if (stops) return false;
    }
    return false;
}

bool IsSvgGradient(const TSvgNode& e) { return e.IsElement("linearGradient") || e.IsElement("radialGradient"); }

TSvgGradientPaint ReadSvgGradient(const TSvgNode& gradient, const TIds& ids, const TSvgStyleSheet* sheet,
                                  const TSvgGradientFrame& frame, const TVecData& o, double cover) {
    TSvgGradientPaint paint;
    const std::vector<const TSvgNode*> chain = Chain(gradient, ids);
    const std::vector<TStop> stops = Stops(chain, sheet);
    if (stops.empty()) {
        paint.none = true;
        return paint;
    }
    for (const TStop& s : stops) {
        paint.colours.push_back(SvgColourOverPaper(s.colour, s.alpha * cover));
        paint.layout.Offsets.push_back(s.offset);
    }
    const QString* units = Inherited(chain, "gradientUnits");
    const bool box = !units || *units != QLatin1String("userSpaceOnUse");
    // A box without width or height gives box units nothing to refer to.
    if (box && !(frame.userBox.width() > 0 && frame.userBox.height() > 0)) {
        paint.none = true;
        return paint;
    }
    if (paint.colours.size() < 2) return paint;
    const QTransform space = SpaceOf(gradient, chain, frame, box, paint, stops);
    paint.layout.Spread = Spread(chain);
    // A gradient of no length or radius, or one beyond the limits every
    // reader holds a laid-out gradient to, paints its last colour.
    const bool placed = !paint.none && space.isInvertible() &&
                        PlaceGradientSpace(o, space * frame.toImage, paint.layout) &&
                        GradientLayoutWithinLimits(paint.layout, paint.colours.size());
    if (!placed && !paint.none) {
        paint.colours = {paint.colours.back()};
        paint.ownKind = -1;
    }
    return paint;
}

void ApplySvgFillGradient(const TSvgGradientPaint& paint, TVecData& o) {
    o.Fill = !paint.none && !paint.colours.empty();
    if (!o.Fill) return;
    o.FillColor = paint.colours.front();
    if (paint.colours.size() < 2) return;
    o.Fill = false;
    o.Gradient = true;
    if (paint.ownKind >= 0) {
        o.GradientKind = paint.ownKind;
        o.GradientAngle = paint.ownAngle;
        o.GradientColors = {paint.ownFrom, paint.ownTo};
    } else {
        o.GradientKind = paint.kind;
        o.GradientAngle = 0;
        o.GradientColors = paint.colours;
        o.GradientLayout = paint.layout;
    }
    o.GradientCount = std::int32_t(o.GradientColors.size());
}

bool ApplySvgPenGradient(const TSvgGradientPaint& paint, TVecData& o) {
    if (paint.none || paint.colours.empty()) return false;
    o.PenColor = paint.colours.front();
    if (paint.colours.size() >= 2) o.PenGradient = TPenGradient{paint.kind, paint.colours, paint.layout};
    return true;
}
