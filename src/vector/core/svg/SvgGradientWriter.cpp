/*
 * Turns an object's fill or line gradient into one line of SVG text, a defs element holding a
 * linear or radial gradient with its stops. Both entry points return an empty string when there
 * are fewer than two colours. A gradient with a layout goes through Laid, which writes a unit
 * shape and a transform; a fill without one goes through Own, which writes fractions of the
 * object's box. Both pass their attributes and stops to Element.
 */
#include "vector/core/svg/SvgGradientWriter.h"

#include "vector/core/geometry/GradientPlacement.h"
#include "vector/core/svg/SvgText.h"

#include <QStringList>

#include <algorithm>

namespace {

// The leading space lets attributes be joined directly. The value is written unescaped, so it must
// hold no quote or markup character.
QString Attribute(const char* name, const QString& value) {
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
}

QString Stop(double offset, platform::COLORREF colour) {
    return QStringLiteral("<stop offset=\"") + SvgReal(offset) + QStringLiteral("\" stop-color=\"#") +
           SvgColour(colour) + QStringLiteral("\"/>");
}

QString Element(bool radial, const QString& id, const QString& attributes, const QString& stops) {
    const QString name = radial ? QStringLiteral("radialGradient") : QStringLiteral("linearGradient");
    return QStringLiteral("\t<defs><") + name + Attribute("id", id) + attributes + u'>' + stops + QStringLiteral("</") +
           name + QStringLiteral("></defs>\n");
}

// A laid-out gradient in user units: its own space placed by the transform.
QString Laid(const TVecData& o, std::int32_t kind, const std::vector<platform::COLORREF>& colours,
             const TGradientLayout& layout, const QString& id, const QTransform& toDocument) {
    const bool radial = kind == 3;
    // Qt applies the left factor first: gradient space to the design's pixels, then to the
    // document's units.
    const QTransform t = GradientSpaceToImage(o, layout) * toDocument;
    QString a = Attribute("gradientUnits", QStringLiteral("userSpaceOnUse"));
    if (radial) {
        a += Attribute("cx", QStringLiteral("0")) + Attribute("cy", QStringLiteral("0")) +
             Attribute("r", QStringLiteral("1"));
        // Without fx and fy the focus falls on the centre, here 0,0, so a focus there needs no
        // attributes.
        if (layout.FocusX != 0 || layout.FocusY != 0)
            a += Attribute("fx", SvgReal(layout.FocusX)) + Attribute("fy", SvgReal(layout.FocusY));
    } else {
        a += Attribute("x1", QStringLiteral("0")) + Attribute("y1", QStringLiteral("0")) +
             Attribute("x2", QStringLiteral("1")) + Attribute("y2", QStringLiteral("0"));
    }
    // Any other spread writes nothing, which SVG reads as pad.
    if (layout.Spread == TGradientLayout::kReflect) a += Attribute("spreadMethod", QStringLiteral("reflect"));
    if (layout.Spread == TGradientLayout::kRepeat) a += Attribute("spreadMethod", QStringLiteral("repeat"));
    QStringList m;
    // SVG's matrix(a b c d e f) takes the numbers in this order, the shifts last.
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) m << SvgReal(v);
    a += Attribute("gradientTransform", QStringLiteral("matrix(") + m.join(u' ') + u')');
    QString stops;
    for (std::size_t i = 0; i < colours.size(); ++i)
        stops += Stop(i < layout.Offsets.size() ? layout.Offsets[i] : 0.0, colours[i]);
    return Element(radial, id, a, stops);
}

// The object's own kinds across its box: linear and reflected along their
// direction, a corner's colour towards the opposite corner, the radial one
// from the middle out to the corners.
QString Own(const TVecData& o, const QString& id) {
    const platform::COLORREF c1 = o.GradientColors[0], c2 = o.GradientColors[1];
    static const double kWays[4][4] = {{0, 0, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}};
    static const double kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int a = o.GradientAngle;
    // Both tables have four rows, so the angle must be checked before it picks one; the radial
    // kind is held to it too.
    if (a < 0 || a > 3 || o.GradientKind < 0 || o.GradientKind > 3) return {};
    // 0.7071 is half the diagonal of the unit box, so the second colour lands on the corners.
    if (o.GradientKind == 3)
        return Element(true, id,
                       Attribute("cx", QStringLiteral("0.5")) + Attribute("cy", QStringLiteral("0.5")) +
                           Attribute("r", QStringLiteral("0.7071")),
                       Stop(0, c1) + Stop(1, c2));
    double v[4];
    if (o.GradientKind == 2) {
        // The corners run clockwise from the top left, so two steps on is the opposite one: 1
        // (1,0) gives 3 (0,1), and 3 gives 1.
        const int b = (a + 2) % 4;
        v[0] = kCorners[a][0], v[1] = kCorners[a][1], v[2] = kCorners[b][0], v[3] = kCorners[b][1];
    } else {
        std::copy(kWays[a], kWays[a] + 4, v);
    }
    const QString way = Attribute("x1", SvgReal(v[0])) + Attribute("y1", SvgReal(v[1])) + Attribute("x2", SvgReal(v[2])) +
                        Attribute("y2", SvgReal(v[3]));
    const QString stops = o.GradientKind == 1 ? Stop(0, c1) + Stop(0.5, c2) + Stop(1, c1) : Stop(0, c1) + Stop(1, c2);
    return Element(false, id, way, stops);
}

} // namespace

QString SvgFillGradientElement(const TVecData& o, const QString& id, const QTransform& toDocument) {
    if (!o.Gradient || o.GradientColors.size() < 2) return {};
    // A layout takes precedence over the object's own kinds.
    if (o.GradientLayout) return Laid(o, o.GradientKind, o.GradientColors, *o.GradientLayout, id, toDocument);
    return Own(o, id);
}

QString SvgPenGradientElement(const TVecData& o, const QString& id, const QTransform& toDocument) {
    if (!o.PenGradient || o.PenGradient->Colors.size() < 2) return {};
    return Laid(o, o.PenGradient->Kind, o.PenGradient->Colors, o.PenGradient->Layout, id, toDocument);
}
