/*
 * Turns an SVG element's attributes and style declarations into a TSvgPaint, and reads lengths,
 * transform lists and view boxes into numbers. SvgPaintOf copies the inherited paint and passes
 * each source of declarations through ApplyProperty in cascade order, so a later source is laid
 * over an earlier one. The currentColor paints and the element's own opacity are settled only
 * after the last source. The length readers answer an unreadable value with nullopt, which lets a
 * caller keep what was inherited or use its own fallback.
 */
#include "vector/core/svg/SvgPaint.h"

#include "vector/core/svg/SvgColour.h"
#include "vector/core/svg/SvgPathData.h"
#include "vector/core/svg/SvgStyleSheet.h"
#include "vector/core/svg/SvgText.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

// The root mean square of the two sides, not the full diagonal: 300 by 400 gives sqrt(125000),
// about 353.6. A default viewport of 0 by 0 makes such percentages come out as 0.
double TSvgViewport::Diagonal() const { return std::sqrt((width * width + height * height) / 2); }

std::optional<double> ReadSvgLength(QStringView v, std::optional<double> percentOf) {
    v = v.trimmed();
    // A percentage without a reference is unreadable rather than 0, so a caller's fallback
    // applies. With a reference of 300, "50%" gives 150.
    if (v.endsWith(u'%')) {
        const auto n = percentOf ? SvgNumber(v.chopped(1)) : std::nullopt;
        return n ? std::optional<double>(*n * *percentOf / 100.0) : std::nullopt;
    }
    // Each factor turns one unit into user units at 96 to the inch, so "10mm" gives about 37.8 and
    // "12pt" gives 16.
    static const std::pair<const char*, double> units[] = {{"px", 1.0}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                                           {"in", 96.0}, {"pt", 96 / 72.0}, {"pc", 16.0}};
    for (const auto& [unit, scale] : units)
        if (v.endsWith(QLatin1String(unit))) {
            // Cutting two characters relies on every suffix in the table being two letters long; a
            // unit of another length needs its own count here.
            const auto n = SvgNumber(v.chopped(2));
            return n ? std::optional<double>(*n * scale) : std::nullopt;
        }
    return SvgNumber(v);
}

// A missing attribute and an unreadable one both end in the fallback, so the caller cannot tell
// them apart.
double SvgLengthOr(const TSvgNode& e, const char* name, double fallback, std::optional<double> percentOf) {
    const QString* v = e.Attribute(name);
    const auto n = v ? ReadSvgLength(*v, percentOf) : std::nullopt;
    return n ? *n : fallback;
}

namespace {

// "url(#id)" with an optional fallback colour after it.
bool ReadServer(QStringView value, QString& id, QStringView& fallback) {
    // The prefix is matched at the very start, so the value must come in trimmed. Traced for
    // "url('#a') red": the inside is "'#a'", without quotes "#a", which gives the id "a" and the
    // fallback "red".
    if (!value.startsWith(QLatin1String("url("))) return false;
    const qsizetype close = value.indexOf(u')');
    if (close < 0) return false;
    QStringView inside = value.mid(4, close - 4).trimmed();
    if (inside.size() >= 2 && (inside.front() == u'"' || inside.front() == u'\''))
        inside = inside.mid(1, inside.size() - 2);
    if (!inside.startsWith(u'#')) return false;
    id = inside.mid(1).toString();
    // The fallback is a view into the caller's text, not a copy, and must not outlive it. It is
    // empty when nothing follows the bracket.
    fallback = value.mid(close + 1).trimmed();
    return true;
}

// A fill or stroke value: none, a colour, or a paint server; an unreadable
// value keeps what was inherited.
void ApplyPaintValue(QStringView value, const TSvgPaint& p, bool& on, platform::COLORREF& colour, double& alpha,
                     QString& server, bool& fallbackGiven) {
    // Turning the paint off also drops an inherited server id, while colour and alpha stay as they
    // were.
    if (value == QLatin1String("none")) {
        on = false;
        server.clear();
        return;
    }
    QString id;
    QStringView fallback;
    if (ReadServer(value, id, fallback)) {
        on = true;
        server = id;
        // An alpha inherited from an earlier plain colour must not thin the pattern or gradient.
        alpha = 1;
        const auto c = ReadSvgColour(fallback, p.colour);
        fallbackGiven = c && c->alpha > 0;
        // Without a readable fallback the inherited colour stays in place, and fallbackGiven is
        // what tells the two cases apart.
        if (c) colour = c->rgb;
        return;
    }
    // A fully transparent colour switches the paint off; otherwise alpha goes from 0..255 to 0..1,
    // so 51 becomes 0.2. A plain colour replaces an inherited server, hence the clear.
    if (const auto c = ReadSvgColour(value, p.colour)) {
        on = c->alpha > 0;
        colour = c->rgb;
        alpha = c->alpha / 255.0;
        server.clear();
    }
}

// The items of a list separated by commas or blanks.
std::vector<QStringView> ListItems(QStringView list) {
    std::vector<QStringView> items;
    qsizetype start = -1;
    // Runs one step past the end so that the end closes the last item; the size is tested first,
    // which keeps list[i] within range. Neighbouring separators give no empty items: "4,,2 "
    // yields "4" and "2".
    for (qsizetype i = 0; i <= list.size(); ++i) {
        const bool separator = i == list.size() || list[i] == u',' || list[i].isSpace();
        if (!separator && start < 0) start = i;
        if (separator && start >= 0) {
            items.push_back(list.mid(start, i - start));
            start = -1;
        }
    }
    return items;
}

} // namespace

