// The entity readers of the DXF reader: each reads the groups of one entity
// by their codes, builds its figure in the entity's own units, places every
// point onto the canvas and emits the figure into the path sink.
#include "vector/core/dxf/DxfDrawing.h"

#include "vector/core/dxf/DxfLimits.h"
#include "vector/core/render/VecRender.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace dxf {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180.0;

bool IsByLayerOrBlock(std::string_view name) {
    const QByteArray upper = QByteArray(name.data(), qsizetype(name.size())).toUpper();
    return upper == "BYLAYER" || upper == "BYBLOCK";
}

// The x of a vertex or control point waiting for its y.
struct TPendingX {
    double value = 0;
    bool has = false;
    void Set(double v) {
        value = v;
        has = true;
    }
};

// The x of a code 10 to 18 waiting for the y of its code 20 to 28.
struct TPairs {
    std::optional<double> x[4];
    std::optional<tagDPOINT> point[4];
};

} // namespace

bool TDxfReader::Take(const TDxfGroup& g, TDxfAttributes& a) {
    switch (g.code) {
    case 8: a.layer = g.value; return true;
    case 6: a.lineType = g.value; return true;
    case 62: a.colour = Integer(g); return true;
    case 370: a.lineWeight = Integer(g); return true;
    case 39: a.thickness = Real(g); return true;
    case 210: a.normal[0] = Real(g); return true;
    case 220: a.normal[1] = Real(g); return true;
    case 230: a.normal[2] = Real(g); return true;
    case 30:
    case 38: a.elevation = Real(g); return true;
    default: return false;
    }
}

// The layer of that name; else the first layer (null when there is none).
const TDxfLayer* TDxfReader::LayerOf(std::string_view name, bool* found) const {
    const auto it = layerIndex_.find(name);
    if (found) *found = it != layerIndex_.end();
    if (it != layerIndex_.end()) return &layers_[it->second];
    return layers_.empty() ? nullptr : &layers_.front();
}

bool TDxfReader::LayerIsOff(const TDxfAttributes& a) const {
    bool found = false;
    const TDxfLayer* layer = LayerOf(a.layer, &found);
    return found && layer->off;
}

// The entity's own colour 1 to 255; "by layer", no colour or a number out of
// range: its layer's; "by block": black at the top level. Inside a block the
// insert's colour stands for "by block" and for no colour at all.
std::int32_t TDxfReader::ColourNumberOf(const TDxfAttributes& a, const TDxfContext& context) const {
    const std::int32_t own = a.colour.value_or(kByLayer);
    if (own >= 1 && own <= 255) return own;
    const TDxfLayer* layer = LayerOf(a.layer, nullptr);
    const std::int32_t layerColour = layer && layer->colour >= 1 && layer->colour <= 255 ? layer->colour : kBlackOrWhite;
    if (context.inBlock) return a.colour && own == kByLayer ? layerColour : context.insertColour;
    return a.colour && own == kByBlock ? 0 : layerColour;
}

// The entity's own lineweight; "by layer", none or a number out of range:
// its layer's; "by block": the insert's inside a block, the default at the
// top level.
std::int32_t TDxfReader::LineWeightOf(const TDxfAttributes& a, const TDxfContext& context) const {
    const std::int32_t own = a.lineWeight.value_or(kLineWeightByLayer);
    if (IsOwnLineWeight(own) || own == kLineWeightDefault) return own;
    if (own == kLineWeightByBlock) return context.inBlock ? context.insertLineWeight : kLineWeightDefault;
    const TDxfLayer* layer = LayerOf(a.layer, nullptr);
    return layer ? layer->lineWeight : kLineWeightDefault;
}

TDxfPen TDxfReader::PenOf(const TDxfAttributes& a, const TDxfContext& context) const {
    TDxfPen pen;
    const TDxfLayer* layer = LayerOf(a.layer, nullptr);
    pen.style = layer ? layer->pen : 0;
    if (a.lineType && !IsByLayerOrBlock(*a.lineType))
        if (const auto it = lineTypeIndex_.find(*a.lineType); it != lineTypeIndex_.end())
            pen.style = lineTypes_[it->second].pen;
    pen.colour = ColourOfNumber(ColourNumberOf(a, context));
    pen.width = PenWidthOfLineWeight(LineWeightOf(a, context), how_.dpi);
    return pen;
}

