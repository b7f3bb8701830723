#include "vector/core/render/VecRender.h"

#include "image/SelvanBitmap.h"

#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/render/DashPattern.h"
#include "vector/core/render/DistanceStroke.h"
#include "vector/core/render/GradientBrush.h"
#include "vector/core/render/GradientMesh.h"
#include "vector/core/render/StrokeCost.h"
#include "vector/core/render/VecOutlineCache.h"
#include "vector/core/geometry/PathSink.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/render/VecPatternFill.h"
#include "vector/core/render/VecFontList.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

QColor FromColorRef(platform::COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

namespace {

QRectF BoundsRect(const TVecRect& b) { return QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom)); }

// Restores the painter's state when a drawing step leaves.
class TSavedPainter {
public:
    explicit TSavedPainter(QPainter& p) : p_(p) { p_.save(); }
    ~TSavedPainter() { p_.restore(); }
    TSavedPainter(const TSavedPainter&) = delete;
    TSavedPainter& operator=(const TSavedPainter&) = delete;

private:
    QPainter& p_;
};

} // namespace

QTransform TVecView::ImageToDevice() const {
    return QTransform(scale, 0, 0, scale, -offsetX * scale - originX, -offsetY * scale - originY);
}

TVecRenderer::TVecRenderer(QPainter& painter, const TVecView& view, const TVecRenderSwitches& switches)
    : painter_(painter), view_(view), switches_(switches), base_(painter.transform()),
      toDevice_(view_.ImageToDevice() * base_), target_(TargetArea()) {}

void TVecRenderer::DrawList(TVecDataList& objects) {
    for (auto& o : objects)
        if (o) Draw(*o);
}

// The control points of a path or polygon, which hold its curve, widened by
// its pen and an arrow head; empty for other kinds.
QRectF TVecRenderer::PathReach(const TVecData& o) {
    const std::size_t held = o.Kind == 0 || o.Kind == 1 ? o.PathPointsHeld() : 0;
    if (held == 0) return {};
    double left = o.Points[0].x, right = left, top = o.Points[0].y, bottom = top;
    for (std::size_t i = 1; i < held; ++i) {
        left = std::min(left, o.Points[i].x);
        right = std::max(right, o.Points[i].x);
        top = std::min(top, o.Points[i].y);
        bottom = std::max(bottom, o.Points[i].y);
    }
    double margin = std::max(o.PenWidth, 1.0) * 2 + 2;
    if (o.StartCap) margin += std::max(o.PenWidth, 1.0) * o.StartCap->WidthScale * std::max(o.StartCap->Width, o.StartCap->Height);
    return QRectF(QPointF(left - margin, top - margin), QPointF(right + margin, bottom + margin));
}

// The target's pixels within its clip, as the pass begins (every drawing
// step puts the painter back as it found it); null while the reflection
// draws copies, when nothing is known to fall outside.
std::optional<QRectF> TVecRenderer::TargetArea() const {
    if (switches_.mirrorKind != 0 || !painter_.device()) return std::nullopt;
    QRectF target(0, 0, painter_.device()->width(), painter_.device()->height());
    if (painter_.hasClipping()) target = target.intersected(painter_.clipBoundingRect().isEmpty()
                                                                ? target
                                                                : base_.mapRect(painter_.clipBoundingRect()));
    return target;
}

// Whether `reach` (image pixels, placed by `placement`) misses the target.
// Asked of every object by every band of a picture: the target and the
// mapping are the pass's, made once.
bool TVecRenderer::OutsideTarget(const QRectF& reach) const {
    return !reach.isNull() && target_ && !toDevice_.mapRect(reach).intersects(*target_);
}

bool TVecRenderer::OutsideTarget(const QRectF& reach, const QTransform& placement) const {
    return !reach.isNull() && target_ && !(placement * view_.ImageToDevice() * base_).mapRect(reach).intersects(*target_);
}

QRectF TVecRenderer::TargetInImage() const {
    bool invertible = false;
    const QTransform back = toDevice_.inverted(&invertible);
    if (!invertible || !target_) return {};
    return back.mapRect(*target_);
}

