#include "style/core/StyleViews.h"

#include "image/SelvanBitmap.h"
#include "vector/core/edit/VecDraw.h"

#include "style/core/StyleGarments.h"

#include <algorithm>
#include <cmath>

namespace styleviews {

namespace {

bool IsText(const TVecData& o) { return o.Kind == 4 || o.Kind == 5; }
bool CarriesText(const TVecData& o) { return IsText(o) || o.TextLink; }

// A text, a path carrying a text, or a motif holding either: the views'
// guides take outlines only, and a text cannot be fitted to a garment part.
bool KeptOutOfViews(const TVecData& o) {
    if (CarriesText(o))
        return true;
    return o.Children && std::any_of(o.Children->cbegin(), o.Children->cend(),
                                     [](const auto& child) { return child && CarriesText(*child); });
}

// The views show outlines: pattern and gradient fills stay on the design,
// on the object and on its motif's children alike.
void StripFills(TVecData& o) {
    o.PatternFill = false;
    o.PatternAngle = o.PatternX = o.PatternY = 0;
    o.ObjectBitmap.reset();
    o.PatternImage.reset();
    o.PatternWork.reset();
    o.PatternMask.reset();
    o.Gradient = false;
    o.GradientKind = o.GradientAngle = o.GradientCount = 0;
    o.GradientColors.clear();
    o.GradientLayout.reset();
    if (o.Children)
        for (const auto& child : *o.Children)
            if (child)
                StripFills(*child);
}

} // namespace

TViewCopy CopySelected(const TVecDataList& source, std::int32_t windowNumber, std::int32_t owner, TVecDataList& out) {
    TViewCopy result;
    TVecDataList copies;
    for (const auto& object : source) {
        if (!object || !object->Selected || !object->BelongsTo(windowNumber))
            continue;
        if (KeptOutOfViews(*object)) {
            result.leftOut = true;
            continue;
        }
        auto copy = std::make_unique<TVecData>(owner);
        if (!copy->Copy(*object)) {
            result.count = int(out.size());
            return result;
        }
        copy->Selected = false;
        StripFills(*copy);
        if (copy->Kind == 0 || copy->Kind == 1)
            copy->CalcBoundRect();
        copies.push_back(std::move(copy));
    }
    out = std::move(copies);
    result.count = int(out.size());
    return result;
}

QRectF ObjectsBox(const TVecDataList& objects) {
    // The pixels the outlines cover (not their control points), first to last.
    const TVecRect box = TVecDraw::GetObjectsRegionBox(objects, -1, false);
    return box.right > box.left ? QRectF(QPointF(box.left, box.top), QPointF(box.right - 1, box.bottom - 1)) : QRectF();
}

TViewMapping FitMapping(const TVecDataList& objects, QSize view) {
    TViewMapping m;
    const QRectF box = ObjectsBox(objects);
    // An empty side, a line without width or height, or a view too small
    // to fit into keeps the plain scale: it never drops to 0.
    if (box.width() <= 0 || box.height() <= 0 || view.width() <= 20 || view.height() <= 20)
        return m;
    const double margin = 10;
    m.scale = std::min((view.width() - 2 * margin) / box.width(), (view.height() - 2 * margin) / box.height());
    m.offsetX = int(std::floor(box.left() * m.scale - margin));
    m.offsetY = int(std::floor(box.top() * m.scale - margin));
    return m;
}

namespace {

QPointF DrawingPoint(const TViewMapping& mapping, QPointF at) {
    return QPointF(std::trunc((at.x() + mapping.offsetX) / mapping.scale),
                   std::trunc((at.y() + mapping.offsetY) / mapping.scale));
}

} // namespace

bool AnchorUnder(const TVecDataList& objects, const TViewMapping& mapping, QPointF at) {
    if (mapping.scale <= 0)
        return false;
    const QPointF p = DrawingPoint(mapping, at);
    const auto px = std::int64_t(p.x()), py = std::int64_t(p.y());
    for (const auto& object : objects) {
        if (!object->Selected)
            continue;
        // Left and top edges in, right and bottom out: a line thinner than
        // one pixel never shows an anchor under the pointer.
        const auto r = std::int64_t(std::min(object->PenWidth, 3.0));
        for (std::size_t i = 0; i < object->Points.size(); i += 3) {
            const auto ax = std::int64_t(object->Points[i].x), ay = std::int64_t(object->Points[i].y);
            if (ax >= px - r && ax < px + r && ay >= py - r && ay < py + r)
                return true;
        }
    }
    return false;
}

int OffsetMovedLeft(int offset, double scale) {
    if (offset > 0)
        offset = int(offset - 50 * scale);
    return std::max(offset, 0);
}

int OffsetMovedRight(int offset, double scale, int viewWidth) {
    const double far = viewWidth * scale;
    if (far > offset)
        offset = int(offset + 50 * scale);
    return offset > far ? int(far) : offset;
}

std::optional<THandleHit> HitHandle(const TVecDataList& objects, const TViewMapping& mapping, QPointF at,
                                    double radius) {
    std::optional<THandleHit> best;
    double nearest = radius * radius;
    for (std::size_t o = 0; o < objects.size(); ++o) {
        const auto& points = objects[o]->Points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF v = mapping.ToView(QPointF(points[i].x, points[i].y));
            const double d = (v.x() - at.x()) * (v.x() - at.x()) + (v.y() - at.y()) * (v.y() - at.y());
            // The first of handles lying on one another wins.
            if (best ? d < nearest : d <= nearest) {
                nearest = d;
                best = THandleHit{int(o), int(i)};
            }
        }
    }
    return best;
}

std::vector<TTraitPoint> TraitPoints(int part, int guide) {
    using namespace stylegarments;
    const bool raglan = guide >= 2;
    switch (part) {
    case spTopWhole:
    case spTopSilhouette: {
        std::vector<TTraitPoint> t = {{2, "Upper Left", "UpperLeft"},   {3, "Lower Left", "LowerLeft"},
                                      {4, "Upper Right", "UpperRight"}, {5, "Lower Right", "LowerRight"},
                                      {6, "Collar Left", "CollarLeft"}, {7, "Collar Right", "CollarRight"}};
        if (raglan)
            t.insert(t.end(), {{11, "Middle Left", "MiddleLeft"}, {12, "Middle Right", "MiddleRight"}});
        return t;
    }
    case spTopSleeve: {
        std::vector<TTraitPoint> t = {{21, "Sleeve Basis", "SleeveBasis"}, {22, "Sleeve Adjust", "SleeveAdjust"}};
        if (raglan)
            t.push_back({23, "Sleeve Collar", "SleeveCollar"});
        return t;
    }
    case spTopCollar: return {{31, "Collar Left", "CollarLeft"}, {32, "Collar Right", "CollarRight"}};
    case spBottomWhole:
    case spBottomSilhouette: return {{8, "Bend Left", "BendLeft"}, {9, "Bend Right", "BendRight"}};
    case spBottomBelt: return {{41, "Bend Left", "BendLeft"}, {42, "Bend Right", "BendRight"}};
    default: return {};
    }
}

int NextTraitNumber(const std::vector<TTraitPoint>& traits, int placed) {
    int next = 0;
    for (const TTraitPoint& t : traits)
        if (t.number > placed && (next == 0 || t.number < next))
            next = t.number;
    return next;
}

} // namespace styleviews
