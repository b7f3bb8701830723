/*
 * Turns a CSS colour value into a COLORREF with an alpha of 0 to 255, and flattens a colour onto
 * white. The reader picks the form by a leading # or a bracket, passes it to the hexadecimal or
 * functional branch, and leaves plain words to QColor. Text that fits no form gives an empty
 * optional, so callers can tell it from black. Nothing is kept between calls.
 */
#include "vector/core/svg/SvgColour.h"

#include "vector/core/svg/SvgText.h"

#include <QColor>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Each part must already lie in 0 to 255, or it would spill into its neighbour's bits. Rgb(255,
// 128, 0) gives 0x0080FF.
platform::COLORREF Rgb(int r, int g, int b) { return platform::COLORREF(r | (g << 8) | (b << 16)); }

// Values out of range are pulled in rather than refused: 300 becomes 255 and -20 becomes 0. Halves
// round up, so 127.5 becomes 128.
int Channel(double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); }

// One argument of rgb() or hsl(): a number, or a percentage of `whole`.
std::optional<double> Argument(QStringView a, double whole) {
    a = a.trimmed();
    if (a.endsWith(u'%')) {
        const auto n = SvgNumber(a.chopped(1));
        return n ? std::optional<double>(*n * whole / 100.0) : std::nullopt;
    }
    return SvgNumber(a);
}

// The arguments of a functional form: commas, blanks, and a "/" before the alpha.
QList<QStringView> Arguments(QStringView inside) {
    QList<QStringView> out;
    qsizetype start = -1;
    // Runs one step past the last character so that the end closes the final argument; the size
    // test must come first, as inside[i] does not exist there.
    for (qsizetype i = 0; i <= inside.size(); ++i) {
        const bool end = i == inside.size() || inside[i] == u',' || inside[i].isSpace() || inside[i] == u'/';
        if (!end && start < 0) start = i;
        // Runs of separators make no empty arguments: "1, 2 / 3" yields three.
        if (end && start >= 0) {
            out.push_back(inside.mid(start, i - start));
            start = -1;
        }
    }
    return out;
}

std::optional<TSvgColour> Functional(QStringView name, QStringView inside) {
    const QList<QStringView> a = Arguments(inside);
    if (a.size() != 3 && a.size() != 4) return std::nullopt;
    TSvgColour c;
    if (a.size() == 4) {
        const auto alpha = Argument(a[3], 1.0);
        if (!alpha) return std::nullopt;
        c.alpha = Channel(*alpha * 255);
    }
    if (name == QLatin1String("rgb") || name == QLatin1String("rgba")) {
        std::optional<double> v[3];
        for (int i = 0; i < 3; ++i)
            if (!(v[i] = Argument(a[i], 255))) return std::nullopt;
        c.rgb = Rgb(Channel(*v[0]), Channel(*v[1]), Channel(*v[2]));
        return c;
    }
    if (name == QLatin1String("hsl") || name == QLatin1String("hsla")) {
        QStringView degrees = a[0].trimmed();
        if (degrees.endsWith(QLatin1String("deg"))) degrees.chop(3);
        const auto h = SvgNumber(degrees);
        const auto s = Argument(a[1], 1.0), l = Argument(a[2], 1.0);
        // Saturation and lightness must be percentages; a bare number refuses the whole colour.
        if (!h || !s || !l || !a[1].trimmed().endsWith(u'%') || !a[2].trimmed().endsWith(u'%')) return std::nullopt;
        // CSS's own conversion, so that a half channel rounds as browsers round it.
        const double hue = std::fmod(std::fmod(*h, 360.0) + 360.0, 360.0) / 360.0;
        const double sat = std::clamp(*s, 0.0, 1.0), light = std::clamp(*l, 0.0, 1.0);
        // m2 and m1 are the highest and lowest channel values. Full saturation at lightness 0.5
        // gives 1 and 0, so hue 0 comes out as 255, 0, 0.
        const double m2 = light <= 0.5 ? light * (sat + 1) : light + sat - light * sat, m1 = light * 2 - m2;
        const auto part = [&](double t) {
            // The hue is shifted by at most a third of a turn, so one step brings it back into 0
            // to 1.
            t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
            if (t * 6 < 1) return m1 + (m2 - m1) * t * 6;
            if (t * 2 < 1) return m2;
            if (t * 3 < 2) return m1 + (m2 - m1) * (2.0 / 3 - t) * 6;
            return m1;
        };
        c.rgb = Rgb(Channel(part(hue + 1.0 / 3) * 255), Channel(part(hue) * 255), Channel(part(hue - 1.0 / 3) * 255));
        return c;
    }
    return std::nullopt;
}

// #rgb, #rgba, #rrggbb, #rrggbbaa: CSS puts the alpha last.
std::optional<TSvgColour> Hex(QStringView digits) {
    bool ok = false;
    const std::uint32_t v = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Digits count from the left, so the shift depends on the length. Times 17 doubles a digit:
    // "f80" gives 255, 136, 0.
    const auto nibble = [&](int i) { return int((v >> (4 * (int(digits.size()) - 1 - i))) & 15) * 17; };
    const auto byte = [&](int i) { return int((v >> (8 * (int(digits.size()) / 2 - 1 - i))) & 255); };
    TSvgColour c;
    switch (digits.size()) {
    case 3: c.rgb = Rgb(nibble(0), nibble(1), nibble(2)); return c;
    case 4: c.rgb = Rgb(nibble(0), nibble(1), nibble(2)), c.alpha = nibble(3); return c;
    case 6: c.rgb = Rgb(byte(0), byte(1), byte(2)); return c;
    case 8: c.rgb = Rgb(byte(0), byte(1), byte(2)), c.alpha = byte(3); return c;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<TSvgColour> ReadSvgColour(QStringView v, platform::COLORREF current) {
    v = v.trimmed();
    if (v.isEmpty()) return std::nullopt;
    if (v.startsWith(u'#')) return Hex(v.mid(1));
    if (v.compare(QLatin1String("currentColor"), Qt::CaseInsensitive) == 0) return TSvgColour{current, 255};
    const qsizetype open = v.indexOf(u'(');
    // The name is lowered here because Functional compares it exactly.
    if (open > 0 && v.endsWith(u')'))
        return Functional(v.left(open).trimmed().toString().toLower(), v.mid(open + 1, v.size() - open - 2));
    // The SVG colour names and transparent; Qt knows them all, in any case.
    // Its own forms (names with blanks, its hexadecimal orders) are not CSS.
    for (const QChar c : v)
        if (!c.isLetter()) return std::nullopt;
    const QColor named = QColor::fromString(v);
    if (!named.isValid()) return std::nullopt;
    // The alpha must travel along: "transparent" is black with alpha 0.
    return TSvgColour{Rgb(named.red(), named.green(), named.blue()), named.alpha()};
}

// Alpha is a fraction here, unlike the 0 to 255 in TSvgColour. Black at 0.5 gives 128 in each
// channel.
platform::COLORREF SvgColourOverPaper(platform::COLORREF c, double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    const auto over = [alpha](int channel) { return Channel(channel * alpha + 255 * (1 - alpha)); };
    return Rgb(over(platform::GetRValue(c)), over(platform::GetGValue(c)), over(platform::GetBValue(c)));
}
