// The line, curve and shape tools' commands: new path objects take the tool
// window's pen, the object being drawn is the last of the list while the
// layer's new-object flag is clear, and only its creation is an undo step, so
// one undo removes the whole drawn object.
#include "foundation/core/CallTrace.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/edit/VecEditHost.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Builds vector paths from the tools' input and takes their segments back. A path of Count
// segments keeps 3 * Count + 1 points: a start anchor, then a leaving handle, an arriving handle
// and an anchor for each segment. Begin2 on the layer decides between a new object and the one
// being drawn. CurrentObject, ContinuePath and ExtendFromStart pass a hit path end on to the later
// calls. A free-hand stroke starts in BeginFreeDrawing, collects its points in Fitter and becomes
// curves in FinishFreeDrawing.
constexpr double kEllipseHandle = 0.55228474983;

tagDPOINT D(QPoint p) { return tagDPOINT(p); }
// The cut goes toward zero, not to the nearest pixel: 10.9 gives 10 and -0.5 gives 0.
QPoint Truncated(const tagDPOINT& p) { return {int(p.x), int(p.y)}; }

// Sizes the flags from the points, so it has to run after Points has its final length. The flags
// of every point are wiped, not just those of added ones.
void ClearPointFlags(TVecData& o) { o.PointFlags.assign(std::size_t(TVecData::FlagBytes(o.Points.size())), 0); }

// The dash and caps of the pen, set on new and continued objects alike. The
// user dash is stored in units of `dashUnit` (a unit of 0 or less would
// divide by nothing: the object keeps the dash it had).
void TakeStyle(TVecData& o, const TVecPenSettings& pen, double dashUnit) {
    o.SetArrowType(0, pen.StartArrowType);
    o.SetArrowType(1, pen.EndArrowType);
    if (o.StartCap) *o.StartCap = pen.Cap;
    o.DashStyle = std::int8_t(pen.PenStyle);
    // Style 5 is the one that uses the user dash. Slot 0 takes the count and slots 1 to 6 the
    // lengths: a length of 6 with a unit of 2 is stored as 3.
    if (pen.PenStyle == 5 && dashUnit > 0) {
        o.UserDash[0] = pen.UserDashCount;
        for (int i = 0; i < 6; ++i) o.UserDash[i + 1] = pen.UserDash[std::size_t(i)] / dashUnit;
    }
}
void TakeStyle(TVecData& o, const TVecPenSettings& pen) { TakeStyle(o, pen, pen.PenWidth); }

// A path of the current window with the pen's attributes; null without memory.
std::unique_ptr<TVecData> NewPath(std::int32_t window, const TVecPenSettings& pen, double dashUnit) {
    std::unique_ptr<TVecData> o(new (std::nothrow) TVecData(window));
    if (!o) return nullptr;
    o->Kind = 1;
    o->PenWidth = pen.PenWidth;
    o->PenColor = pen.PenColor;
    o->Round = pen.RoundPen;
    o->Antialias = pen.Antialias;
    TakeStyle(*o, pen, dashUnit);
    return o;
}
std::unique_ptr<TVecData> NewPath(std::int32_t window, const TVecPenSettings& pen) {
    return NewPath(window, pen, pen.PenWidth);
}

// Grows the path by one segment of the three points given.
void AppendSegment(TVecData& o, const tagDPOINT& out, const tagDPOINT& in, const tagDPOINT& anchor) {
    // Existing points stay where they are. Going from one segment to two, Points grows from 4 to
    // 7, n is 6, and slots 4, 5 and 6 are filled; the old end anchor in slot 3 starts the new
    // segment.
    o.Count += 1;
    o.Points.resize(std::size_t(TVecData::PathPointCount(o.Count)));
    const std::size_t n = std::size_t(3 * o.Count);
    o.Points[n - 2] = out;
    o.Points[n - 1] = in;
    o.Points[n] = anchor;
    ClearPointFlags(o);
}

} // namespace

// Returns Begin2 itself, so true means that the next segment starts a new object. A different pen,
// a kind other than 0 or 1, or another window sets the flag; nothing here clears it. Without a
// layer or a last object the result is false and the flag stays as it was.
bool TVecDraw::CanContinueLastObject() {
    TNVector* layer = CurrentNVector();
    if (!layer || layer->ObjectList.empty() || !layer->ObjectList.back()) return false;
    const TVecData& last = *layer->ObjectList.back();
    const bool samePen = last.PenColor == Pen.PenColor && last.Round == Pen.RoundPen && last.PenWidth == Pen.PenWidth &&
                         (last.Kind == 0 || last.Kind == 1);
    if (!samePen || !last.BelongsTo(ActiveWindowNumber())) layer->Begin2 = true;
    return layer->Begin2;
}

