#include "vector/core/objects/VecData.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/CurveExtent.h"
#include "vector/core/objects/VecBitmaps.h"
#include "vector/core/objects/VecEditCommon.h"

#include <QPainterPath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

TVecData::TVecData(std::int32_t windowNumber) : WindowNumber(windowNumber) {}

TVecData::~TVecData() = default;

void TVecData::KeepMotifPart(std::unique_ptr<TVecData> part) {
    if (!part || !part->OfKnownKind() || !part->DrawsSomething()) return;
    if (!Children) Children = std::make_unique<TVecDataList>();
    Children->push_back(std::move(part));
}

void TVecData::SetArrowType(int end, std::int32_t type) {
    if (end != 0 && end != 1) return;
    // A type the program does not know (read from outside) is none: it has no
    // cap to draw or write, so every writer and reader agrees on what follows.
    if (type != 1 && type != 2) type = 0;
    ArrowType[end] = type;
    if (end != 0) return;
    if (type == 1 || type == 2) {
        if (!StartCap) StartCap = std::make_unique<TArrowCap>();
    } else {
        StartCap.reset();
    }
}

std::size_t TVecData::PathPointsHeld() const {
    if (Count < 0) return 0;
    return std::size_t(std::min<std::int64_t>(PathPointCount(Count), std::int64_t(Points.size())));
}

