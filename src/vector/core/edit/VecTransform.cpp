// Scaling ("proportion") and turning ("rotation") of the selection about the
// box the tools take when they start: scaling anchors at its top-left
// corner, rotation turns about its centre, positive angles counter-clockwise
// on the screen. Line widths, dashes, caps and colours never change.
#include "vector/core/edit/VecTransform.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/objects/ValueLimits.h"

#include <numbers>

using namespace vecedit;

namespace {

// Scales and turns the selected objects about the box that InitProportion gathers in the engine's
// Selection, so that method has to run before the others. A drag changes only ScaleX, ScaleY or
// RotationAngle; ObjectProportion and ObjectRotation then apply the change to the objects in an
// undo step and repaint. ProportionTransform and ProportionInverseTransform are a pair for the
// preview: the first alters an object in place, the second puts it back from the Saved fields.
// Objects are handled by Kind: paths move their points, kinds 2 and 3 their Bounds, texts also
// their character heights.
constexpr double kPi = std::numbers::pi;

// The box of a single-line text including the reach of its turned glyphs.
TVecRect PlainTextBox(const TVecData& o) {
    // lfEscapement counts tenths of a degree, so 900 becomes pi / 2. With 300 and a height of 20
    // the sine is 0.5, and the left and right sides each move out by 10.
    const double a = o.Font.lfEscapement * 2.0 * kPi * 0.1 / 360.0;
    const double h = o.Font.lfHeight;
    const TVecRect& b = o.Bounds;
    double x1 = b.left, x2 = b.right, y1 = b.top, y2 = b.bottom;
    if (a < kPi / 2 || (kPi < a && a < 3 * kPi / 2)) {
        x1 = b.left - std::sin(a) * h;
        x2 = b.right + std::sin(a) * h;
    } else {
        y1 = b.top - std::cos(a) * h;
        y2 = b.bottom + std::cos(a) * h;
    }
    // A negative height or sine can swap the sides, so they are put in order again.
    return {Trunc(std::min(x1, x2)), Trunc(std::min(y1, y2)), Trunc(std::max(x1, x2)), Trunc(std::max(y1, y2))};
}

// A text box's character height scaled, never 0 and never beyond what the
// design's files keep; a plain text's, never below 1.
std::int32_t ScaledHeight(std::int32_t height, double s) {
    const std::int32_t h = FontHeightHeldToLimit(height * s);
    return h == 0 ? 1 : h;
}
// Unlike ScaledHeight, which lets a negative height through, this raises anything below 1 to 1.
std::int32_t ScaledPlainTextHeight(std::int32_t height, double s) { return std::max(1, FontHeightHeldToLimit(height * s)); }

// Turns p about c by theta, counter-clockwise on the screen (y down).
tagDPOINT Turned(const tagDPOINT& c, double dx, double dy, double theta) {
    // dy is measured upwards, so callers pass c.y - p.y, and the result is subtracted from c.y to
    // return to image rows. The offset (10, 0) turned by pi / 2 lands at (c.x, c.y - 10), straight
    // above the centre.
    return {c.x + dx * std::cos(theta) - dy * std::sin(theta), c.y - (dx * std::sin(theta) + dy * std::cos(theta))};
}

// Points 0 and 2 are opposite corners, so their middle is the centre at any angle of the frame. It
// is cut to whole pixels because the box it is compared with has integer sides.
tagDPOINT FrameCentre(const TVecData& o) {
    return {double(Trunc((o.Points[0].x + o.Points[2].x) * 0.5)), double(Trunc((o.Points[0].y + o.Points[2].y) * 0.5))};
}

// A text box whose frame centre moved: its box follows the frame.
void Recentre(TVecData& o) {
    if (o.Points.size() < 5) return;
    const tagDPOINT c = FrameCentre(o);
    // CentreX and CentreY still hold the centre before the move, so the difference is how far the
    // box has to follow.
    const std::int32_t dx = Trunc(c.x) - o.CentreX, dy = Trunc(c.y) - o.CentreY;
    if (dx == 0 && dy == 0) return;
    const std::int32_t firstLine = o.Lines && o.Lines->GetLine(0) ? o.Lines->GetLine(0)->Height : 0;
    o.Bounds = {o.Bounds.left + dx, o.Bounds.top + dy, o.Bounds.right + dx, o.Bounds.bottom + dy};
    o.BoxLeft = o.Bounds.left;
    // BoxTop lies one first-line height below the top of the box, or on the top itself when there
    // is no line.
    o.BoxTop = o.Bounds.top + firstLine;
    o.CentreX = (o.Bounds.left + o.Bounds.right) / 2;
    o.CentreY = (o.Bounds.top + o.Bounds.bottom) / 2;
}

// Before a scaling or a turn changes a text box, and within its step: the
// box gets a line if it has none, and its centre is taken again from its
// box, which typing grew about the point it was placed at. Taking the tool
// up changes no object, so a tool left unused leaves nothing to undo.
void PrepareTextBox(TVecData& o) {
    if (!o.Lines) {
        o.Lines = std::make_unique<TWordList>();
        o.Lines->AddLine(std::make_unique<TLineTextBox>());
    }
    // Recentre measures the frame against this centre, so it has to be fresh before the call; a
    // stale one would shift the box by the wrong amount.
    o.CentreX = (o.Bounds.left + o.Bounds.right) / 2;
    o.CentreY = (o.Bounds.top + o.Bounds.bottom) / 2;
    Recentre(o);
}

} // namespace