void TVecRenderer::Draw(TVecData& object) {
    if (switches_.windowNumber > 0 && !object.BelongsTo(switches_.windowNumber)) return;
    if (object.Children && !(switches_.stylePreview && object.Closed && object.DashStyle == 0)) {
        DrawMotif(object);
        return;
    }
    if (OutsideTarget(PathReach(object))) return;
    if (!switches_.shared) KeepDerivedState(object, !NoPatterns(), TargetInImage());
    kept_ = &object;
    DrawPlain(object, QTransform(), object.Antialias);
    kept_ = nullptr;
}

void TVecRenderer::KeepDerivedState(TVecData& object, bool withPattern, const QRectF& patternArea) {
    // A text along a path follows the path as it stands now.
    if (object.Kind == 5 && PathOf(object)) MakeTextBoxPointList(object);
    // A pattern follows the outline it is drawn in (loaded, moved or scaled
    // objects). It is kept for an object inside the area drawn; one that
    // reaches beyond gets the part drawn each time (DrawPattern), so a huge
    // object never makes a huge picture.
    if (withPattern && !object.Modified && PatternBitmapStale(object) && patternArea.contains(BoundsRect(object.Bounds)))
        MakeObjectPatternBitmap(object, true);
}

void TVecRenderer::PrepareShared(TVecDataList& objects) {
    TBezierPointList flatten;
    for (auto& o : objects) {
        if (!o) continue;
        // A motif's placements are stored by the first drawing; later ones find them stored.
        if (o->Children) (void)MotifStations(*o, flatten);
        else KeepDerivedState(*o, true, QRectF());
    }
}

QPainterPath TVecRenderer::ObjectPath(const TVecData& o) {
    QPainterPath path;
    path.setFillRule(o.Winding ? Qt::WindingFill : Qt::OddEvenFill);
    TPainterPathSink sink(path);
    // A closed solid outline joins at its start like anywhere else; a dashed
    // one, or one with an arrow, keeps its two ends.
    EmitObjectOutline(o, sink, o.Closed && o.DashStyle == 0 && o.GetArrowType(0) == 0);
    return path;
}

QColor TVecRenderer::PenColour(const TVecData& o) const {
    if (switches_.mask || switches_.outlineOnly) return Qt::black;
    return FromColorRef(o.PenColor);
}

QColor TVecRenderer::FillColour(const TVecData& o) const {
    if (switches_.mask) return Qt::black;
    return FromColorRef(o.FillColor);
}

QPen TVecRenderer::MakePen(const TVecData& o) const {
    // A mask always gets an outline; width 0 is the thinnest line the target draws.
    QPen pen(PenColour(o), o.PenWidth);
    if (o.PenGradient && !switches_.mask && !switches_.outlineOnly)
        pen.setBrush(LaidGradientBrush(o, o.PenGradient->Kind, o.PenGradient->Colors, o.PenGradient->Layout));
    if (o.PenWidth <= 0.0) pen.setCosmetic(true);
    pen.setCapStyle(o.Round ? Qt::RoundCap : Qt::FlatCap);
    // Mitred corners as SVG draws them: whole up to a miter the object's
    // limit times the width, bevelled beyond.
    pen.setJoinStyle(o.Round ? Qt::RoundJoin : Qt::SvgMiterJoin);
    pen.setMiterLimit(o.MiterLimit);
    const QList<qreal> dashes = PenDashPattern(o);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
}

