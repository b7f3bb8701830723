#include "vector/core/svg/SvgGradient.h"

#include "vector/core/svg/SvgColour.h"
#include "vector/core/svg/SvgStyleSheet.h"
#include "vector/core/svg/SvgText.h"

#include <algorithm>
#include <cmath>

namespace {

// The gradients an href chain passes through, the element first; a loop or a
// chain longer than this ends it.
constexpr int kMaxChain = 16;

std::vector<const TSvgNode*> Chain(const TSvgNode& g, const QHash<QString, const TSvgNode*>& ids) {
    std::vector<const TSvgNode*> chain{&g};
    while (int(chain.size()) < kMaxChain) {
        const QString* href = chain.back()->Attribute("xlink:href");
        if (!href) href = chain.back()->Attribute("href");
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

// A coordinate of the gradient's vector in the object's box: a fraction or a percentage.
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
};

std::vector<TStop> Stops(const TSvgNode& gradient, const QHash<QString, const TSvgNode*>& ids,
                         const TSvgStyleSheet* sheet) {
    std::vector<TStop> stops;
    for (const TSvgNode* g : Chain(gradient, ids)) {
        for (const auto& c : g->children) {
            if (!c->IsElement("stop")) continue;
            // stop-color from its attribute, the style sheets and its style, in the cascade's order.
            TSvgDeclarations values;
            if (const QString* a = c->Attribute("stop-color")) values.emplace_back(QStringLiteral("stop-color"), *a);
            TSvgDeclarations important;
            if (sheet) sheet->Matching(*c, values, important);
            if (const QString* style = c->Attribute("style")) ReadSvgDeclarations(*style, values, nullptr);
            values.insert(values.end(), important.begin(), important.end());
            platform::COLORREF colour = 0;
            for (const auto& [name, value] : values)
                if (name == QLatin1String("stop-color"))
                    if (const auto read = ReadSvgColour(value, colour)) colour = read->rgb;
            double offset = Fraction(c->Attribute("offset"), 0).value_or(0);
            offset = std::clamp(offset, stops.empty() ? 0.0 : stops.back().offset, 1.0);
            stops.push_back({offset, colour});
        }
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

} // namespace

bool IsSvgGradient(const TSvgNode& e) { return e.IsElement("linearGradient") || e.IsElement("radialGradient"); }

std::vector<platform::COLORREF> SvgGradientStops(const TSvgNode& gradient, const QHash<QString, const TSvgNode*>& ids,
                                                 const TSvgStyleSheet* sheet) {
    std::vector<platform::COLORREF> colours;
    for (const TStop& s : Stops(gradient, ids, sheet)) colours.push_back(s.colour);
    return colours;
}

bool ApplySvgGradient(const TSvgNode& gradient, const QHash<QString, const TSvgNode*>& ids,
                      const TSvgStyleSheet* sheet, TVecData& o) {
    const std::vector<TStop> stops = Stops(gradient, ids, sheet);
    if (stops.empty()) {
        o.Fill = false;
        return false;
    }
    o.Fill = true;
    o.FillColor = stops.front().colour;
    const std::vector<const TSvgNode*> chain = Chain(gradient, ids);
    const QString* units = Inherited(chain, "gradientUnits");
    if (!gradient.IsElement("linearGradient") || Inherited(chain, "gradientTransform") ||
        (units && *units != QLatin1String("objectBoundingBox")))
        return true;
    const auto x1 = Fraction(Inherited(chain, "x1"), 0), y1 = Fraction(Inherited(chain, "y1"), 0);
    const auto x2 = Fraction(Inherited(chain, "x2"), 1), y2 = Fraction(Inherited(chain, "y2"), 0);
    if (!x1 || !y1 || !x2 || !y2) return true;
    const auto direction = Direction(*x1, *y1, *x2, *y2);
    if (!direction) return true;
    const auto at = [&](std::size_t i, double offset) { return std::abs(stops[i].offset - offset) < 1e-9; };
    platform::COLORREF from = 0, to = 0;
    std::int32_t kind = 0;
    if (stops.size() == 2 && at(0, 0) && at(1, 1)) {
        from = stops[0].colour, to = stops[1].colour;
    } else if (stops.size() == 3 && at(0, 0) && at(1, 0.5) && at(2, 1) && stops[0].colour == stops[2].colour) {
        // Mirrored about the middle: the reflected gradient.
        kind = 1;
        from = stops[0].colour, to = stops[1].colour;
    } else {
        return true;
    }
    if (direction->second && kind == 0) std::swap(from, to);
    o.Fill = false;
    o.Gradient = true;
    o.GradientKind = kind;
    o.GradientAngle = direction->first;
    o.GradientCount = 2;
    o.GradientColors = {from, to};
    return true;
}