TDxfAffine TDxfReader::PlacementOf(const TDxfAttributes& a, const TDxfContext& context) const {
    return ObjectToDrawing(a.normal, a.elevation).Then(context.place);
}

// Entities flagged for paper space (group 67) belong to the sheets laid
// out for printing, not to the drawing.
bool TDxfReader::InPaperSpace(std::size_t first, std::size_t end) const {
    for (std::size_t i = first; i < end; ++i)
        if (groups_[i].code == 67) return IntegerOf(groups_[i].value).value_or(0) == 1;
    return false;
}

// Each figure becomes a path object; one whose points lie beyond the canvas
// coordinates the program works with is dropped.
void TDxfReader::AddPath(TSubpathCollector& path, const TDxfPen& pen) {
    for (TSinkSubpath& figure : path.Take()) {
        const auto outside = [](const tagDPOINT& p) {
            return !(std::abs(p.x) <= kMaxCanvasCoordinate && std::abs(p.y) <= kMaxCanvasCoordinate);
        };
        if (std::any_of(figure.Points.begin(), figure.Points.end(), outside)) continue;
        if (!HasRoomFor(1, 0)) return;
        ReachFigure(figure.Points);
        auto o = std::make_unique<TVecData>(how_.windowNumber);
        o->Kind = 1;
        o->PenWidth = pen.width;
        o->Round = true;
        o->PenColor = pen.colour;
        o->DashStyle = std::int8_t(pen.style);
        o->Count = figure.SegmentCount();
        o->Closed = figure.Closed;
        o->Points = std::move(figure.Points);
        o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
        o->CalcBoundRect();
        Admit(std::move(o));
    }
}

void TDxfReader::ReadEntities(std::size_t first, std::size_t end, const TDxfContext& context) {
    for (std::size_t i = first; i < end && !failed_;) {
        const TDxfGroup& g = groups_[i];
        if (g.code != 0) {
            ++i;
            continue;
        }
        if (g.value == "EOF" || g.value == "ENDSEC") return;
        const std::size_t next = std::min(groups_.NextEntity(i + 1), end);
        if (!context.inBlock && InPaperSpace(i + 1, next)) {
            LeaveOut(kPaperSpace);
            // A polyline's vertices and their end go with it.
            i = next;
            while (g.value == "POLYLINE" && i < end && groups_[i].code == 0 &&
                   (groups_[i].value == "VERTEX" || groups_[i].value == "SEQEND"))
                i = std::min(groups_.NextEntity(i + 1), end);
            continue;
        }
        const std::size_t made = objects_.size(), start = i;
        i = g.value == "POLYLINE" ? ReadPolyline(i + 1, next, end, context) : ReadEntity(g.value, i + 1, next, context);
        // An entity that made nothing was left out, unless its layer hides
        // it, or it is an insert (its block's entities count for themselves)
        // or an attribute's template in a block.
        if (objects_.size() == made && g.value != "INSERT" && !(g.value == "ATTDEF" && context.inBlock) && !failed_) {
            TDxfAttributes a;
            for (std::size_t j = start + 1; j < next; ++j)
                if (groups_[j].code == 8) a.layer = groups_[j].value;
            if (!LayerIsOff(a)) LeaveOut(g.value);
        }
    }
}

std::size_t TDxfReader::ReadEntity(std::string_view name, std::size_t first, std::size_t end,
                                   const TDxfContext& context) {
    if (name == "POINT") ReadPoint(first, end, context);
    else if (name == "LINE") ReadLine(first, end, context);
    else if (name == "CIRCLE") ReadCircleOrArc(first, end, context, false);
    else if (name == "ARC") ReadCircleOrArc(first, end, context, true);
    else if (name == "ELLIPSE") ReadEllipse(first, end, context);
    else if (name == "LWPOLYLINE") ReadLwPolyline(first, end, context);
    else if (name == "SOLID" || name == "TRACE") ReadSolid(first, end, context);
    else if (name == "SPLINE") ReadSpline(first, end, context);
    else if (name == "TEXT") ReadText(first, end, context);
    else if (name == "MTEXT") ReadMText(first, end, context);
    else if (name == "INSERT") ReadInsert(first, end, context);
    return end;
}