void TVecRenderer::DrawPlain(const TVecData& o, const QTransform& placement, bool smooth) {
    TSavedPainter saved(painter_);
    painter_.setRenderHint(QPainter::Antialiasing, switches_.smoothing && (smooth || switches_.smoothAll));
    const bool text = o.Kind == 4 || o.Kind == 5;
    const QTransform world = text && switches_.textAtStoredSize && placement.isIdentity()
                                 ? TextAtStoredSize(o)
                                 : placement * view_.ImageToDevice() * base_;
    DrawShape(o, world);
    // The reflection mode's copy; a polygon gets none.
    if (switches_.mirrorKind == 1 || switches_.mirrorKind == 2) {
        if (o.Kind == 0 || o.Kind == 4 || o.Kind == 5) return;
        const double a2 = 2 * switches_.mirrorAxis;
        const QTransform mirror = switches_.mirrorKind == 1 ? QTransform(-1, 0, 0, 1, a2, 0) : QTransform(1, 0, 0, -1, 0, a2);
        DrawShape(o, placement * mirror * view_.ImageToDevice() * base_);
    }
}

// The text's top left where the view puts it, its words unscaled.
QTransform TVecRenderer::TextAtStoredSize(const TVecData& o) const {
    const QPointF corner = o.Kind == 5 ? QPointF(o.BoxLeft, o.BoxTop) : QPointF(o.Bounds.left, o.Bounds.top);
    const QPointF at = view_.ImageToDevice().map(corner);
    return QTransform::fromTranslate(std::trunc(at.x()) - corner.x(), std::trunc(at.y()) - corner.y()) * base_;
}

void TVecRenderer::DrawShape(const TVecData& o, const QTransform& world) {
    painter_.setTransform(world);
    switch (o.Kind) {
    case 0:
        if (o.PathPointsHeld() == 0) return;
        StrokePath(o, KeptObjectPath(o, world), MakePen(o), world);
        return;
    case 1:
        DrawPath(o, world);
        return;
    case 2:
    case 3: {
        if (switches_.stylePreview) return;
        const QRectF r = BoundsRect(o.Bounds);
        painter_.setPen(o.PenWidth > 0.0 || switches_.mask ? MakePen(o) : QPen(Qt::NoPen));
        const bool picture = FillsWithObjectPicture(o);
        const bool patterned = !picture && ShowsPattern(o);
        const bool filled = !switches_.outlineOnly && !patterned && !picture && !Unfilled(o) && (o.Fill || (switches_.mask && o.Gradient));
        painter_.setBrush(filled ? QBrush(FillColour(o)) : QBrush(Qt::NoBrush));
        if (patterned || picture) {
            QPainterPath shape;
            if (o.Kind == 3) shape.addEllipse(r);
            else shape.addRect(r);
            picture ? DrawObjectPicture(o, shape) : DrawPattern(o, shape);
        }
        if (o.Kind == 3) painter_.drawEllipse(r);
        else if (o.Round) {
            const double corner = std::trunc(o.PenWidth * 0.5);
            painter_.drawRoundedRect(r, corner, corner);
        } else
            painter_.drawRect(r);
        return;
    }
    case 4:
        DrawText(o);
        return;
    case 5:
        DrawTextBox(o, world);
        return;
    default:
        return;
    }
}

void TVecRenderer::DrawPath(const TVecData& o, const QTransform& world) {
    if (o.PathPointsHeld() < 4) return;
    // A path that carries a text along it shows the text, not itself (a
    // preview draws no text as being laid, so it shows the path).
    if (o.TextLink && !switches_.stylePreview) return;
    const QPainterPath path = KeptObjectPath(o, world);
    const bool outlineOnly = switches_.outlineOnly;
    const bool unfilled = outlineOnly || Unfilled(o);
    if (o.Gradient && !unfilled && !switches_.stylePreview) {
        if (switches_.mask) painter_.fillPath(path, Qt::black);
        else if (o.GradientLayout)
            painter_.fillPath(path, LaidGradientBrush(o, o.GradientKind, o.GradientColors, *o.GradientLayout));
        else DrawGradient(o, path, world);
    }
    // A pattern takes the place of the fill colour.
    if (FillsWithObjectPicture(o)) DrawObjectPicture(o, path);
    else if (ShowsPattern(o)) DrawPattern(o, path);
    else if (o.Fill && !unfilled) {
        TSavedPainter saved(painter_);
        if (!SmoothingAffordable(o, world)) painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.fillPath(path, FillColour(o));
    }
    if (o.PenWidth > 0.0 || switches_.mask || outlineOnly) {
        const QPen pen = MakePen(o);
        StrokePath(o, path, pen, world);
        DrawArrows(o, pen);
    }
}