void TVecTransform::InitProportion() {
    TNVector* const layer = engine_.CurrentNVector();
    TVecSelection& box = engine_.Selection;
    // Cleared before the layer is tested, so that without a layer no box of an earlier selection
    // remains.
    box.SelLeft = box.SelTop = box.SelRight = box.SelBottom = 0.0;
    box.SelMargin = box.SelRadius = 0;
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    bool first = true;
    const auto join = [&](const TVecRect& r) {
        // The first box is copied, not merged: the fields start at 0, and a minimum against 0
        // would pin the left side of an object at 50..80 to 0.
        if (first) {
            box.SelLeft = r.left, box.SelTop = r.top, box.SelRight = r.right, box.SelBottom = r.bottom;
            first = false;
            return;
        }
        box.SelLeft = std::min(box.SelLeft, double(r.left));
        box.SelTop = std::min(box.SelTop, double(r.top));
        box.SelRight = std::max(box.SelRight, double(r.right));
        box.SelBottom = std::max(box.SelBottom, double(r.bottom));
    };
    for (auto& o : layer->ObjectList) {
        if (!IsSelectedIn(o, window)) continue;
        if (o->Kind == 5) {
            join(o->Bounds);
        } else if (o->Kind == 4) {
            join(PlainTextBox(*o));
        } else {
            join(o->Bounds);
            // The margin is the largest need of any one object, not a sum. It stays out of the
            // box, so it widens repaints without moving the point the scaling is anchored at.
            box.SelMargin = std::max(box.SelMargin, Trunc(o->PenWidth));
            if (o->TextLink && o->TextLink->Lines && o->TextLink->Lines->GetLine(0))
                box.SelMargin = std::max(box.SelMargin, 3 * o->TextLink->Lines->GetLine(0)->Height);
            if (o->IsMotive && o->Children && !o->Children->empty()) {
                TVecRect parts = kNoRect;
                for (const auto& c : *o->Children)
                    if (c) Join(parts, c->Bounds);
                const std::int32_t hw = (parts.right - parts.left) / 2, hh = (parts.bottom - parts.top) / 2;
                // Half the diagonal of the box around all children: parts 60 by 80 give 30, 40 and
                // a radius of 50. The squares are taken in double, so large boxes do not overflow,
                // and 0.5 rounds to the nearest pixel.
                const std::int32_t r = Trunc(std::sqrt(double(hw) * hw + double(hh) * hh) + 0.5);
                join(Inflated(o->Bounds, r));
                box.SelRadius = std::max(box.SelRadius, r);
            }
        }
    }
}