void TDxfReader::ReadPoint(std::size_t first, std::size_t end, const TDxfContext& context) {
    TDxfAttributes a;
    std::optional<double> x, y;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        if (g.code == 10) x = Real(g);
        else if (g.code == 20) y = Real(g);
    }
    if (failed_ || !x || !y || LayerIsOff(a)) return;
    const tagDPOINT p = context.place.Map({*x, *y});
    TSubpathCollector path;
    path.MoveTo({p.x - 1, p.y - 1});
    path.LineTo({p.x + 1, p.y + 1});
    AddPath(path, PenOf(a, context));
}

void TDxfReader::ReadLine(std::size_t first, std::size_t end, const TDxfContext& context) {
    TDxfAttributes a;
    std::optional<double> v[4];
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        if (g.code == 10) v[0] = Real(g);
        else if (g.code == 20) v[1] = Real(g);
        else if (g.code == 11) v[2] = Real(g);
        else if (g.code == 21) v[3] = Real(g);
    }
    if (failed_ || !v[0] || !v[1] || !v[2] || !v[3] || LayerIsOff(a)) return;
    // The ends lie in the drawing's own coordinates. A thickness raises the
    // line into a wall along the extrusion direction: seen from above, a
    // wall leaning aside shows as the four sides of its slant.
    const TDxfAffine& place = context.place;
    const tagDPOINT p{*v[0], *v[1]}, q{*v[2], *v[3]};
    const double n = std::sqrt(a.normal[0] * a.normal[0] + a.normal[1] * a.normal[1] + a.normal[2] * a.normal[2]);
    const double t = a.thickness.value_or(0.0) / (n > 0 ? n : 1);
    const tagDPOINT lean{a.normal[0] * t, a.normal[1] * t};
    TSubpathCollector path;
    path.MoveTo(place.Map(p));
    path.LineTo(place.Map(q));
    if (std::hypot(lean.x, lean.y) > 1e-9 * std::max(1.0, std::hypot(q.x - p.x, q.y - p.y))) {
        path.LineTo(place.Map({q.x + lean.x, q.y + lean.y}));
        path.LineTo(place.Map({p.x + lean.x, p.y + lean.y}));
        path.ClosePath();
    }
    AddPath(path, PenOf(a, context));
}

// A circle starts at its top and runs round the left, the bottom and the
// right back to the top; an arc runs anticlockwise from its start angle to its end angle.
void TDxfReader::ReadCircleOrArc(std::size_t first, std::size_t end, const TDxfContext& context, bool arc) {
    TDxfAttributes a;
    std::optional<double> x, y;
    double r = 0, from = 0, to = 360;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        switch (g.code) {
        case 10: x = Real(g); break;
        case 20: y = Real(g); break;
        case 40: r = std::abs(Real(g)); break;
        case 50: from = Real(g); break;
        case 51: to = Real(g); break;
        default: break;
        }
    }
    if (failed_ || !x || !y || LayerIsOff(a)) return;
    double t0 = std::numbers::pi / 2, t1 = t0 + kTurn;
    if (arc) {
        t0 = std::fmod(from, 360.0) * kDegree;
        t1 = std::fmod(to, 360.0) * kDegree;
        while (t1 <= t0) t1 += kTurn;
    }
    TSubpathCollector path;
    EmitEllipticArc(path, PlacementOf(a, context), {*x, *y}, {r, 0}, {0, r}, t0, t1, true);
    if (!arc) path.ClosePath();
    AddPath(path, PenOf(a, context));
}