// A stroke Qt draws as a thin line costs little whatever its segments; a
// wider one is drawn the way its reach across the target affords.
void TVecRenderer::StrokePath(const TVecData& o, const QPainterPath& path, const QPen& pen, const QTransform& world) {
    TSavedPainter saved(painter_);
    const bool smooth = painter_.testRenderHint(QPainter::Antialiasing);
    const bool thin = pen.isCosmetic() || pen.widthF() * std::sqrt(std::abs(world.determinant())) <= 1.0;
    const QRectF target = DrawnArea();
    switch (thin ? TStrokeWay::Smoothed : ChooseStrokeWay(o, world, pen.widthF(), target, smooth)) {
    case TStrokeWay::Smoothed:
        DrawStroke(o, path, pen, world);
        return;
    case TStrokeWay::Unsmoothed:
        painter_.setRenderHint(QPainter::Antialiasing, false);
        DrawStroke(o, path, pen, world);
        return;
    case TStrokeWay::ByDistance: {
        // Laid by distance, a line takes one colour: a gradient's first.
        QPen solid = pen;
        if (pen.brush().gradient()) solid.setColor(PenColour(o));
        DrawStrokeByDistance(painter_, path, world, solid, target.toAlignedRect(), smooth);
        return;
    }
    }
}

void TVecRenderer::DrawStroke(const TVecData& o, const QPainterPath& path, const QPen& pen, const QTransform& world) {
    if (KeepsOutlines(o, world) && KeepsStrokeOutline(pen, world))
        painter_.fillPath(switches_.outlines->Stroke(o, path, pen), pen.brush());
    else
        painter_.strokePath(path, pen);
}

// Only where the pen's outline is kept: making a path costs less than
// looking it up, so the cache takes none on its own.
bool TVecRenderer::KeepsOutlines(const TVecData& o, const QTransform& world) const {
    return Keeps(o) && o.DashStyle == 0 && !o.PenGradient && !switches_.mask && !switches_.outlineOnly &&
           KeepsStrokeOutline(QPen(QBrush(Qt::black), o.PenWidth), world);
}

QPainterPath TVecRenderer::KeptObjectPath(const TVecData& o, const QTransform& world) const {
    if (!KeepsOutlines(o, world)) return ObjectPath(o);
    return switches_.outlines->Path(o, [&o] { return ObjectPath(o); });
}

bool TVecRenderer::SmoothingAffordable(const TVecData& o, const QTransform& world) const {
    return !painter_.testRenderHint(QPainter::Antialiasing) ||
           ChooseStrokeWay(o, world, 0.0, DrawnArea(), true) == TStrokeWay::Smoothed;
}

QRectF TVecRenderer::DrawnArea() const {
    if (target_) return *target_;
    return painter_.device() ? QRectF(0, 0, painter_.device()->width(), painter_.device()->height()) : QRectF();
}

void TVecRenderer::DrawPattern(const TVecData& o, const QPainterPath& path) {
    if (switches_.mask) {
        painter_.fillPath(path, Qt::black);
        return;
    }
    TSavedPainter saved(painter_);
    painter_.setClipPath(path, Qt::IntersectClip);
    if (o.PatternWork && !PatternBitmapStale(o)) {
        painter_.drawImage(QPointF(o.Bounds.left, o.Bounds.top), PatternImageView(*o.PatternWork));
        return;
    }
    // Only the part of the box that meets the target, in the box's pixels.
    bool invertible = false;
    const QTransform back = painter_.transform().inverted(&invertible);
    if (!invertible) return;
    if (!painter_.device()) return;
    const QRectF target = target_ ? *target_ : QRectF(0, 0, painter_.device()->width(), painter_.device()->height());
    const QRect part = back.mapRect(target).translated(-o.Bounds.left, -o.Bounds.top).toAlignedRect();
    const std::unique_ptr<TSelvanBitmap> work = MakeObjectPatternPart(o, part, true);
    if (!work) return;
    const QRect laid = part.intersected(QRect(QPoint(0, 0), PatternBoxSize(o)));
    painter_.drawImage(QPointF(double(o.Bounds.left) + laid.left(), double(o.Bounds.top) + laid.top()),
                       PatternImageView(*work));
}

