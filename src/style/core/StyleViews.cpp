#include "style/core/StyleViews.h"

#include "image/SelvanBitmap.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/objects/VecEditCommon.h"

#include "style/core/StyleGarments.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace styleviews {

namespace {

// A text box, a path a text runs along, or a motif holding either stays on
// the design: a style file keeps no text box, and a text laid along a path
// could not follow it once the path is fitted to a garment. A single-line
// text comes in, as its box.
bool CarriesText(const TVecData& o) { return o.Kind == 5 || o.TextLink; }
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

// The room a line takes at the corner: twice its width and a pixel, at
// most a third of the smallest view, so that however wide a line (a damaged
// file's width too) the objects it belongs to stay within the view's reach;
// a width that is no number or below 0 counts as a hairline.
double LineRoom(double width) {
    const double w = width > 0 ? width : 0;
    return std::min((w + 1) * 2, kViewSide / 3.0);
}

// The box of what the objects `taken` picks draw (a path's curves, not its
// handles; a motif's copies), each widened by room for its line; none when
// nothing is picked. It is their own box wherever they lie.
template <class Taken>
std::optional<TVecRect> RoomyBox(const TVecDataList& objects, Taken taken) {
    std::optional<TVecRect> box;
    for (const auto& object : objects) {
        if (!object || !taken(*object))
            continue;
        const TVecRect roomy = vecedit::Widened(object->DrawnRect(), LineRoom(object->PenWidth));
        if (box)
            vecedit::Join(*box, roomy);
        else
            box = roomy;
    }
    return box;
}

// The top-left corner the copies start from: that of the objects that come in.
TVecRect ListOrigin(const TVecDataList& source, std::int32_t windowNumber) {
    return RoomyBox(source, [windowNumber](const TVecData& o) {
               return o.Selected && o.BelongsTo(windowNumber) && !KeptOutOfViews(o);
           }).value_or(TVecRect{});
}

} // namespace

TViewCopy CopySelected(const TVecDataList& source, std::int32_t windowNumber, std::int32_t owner, TVecDataList& out) {
    TViewCopy result;
    const TVecRect origin = ListOrigin(source, windowNumber);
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
        // The view's own drawing: from the top-left of the objects' box, in
        // no group of the design's.
        vecfile::MoveBy(*copy, -origin.left, -origin.top);
        copy->GroupNumber = 0;
        copies.push_back(std::move(copy));
    }
    out = std::move(copies);
    result.count = int(out.size());
    return result;
}

TViewMapping BringInMapping(const TVecDataList& objects, QSize view) {
    TViewMapping m;
    // The corner and the scale from the one box of what is drawn, with
    // room for the lines: a handle pulled far past its curve neither moves
    // nor shrinks the drawing, and a wide line's far edges and the arrow
    // heads lie inside the view as its near ones do.
    const TVecRect box = RoomyBox(objects, [](const TVecData&) { return true; }).value_or(TVecRect{});
    m.corner = QPoint(box.left, box.top);
    const double w = double(box.right) - box.left, h = double(box.bottom) - box.top;
    if (w > 0) m.scale = std::min(m.scale, std::max(view.width() - 12, 0) / w);
    if (h > 0) m.scale = std::min(m.scale, std::max(view.height() - 12, 0) / h);
    return m;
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