// Centre, major axis (relative to the centre), the ratio of the minor axis
// and the parameters of the ends: whole or part, turned as the axis lies.
void TDxfReader::ReadEllipse(std::size_t first, std::size_t end, const TDxfContext& context) {
    TDxfAttributes a;
    std::optional<double> x, y;
    double mx = 0, my = 0, mz = 0, ratio = 1, t0 = 0, t1 = kTurn;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        switch (g.code) {
        case 10: x = Real(g); break;
        case 20: y = Real(g); break;
        case 11: mx = Real(g); break;
        case 21: my = Real(g); break;
        case 31: mz = Real(g); break;
        case 40: ratio = Real(g); break;
        case 41: t0 = Real(g); break;
        case 42: t1 = Real(g); break;
        default: break;
        }
    }
    if (failed_ || !x || !y || LayerIsOff(a)) return;
    // The minor axis lies a quarter turn anticlockwise from the major one,
    // seen from the side the entity is extruded to: the normal crossed with
    // the major axis, both in the drawing's coordinates, seen from above.
    const double* n = a.normal;
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0)) return;
    const tagDPOINT minor{(n[1] * mz - n[2] * my) / length * ratio, (n[2] * mx - n[0] * mz) / length * ratio};
    t0 = std::fmod(t0, kTurn);
    t1 = std::fmod(t1, kTurn);
    while (t1 <= t0 + 1e-12) t1 += kTurn;
    const bool whole = t1 - t0 >= kTurn - 1e-9;
    TSubpathCollector path;
    EmitEllipticArc(path, context.place, {*x, *y}, {mx, my}, minor, t0, t1, true);
    if (whole) path.ClosePath();
    AddPath(path, PenOf(a, context));
}

namespace {

struct TVertex {
    tagDPOINT p{0, 0};
    double bulge = 0;
};

// Straight or bulged segments through the vertices; closed ones run back to the first.
void EmitVertices(TPathSink& path, const TDxfAffine& place, const std::vector<TVertex>& vertices, bool closed) {
    if (vertices.size() < 2) return;
    path.MoveTo(place.Map(vertices.front().p));
    for (std::size_t i = 1; i < vertices.size(); ++i)
        EmitBulge(path, place, vertices[i - 1].p, vertices[i].p, vertices[i - 1].bulge);
    if (closed) {
        EmitBulge(path, place, vertices.back().p, vertices.front().p, vertices.back().bulge);
        path.ClosePath();
    }
}

} // namespace

// The header, then VERTEX entities up to SEQEND; a vertex's layer and
// colour act as the header's, a colour of the polyline's own is kept over
// its vertices' layer. Face records of a polyface mesh carry no point.
std::size_t TDxfReader::ReadPolyline(std::size_t first, std::size_t end, std::size_t limit,
                                     const TDxfContext& context) {
    TDxfAttributes a;
    std::int32_t flags = 0;
    bool refused = false;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        if (g.code == 70) flags = Integer(g);
        else if (g.code == 66) refused = Integer(g) != 1;
    }
    const bool headerOff = LayerIsOff(a);
    std::vector<TVertex> vertices;
    std::size_t i = end;
    while (i < limit && groups_[i].code == 0 && groups_[i].value == "VERTEX") {
        const std::size_t next = std::min(groups_.NextEntity(i + 1), limit);
        std::optional<double> x, y;
        double bulge = 0;
        std::int32_t vertexFlags = 0;
        for (std::size_t j = i + 1; j < next; ++j) {
            const TDxfGroup& g = groups_[j];
            if (Take(g, a)) continue;
            if (g.code == 10) x = Real(g);
            else if (g.code == 20) y = Real(g);
            else if (g.code == 42) bulge = Real(g);
            else if (g.code == 70) vertexFlags = Integer(g);
        }
        const bool faceRecord = (vertexFlags & 128) && !(vertexFlags & 64);
        if (x && y && !faceRecord) vertices.push_back({{*x, *y}, bulge});
        i = next;
    }
    if (i < limit && groups_[i].code == 0 && groups_[i].value == "SEQEND") i = std::min(groups_.NextEntity(i + 1), limit);
    if (failed_ || refused || headerOff || LayerIsOff(a)) return i;
    TSubpathCollector path;
    // A 3D polyline and a mesh lie in the drawing's coordinates, a 2D one in its own plane.
    EmitVertices(path, flags & (8 | 16 | 64) ? context.place : PlacementOf(a, context), vertices, flags & 1);
    AddPath(path, PenOf(a, context));
    return i;
}

void TDxfReader::ReadLwPolyline(std::size_t first, std::size_t end, const TDxfContext& context) {
    TDxfAttributes a;
    std::int32_t flags = 0;
    bool refused = false;
    std::vector<TVertex> vertices;
    TPendingX x;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        switch (g.code) {
        case 70: flags = Integer(g); break;
        case 66: refused = Integer(g) != 1; break;
        case 10: x.Set(Real(g)); break;
        case 20:
            if (x.has) vertices.push_back({{x.value, Real(g)}, 0});
            x.has = false;
            break;
        case 42:
            if (!vertices.empty()) vertices.back().bulge = Real(g);
            break;
        default: break;
        }
    }
    if (failed_ || refused || LayerIsOff(a)) return;
    TSubpathCollector path;
    EmitVertices(path, PlacementOf(a, context), vertices, flags & 1);
    AddPath(path, PenOf(a, context));
}