// The path a segment goes to: a new one appended (and recorded) when the
// layer asks for one, else the last object. Null when none could be made.
static TVecData* SegmentTarget(TVecDraw& engine, TNVector& layer, bool& made) {
    // Line type 2 makes a separate object of each segment.
    if (engine.Pen.LineType == 2) layer.Begin2 = true;
    // Called for its effect on Begin2, which the next line reads; the result is not needed.
    if (!layer.Begin2 && !layer.ObjectList.empty()) engine.CanContinueLastObject();
    // With made set the caller gets null and must build the object itself and pass it to StoreNew.
    made = layer.Begin2 || layer.ObjectList.empty();
    if (!made) return layer.ObjectList.back().get();
    return nullptr;
}

// Appends a new object, records its creation and hands the drawing to it.
static void StoreNew(TVecDraw& engine, TNVector& layer, std::unique_ptr<TVecData> o) {
    o->CalcBoundRect();
    // The object goes into the list before the undo call, which names it by its index there.
    // Ownership moves to the list while the object stays at its address, so a raw pointer the
    // caller took beforehand remains valid.
    layer.ObjectList.push_back(std::move(o));
    engine.UndoSave(vuCreate, std::int32_t(layer.ObjectList.size() - 1), true, 0);
    // From here on segments are appended to this object, until something sets Begin2 again.
    layer.Begin2 = false;
}

// The close flag ends the drawing with the path closed.
static void SegmentTail(TNVector& layer, TVecData& o) {
    o.CalcBoundRect();
    if (layer.Drawing) {
        o.Closed = true;
        layer.DrawIndex = 0;
        // The closed path takes no more segments: the next one starts a new object. Drawing is
        // cleared with it, so that the close request acts once.
        layer.Begin2 = true;
        layer.Drawing = false;
    }
}

void TVecDraw::AddLinePoint(QPoint start, QPoint end) {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    bool made = false;
    TVecData* o = SegmentTarget(*this, *layer, made);
    if (made) {
        std::unique_ptr<TVecData> fresh = NewPath(ActiveWindowNumber(), Pen);
        if (!fresh) return;
        fresh->Count = 1;
        // Both handles lie on their anchors, which makes the curve a straight line.
        fresh->Points = {D(start), D(start), D(end), D(end)};
        ClearPointFlags(*fresh);
        o = fresh.get();
        StoreNew(*this, *layer, std::move(fresh));
    } else {
        TakeStyle(*o, Pen);
        // The start serves as the leaving handle only; the path's last anchor is not moved, so
        // callers pass the point where the path ends.
        AppendSegment(*o, D(start), D(end), D(end));
        o->Fill = Pen.FillEnabled && Pen.FillChecked;
        if (o->Fill) o->FillColor = Pen.PenColor;
    }
    SegmentTail(*layer, *o);
}

void TVecDraw::AddCurvePoint(QPoint start, QPoint anchor, QPoint handle) {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    // The arriving handle is the given one reflected through the anchor: anchor (100, 50) and
    // handle (120, 60) give (80, 40).
    const tagDPOINT mirrored(2.0 * anchor.x() - handle.x(), 2.0 * anchor.y() - handle.y());
    bool made = false;
    TVecData* o = SegmentTarget(*this, *layer, made);
    if (made) {
        std::unique_ptr<TVecData> fresh = NewPath(ActiveWindowNumber(), Pen);
        if (!fresh) return;
        fresh->Count = 1;
        fresh->Points = {D(start), D(start), mirrored, D(anchor)};
        ClearPointFlags(*fresh);
        fresh->Fill = Pen.FillChecked;
        fresh->FillColor = Pen.PenColor;
        o = fresh.get();
        StoreNew(*this, *layer, std::move(fresh));
    } else {
        TakeStyle(*o, Pen);
        // n is the index of the last anchor, and n - 1 that of the handle arriving at it.
        const std::size_t n = std::size_t(3 * o->Count);
        const QPoint in = Truncated(o->Points[n - 1]), a = Truncated(o->Points[n]);
        // Line type 3 keeps the joint smooth by reflecting the arriving handle: (80, 40) at anchor
        // (100, 50) leaves toward (120, 60). For the other types the leaving handle lies on the
        // anchor, which allows a corner. The start argument plays no part when a path is
        // continued.
        const QPoint out = Pen.LineType == 3 ? 2 * a - in : a;
        AppendSegment(*o, D(out), mirrored, D(anchor));
        o->Fill = Pen.FillChecked;
        if (o->Fill) o->FillColor = Pen.PenColor;
    }
    SegmentTail(*layer, *o);
}