// One bad item rejects the whole list, but an empty list is readable and gives an empty vector.
std::optional<std::vector<double>> ReadSvgLengthList(QStringView list, std::optional<double> percentOf) {
    std::vector<double> lengths;
    for (QStringView item : ListItems(list)) {
        const auto d = ReadSvgLength(item, percentOf);
        if (!d) return std::nullopt;
        lengths.push_back(*d);
    }
    return lengths;
}

namespace {

// The result is not held to 0..1 here; the callers clamp it, so "150%" is 1.5 here and 1 in the
// paint.
std::optional<double> Opacity(QStringView value) {
    value = value.trimmed();
    if (value.endsWith(u'%')) {
        const auto n = SvgNumber(value.chopped(1));
        return n ? std::optional<double>(*n / 100) : std::nullopt;
    }
    return SvgNumber(value);
}

// A paint that is the color property, alone or as a paint server's fallback.
bool NamesCurrentColour(QStringView value) {
    QString id;
    QStringView fallback;
    // With a paint server it is the colour after it that counts, so "url(#g) currentColor" answers
    // true.
    if (ReadServer(value, id, fallback)) value = fallback;
    return value.compare(QLatin1String("currentColor"), Qt::CaseInsensitive) == 0;
}

// currentColor takes the element's color property once all of its own are read.
void ResolveCurrentColour(TSvgPaint& p) {
    // The flags are inherited with the paint, so a child that sets nothing but color also repaints
    // a currentColor fill taken from its group. Resolving while properties are still being read
    // would miss a color that is declared after the fill.
    if (p.fillIsCurrent) p.fillColour = p.colour;
    if (p.strokeIsCurrent) p.strokeColour = p.colour;
}

// Whether a letter-spacing value spaces the letters: a length other than
// zero (in em or ex too); normal does not, and an unreadable value keeps
// what was inherited.
std::optional<bool> SpacesLetters(QStringView value) {
    if (value == QLatin1String("normal")) return false;
    if (const std::optional<double> length = ReadSvgLength(value)) return *length != 0;
    if (value.endsWith(QLatin1String("em")) || value.endsWith(QLatin1String("ex")))
        if (const std::optional<double> n = SvgNumber(value.chopped(2))) return *n != 0;
    return std::nullopt;
}

// Whether a writing-mode value writes vertically, in SVG 1.1's words or CSS's.
std::optional<bool> WritesVertically(QStringView value) {
    for (const char* v : {"tb", "tb-rl", "tb-lr", "vertical-rl", "vertical-lr", "sideways-rl", "sideways-lr"})
        if (value == QLatin1String(v)) return true;
    for (const char* h : {"lr", "lr-tb", "rl", "rl-tb", "horizontal-tb"})
        if (value == QLatin1String(h)) return false;
    return std::nullopt;
}

// The element's own opacity while its properties are read; SvgPaintOf
// multiplies it into what the groups give.
void ApplyProperty(TSvgPaint& p, double& ownOpacity, QStringView name, QStringView value,
                   const TSvgViewport& viewport) {
    value = value.trimmed();
    if (value == QLatin1String("inherit")) return;
    if (name == QLatin1String("fill")) {
        ApplyPaintValue(value, p, p.fill, p.fillColour, p.fillAlpha, p.fillServer, p.fillFallback);
        p.fillIsCurrent = NamesCurrentColour(value);
    } else if (name == QLatin1String("stroke")) {
        ApplyPaintValue(value, p, p.stroke, p.strokeColour, p.strokeAlpha, p.strokeServer, p.strokeFallback);
        p.strokeIsCurrent = NamesCurrentColour(value);
    } else if (name == QLatin1String("color")) {
        if (const auto c = ReadSvgColour(value, p.colour)) p.colour = c->rgb;
    } else if (name == QLatin1String("fill-rule")) p.nonZero = value != QLatin1String("evenodd");
    else if (name == QLatin1String("stroke-width")) {
        // A negative or unreadable width leaves the inherited one standing; zero is accepted.
        if (const auto w = ReadSvgLength(value, viewport.Diagonal()); w && *w >= 0) p.strokeWidth = *w;
    } else if (name == QLatin1String("stroke-linecap")) {
        p.cap = value == QLatin1String("round")    ? TSvgPaint::TCap::Round
              : value == QLatin1String("square") ? TSvgPaint::TCap::Square
                                                 : TSvgPaint::TCap::Butt;
    } else if (name == QLatin1String("stroke-linejoin")) {
        p.join = value == QLatin1String("round")   ? TSvgPaint::TJoin::Round
               : value == QLatin1String("bevel") ? TSvgPaint::TJoin::Bevel
                                                 : TSvgPaint::TJoin::Miter;
    } else if (name == QLatin1String("stroke-miterlimit")) {
        // Limits below 1 are ignored, which keeps the inherited limit.
        if (const auto m = SvgNumber(value); m && *m >= 1) p.miterLimit = *m;
    } else if (name == QLatin1String("stroke-dasharray")) {
        // Cleared before reading, so that the early return for a bad or negative length leaves a
        // solid line and not the inherited dashes.
        p.dashes.clear();
        if (value != QLatin1String("none")) {
            // An error in the list: no dashes at all.
            const auto lengths = ReadSvgLengthList(value, viewport.Diagonal());
            if (!lengths || std::any_of(lengths->begin(), lengths->end(), [](double d) { return d < 0; })) return;
            p.dashes = *lengths;
        }
        // An odd list repeats once to make pairs; all zero is a solid line.
        if (p.dashes.size() % 2) p.dashes.insert(p.dashes.end(), p.dashes.begin(), p.dashes.end());
        // Also true of an empty list, where clearing changes nothing. A list such as "5 3 2"
        // arrives here as 5 3 2 5 3 2.
        if (std::all_of(p.dashes.begin(), p.dashes.end(), [](double d) { return d == 0; })) p.dashes.clear();
    } else if (name == QLatin1String("stroke-dashoffset")) {
        if (const auto o = ReadSvgLength(value, viewport.Diagonal())) p.dashOffset = *o;
    } else if (name == QLatin1String("fill-opacity")) {
        if (const auto o = Opacity(value)) p.fillOpacity = std::clamp(*o, 0.0, 1.0);
    } else if (name == QLatin1String("stroke-opacity")) {
        if (const auto o = Opacity(value)) p.strokeOpacity = std::clamp(*o, 0.0, 1.0);
    } else if (name == QLatin1String("opacity")) {
        // Kept apart from p.opacity, which already holds the groups' product: a later declaration
        // on the same element must replace an earlier one, not multiply with it.
        if (const auto o = Opacity(value)) ownOpacity = std::clamp(*o, 0.0, 1.0);
    } else if (name == QLatin1String("display")) {
        if (value == QLatin1String("none")) p.notDrawn = true;
    } else if (name == QLatin1String("visibility")) {
        // Any other value shows the element again, so a child can be visible inside a hidden
        // group.
        p.hidden = value == QLatin1String("hidden") || value == QLatin1String("collapse");
    } else if (name == QLatin1String("font-size")) {
        // A percentage refers to the size held so far: "150%" over an inherited 16 gives 24. Zero
        // and negative sizes are ignored.
        if (const auto s = ReadSvgLength(value, p.fontSize); s && *s > 0) p.fontSize = *s;
    } else if (name == QLatin1String("font-family")) {
        // Only the first family of the list is kept, without its quotes: "'A B', serif" gives A B.
        p.fontFamily = value.split(u',').front().trimmed().toString().remove(u'\'').remove(u'"');
    } else if (name == QLatin1String("font-weight")) p.bold = value == QLatin1String("bold") || value.toInt() >= 600;
    else if (name == QLatin1String("font-style")) p.italic = value == QLatin1String("italic");
    else if (name == QLatin1String("text-anchor")) {
        if (value == QLatin1String("start")) p.anchor = TSvgPaint::TAnchor::Start;
        else if (value == QLatin1String("middle")) p.anchor = TSvgPaint::TAnchor::Middle;
        else if (value == QLatin1String("end")) p.anchor = TSvgPaint::TAnchor::End;
    }
    else if (name == QLatin1String("letter-spacing")) p.letterSpaced = SpacesLetters(value).value_or(p.letterSpaced);
    else if (name == QLatin1String("writing-mode")) p.vertical = WritesVertically(value).value_or(p.vertical);
    else if (name == QLatin1String("text-decoration")) {
        // Both flags are set anew each time, so "none" clears both.
        p.underline = value.contains(QLatin1String("underline"));
        p.strikeOut = value.contains(QLatin1String("line-through"));
    }
}

void ApplyAll(TSvgPaint& p, double& ownOpacity, const TSvgDeclarations& declarations, const TSvgViewport& viewport) {
    for (const auto& [name, value] : declarations) ApplyProperty(p, ownOpacity, name, value, viewport);
}

} // namespace