void TVecRenderer::DrawGradient(const TVecData& o, const QPainterPath& path, const QTransform& world) {
    const QPainterPath device = world.map(path);
    const QRect r = device.boundingRect().toAlignedRect();
    const QRect visible = r.intersected(painter_.device() ? QRect(0, 0, painter_.device()->width(),
                                                                  painter_.device()->height())
                                                          : r);
    if (visible.isEmpty()) return;
    std::vector<QPointF> anchors;
    for (std::size_t i = 0; i < o.PathPointsHeld(); i += 3)
        anchors.push_back(world.map(QPointF(o.Points[i].x, o.Points[i].y)));
    const TGradientMesh mesh = MakeGradientMesh(o, r, anchors);
    if (mesh.triangles.empty()) return;
    QImage shade(visible.size(), QImage::Format_ARGB32_Premultiplied);
    shade.fill(Qt::transparent);
    ShadeMesh(shade, visible.topLeft(), mesh);
    TSavedPainter saved(painter_);
    painter_.resetTransform();
    painter_.setClipPath(device, Qt::IntersectClip);
    painter_.drawImage(visible.topLeft(), shade);
}

// The object's pattern picture, its top left at the object's, inside the
// outline; a mask covers the whole shape. A path edited since the picture
// was made shows no pattern until it is made again.
// The object's pattern, laid over its outline, shows in place of its fill
// colour; while points are being edited it waits for the new outline.
bool TVecRenderer::ShowsPattern(const TVecData& o) const {
    return !switches_.outlineOnly && !NoPatterns() && o.PatternFill && !o.Modified &&
           (o.PatternWork || PatternTileShows(o));
}

bool TVecRenderer::FillsWithObjectPicture(const TVecData& o) const {
    return switches_.patternBrush && !switches_.outlineOnly && !switches_.mask && o.PatternFill && o.ObjectBitmap;
}

void TVecRenderer::DrawObjectPicture(const TVecData& o, const QPainterPath& shape) {
    const std::unique_ptr<TSelvanBitmap> tile = PatternTileTo24(*o.ObjectBitmap);
    if (!tile) return;
    // Device pixels: the tiles keep their size whatever the scale.
    const QTransform world = painter_.transform();
    const QPointF corner = world.map(QPointF(o.Bounds.left, o.Bounds.top));
    QBrush brush(PatternImageView(*tile).copy());
    brush.setTransform(QTransform::fromTranslate(std::trunc(corner.x()), std::trunc(corner.y())) * world.inverted());
    painter_.fillPath(shape, brush);
}

bool TVecRenderer::NoPatterns() const { return switches_.stylePreview || switches_.patternsAsOutline; }

bool TVecRenderer::Unfilled(const TVecData& o) const { return switches_.patternsAsOutline && o.PatternFill; }

void TVecRenderer::DrawArrows(const TVecData& o, const QPen& pen) {
    if (o.GetArrowType(0) != 1 || !o.StartCap) return;
    const std::size_t held = o.PathPointsHeld();
    if (held < 4) return;
    const TArrowCap& cap = *o.StartCap;
    const auto head = [&](const tagDPOINT* segment, double t, bool atEnd) {
        tagDPOINT d = BezierUnitTangent(segment, t);
        // From the tip back into the line.
        if (atEnd) d = tagDPOINT(-d.x, -d.y);
        const std::array<QPointF, 3> corners = ArrowHeadCorners(cap, o.PenWidth, BezierPoint(segment, t), d);
        QPainterPath arrow;
        arrow.moveTo(corners[0]);
        arrow.lineTo(corners[1]);
        arrow.lineTo(corners[2]);
        if (cap.Filled) {
            arrow.closeSubpath();
            painter_.fillPath(arrow, pen.color());
        }
        QPen solid = pen;
        solid.setStyle(Qt::SolidLine);
        painter_.strokePath(arrow, solid);
    };
    head(&o.Points[0], 0.0, false);
    if (cap.Both && !switches_.startArrowOnly) head(&o.Points[held - 4], 1.0, true);
}