namespace {

// What a copy needs memory for, made before the target changes, so that a
// failure leaves both objects as they were.
struct TCopyParts {
    std::unique_ptr<TArrowCap> cap;
    bool keepCap = false;
    std::vector<tagDPOINT> points;
    std::vector<std::uint8_t> flags;
    QString text;
    std::unique_ptr<TWordList> lines;
    std::unique_ptr<TVecDataList> children;
    std::unique_ptr<TSelvanBitmap> patternImage, patternWork, patternMask, objectBitmap;
    std::vector<platform::COLORREF> gradient;
    std::optional<TGradientLayout> layout;
    std::optional<TPenGradient> penGradient;
};

// The cap the target ends with: the source's settings when the source has a
// start type and a cap; else what setting the start type leaves.
void PrepareCap(const TVecData& target, const TVecData& source, TCopyParts& parts) {
    const std::int32_t type = source.ArrowType[0];
    if (type > 0 && source.StartCap)
        parts.cap = std::make_unique<TArrowCap>(*source.StartCap);
    else if (type == 1 || type == 2)
        parts.keepCap = target.StartCap != nullptr;
    if (!parts.cap && !parts.keepCap && (type == 1 || type == 2)) parts.cap = std::make_unique<TArrowCap>();
}

// The lines of a text box with their own copy of the path the text runs
// along, whose TextLink is `target`.
bool PrepareLines(TVecData& target, const TVecData& source, TCopyParts& parts) {
    if (!source.Lines) return true;
    parts.lines = source.Lines->CopyLines();
    if (!parts.lines) return false;
    if (const TVecData* path = source.Lines->Path) {
        auto pathCopy = std::make_unique<TVecData>(target.WindowNumber);
        if (!pathCopy->Copy(*path)) return false;
        pathCopy->TextLink = &target;
        parts.lines->Path = pathCopy.get();
        parts.lines->CopiedPath = std::move(pathCopy);
    }
    return true;
}

bool PrepareChildren(const TVecData& target, const TVecData& source, TCopyParts& parts) {
    if (!source.Children) return true;
    parts.children = std::make_unique<TVecDataList>();
    parts.children->reserve(source.Children->size());
    for (const auto& child : *source.Children) {
        if (!child) continue;
        auto copy = std::make_unique<TVecData>(target.WindowNumber);
        if (!copy->Copy(*child)) return false;
        parts.children->push_back(std::move(copy));
    }
    return true;
}

bool PreparePattern(const TVecData& source, TCopyParts& parts) {
    if (!source.PatternFill) return true;
    const auto clone = [](const std::unique_ptr<TSelvanBitmap>& from, std::unique_ptr<TSelvanBitmap>& to) {
        if (!from) return true;
        to = CloneVecBitmap(*from);
        return to != nullptr;
    };
    // A stored rectangle's or ellipse's own picture too, which it is filled with.
    return clone(source.PatternImage, parts.patternImage) && clone(source.PatternWork, parts.patternWork) &&
           clone(source.PatternMask, parts.patternMask) && clone(source.ObjectBitmap, parts.objectBitmap);
}

bool PrepareCopy(TVecData& target, const TVecData& source, TCopyParts& parts) {
    PrepareCap(target, source, parts);
    if (source.Kind == 0 || source.Kind == 1 || source.Kind == 5) {
        parts.points = source.Points;
        parts.flags = source.PointFlags;
    }
    parts.text = source.Kind == 4 ? source.Text : target.Text;
    if (source.Kind == 5 && !PrepareLines(target, source, parts)) return false;
    if (!PrepareChildren(target, source, parts)) return false;
    if (!PreparePattern(source, parts)) return false;
    if (source.Gradient) parts.gradient = source.GradientColors;
    parts.layout = source.GradientLayout;
    parts.penGradient = source.PenGradient;
    return true;
}

void CopyPlainFields(TVecData& t, const TVecData& s) {
    t.Kind = s.Kind;
    t.Bounds = s.Bounds;
    t.DashStyle = s.DashStyle;
    t.PenWidth = s.PenWidth;
    t.MiterLimit = s.MiterLimit;
    t.Spare1 = s.Spare1;
    t.Spare2 = s.Spare2;
    t.Count = s.Count;
    t.Round = s.Round;
    t.Fill = s.Fill;
    t.PenColor = s.PenColor;
    t.FillColor = s.FillColor;
    t.Font = s.Font;
    t.PatternFill = s.PatternFill;
    t.Winding = s.Winding;
    t.Closed = s.Closed;
    t.GroupNumber = s.GroupNumber;
    t.Locked = s.Locked;
    t.PatternAngle = s.PatternAngle;
    t.PatternX = s.PatternX;
    t.PatternY = s.PatternY;
    t.PatternScaleX = s.PatternScaleX;
    t.PatternScaleY = s.PatternScaleY;
    t.StyleParts = s.StyleParts;
    t.LinkNumber = s.LinkNumber;
    t.ColorGroupIndex = s.ColorGroupIndex;
    t.PatternGroupIndex = s.PatternGroupIndex;
    t.Antialias = s.Antialias;
    t.ArrowType[0] = s.ArrowType[0];
    t.ArrowType[1] = s.ArrowType[1];
    t.Gradient = s.Gradient;
    t.GradientKind = s.GradientKind;
    t.GradientAngle = s.GradientAngle;
    t.GradientCount = s.GradientCount;
    std::copy(std::begin(s.UserDash), std::end(s.UserDash), std::begin(t.UserDash));
    t.StartOnAxis = s.StartOnAxis;
    t.EndOnAxis = s.EndOnAxis;
}

void CopyTextBoxFields(TVecData& t, const TVecData& s) {
    t.CaretIndex = s.CaretIndex;
    t.TextIndex2 = s.TextIndex2;
    t.Angle = s.Angle;
    t.BoxLeft = s.BoxLeft;
    t.BoxTop = s.BoxTop;
    t.CentreX = s.CentreX;
    t.CentreY = s.CentreY;
}

// The motif fields go only with the children.
void CopyMotiveFields(TVecData& t, const TVecData& s) {
    t.MotiveItemCount = s.MotiveItemCount;
    t.IsMotive = s.IsMotive;
    t.MotiveMode = s.MotiveMode;
    t.MotiveGap = s.MotiveGap;
    t.MotiveCount = s.MotiveCount;
    t.MotiveProportion = s.MotiveProportion;
    t.MotiveWidth = s.MotiveWidth;
    t.MotiveHeight = s.MotiveHeight;
    t.MotiveCentreX = s.MotiveCentreX;
    t.MotiveCentreY = s.MotiveCentreY;
}

} // namespace