// Corners 1, 2, 4 and 3 closed, filled in the pen colour unless it is black;
// three corners make a triangle. The layer gives the colour alone.
void TDxfReader::ReadSolid(std::size_t first, std::size_t end, const TDxfContext& context) {
    TDxfAttributes a;
    TPairs corners;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        if (g.code >= 10 && g.code <= 13) corners.x[g.code - 10] = Real(g);
        else if (g.code >= 20 && g.code <= 23 && corners.x[g.code - 20])
            corners.point[g.code - 20] = tagDPOINT{*corners.x[g.code - 20], Real(g)};
    }
    if (failed_ || !corners.point[0] || !corners.point[1] || !corners.point[2] || LayerIsOff(a)) return;
    if (!corners.point[3]) corners.point[3] = corners.point[2];
    const TDxfAffine place = PlacementOf(a, context);
    TSubpathCollector path;
    path.MoveTo(place.Map(*corners.point[0]));
    for (const int k : {1, 3, 2, 0}) path.LineTo(place.Map(*corners.point[k]));
    path.ClosePath();
    a.lineType.reset();
    TDxfPen pen = PenOf(a, context);
    pen.style = 1;
    const std::size_t index = objects_.size();
    AddPath(path, pen);
    if (objects_.size() > index && pen.colour != 0) {
        objects_.back()->Fill = true;
        objects_.back()->FillColor = pen.colour;
    }
}

// A spline with knots is cut at them into its cubic pieces, whatever its
// degree up to 3. Without knots the control points are taken as cubic ones
// (with flag 8 all of them, otherwise dropping the repeated start of every
// piece); a count that does not make whole pieces is not read.
void TDxfReader::ReadSpline(std::size_t first, std::size_t end, const TDxfContext& context) {
    TDxfAttributes a;
    std::int32_t flags = 0, degree = 3;
    std::vector<double> knots;
    std::vector<tagDPOINT> control;
    TPendingX x;
    for (std::size_t i = first; i < end; ++i) {
        const TDxfGroup& g = groups_[i];
        if (Take(g, a)) continue;
        switch (g.code) {
        case 70: flags = Integer(g); break;
        case 71: degree = Integer(g); break;
        case 40: knots.push_back(Real(g)); break;
        case 10: x.Set(Real(g)); break;
        case 20:
            if (x.has) control.push_back({x.value, Real(g)});
            x.has = false;
            break;
        default: break;
        }
    }
    if (failed_ || LayerIsOff(a) || control.size() < 2 || degree < 1 || degree > kMaxSplineDegree) return;
    std::vector<tagDPOINT> cubic;
    const std::size_t k = control.size();
    if (!knots.empty()) {
        if (!SplineToBezier(degree, control, knots, cubic)) return;
    } else if (flags == 8 ? (k - 1) % 3 == 0 : k % 4 == 0) {
        // Cubic pieces one after another, with flag 0 each repeating the
        // end of the one before as its start.
        for (std::size_t i = 0; i < k; ++i)
            if (flags == 8 || i < 4 || i % 4 != 0) cubic.push_back(control[i]);
    } else if (!SplineToBezier(std::min<int>(degree, int(k) - 1), control,
                               ClampedUniformKnots(std::min<int>(degree, int(k) - 1), k), cubic)) {
        return;
    }
    if (cubic.size() < 4) return;
    // Splines lie in the drawing's own coordinates.
    const TDxfAffine& place = context.place;
    TSubpathCollector path;
    path.MoveTo(place.Map(cubic[0]));
    for (std::size_t k = 1; k + 2 < cubic.size(); k += 3)
        path.CurveTo(place.Map(cubic[k]), place.Map(cubic[k + 1]), place.Map(cubic[k + 2]));
    if (flags & 1) path.ClosePath();
    AddPath(path, PenOf(a, context));
}

} // namespace dxf