// Writes the scaled shape into the object without an undo record. The Saved fields hold one object
// at a time, so ProportionInverseTransform has to run before the next object is transformed. A
// text box (kind 5) is not altered: SavedPoints receives its scaled frame for drawing instead.
void TVecTransform::ProportionTransform(TVecData& o) {
    const TVecSelection& box = engine_.Selection;
    // With Shift both axes take the smaller size and lose their sign: scales of -2 and 1.5 become
    // 1.5 and 1.5, so nothing is mirrored.
    const double s = std::min(std::abs(ScaleX), std::abs(ScaleY));
    const double fx = ShiftDown ? s : ScaleX, fy = ShiftDown ? s : ScaleY;
    // The left side of the box stays fixed: with SelLeft 100 and a factor of 2, x 130 goes to 160
    // and x 100 stays.
    const auto mapX = [&](double x, double f) { return (x - box.SelLeft) * f + box.SelLeft; };
    const auto mapY = [&](double y, double f) { return (y - box.SelTop) * f + box.SelTop; };
    SavedTopLeft = {double(o.Bounds.left), double(o.Bounds.top)};
    SavedBottomRight = {double(o.Bounds.right), double(o.Bounds.bottom)};
    if (IsPath(o)) {
        SavedPoints.assign(o.Points.begin(), o.Points.begin() + std::ptrdiff_t(o.PathPointsHeld()));
        for (std::size_t i = 0; i < SavedPoints.size(); ++i)
            o.Points[i] = {mapX(o.Points[i].x, fx), mapY(o.Points[i].y, fy)};
    } else if (o.Kind == 2 || o.Kind == 3) {
        o.Bounds = {Trunc(mapX(o.Bounds.left, fx)), Trunc(mapY(o.Bounds.top, fy)), Trunc(mapX(o.Bounds.right, fx)),
                    Trunc(mapY(o.Bounds.bottom, fy))};
    } else if (o.Kind == 4) {
        o.Bounds = {Trunc(mapX(o.Bounds.left, s)), Trunc(mapY(o.Bounds.top, s)), Trunc(mapX(o.Bounds.right, s)),
                    Trunc(mapY(o.Bounds.bottom, s))};
        SavedFontHeight = o.Font.lfHeight;
        o.Font.lfHeight = ScaledPlainTextHeight(o.Font.lfHeight, s);
    } else if (o.Kind == 5) {
        SavedPoints.clear();
        for (std::size_t i = 0; i < MovedPoints(o); ++i) SavedPoints.push_back({mapX(o.Points[i].x, s), mapY(o.Points[i].y, s)});
    }
    if (o.TextLink) engine_.LayOutTextBox(*o.TextLink);
}

void TVecTransform::ProportionInverseTransform(TVecData& o) {
    // Restoring Bounds is harmless for a text box, whose Bounds never changed. Its SavedPoints are
    // the scaled frame, not the old one, so they must not be copied back, and the point loop is
    // kept to paths.
    o.Bounds = {Trunc(SavedTopLeft.x), Trunc(SavedTopLeft.y), Trunc(SavedBottomRight.x), Trunc(SavedBottomRight.y)};
    if (IsPath(o))
        for (std::size_t i = 0; i < SavedPoints.size() && i < o.Points.size(); ++i) o.Points[i] = SavedPoints[i];
    else if (o.Kind == 4)
        o.Font.lfHeight = SavedFontHeight;
}