// Builds a closed path of four segments, 13 points, from two opposite corners. The points are laid
// out for a as the left top corner and b as the right bottom one.
void TVecDraw::MakeShapeObject(std::int8_t shape, QPoint a, QPoint b) {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    std::unique_ptr<TVecData> o = NewPath(ActiveWindowNumber(), Pen);
    if (!o) return;
    const double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    if (shape == 3) {
        // For corners (0, 0) and (100, 60) the radii are 50 and 30, the centre is (50, 30) and the
        // handles reach about 27.6 across and 16.6 down from their anchors.
        const int rx = std::abs(a.x() - b.x()) / 2, ry = std::abs(a.y() - b.y()) / 2;
        const double cx = (a.x() + b.x()) / 2, cy = (a.y() + b.y()) / 2;
        const double kx = rx * kEllipseHandle, ky = ry * kEllipseHandle;
        const double hx = (ax + bx) * 0.5, hy = (ay + by) * 0.5;
        // Runs from the top middle through the right, bottom and left middles back to the top,
        // each anchor between its two handles.
        o->Points = {{cx, ay},      {cx + kx, ay}, {bx, cy - ky}, {bx, cy},      {bx, cy + ky},
                     {cx + kx, by}, {cx, by},      {cx - kx, by}, {ax, cy + ky}, {ax, hy},
                     {ax, cy - ky}, {cx - kx, ay}, {hx, ay}};
    } else {
        // Each corner is repeated as its own handles, so the four sides are straight.
        o->Points = {{ax, ay}, {ax, ay}, {bx, ay}, {bx, ay}, {bx, ay}, {bx, by}, {bx, by},
                     {bx, by}, {ax, by}, {ax, by}, {ax, by}, {ax, ay}, {ax, ay}};
    }
    o->Count = 4;
    ClearPointFlags(*o);
    o->Closed = true;
    o->Fill = Pen.FillChecked;
    o->FillColor = Pen.PenColor;
    o->Bounds = {a.x(), a.y(), b.x(), b.y()};
    // Stored directly rather than through StoreNew, so Begin2 keeps its value and Bounds stay the
    // two corners given above.
    layer->ObjectList.push_back(std::move(o));
    UndoSave(vuCreate, std::int32_t(layer->ObjectList.size() - 1), true, 0);
}

std::unique_ptr<TVecData> TVecDraw::NewPenPath() const { return NewPath(ActiveWindowNumber(), Pen); }

// ---- Free-hand drawing.

namespace {

// Within 3 pixels left and above and under 3 right and below of `start`:
// the half-open box of its truncated corners.
bool InStartBox(const tagDPOINT& start, std::int32_t x, std::int32_t y) {
    // For a start of (10, 10) the box takes 7 to 12 in both directions; 13 is already outside.
    const std::int32_t left = std::int32_t(start.x - 3), top = std::int32_t(start.y - 3);
    const std::int32_t right = std::int32_t(start.x + 3), bottom = std::int32_t(start.y + 3);
    return x >= left && x < right && y >= top && y < bottom;
}

} // namespace

void TVecDraw::BeginFreeDrawing(std::int32_t x, std::int32_t y) {
    // The state of the last stroke is dropped before the search, so a press that hits no path end
    // begins a new path.
    Fitter.Clear();
    ExtendFromStart = false;
    DrawingIndex = -1;
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    layer->ExtendMode = false;
    const std::int32_t window = ActiveWindowNumber();
    // Searched from the last object to the first, so of several ends under the pointer the one
    // latest in the list wins. Four points, one whole segment, are the least a path needs to be
    // continued.
    for (std::size_t i = layer->ObjectList.size(); i-- > 0;) {
        const TVecData* o = layer->ObjectList[i].get();
        if (!o || (o->Kind != 0 && o->Kind != 1) || o->Closed || o->Locked || !o->BelongsTo(window) || o->PathPointsHeld() < 4) continue;
        // The end is tried first: when both ends lie in reach the path is continued from its end
        // and needs no reversal.
        const bool atEnd = InStartBox(o->Points[o->PathPointsHeld() - 1], x, y);
        if (!atEnd && !InStartBox(o->Points[0], x, y)) continue;
        layer->ExtendMode = true;
        DrawingIndex = std::int32_t(i);
        ExtendFromStart = !atEnd;
        break;
    }
    Fitter.AddPoint(tagDPOINT(double(x), double(y)));
}