namespace {
// Glyphs up to this height on the target are drawn through the font's glyph
// pictures; taller ones as outlines, since a glyph picture costs its whole
// size however little of it the view shows (a glyph the font lacks at
// 40,000 pixels asked for a gigabyte).
constexpr double kLargestGlyphPicture = 256.0;
} // namespace

void TVecRenderer::DrawText(const TVecData& o) {
    if (o.Count <= 0 || o.Text.isEmpty()) return;
    const TRecordFont record = FontOfRecord(o.Font);
    const QFont& font = record.font;
    const QColor colour = FromColorRef(o.PenColor);
    painter_.setFont(font);
    painter_.setPen(colour);
    // The text stands on the bottom of its cell at the object's top left,
    // turned about that point by its escapement (tenths of a degree,
    // counterclockwise on the screen).
    TSavedPainter saved(painter_);
    painter_.translate(o.Bounds.left, o.Bounds.top);
    if (o.Font.lfEscapement != 0) painter_.rotate(-double(o.Font.lfEscapement) / 10.0);
    painter_.translate(0, -PlainTextDescent(o.Font));
    // A font made smaller than the record's height is drawn scaled up to it.
    painter_.scale(record.scale, record.scale);
    const QString text = o.Text.left(o.Count);
    const double scale = std::sqrt(std::abs(painter_.combinedTransform().determinant()));
    if (font.pixelSize() * scale <= kLargestGlyphPicture) {
        painter_.drawText(QPointF(), text);
        return;
    }
    QPainterPath outline;
    outline.addText(QPointF(), font, text);
    painter_.fillPath(outline, colour);
}

namespace {
// Written only when it changes: drawings of a motif already laid only read it.
template <class T> void Store(T& field, T value) {
    if (field != value) field = value;
}
} // namespace

namespace {
// The copies asked for, whole, at least one and at most `most`; a number
// that is none (from a zero gap or size) asks for one.
int Copies(double wanted, int most) { return wanted >= 1.0 ? int(std::min(wanted, double(most))) : 1; }

// The most copies a path of `length` shows: one a pixel, at least one.
int MostPlacements(double length) { return Copies(std::ceil(length), kMaxMotifPlacements); }
} // namespace

int MotifPlacements(TVecData& motif, double length) {
    const int most = MostPlacements(length);
    switch (motif.MotiveMode) {
    case 0: {
        if (motif.MotiveProportion == 0.0) motif.MotiveProportion = 1.0;
        if (motif.MotiveWidth == 0.0) motif.MotiveWidth = 1.0;
        const int n = Copies(length / (motif.MotiveProportion * motif.MotiveWidth), most);
        Store(motif.MotiveGap, length / n);
        Store(motif.MotiveCount, n);
        return n;
    }
    case 1: {
        // A count of 0 lays one copy; the stored count stays as it is.
        const int n = std::clamp(motif.MotiveCount, 1, most);
        Store(motif.MotiveGap, length / n);
        return n;
    }
    case 2: {
        if (motif.MotiveGap == 0.0) motif.MotiveGap = 1.0;
        const int n = Copies(length / std::abs(motif.MotiveGap), most);
        Store(motif.MotiveCount, n);
        return n;
    }
    default:
        return 0;
    }
}

