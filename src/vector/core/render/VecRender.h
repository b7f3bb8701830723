#pragma once
// The one renderer of vector objects. Every target (a design window's
// canvas, bitmaps and tags, masks, the rasterised layer, printed pages, style
// canvases and previews) draws objects through a TVecRenderer on a QPainter:
// pens with dash patterns, caps and joins, arrow heads as our own paths,
// solid, gradient and pattern fills with the object's fill rule, the mirror
// copy of the reflection mode and motifs whose children repeat along a path.
#include "vector/core/geometry/BezierFlatten.h"
#include "vector/core/objects/VecData.h"

#include <QPainterPath>
#include <QTransform>

#include <optional>

class QFont;
class QPainter;
class TVecOutlineCache;

// A stored colour (0x00BBGGRR) as drawn, fully opaque.
QColor FromColorRef(platform::COLORREF c);

// Image pixels to the target: device = (image - offset) * scale - origin.
struct TVecView {
    double scale = 1.0;
    double offsetX = 0.0, offsetY = 0.0;
    double originX = 0.0, originY = 0.0;
    QTransform ImageToDevice() const;
};

// What the target asks of the drawing.
struct TVecRenderSwitches {
    // The target draws smoothed where the object allows it (off while the
    // layer is rasterised without smoothing and while objects are dragged).
    bool smoothing = true;
    // Masks: black pen and fill, gradients as plain fills, the outline always stroked.
    bool mask = false;
    // Outlines only, in black, nothing filled.
    bool outlineOnly = false;
    // The reflection mode: every path is drawn again mirrored about the
    // vertical line x = mirrorAxis (kind 1) or the horizontal y = mirrorAxis (kind 2).
    int mirrorKind = 0;
    double mirrorAxis = 0.0;
    // Only objects of this window are drawn; 0 or less draws every object.
    std::int32_t windowNumber = 0;
    // The text box being edited: its selected characters are drawn white on black.
    const TVecData* editedText = nullptr;
    // The style windows smooth every object, whatever the object's own switch.
    bool smoothAll = false;
    // The style data editor's views show a pattern-filled object as its outline only.
    bool patternsAsOutline = false;
    // Style previews draw less: no pattern (a solid fill where the object has
    // one) and no gradient, no rectangles or ellipses, motif copies of paths
    // and polygons only and without arrow heads, and a closed solid motif
    // path shows itself rather than its copies.
    bool stylePreview = false;
    // The combination result canvas draws an arrow head at a line's start
    // only, whatever the cap asks for its end.
    bool startArrowOnly = false;
    // The combination result canvas fills a pattern-filled object with its
    // own picture (ObjectBitmap) in tiles at the picture's size, the first
    // at the object's top left corner on the canvas.
    bool patternBrush = false;
    // The style data editor's views place texts by the view but draw their
    // words at their stored size, whatever the view's scale.
    bool textAtStoredSize = false;
    // Several painters draw the same objects at once (bands of one picture
    // side by side): what the drawing keeps in the objects (a text's
    // placement along its path, a pattern's picture, a motif's placements)
    // was made before by PrepareShared, and the drawing only reads it.
    bool shared = false;
    // Outlines kept from earlier drawings of the same objects (VecOutlineCache.h);
    // none: every outline is made as it is drawn.
    TVecOutlineCache* outlines = nullptr;
};

class TVecRenderer {
public:
    // The painter's current transform stays under the view's mapping.
    TVecRenderer(QPainter& painter, const TVecView& view, const TVecRenderSwitches& switches);

    // Every object of the list in drawing order.
    void DrawList(TVecDataList& objects);
    // One object: a motif has its children laid along its path, any other
    // object is drawn itself. A motif stores the gap and count it was laid with.
    void Draw(TVecData& object);
    // The motif's children at equal steps along its path, each copy turned to
    // the path's direction; the motif's own outline is not drawn. Nothing
    // when the path has no length.
    void DrawMotif(TVecData& motif);

    // Makes what the drawing keeps in the objects, on one thread, before
    // painters with the `shared` switch draw them side by side.
    static void PrepareShared(TVecDataList& objects);

    // The outline of a path or polygon in image pixels with the object's fill rule.
    static QPainterPath ObjectPath(const TVecData& object);