// Tests the point where closing the path would meet it. For a continued path this is the end
// opposite to the one picked up, for a new stroke the first point given to the fitter.
bool TVecDraw::IsOnPathStart(std::int32_t x, std::int32_t y) const {
    tagDPOINT start;
    const TNVector* layer = CurrentNVector();
    if (layer && layer->ExtendMode) {
        const TVecData* path = DrawingIndex >= 0 && std::size_t(DrawingIndex) < layer->ObjectList.size()
                                   ? layer->ObjectList[std::size_t(DrawingIndex)].get()
                                   : nullptr;
        if (!path || path->PathPointsHeld() == 0) return false;
        start = ExtendFromStart ? path->Points[path->PathPointsHeld() - 1] : path->Points[0];
    } else {
        if (Fitter.Points().empty()) return false;
        start = Fitter.Points().front();
    }
    return InStartBox(start, x, y);
}

namespace {

// The point on the mirror axis of the layer, to whole pixels rounded.
bool OnMirrorAxis(const TNVector& layer, const tagDPOINT& p) {
    // Half a pixel is added before the cut: 99.5 matches an axis at 100, while 99.4 gives 99.
    if (layer.MirrorKind == 1) return std::int32_t(p.x + 0.5) == layer.MirrorX;
    if (layer.MirrorKind == 2) return std::int32_t(p.y + 0.5) == layer.MirrorY;
    return false;
}

// Reverses a path's points, cutting each to whole pixels on the way.
void ReverseToWholePixels(TVecData& o) {
    // Surplus entries go first, otherwise the reversed path would not begin at its last anchor.
    // Reversing the whole array also swaps the two handles of each segment, so the shape keeps its
    // course.
    o.Points.resize(o.PathPointsHeld());
    std::reverse(o.Points.begin(), o.Points.end());
    for (tagDPOINT& p : o.Points) p = tagDPOINT(double(std::int32_t(p.x)), double(std::int32_t(p.y)));
}

} // namespace