void TVecTransform::ObjectProportion(double x, double y) {
    TNVector* const layer = engine_.CurrentNVector();
    const TVecSelection& box = engine_.Selection;
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    // Read as percentages, 150 gives a factor of 1.5; in length mode both factors are replaced
    // below.
    double sx = x * 0.01, sy = y * 0.01;
    if (!RatioMode) {
        const std::int32_t unit = engine_.EditHost ? engine_.EditHost->VecUnit() : 0;
        const double dpi = engine_.EditHost ? engine_.EditHost->VecResolution() : 1.0;
        // Turns a length in the window's unit into pixels: at a resolution of 254, a length of 5
        // is 1270 pixels in unit 1 and about 500 in unit 2. Other units are taken as pixels
        // already.
        const double toPixels = unit == 1 ? dpi : unit == 2 ? dpi * 0.39370078740157477 : 1.0;
        double minX = 99999, minY = 99999, maxX = 0, maxY = 0;
        for (const auto& o : list) {
            if (!IsSelectedIn(o, window)) continue;
            for (std::size_t i = 0; i < MovedPoints(*o); ++i) {
                const double px = Trunc(o->Points[i].x), py = Trunc(o->Points[i].y);
                minX = std::min(minX, px), maxX = std::max(maxX, px);
                minY = std::min(minY, py), maxY = std::max(maxY, py);
            }
        }
        // An axis without extent keeps its size.
        sx = maxX != minX ? x * toPixels / std::abs(maxX - minX) : 1.0;
        sy = maxY != minY ? y * toPixels / std::abs(maxY - minY) : 1.0;
    }
    const double s = std::min(std::abs(sx), std::abs(sy));
    const double fx = ShiftDown ? s : sx, fy = ShiftDown ? s : sy;
    const auto map = [&](const tagDPOINT& p, double ax, double ay) {
        return tagDPOINT((p.x - box.SelLeft) * ax + box.SelLeft, (p.y - box.SelTop) * ay + box.SelTop);
    };
    TVecDraw::TUndoStep step(engine_);
    ForEachSelectedIn(list, window, [&](std::int32_t i, TVecData& o) {
        // Saved before anything below touches the object, PrepareTextBox included, so undo also
        // takes back the line and centre it sets.
        step.Save(vuModify, i);
        if (IsPath(o)) {
            for (std::size_t k = 0; k < o.PathPointsHeld(); ++k) o.Points[k] = map(o.Points[k], fx, fy);
            // Taken afresh from the scaled points, so the box stays in order even when a negative
            // factor mirrors the path.
            o.Bounds = PointBounds(o, o.PathPointsHeld());
        } else if (o.Kind == 2 || o.Kind == 3) {
            const tagDPOINT a = map({double(o.Bounds.left), double(o.Bounds.top)}, fx, fy);
            const tagDPOINT b = map({double(o.Bounds.right), double(o.Bounds.bottom)}, fx, fy);
            // A negative factor swaps the corners: a box from 100 to 200 scaled by -1 about 100
            // gives 100 and 0, stored as 0 to 100.
            o.Bounds = {std::min(Trunc(a.x), Trunc(b.x)), std::min(Trunc(a.y), Trunc(b.y)),
                        std::max(Trunc(a.x), Trunc(b.x)), std::max(Trunc(a.y), Trunc(b.y))};
        } else if (o.Kind == 4) {
            const tagDPOINT a = map({double(o.Bounds.left), double(o.Bounds.top)}, s, s);
            const tagDPOINT b = map({double(o.Bounds.right), double(o.Bounds.bottom)}, s, s);
            o.Bounds = {Trunc(a.x), Trunc(a.y), Trunc(b.x), Trunc(b.y)};
            o.Font.lfHeight = ScaledPlainTextHeight(o.Font.lfHeight, s);
        } else if (o.Kind == 5) {
            PrepareTextBox(o);
            // A text box always scales uniformly: its characters and its frame.
            if (o.Lines)
                for (auto& line : o.Lines->LineList)
                    for (auto& w : line->Items) w->Font.lfHeight = ScaledHeight(w->Font.lfHeight, s);
            for (std::size_t k = 0; k < MovedPoints(o); ++k) o.Points[k] = map(o.Points[k], s, s);
            const tagDPOINT a = map({double(o.Bounds.left), double(o.Bounds.top)}, s, s);
            const tagDPOINT b = map({double(o.Bounds.right), double(o.Bounds.bottom)}, s, s);
            o.Bounds = {Trunc(a.x), Trunc(a.y), Trunc(b.x), Trunc(b.y)};
            o.CentreX = (o.Bounds.left + o.Bounds.right) / 2;
            o.CentreY = (o.Bounds.top + o.Bounds.bottom) / 2;
            // Laid out last, once the heights, frame, box and centre all have their new values.
            engine_.LayOutTextBox(o);
        }
        // A text along the path follows its outline, so it is laid out after the points have
        // moved.
        if (o.TextLink) engine_.LayOutTextBox(*o.TextLink);
        if (o.PatternFill) engine_.MakePatternBitmap(o);  // the tiles keep their size in the new outline
    });
    // Ends the preview too: DrawTransformFrame draws nothing once this is false.
    layer->ProportionMode = false;
    const double m = box.SelMargin;
    // Factors below 1 count as 1, so the area covers the old shape as well as the new: a box 100
    // wide repaints 100 at 0.5 and 200 at 2, plus the margin.
    engine_.RepaintRect({Trunc(box.SelLeft - m), Trunc(box.SelTop - m),
                 Trunc((box.SelRight - box.SelLeft) * std::max(sx, 1.0) + box.SelLeft + m),
                 Trunc((box.SelBottom - box.SelTop) * std::max(sy, 1.0) + box.SelTop + m)});
}