TSvgPaint SvgPaintOf(const TSvgNode& e, TSvgPaint p, const TSvgStyleSheet* sheet, const TSvgViewport& viewport) {
    // Unlike hidden, this flag must not come down from the inherited paint.
    p.notDrawn = false;
    double own = 1;
    // The style attribute is held back because it has to override the sheet's ordinary rules,
    // which are applied after this loop.
    for (const auto& [name, value] : e.attributes)
        if (name != QLatin1String("style")) ApplyProperty(p, own, name, value, viewport);
    TSvgDeclarations rules, important;
    if (sheet) sheet->Matching(e, rules, important);
    ApplyAll(p, own, rules, viewport);
    if (const QString* style = e.Attribute("style")) {
        TSvgDeclarations declared;
        ReadSvgDeclarations(*style, declared, nullptr);
        ApplyAll(p, own, declared, viewport);
    }
    // Important rules come last so that they override the style attribute too.
    ApplyAll(p, own, important, viewport);
    // Has to follow every source, since any of them may still change the color property.
    ResolveCurrentColour(p);
    // Multiplied in exactly once, after the cascade: a group at 0.5 and an element at 0.4 give
    // 0.2.
    p.opacity *= own;
    if (own <= 0) p.notDrawn = true;
    return p;
}

// Reads one "name(numbers)" after another and gathers them in t. At the first stretch without a
// proper pair of brackets it stops and returns what it has so far, which is the identity for an
// empty value.
QTransform ReadSvgTransform(QStringView v) {
    QTransform t;
    while (true) {
        v = v.trimmed();
        while (v.startsWith(u',')) v = v.mid(1).trimmed();
        const qsizetype open = v.indexOf(u'('), close = v.indexOf(u')');
        if (open < 0 || close < open) return t;
        const QStringView name = v.left(open).trimmed();
        const std::vector<double> n = ReadSvgNumberList(v.mid(open + 1, close - open - 1));
        // Stays the identity for an unknown name or unsuitable arguments, so such an entry is
        // skipped and the rest of the list still counts.
        QTransform m;
        const auto arg = [&](std::size_t i, double d) { return i < n.size() ? n[i] : d; };
        if (name == QLatin1String("matrix") && n.size() == 6) m = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]);
        else if (name == QLatin1String("translate") && !n.empty()) m.translate(n[0], arg(1, 0));
        else if (name == QLatin1String("scale") && !n.empty()) m.scale(n[0], arg(1, n[0]));
        else if (name == QLatin1String("rotate") && !n.empty()) {
            // QTransform's own calls put each new step before the earlier ones, so a point is
            // first moved by minus the centre, then turned, then moved back. Without a centre
            // given, both moves are zero.
            m.translate(arg(1, 0), arg(2, 0));
            m.rotate(n[0]);
            m.translate(-arg(1, 0), -arg(2, 0));
        } else if (name == QLatin1String("skewX") && !n.empty()) m.shear(std::tan(n[0] * std::numbers::pi / 180), 0);
        else if (name == QLatin1String("skewY") && !n.empty()) m.shear(0, std::tan(n[0] * std::numbers::pi / 180));
        // QTransform's product applies its left side first. For "translate(10 0) scale(2)" a point
        // at x = 3 is doubled to 6 and then moved to 16.
        t = m * t;  // each later transform applies first
        v = v.mid(close + 1);
    }
}

