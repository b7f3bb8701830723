/*
 * Turns an object's two-colour gradient into triangles with a colour at each vertex, then paints
 * such triangles into an image. MakeGradientMesh picks a builder by gradient kind; the builders
 * append to one TMeshBuilder, where a vertex has to be added before a triangle can name it by
 * index. A kind or angle that no builder handles leaves the mesh empty. ShadeMesh later walks the
 * triangles and blends the three vertex colours at each covered pixel, overwriting what was there
 * and leaving the other pixels alone.
 */
#include "vector/core/render/GradientMesh.h"

#include "vector/core/objects/VecData.h"
#include "vector/core/render/VecRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The halves are cut to whole numbers, so 0 and 255 give 127; alpha is not carried over and the
// result is opaque.
QColor Middle(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Builds meshes out of corner points and colours.
struct TMeshBuilder {
    TGradientMesh mesh;
    int Add(QPointF p, const QColor& c) {
        mesh.vertices.push_back({p, c});
        return int(mesh.vertices.size()) - 1;
    }
    // The corners may run either way round, because ShadeTriangle divides by the signed area.
    void Triangle(int a, int b, int c) { mesh.triangles.push_back({a, b, c}); }
    // A rectangle shaded from one side to the other: `c0` at (x0, y0)'s side.
    void Band(QPointF p0, QPointF p1, const QColor& c0, const QColor& c1, bool horizontal) {
        // q0 is the corner that shares p0's side and colour, q1 the one that shares p1's. With
        // `horizontal` the colour changes along x, so q0 lies straight below or above p0.
        const QPointF q0 = horizontal ? QPointF(p0.x(), p1.y()) : QPointF(p1.x(), p0.y());
        const QPointF q1 = horizontal ? QPointF(p1.x(), p0.y()) : QPointF(p0.x(), p1.y());
        const int a = Add(p0, c0), b = Add(q0, c0), c = Add(p1, c1), d = Add(q1, c1);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

void Linear(TMeshBuilder& m, const QPointF corner[4], int angle, const QColor& c1, const QColor& c2) {
    const QColor mid = Middle(c1, c2);
    switch (angle) {
    case 0: m.Band(corner[0], corner[2], c1, c2, true); break;
    case 2: m.Band(corner[0], corner[2], c1, c2, false); break;
    case 1:
    case 3: {
        // Angle 1 runs from the top left to the bottom right, angle 3 from the top right to the
        // bottom left. The two remaining corners take the middle colour, so both triangles
        // continue one even ramp and no crease shows along their shared diagonal.
        const int from = angle == 1 ? 0 : 1;
        const int a = m.Add(corner[from], c1), b = m.Add(corner[(from + 2) % 4], c2);
        const int c = m.Add(corner[(from + 3) % 4], mid), d = m.Add(corner[(from + 1) % 4], mid);
        m.Triangle(a, b, c);
        m.Triangle(a, b, d);
        break;
    }
    default: break;
    }
}

void Reflected(TMeshBuilder& m, const QPointF corner[4], int angle, const QColor& c1, const QColor& c2) {
    const QPointF tl = corner[0], br = corner[2];
    // The fold is floored to a whole pixel: a box from 0 to 5 folds at 2, giving halves 2 and 3
    // pixels wide. Both bands have colour 2 at the fold, so they meet without a step.
    const double mx = std::floor((tl.x() + br.x()) / 2), my = std::floor((tl.y() + br.y()) / 2);
    switch (angle) {
    case 0:
        m.Band(tl, QPointF(mx, br.y()), c1, c2, true);
        m.Band(QPointF(mx, tl.y()), br, c2, c1, true);
        break;
    case 2:
        m.Band(tl, QPointF(br.x(), my), c1, c2, false);
        m.Band(QPointF(tl.x(), my), br, c2, c1, false);
        break;
    case 1:
    case 3: {
        // Colour 1 at two opposite corners, colour 2 along the other diagonal.
        const int first = angle == 1 ? 0 : 1;
        const int a = m.Add(corner[first], c1), c = m.Add(corner[(first + 2) % 4], c1);
        const int b = m.Add(corner[(first + 1) % 4], c2), d = m.Add(corner[(first + 3) % 4], c2);
        m.Triangle(a, b, d);
        m.Triangle(b, d, c);
        break;
    }
    default: break;
    }
}

void Rectangle(TMeshBuilder& m, const QPointF corner[4], int angle, const QColor& c1, const QColor& c2) {
    // The angle is used as a corner index below, so it has to be checked first.
    if (angle < 0 || angle > 3) return;
    int v[4];
    for (int i = 0; i < 4; ++i) v[i] = m.Add(corner[i], i == angle ? c1 : c2);
    // Both triangles share the diagonal from the colour 1 corner to the opposite one; along the
    // two sides away from that corner the colour is plain colour 2.
    m.Triangle(v[angle], v[(angle + 1) % 4], v[(angle + 2) % 4]);
    m.Triangle(v[angle], v[(angle + 3) % 4], v[(angle + 2) % 4]);
}

constexpr int kMaxFanParts = 360;

// Colour 1 sits at the centre and colour 2 at every rim point. `parts` 0 takes the rim from the
// anchors, a positive count makes a regular polygon, and a negative one adds nothing.
void Radial(TMeshBuilder& m, const QRect& r, const std::vector<QPointF>& anchors, int parts, const QColor& c1,
            const QColor& c2) {
    std::vector<QPointF> outer;
    QPointF centre;
    if (parts == 0) {
        // The fan runs through the path's own anchors, centred on their average.
        if (anchors.size() < 2) return;
        // The first anchor is left out so that a closing anchor which repeats it does not weigh
        // twice in the average.
        outer.assign(anchors.begin() + 1, anchors.end());
        for (const QPointF& p : outer) centre += p;
        centre /= double(outer.size());
    } else if (parts > 0) {
        // A stored count is a file's: a fan of more parts than degrees draws
        // no differently and only costs memory.
        parts = std::min(parts, kMaxFanParts);
        // A QRect's right() is its last pixel, so one is added to reach the outer edge: pixels 0
        // to 9 give a centre at 5.
        centre = QPointF(std::trunc((double(r.left()) + r.right() + 1) / 2), std::trunc((double(r.top()) + r.bottom() + 1) / 2));
        double r1 = 0;
        // The anchors that start a segment; the closing one repeats the first.
        const std::size_t used = anchors.size() > 1 ? anchors.size() - 1 : anchors.size();
        for (std::size_t i = 0; i < used; ++i)
            r1 = std::max(r1, std::hypot(anchors[i].x() - centre.x(), anchors[i].y() - centre.y()));
        const double r2 = std::hypot(double(r.right()) - r.left() + 1, double(r.bottom()) - r.top() + 1) / 2;
        // r1 reaches the farthest anchor and r2 is half the box's diagonal. When the anchors fall
        // short of r2 the radius goes halfway: 40 and 50 give 45.
        const double big = r1 < r2 ? r1 + (r2 - r1) / 2 : r1;
        // Sides of the fan polygon stay outside the circle of that radius.
        const double radius = big / std::cos(std::numbers::pi / parts);
        for (int i = 0; i < parts; ++i) {
            const double a = i * 2 * std::numbers::pi / parts;
            outer.emplace_back(centre.x() + std::cos(a) * radius, centre.y() + std::sin(a) * radius);
        }
    } else {
        return;
    }
    const int c = m.Add(centre, c1);
    const int first = int(m.mesh.vertices.size());
    for (const QPointF& p : outer) m.Add(p, c2);
    const int n = int(outer.size());
    // The modulo joins the last rim point back to the first and closes the fan.
    for (int i = 0; i < n; ++i) m.Triangle(c, first + i, first + (i + 1) % n);
}

} // namespace

TGradientMesh MakeGradientMesh(const TVecData& object, const QRect& r, const std::vector<QPointF>& anchors) {
    TMeshBuilder m;
    if (object.GradientColors.size() < 2) return {};
    const QColor c1 = FromColorRef(object.GradientColors[0]), c2 = FromColorRef(object.GradientColors[1]);
    // In doubles: a box at the end of the int range has no int past its edge.
    const double left = r.left(), top = r.top(), right = double(r.right()) + 1, bottom = double(r.bottom()) + 1;
    // Clockwise from the top left. The builders rely on this order: index + 2 is the opposite
    // corner, + 1 and + 3 are the neighbours, all modulo 4.
    const QPointF corner[4] = {QPointF(left, top), QPointF(right, top), QPointF(right, bottom), QPointF(left, bottom)};
    switch (object.GradientKind) {
    case 0: Linear(m, corner, object.GradientAngle, c1, c2); break;
    case 1: Reflected(m, corner, object.GradientAngle, c1, c2); break;
    case 2: Rectangle(m, corner, object.GradientAngle, c1, c2); break;
    case 3: Radial(m, r, anchors, object.GradientAngle, c1, c2); break;
    default: break;
    }
    // A plain return would copy the vectors, since a member of a local is not moved implicitly.
    return std::move(m.mesh);
}

namespace {

void ShadeTriangle(QImage& target, QPoint origin, const TGradientMesh::TVertex& a, const TGradientMesh::TVertex& b,
                   const TGradientMesh::TVertex& c) {
    const double ax = a.at.x() - origin.x(), ay = a.at.y() - origin.y();
    const double bx = b.at.x() - origin.x(), by = b.at.y() - origin.y();
    const double cx = c.at.x() - origin.x(), cy = c.at.y() - origin.y();
    // Twice the triangle's area, signed by the direction its corners run. Zero means the corners
    // lie on one line; there is nothing to fill, and the weights below would divide by it.
    const double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) return;
    // The triangle's box clipped to the target in doubles first, so far or
    // broken vertices never reach an int conversion.
    const auto span = [](double lo, double hi, int size, int& first, int& last) {
        lo = std::max(0.0, std::floor(lo));
        hi = std::min(double(size - 1), std::ceil(hi));
        // Fails for a triangle wholly beside the target and for an empty target, where `hi`
        // becomes -1. On a target 100 wide, 95.2 to 240 becomes 95 to 99.
        if (!(lo <= hi)) return false;
        first = int(lo), last = int(hi);
        return true;
    };
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    if (!span(std::min({ax, bx, cx}), std::max({ax, bx, cx}), target.width(), x0, x1) ||
        !span(std::min({ay, by, cy}), std::max({ay, by, cy}), target.height(), y0, y1))
        return;
    const double ch[3][3] = {{a.colour.redF(), a.colour.greenF(), a.colour.blueF()},
                             {b.colour.redF(), b.colour.greenF(), b.colour.blueF()},
                             {c.colour.redF(), c.colour.greenF(), c.colour.blueF()}};
    // Rounding can put a pixel centre on a shared edge slightly outside both triangles; this slack
    // keeps it from being skipped by both. If both draw it, the later one wins.
    constexpr double kEdge = -1e-9;
    for (int y = y0; y <= y1; ++y) {
        // Rows are written as QRgb, so the target must have 32 bits per pixel.
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        const double py = y + 0.5;
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5;
            // Each weight is the area of the triangle that the pixel centre forms with the other
            // two corners, as a share of the whole: 1 at its own corner, 0 on the opposite side.
            // The signs cancel, so inside weights are positive for either direction.
            const double wa = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area;
            const double wb = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) / area;
            const double wc = 1.0 - wa - wb;
            if (wa < kEdge || wb < kEdge || wc < kEdge) continue;
            int rgb[3];
            for (int k = 0; k < 3; ++k)
                rgb[k] = std::clamp(int(std::lround((wa * ch[0][k] + wb * ch[1][k] + wc * ch[2][k]) * 255)), 0, 255);
            row[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    }
}

} // namespace

void ShadeMesh(QImage& target, QPoint origin, const TGradientMesh& mesh) {
    for (const auto& t : mesh.triangles)
        ShadeTriangle(target, origin, mesh.vertices[std::size_t(t[0])], mesh.vertices[std::size_t(t[1])],
                      mesh.vertices[std::size_t(t[2])]);
}