// Turns the collected stroke into curves and either appends them to the path found by
// BeginFreeDrawing or stores them as a new object. A stroke that yields no curve changes no
// object.
void TVecDraw::FinishFreeDrawing() {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    Fitter.ApproximateRecursive(0, std::int32_t(Fitter.Points().size()));
    const std::vector<BezierCurvePoints> curves = Fitter.Curves();
    if (!layer || curves.empty()) {
        Fitter.Clear();
        return;
    }
    const bool extending = layer->ExtendMode && DrawingIndex >= 0 &&
                           std::size_t(DrawingIndex) < layer->ObjectList.size() &&
                           layer->ObjectList[std::size_t(DrawingIndex)];
    std::unique_ptr<TVecData> fresh;
    TVecData* o = nullptr;
    if (extending) {
        // Recorded before the reversal and the new points, while the object is still as it was
        // before the stroke.
        UndoSave(vuModify, DrawingIndex, true, 0);
        o = layer->ObjectList[std::size_t(DrawingIndex)].get();
        if (ExtendFromStart) ReverseToWholePixels(*o);
    } else {
        // The dash unit is the pen width cut to a whole number: 2.7 counts as 2, and a width below
        // 1 gives 0, for which TakeStyle leaves the user dash alone.
        fresh = NewPath(ActiveWindowNumber(), Pen, double(std::int32_t(Pen.PenWidth)));
        if (!fresh) return;  // the fitter keeps its points until the next stroke
        fresh->Count = 0;
        o = fresh.get();
    }
    // The path now runs toward the new curves, so IsOnPathStart below has to compare with its
    // first point.
    ExtendFromStart = false;
    // The attributes of a new and a continued path alike; the user dash is
    // counted in whole pen widths.
    o->Kind = 1;
    o->Round = Pen.RoundPen;
    o->PenColor = Pen.PenColor;
    o->PenWidth = Pen.PenWidth;
    TakeStyle(*o, Pen, double(std::int32_t(Pen.PenWidth)));

    const std::int32_t oldCount = extending ? o->Count : 0;
    o->Count = oldCount + std::int32_t(curves.size());
    o->Points.resize(std::size_t(TVecData::PathPointCount(o->Count)));
    // at starts on the old end anchor. Two old segments and three curves give Count 5 and 16
    // points; writing begins at slot 7 and ends at slot 15.
    std::size_t at = std::size_t(3 * oldCount);
    // Only a new path stores the first P0. Otherwise the anchor already in place starts the curve,
    // as each P3 does for the curve after it.
    if (!extending) o->Points[at] = curves.front().P0;
    for (const BezierCurvePoints& c : curves) {
        o->Points[++at] = c.P1;
        o->Points[++at] = c.P2;
        o->Points[++at] = c.P3;
    }
    // Unlike ClearPointFlags this keeps the flag bytes already there; added bytes start at zero.
    o->PointFlags.resize(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    if (fresh) {
        layer->ObjectList.push_back(std::move(fresh));
        UndoSave(vuCreate, std::int32_t(layer->ObjectList.size() - 1), true, 0);
        if (MirrorSnap && layer->LayerShown) {
            if (OnMirrorAxis(*layer, o->Points.front())) {
                o->StartOnAxis = true;
                AxisSnapped = false;
            }
            if (OnMirrorAxis(*layer, o->Points.back())) o->EndOnAxis = true;
        }
    }
    const tagDPOINT& end = o->Points.back();
    // Has to come before Fitter.Clear and before ExtendMode is reset, since IsOnPathStart reads
    // the fitter's first point or the continued path depending on that mode.
    const bool close = AltDown && IsOnPathStart(std::int32_t(end.x), std::int32_t(end.y));
    Fitter.Clear();
    o->CalcBoundRect();
    if (close) {
        o->Closed = true;
        AxisSnapped = false;
    }
    // A finished stroke takes no line or curve segments; the next one starts its own object.
    layer->Begin2 = true;
    layer->ExtendMode = false;
    const double t = o->PenWidth;
    // The bounds grow by a full pen width on each side: 10 to 50 with a width of 4 repaints 6 to
    // 54.
    RepaintRect({std::int32_t(o->Bounds.left - t), std::int32_t(o->Bounds.top - t),
                 std::int32_t(o->Bounds.right + t), std::int32_t(o->Bounds.bottom + t)});
}

bool TVecDraw::HitPathEndPoint(std::int32_t x, std::int32_t y) {
    DragMode = 0;
    TNVector* layer = CurrentNVector();
    const std::int32_t window = ActiveWindowNumber();
    if (layer)
        for (std::int32_t i = 0; i < std::int32_t(layer->ObjectList.size()); ++i) {
            const TVecData* o = layer->ObjectList[std::size_t(i)].get();
            if (!o || !o->BelongsTo(window) || (o->Kind != 0 && o->Kind != 1) || o->Closed || o->PathPointsHeld() < 4)
                continue;
            // Right and bottom of the reach are outside it.
            const int r = std::max(1, int(std::min(o->PenWidth, 5.0)));
            const auto near = [&](const tagDPOINT& p) {
                const QPoint q = Truncated(p);
                return x - r <= q.x() && q.x() < x + r && y - r <= q.y() && q.y() < y + r;
            };
            // Here the start has precedence when both ends are in reach. ExtendObject then
            // reverses the path before it appends.
            const bool atStart = near(o->Points.front());
            if (!atStart && !near(o->Points[o->PathPointsHeld() - 1])) continue;
            DragMode = 10;
            ExtendFromStart = atStart;
            CurrentObject = i;
            if (EditHost) EditHost->VecSetCursor(5);
            return true;
        }
    if (EditHost) EditHost->VecSetCursor(0);
    return false;
}

// The object that PointBack shortens. A set Begin2 means that no object is being drawn, hence null
// even when the list has entries.
TVecData* TVecDraw::DrawnPath() {
    TNVector* layer = CurrentNVector();
    if (!layer || layer->Begin2 || layer->ObjectList.empty()) return nullptr;
    TVecDataList& list = layer->ObjectList;
    const bool continued = ContinuePath && CurrentObject >= 0 && CurrentObject < std::int32_t(list.size());
    return continued ? list[std::size_t(CurrentObject)].get() : list.back().get();
}

void TVecDraw::ExtendObject(bool curve, QPoint handle, QPoint end, QPoint start) {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    if (!layer || CurrentObject < 0 || CurrentObject >= std::int32_t(layer->ObjectList.size())) return;
    TVecData* x = layer->ObjectList[std::size_t(CurrentObject)].get();
    if (!x || x->PathPointsHeld() < 4) return;
    if (Pen.LineType == 2) layer->Begin2 = true;
    // A true result means that Begin2 has just been set, so the call below makes a new object.
    // ContinuePath is dropped so that DrawnPath then gives that new last object instead of
    // CurrentObject.
    if (!layer->Begin2 && CanContinueLastObject()) {
        ContinuePath = false;
        curve ? AddCurvePoint(start, end, handle) : AddLinePoint(start, end);
        return;
    }
    // The first segment of a continuation is its undo step; the rest belong to it.
    if (layer->Begin2) {
        UndoSave(vuModify, CurrentObject, true, 0);
        layer->Begin2 = false;
    }
    const std::size_t n3 = x->PathPointsHeld() - 1;
    if (ExtendFromStart) {
        // The hit end becomes the last anchor.
        std::vector<tagDPOINT> reversed(n3 + 1);
        // With four points, slot 3 goes to slot 0 and slot 0 to slot 3, each cut to whole pixels.
        for (std::size_t i = 0; i <= n3; ++i) reversed[i] = D(Truncated(x->Points[n3 - i]));
        std::copy(reversed.begin(), reversed.end(), x->Points.begin());
        // Cleared after the one reversal, otherwise the next segment would turn the path round
        // again and grow it at the wrong end.
        ExtendFromStart = false;
    }
    if (!curve) {
        AppendSegment(*x, D(start), D(end), D(end));
    } else {
        const tagDPOINT in = D(Truncated(x->Points[n3 - 1])), a = D(Truncated(x->Points[n3]));
        // The same choice as in AddCurvePoint: a reflected handle for line type 3, else the anchor
        // itself.
        const tagDPOINT out = Pen.LineType == 3 ? tagDPOINT(2 * a.x - in.x, 2 * a.y - in.y) : a;
        AppendSegment(*x, out, tagDPOINT(2.0 * end.x() - handle.x(), 2.0 * end.y() - handle.y()), D(end));
    }
    // The pen applies to the object as a whole, so the segments drawn earlier change with it.
    x->PenWidth = Pen.PenWidth;
    x->Round = Pen.RoundPen;
    x->PenColor = Pen.PenColor;
    SegmentTail(*layer, *x);
    // Made last, when the outline and its bounds are up to date.
    if (x->PatternFill) MakePatternBitmap(*x);
}

// Takes back the last step of the drawing. When a segment is removed, x and y receive the anchor
// that is now the path's end; in the other cases they keep their values.
void TVecDraw::PointBack(std::int32_t& x, std::int32_t& y) {
    LOG_SCOPE("");
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    TVecData* o = DrawnPath();
    const auto corner = [](const TVecData* object) {
        return object ? QPoint(int(object->Bounds.left - object->PenWidth - 5), int(object->Bounds.top - object->PenWidth - 5))
                      : QPoint(0, 0);
    };
    QPoint from(0, 0);
    bool bounds = true;
    if (layer->DrawIndex == 2) {
        // A curve's end anchor is taken back; the segment before stays.
        layer->DrawIndex = 1;
    } else if (layer->DrawIndex == 1 && layer->Begin2) {
        // Only the start of a new object is placed: nothing to take back.
        from = corner(o);
        bounds = false;
    } else {
        if (!o || o->Count == 0 || o->PathPointsHeld() < 4) return;
        // Taken before the segment goes, so that the repaint still covers the area it occupied,
        // with the pen width and 5 pixels to spare.
        from = corner(o);
        o->Count -= 1;
        const std::size_t n3 = std::size_t(3 * o->Count);
        // Taking back the second of two segments leaves Count 1, n3 3 and four points. Taking back
        // the only one leaves the start anchor alone, and the bounds are then not computed again.
        o->Points.resize(n3 + 1);
        o->PointFlags.resize(std::size_t(TVecData::FlagBytes(std::int64_t(n3 + 1))));
        x = std::int32_t(o->Points[n3].x), y = std::int32_t(o->Points[n3].y);
    }
    if (o && bounds && o->Count > 0) o->CalcBoundRect();
    if (o && o->PatternFill) MakePatternBitmap(*o);
    const QSize image = EditHost ? EditHost->VecImageSize() : QSize();
    RepaintRect({from.x(), from.y(), image.width(), image.height()});
}