std::int32_t TVecTransform::TrackRotationDrag(std::int32_t x, std::int32_t y) {
    const TVecSelection& box = engine_.Selection;
    const double cx = (box.SelLeft + box.SelRight) * 0.5, cy = (box.SelTop + box.SelBottom) * 0.5;
    // Image rows grow downwards, so cy - y makes up positive: a mouse straight above the centre
    // gives pi / 2.
    RotationAngle = std::atan2(cy - y, x - cx);
    // Half the diagonal plus the margin is a circle that holds the box at every angle, so the
    // outline of the last mouse position is erased as well.
    const double r =
        std::hypot((box.SelRight - box.SelLeft) * 0.5, (box.SelBottom - box.SelTop) * 0.5) + box.SelMargin;
    engine_.RepaintRect({Trunc(cx - r), Trunc(cy - r), Trunc(cx + r), Trunc(cy + r)});
    double degrees = RotationAngle * 180.0 / kPi;
    // atan2 answers from -pi to pi, and the number shown has to be positive: -90 reads 270, and
    // exactly 0 reads 360.
    if (RotationAngle <= 0.0) degrees += 360.0;
    return Trunc(degrees);
}

void TVecTransform::ObjectRotation(bool byNumber, bool withUndo, double degrees) {
    TNVector* const layer = engine_.CurrentNVector();
    const TVecSelection& box = engine_.Selection;
    if (!layer) return;
    layer->RotationMode = false;
    // Cut to whole pixels just as DrawRotationOutlines does, so the result lands where the preview
    // showed it.
    const tagDPOINT c(Trunc((box.SelLeft + box.SelRight) * 0.5), Trunc((box.SelTop + box.SelBottom) * 0.5));
    // Otherwise the angle TrackRotationDrag left from the last mouse position is used.
    if (byNumber) RotationAngle = degrees / 180.0 * kPi;
    const double theta = RotationAngle;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    TVecDraw::TUndoStep step(engine_);
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        TVecData& o = *list[std::size_t(i)];
        if (!IsSelectedIn(list[std::size_t(i)], window) || o.Kind == 4) continue;
        // With withUndo false the objects turn without a record of their old state.
        if (withUndo) step.Save(vuModify, i);
        if (o.Kind == 5) {
            PrepareTextBox(o);
            // The characters' angle comes from the host's entry when there is a host, while the
            // frame below turns by theta; text and frame agree only when both name the same angle.
            // The sum is brought down to at most 360, so 370 becomes 10 and 360 stays.
            o.Angle += engine_.EditHost ? engine_.EditHost->VecAngleEntry() : degrees;
            while (o.Angle > 360.0) o.Angle -= 360.0;
            if (o.Lines)
                for (std::int32_t k = 0; k < o.Count; ++k)
                    if (TWordData* w = o.Lines->GetWordAt(k)) w->Font.lfEscapement = Trunc(o.Angle * 10);
            for (std::size_t k = 0; k < MovedPoints(o); ++k) {
                const tagDPOINT& p = o.Points[k];
                // Offsets of a text frame are cut to whole pixels before the turn, while the
                // points of other objects keep their fractions. Turned returns a new point, so p
                // may refer to the one being replaced.
                o.Points[k] = Turned(c, Trunc(p.x - c.x), Trunc(c.y - p.y), theta);
            }
            // The box of a text is not turned, only shifted to the new centre of its frame; the
            // angle is kept in o.Angle and in the characters.
            Recentre(o);
            continue;
        }
        for (std::size_t k = 0; k < MovedPoints(o); ++k) {
            const tagDPOINT& p = o.Points[k];
            o.Points[k] = Turned(c, p.x - c.x, c.y - p.y, theta);
        }
        // The old box does not fit the turned outline, so it is taken again from the points,
        // before the pattern is made for the new shape.
        if (IsPath(o)) o.Bounds = PointBounds(o, o.PathPointsHeld());
        if (o.PatternFill) engine_.MakePatternBitmap(o);
    }
    const double cx = (box.SelLeft + box.SelRight) * 0.5, cy = (box.SelTop + box.SelBottom) * 0.5;
    const double r =
        std::hypot((box.SelRight - box.SelLeft) * 0.5, (box.SelBottom - box.SelTop) * 0.5) + box.SelMargin;
    // The circle covers the selection both before and after the turn, so one repaint is enough.
    engine_.RepaintRect({Trunc(cx - r), Trunc(cy - r), Trunc(cx + r), Trunc(cy + r)});
}