bool TVecData::Copy(const TVecData& source) {
    LOG_SCOPE("");
    if (&source == this) return true;
    TCopyParts parts;
    try {
        if (!PrepareCopy(*this, source, parts)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // From here on nothing allocates. Every field is read from the source
    // before the parts move in: the source may be something the target owns
    // (a child, the copied path of its text) and go with the old parts.
    CopyPlainFields(*this, source);
    if (source.Kind == 5) CopyTextBoxFields(*this, source);
    if (source.Children) CopyMotiveFields(*this, source);
    if (!parts.keepCap) StartCap = std::move(parts.cap);
    Points = std::move(parts.points);
    PointFlags = std::move(parts.flags);
    Text = std::move(parts.text);
    Lines = std::move(parts.lines);
    Children = std::move(parts.children);
    PatternImage = std::move(parts.patternImage);
    PatternWork = std::move(parts.patternWork);
    PatternMask = std::move(parts.patternMask);
    ObjectBitmap = std::move(parts.objectBitmap);
    GradientColors = std::move(parts.gradient);
    GradientLayout = std::move(parts.layout);
    PenGradient = std::move(parts.penGradient);
    return true;
}

namespace {

// Each coordinate truncated toward zero, as the rectangle fields hold them.
std::int32_t Truncated(double v) { return TruncCoord(v); }

void Embrace(TVecRect& r, const tagDPOINT* points, std::size_t count) {
    double left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    for (std::size_t i = 0; i < count; ++i) {
        left = std::min(left, points[i].x);
        top = std::min(top, points[i].y);
        right = std::max(right, points[i].x);
        bottom = std::max(bottom, points[i].y);
    }
    r = {Truncated(left), Truncated(top), Truncated(right), Truncated(bottom)};
}

void Grow(TVecRect& r, std::int32_t by) {
    const auto add = [](std::int32_t v, std::int64_t d) {
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t(v) + d, INT_MIN, INT_MAX));
    };
    r = {add(r.left, -std::int64_t(by)), add(r.top, -std::int64_t(by)), add(r.right, by), add(r.bottom, by)};
}

void GrowByReach(TVecRect& box, const TVecData& o, bool growByChildren) {
    if (o.TextLink) {
        const TLineTextBox* first = o.TextLink->Lines ? o.TextLink->Lines->GetLine(0) : nullptr;
        Grow(box, first ? std::int32_t(std::clamp<std::int64_t>(3 * std::int64_t(first->Height), INT_MIN, INT_MAX)) : 0);
    }
    // The copies reach as far as the motif's larger side; a side stored
    // below none (or not a number) reaches no further than the path.
    if (growByChildren && o.Children) Grow(box, std::max(Truncated(std::max(o.MotiveWidth, o.MotiveHeight)), 0));
}

} // namespace

TVecRect TVecData::BoundRect(bool growByChildren) const {
    LOG_SCOPE("");
    TVecRect box{INT_MAX, INT_MAX, 0, 0};
    if (Kind == 0 || Kind == 1)
        Embrace(box, Points.data(), PathPointsHeld());
    else if (Kind == 5 && !(Lines && Lines->Path))
        Embrace(box, Points.data(), std::min<std::size_t>(Points.size(), 5));
    GrowByReach(box, *this, growByChildren);
    return box;
}

namespace {

// The unit direction from `from` toward the first of `toward` that lies
// elsewhere: the way a segment leaves its end; the x axis for none.
tagDPOINT DirectionFrom(const tagDPOINT& from, std::initializer_list<tagDPOINT> toward) {
    for (const tagDPOINT& q : toward) {
        const double dx = q.x - from.x, dy = q.y - from.y, length = std::hypot(dx, dy);
        if (length > 0 && std::isfinite(length)) return {dx / length, dy / length};
    }
    return {1.0, 0.0};
}

// The arrow heads a path draws at its ends, each a triangle reaching
// beside and past its curve.
void ReachArrowHeads(QRectF& reach, const TVecData& o, std::span<const tagDPOINT> points) {
    if (o.GetArrowType(0) != 1 || !o.StartCap || points.size() < 4) return;
    const auto take = [&](const tagDPOINT& tip, tagDPOINT back) {
        for (const QPointF& c : ArrowHeadCorners(*o.StartCap, o.PenWidth, tip, back))
            if (std::isfinite(c.x()) && std::isfinite(c.y()))
                reach.setCoords(std::min(reach.left(), c.x()), std::min(reach.top(), c.y()),
                                std::max(reach.right(), c.x()), std::max(reach.bottom(), c.y()));
    };
    take(points[0], DirectionFrom(points[0], {points[1], points[2], points[3]}));
    if (o.StartCap->Both) {
        const tagDPOINT* last = &points[points.size() - 4];
        take(last[3], DirectionFrom(last[3], {last[2], last[1], last[0]}));
    }
}

TVecRect OutwardBox(const QRectF& reach) {
    return {Truncated(std::floor(reach.left())), Truncated(std::floor(reach.top())),
            Truncated(std::ceil(reach.right())), Truncated(std::ceil(reach.bottom()))};
}

} // namespace