std::vector<TMotifStation> MotifStations(TVecData& motif, TBezierPointList& flatten) {
    std::vector<TMotifStation> stations;
    if (motif.PathPointsHeld() < 4) return stations;
    flatten.CalculateCurvePoints(&motif);
    const double length = flatten.GetCurveLength();
    if (!(length > 0.0)) return stations;
    const int n = MotifPlacements(motif, length);
    if (n < 1) return stations;
    stations.reserve(std::size_t(n));
    stations.push_back({QPointF(motif.Points[0].x, motif.Points[0].y), GetBezierAngle(&motif.Points[0], 0.0)});
    if (n > 1) {
        const TBezierPointList::TSegmentLists* division = flatten.Calculate(&motif, n);
        if (!division) return {};
        for (const TPointList& segment : *division)
            for (const TCurvePoint& c : segment.Records()) {
                if (int(stations.size()) >= n) break;
                const tagDPOINT* p = &motif.Points[std::size_t(c.Segment) * 3];
                const tagDPOINT at = BezierPoint(p, std::clamp(c.T, 0.001, 0.999));
                stations.push_back({QPointF(at.x, at.y), GetBezierAngle(p, c.T)});
            }
    }
    return stations;
}

QTransform MotifCopyPlacement(const TVecData& motif, const TMotifStation& s) {
    QTransform placement;
    placement.translate(s.at.x(), s.at.y());
    placement.rotateRadians(s.angle);
    placement.translate(-motif.MotiveCentreX, -motif.MotiveCentreY);
    return placement;
}

tagDPOINT MotifScaled(const TVecData& motif, tagDPOINT p) {
    return {motif.MotiveCentreX + (p.x - motif.MotiveCentreX) * motif.MotiveProportion,
            motif.MotiveCentreY + (p.y - motif.MotiveCentreY) * motif.MotiveProportion};
}

bool MotifScalesPoints(const TVecData& child) { return child.Kind == 0 || child.Kind == 1; }

bool MotifCopyWithinLimit(const TVecData& copy) {
    return !MotifScalesPoints(copy) || PointsWithinCoordinateLimit(copy.Points);
}

QTransform MotifChildScale(const TVecData& motif, const TVecData& child) {
    if (MotifScalesPoints(child)) return QTransform();
    const double c = motif.MotiveProportion;
    return QTransform(c, 0, 0, c, motif.MotiveCentreX * (1 - c), motif.MotiveCentreY * (1 - c));
}

QTransform MotifChildPlacement(const TVecData& motif, const TVecData& child, const TMotifStation& station) {
    const QTransform placement = MotifCopyPlacement(motif, station);
    if (MotifScalesPoints(child)) return placement;
    return MotifChildScale(motif, child) * placement;
}

QRectF MotifCopyReach(const TVecDataList& copies) {
    QRectF reach;
    for (const auto& copy : copies) {
        const QRectF r = TVecRenderer::PathReach(*copy);
        if (r.isNull()) return {};
        reach = reach.isNull() ? r : reach.united(r);
    }
    return reach;
}

void TVecRenderer::DrawMotif(TVecData& motif) {
    const std::vector<TMotifStation> stations = MotifStations(motif, flatten_);
    if (stations.empty()) return;
    // The children, scaled about the reference point once; their line
    // widths and arrow heads keep their stored sizes.
    TVecDataList copies;
    for (const auto& child : *motif.Children) {
        if (!child) continue;
        auto copy = std::make_unique<TVecData>(child->WindowNumber);
        if (!copy->Copy(*child)) continue;
        copy->ClearChildren();
        if (switches_.stylePreview) {
            if (copy->Kind != 0 && copy->Kind != 1) continue;
            copy->SetArrowType(0, 0);
        }
        if (MotifScalesPoints(*copy))
            for (tagDPOINT& p : copy->Points) p = MotifScaled(motif, p);
        if (MotifCopyWithinLimit(*copy)) copies.push_back(std::move(copy));
    }
    // A copy laid wholly outside the target is not drawn (a long motif
    // shows few of its copies at a time).
    const QRectF reach = MotifCopyReach(copies);
    for (const TMotifStation& s : stations) {
        if (OutsideTarget(reach, MotifCopyPlacement(motif, s))) continue;
        for (const auto& copy : copies)
            DrawPlain(*copy, MotifChildPlacement(motif, *copy, s), motif.Antialias && copy->Antialias);
    }
}
