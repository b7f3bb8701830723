#include "vector/core/svg/SvgPaint.h"

#include "vector/core/svg/SvgPathData.h"
#include "vector/core/svg/SvgText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const std::pair<const char*, platform::COLORREF> kNamedColours[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0x0000FF}, {"lime", 0x00FF00}, {"green", 0x008000},
    {"blue", 0xFF0000}, {"yellow", 0x00FFFF}, {"cyan", 0xFFFF00}, {"aqua", 0xFFFF00}, {"magenta", 0xFF00FF},
    {"fuchsia", 0xFF00FF}, {"gray", 0x808080}, {"grey", 0x808080}, {"silver", 0xC0C0C0}, {"maroon", 0x000080},
    {"navy", 0x800000}, {"olive", 0x008080}, {"purple", 0x800080}, {"teal", 0x808000}, {"orange", 0x00A5FF},
};

} // namespace

// A colour value: #rgb (each digit doubled), #rrggbb, rgb(r, g, b) or a basic name.
std::optional<platform::COLORREF> ReadSvgColour(QStringView v) {
    v = v.trimmed();
    const auto rgb = [](unsigned r, unsigned g, unsigned b) { return platform::COLORREF(r | (g << 8) | (b << 16)); };
    if (v.startsWith(u'#')) {
        bool ok = false;
        const unsigned x = v.mid(1).toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        if (v.size() == 4) return rgb(((x >> 8) & 15) * 17, ((x >> 4) & 15) * 17, (x & 15) * 17);
        if (v.size() == 7) return rgb((x >> 16) & 255, (x >> 8) & 255, x & 255);
        return std::nullopt;
    }
    if (v.startsWith(QLatin1String("rgb(")) && v.endsWith(u')')) {
        const std::vector<double> n = ReadSvgNumberList(v.mid(4, v.size() - 5));
        if (n.size() != 3) return std::nullopt;
        const auto c = [](double d) { return unsigned(std::clamp(d, 0.0, 255.0)); };
        return rgb(c(n[0]), c(n[1]), c(n[2]));
    }
    for (const auto& [name, colour] : kNamedColours)
        if (v == QLatin1String(name)) return colour;
    return std::nullopt;
}

// A length in pixels (px, no unit, mm, cm, in, pt, pc); a percentage or
// anything else is refused.
std::optional<double> ReadSvgLength(QStringView v) {
    v = v.trimmed();
    static const std::pair<const char*, double> units[] = {{"px", 1.0}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                                           {"in", 96.0}, {"pt", 96 / 72.0}, {"pc", 16.0}};
    for (const auto& [unit, scale] : units)
        if (v.endsWith(QLatin1String(unit))) {
            const auto n = SvgNumber(v.chopped(2));
            return n ? std::optional<double>(*n * scale) : std::nullopt;
        }
    return SvgNumber(v);
}

double SvgLengthOr(const TSvgNode& e, const char* name, double fallback) {
    const QString* v = e.Attribute(name);
    const auto n = v ? ReadSvgLength(*v) : std::nullopt;
    return n ? *n : fallback;
}

namespace {

void ApplyProperty(TSvgPaint& p, QStringView name, QStringView value) {
    value = value.trimmed();
    if (name == QLatin1String("fill")) {
        if (value == QLatin1String("none")) p.fill = false, p.patternId.clear();
        else if (value.startsWith(QLatin1String("url(#")) && value.endsWith(u')'))
            p.fill = true, p.patternId = value.mid(5, value.size() - 6).toString();
        else if (const auto c = ReadSvgColour(value)) p.fill = true, p.fillColour = *c, p.patternId.clear();
    } else if (name == QLatin1String("fill-rule")) p.nonZero = value != QLatin1String("evenodd");
    else if (name == QLatin1String("stroke")) {
        if (value == QLatin1String("none")) p.stroke = false;
        else if (const auto c = ReadSvgColour(value)) p.stroke = true, p.strokeColour = *c;
    } else if (name == QLatin1String("stroke-width")) {
        if (const auto w = ReadSvgLength(value); w && *w >= 0) p.strokeWidth = *w;
    } else if (name == QLatin1String("stroke-linecap") || name == QLatin1String("stroke-linejoin")) {
        p.round = value == QLatin1String("round");
    } else if (name == QLatin1String("stroke-dasharray")) {
        p.dashes = value == QLatin1String("none") ? std::vector<double>{} : ReadSvgNumberList(value);
        // An odd list repeats once to make pairs; we keep at most six lengths.
        if (p.dashes.size() % 2) p.dashes.insert(p.dashes.end(), p.dashes.begin(), p.dashes.end());
        if (p.dashes.size() > 6) p.dashes.resize(6);
    } else if (name == QLatin1String("font-size")) {
        if (const auto s = ReadSvgLength(value); s && *s > 0) p.fontSize = *s;
    } else if (name == QLatin1String("font-family")) {
        p.fontFamily = value.split(u',').front().trimmed().toString().remove(u'\'').remove(u'"');
    } else if (name == QLatin1String("font-weight")) p.bold = value == QLatin1String("bold") || value.toInt() >= 600;
    else if (name == QLatin1String("font-style")) p.italic = value == QLatin1String("italic");
    else if (name == QLatin1String("text-decoration")) {
        p.underline = value.contains(QLatin1String("underline"));
        p.strikeOut = value.contains(QLatin1String("line-through"));
    }
}

} // namespace

TSvgPaint SvgPaintOf(const TSvgNode& e, TSvgPaint p) {
    for (const auto& [name, value] : e.attributes)
        if (name != QLatin1String("style")) ApplyProperty(p, name, value);
    if (const QString* style = e.Attribute("style"))
        for (QStringView item : QStringView(*style).split(u';')) {
            const qsizetype colon = item.indexOf(u':');
            if (colon > 0) ApplyProperty(p, item.left(colon).trimmed(), item.mid(colon + 1));
        }
    return p;
}

QTransform ReadSvgTransform(QStringView v) {
    QTransform t;
    while (true) {
        v = v.trimmed();
        while (v.startsWith(u',')) v = v.mid(1).trimmed();
        const qsizetype open = v.indexOf(u'('), close = v.indexOf(u')');
        if (open < 0 || close < open) return t;
        const QStringView name = v.left(open).trimmed();
        const std::vector<double> n = ReadSvgNumberList(v.mid(open + 1, close - open - 1));
        QTransform m;
        const auto arg = [&](std::size_t i, double d) { return i < n.size() ? n[i] : d; };
        if (name == QLatin1String("matrix") && n.size() == 6) m = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]);
        else if (name == QLatin1String("translate") && !n.empty()) m.translate(n[0], arg(1, 0));
        else if (name == QLatin1String("scale") && !n.empty()) m.scale(n[0], arg(1, n[0]));
        else if (name == QLatin1String("rotate") && !n.empty()) {
            m.translate(arg(1, 0), arg(2, 0));
            m.rotate(n[0]);
            m.translate(-arg(1, 0), -arg(2, 0));
        } else if (name == QLatin1String("skewX") && !n.empty()) m.shear(std::tan(n[0] * std::numbers::pi / 180), 0);
        else if (name == QLatin1String("skewY") && !n.empty()) m.shear(0, std::tan(n[0] * std::numbers::pi / 180));
        t = m * t;  // each later transform applies first
        v = v.mid(close + 1);
    }
}