TVecRect TVecData::DrawnRect(bool growByChildren) const {
    std::size_t held = 0;
    if (Kind == 0 || Kind == 1)
        held = PathPointsHeld();
    else if (Kind == 5 && !(Lines && Lines->Path))
        held = std::min<std::size_t>(Points.size(), 5);
    if (held == 0) return vecedit::InOrder(Bounds);
    const std::span points(Points.data(), held);
    // A polygon runs straight between its points, a text box's frame between
    // its corners: their own box. Whole pixels outward, so that the box
    // moves with the object wherever it lies.
    QRectF reach = CurveExtent(points.first(1));
    if (Kind == 1)
        reach = CurveExtent(points);
    else
        for (const tagDPOINT& p : points)
            reach.setCoords(std::min(reach.left(), p.x), std::min(reach.top(), p.y), std::max(reach.right(), p.x),
                            std::max(reach.bottom(), p.y));
    if (Kind == 0 || Kind == 1) ReachArrowHeads(reach, *this, points);
    TVecRect box = OutwardBox(reach);
    GrowByReach(box, *this, growByChildren);
    return box;
}

TVecRect TVecData::InkRect() const {
    const TVecRect box = DrawnRect();
    // A text's pen is its colour; a width that is no number, or none, reaches nowhere.
    const bool lined = Kind != 4 && Kind != 5 && PenWidth > 0 && std::isfinite(PenWidth);
    if (!lined) return box;
    // A damaged width reaches no further than objects may lie.
    const double half = std::min(PenWidth / 2, double(kMaxObjectCoordinate));
    return OutwardBox(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)).adjusted(-half, -half, half, half));
}

std::optional<TVecRect> DrawnExtent(const TVecDataList& objects, std::int32_t windowNumber) {
    std::optional<TVecRect> box;
    for (const auto& o : objects) {
        if (!o || (windowNumber != -1 && !o->BelongsTo(windowNumber))) continue;
        if (box)
            vecedit::Join(*box, o->DrawnRect());
        else
            box = o->DrawnRect();
    }
    return box;
}

namespace {

std::int32_t Moved(std::int32_t v, double d) { return Truncated(double(v) + d + 0.5); }

} // namespace

void TVecData::Move(double dx, double dy) {
    Bounds = {Moved(Bounds.left, dx), Moved(Bounds.top, dy), Moved(Bounds.right, dx), Moved(Bounds.bottom, dy)};
    std::size_t points = 0;
    if (Kind == 5) {
        BoxLeft = Moved(BoxLeft, dx);
        BoxTop = Moved(BoxTop, dy);
        CentreX = Moved(CentreX, dx);
        CentreY = Moved(CentreY, dy);
        points = std::min<std::size_t>(Points.size(), 5);
    } else {
        points = PathPointsHeld();
    }
    for (std::size_t i = 0; i < points; ++i) {
        Points[i].x += dx;
        Points[i].y += dy;
    }
}

platform::TRegion TVecData::GetPathRegion() const {
    if (Kind != 0 && Kind != 1) return {};
    return PathAreaRegion(std::span<const tagDPOINT>(Points.data(), PathPointsHeld()), Closed);
}

platform::TRegion PathAreaRegion(std::span<const tagDPOINT> points, bool closed) {
    const std::size_t n = points.size();
    if (n == 0) return {};
    const auto whole = [](const tagDPOINT& p) { return QPointF(Truncated(p.x), Truncated(p.y)); };
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(whole(points[0]));
    for (std::size_t i = 1; i + 2 < n; i += 3) {
        const bool last = i + 3 == n;
        path.cubicTo(whole(points[i]), whole(points[i + 1]), whole(last && closed ? points[0] : points[i + 2]));
    }
    path.closeSubpath();
    return platform::TRegion::FromPath(path);
}