    // What a path or polygon draws, its line and arrow heads included, in
    // image pixels; null for other kinds.
    static QRectF PathReach(const TVecData& object);

private:
    // The state the drawing keeps in an object (a text's placement along its
    // path, a pattern's picture when patterns are drawn and the object's box
    // lies inside `patternArea`, image pixels) made up to date.
    static void KeepDerivedState(TVecData& object, bool withPattern, const QRectF& patternArea);
    std::optional<QRectF> TargetArea() const;
    // The target in image pixels; empty when nothing is known to fall outside it.
    QRectF TargetInImage() const;
    bool OutsideTarget(const QRectF& reach) const;
    bool OutsideTarget(const QRectF& reach, const QTransform& placement) const;
    void DrawPlain(const TVecData& object, const QTransform& placement, bool smooth);
    QTransform TextAtStoredSize(const TVecData& object) const;
    void DrawShape(const TVecData& object, const QTransform& world);
    void DrawPath(const TVecData& object, const QTransform& world);
    void StrokePath(const TVecData& object, const QPainterPath& path, const QPen& pen, const QTransform& world);
    // The pen drawn along the path: from its kept outline where the cache keeps one.
    void DrawStroke(const TVecData& object, const QPainterPath& path, const QPen& pen, const QTransform& world);
    // ObjectPath, kept with the pen's outline for an object of the drawn
    // list (not a motif's copy) whose pen the cache keeps.
    QPainterPath KeptObjectPath(const TVecData& object, const QTransform& world) const;
    bool KeepsOutlines(const TVecData& object, const QTransform& world) const;
    bool Keeps(const TVecData& object) const { return switches_.outlines && &object == kept_; }
    // Whether a fill of the path is drawn smoothed: not once its segments
    // reach too far across the target (StrokeCost.h).
    bool SmoothingAffordable(const TVecData& object, const QTransform& world) const;
    // The target's pixels within its clip, or the device's while the
    // reflection draws copies.
    QRectF DrawnArea() const;
    void DrawGradient(const TVecData& object, const QPainterPath& path, const QTransform& world);
    bool ShowsPattern(const TVecData& object) const;
    bool FillsWithObjectPicture(const TVecData& object) const;
    void DrawObjectPicture(const TVecData& object, const QPainterPath& shape);
    bool NoPatterns() const;
    bool Unfilled(const TVecData& object) const;
    void DrawPattern(const TVecData& object, const QPainterPath& path);
    void DrawArrows(const TVecData& object, const QPen& pen);
    void DrawText(const TVecData& object);
    void DrawTextBox(const TVecData& object, const QTransform& world);
    QPen MakePen(const TVecData& object) const;
    QColor PenColour(const TVecData& object) const;
    QColor FillColour(const TVecData& object) const;

    QPainter& painter_;
    TVecView view_;
    TVecRenderSwitches switches_;
    // The painter's own transform when the pass began (a band's shift, say).
    QTransform base_;
    // Image pixels to the target's, and the target's pixels within its clip (TargetArea).
    QTransform toDevice_;
    std::optional<QRectF> target_;
    // One flattening list for the whole pass: its storage is reused path after path.
    TBezierPointList flatten_;
    // The object of the list being drawn, whose outlines the cache keeps.
    const TVecData* kept_ = nullptr;
};

// Where a motif lays its copies: the start of its path, then the points
// that divide it into equal lengths (the end gets no copy), each with the
// path's direction there. Empty when the path has no length.
struct TMotifStation {
    QPointF at;
    double angle;  // radians, y downwards
};
std::vector<TMotifStation> MotifStations(TVecData& motif, TBezierPointList& flatten);
// A copy of a motif's children at a station: their scaled points moved from
// the motif's centre to the station and turned to its direction.
QTransform MotifCopyPlacement(const TVecData& motif, const TMotifStation& station);
// The point of a motif child scaled about the motif's centre by its proportion.
tagDPOINT MotifScaled(const TVecData& motif, tagDPOINT p);
// Whether a motif child's copies take their scale in their points (paths and
// polygons, whose line widths keep their stored size) rather than in their
// placement (texts, rectangles and ellipses, drawn from their own fields).
bool MotifScalesPoints(const TVecData& child);
// Whether a child's copy, scaled, lies within the coordinate limit: one a
// proportion from a file scales past it (far past any the tool sets) lies on
// no canvas, and is neither drawn nor written.
bool MotifCopyWithinLimit(const TVecData& scaledCopy);
// What the children of one copy, scaled, reach before the copy is placed
// (PathReach); null when a child's reach is not known (a text).
QRectF MotifCopyReach(const TVecDataList& copies);
// The scale about the motif's centre a child's copy takes in its placement:
// none for a child whose points are scaled (MotifScalesPoints).
QTransform MotifChildScale(const TVecData& motif, const TVecData& child);
// The placement of one child's copy at a station: MotifCopyPlacement, after
// MotifChildScale.
QTransform MotifChildPlacement(const TVecData& motif, const TVecData& child, const TMotifStation& station);

// The number of copies a motif lays along a path of `length` and the gap
// between them, by its mode (as many as fit at its proportion, a count, or a
// gap); zero proportion, length or gap are stored as 1.0 first. Never more
// than one copy a pixel of the path, nor more than kMaxMotifPlacements: a
// stored count or gap from a file cannot ask for more copies than can show.
constexpr int kMaxMotifPlacements = 1 << 16;
int MotifPlacements(TVecData& motif, double length);