std::optional<QTransform> ViewBoxTransform(const TSvgNode& e, const QRectF& onto) {
    const QString* attribute = e.Attribute("viewBox");
    const std::vector<double> box = attribute ? ReadSvgNumberList(*attribute) : std::vector<double>{};
    // Written as "not greater than zero" so that a NaN is refused along with zero and negative
    // sizes; this also guards the divisions below.
    if (box.size() != 4 || !(box[2] > 0) || !(box[3] > 0) || !(onto.width() > 0) || !(onto.height() > 0))
        return std::nullopt;
    // xMidYMid meet unless preserveAspectRatio says otherwise.
    QStringView align = u"xMidYMid";
    bool slice = false;
    if (const QString* ratio = e.Attribute("preserveAspectRatio")) {
        const QList<QStringView> words = QStringView(*ratio).split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty()) align = words[0];
        slice = words.size() > 1 && words[1] == QLatin1String("slice");
    }
    double sx = onto.width() / box[2], sy = onto.height() / box[3];
    double tx = onto.x(), ty = onto.y();
    if (align != QLatin1String("none")) {
        // One scale for both axes keeps the proportions: the smaller fits the whole box in, the
        // larger covers the rectangle. A box of 100 by 50 onto 200 by 200 has the scales 2 and 4,
        // so meet takes 2 and slice takes 4.
        sx = sy = slice ? std::max(sx, sy) : std::min(sx, sy);
        // The room left over on each axis, negative under slice where the box overhangs. In the
        // same example meet leaves 100 in height and YMid moves the box down by 50; slice leaves
        // -200 in width and xMid moves it left by 100.
        const double spareX = onto.width() - sx * box[2], spareY = onto.height() - sy * box[3];
        const auto share = [&](QStringView key, QLatin1String mid, QLatin1String max) {
            return key.contains(max) ? 1.0 : key.contains(mid) ? 0.5 : 0.0;
        };
        // The first four characters align x and the rest y; a word with neither Mid nor Max counts
        // as Min and adds nothing.
        tx += spareX * share(align.left(4), QLatin1String("xMid"), QLatin1String("xMax"));
        ty += spareY * share(align.mid(4), QLatin1String("YMid"), QLatin1String("YMax"));
    }
    QTransform t;
    // Points pass through these three steps from the last to the first: the box's corner goes to
    // the origin, is scaled, and lands at its place in the rectangle.
    t.translate(tx, ty);
    t.scale(sx, sy);
    t.translate(-box[0], -box[1]);
    return t;
}
