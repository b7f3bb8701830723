#pragma once
// Text written at once along a path drawn after typing (the Fix Size and
// Free size types): a free straight line, an arc about a centre, a curve of
// bent segments. Each glyph is rendered already turned to its place; the
// records of `list` (a fresh list of the text) keep their bitmaps. The
// functions return 0 or the code of a glyph without outline (0x80000007);
// glyphs written before a failure stay.
#include "tools/text/core/TextCanvas.h"
#include "tools/text/core/TextGlyph.h"

#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Along start -> end. `axis`: the straight shape, whose direction is one of
// the four axis directions (start == end runs upward).
std::uint32_t WriteFreeLine(TGlyphList& list, QPoint start, QPoint end, bool axis, int interval,
                            std::uint32_t colour, const TGlyphRenderer& renderer, ITextCanvas& canvas);
// Clockwise on the circle about `centre` through `start`, at most one turn.
// A radius of 0 writes nothing.
std::uint32_t WriteFreeArc(TGlyphList& list, QPoint start, QPoint centre, int interval, std::uint32_t colour,
                           const TGlyphRenderer& renderer, ITextCanvas& canvas);

// The angle at `centre` between `start` and p, 0 to pi: 0 for p on the
// centre; none when start is the centre. The cosine's quotient is kept
// within -1 .. 1.
std::optional<double> CentreAngle(QPoint start, QPoint centre, QPoint p);
// The clockwise sweep on the image from `start` to p about `centre`, 0 to 2pi.
std::optional<double> ClockwiseSweep(QPoint start, QPoint centre, QPoint p);

// The text height in pixels whose text width comes nearest `width`, from
// the width measured at a height (`widthAt`): the proportional guess from
// the width at 100, then single steps while they come nearer than the
// guess did. At least 1.
int FitTextHeight(int width, const std::function<int(int height)>& widthAt);

// --- curves ---
// Appends one bent segment from a to b bent through p: 40 points on two half
// parabolas meeting at p (p itself not among them), or a and b alone when
// the three are in line or a parabola cannot pass; nothing when a = b = p.
void AddCurveSegment(std::vector<QPoint>& points, QPoint a, QPoint b, QPoint p);
double PolylineLength(const std::vector<QPoint>& points);
// The point at distance d along the polyline; beyond its end on the line of
// the last piece.
QPoint PolylinePoint(const std::vector<QPoint>& points, double d);
// The direction at distance d (towards the point 10 further), 0 to 2pi,
// counter-clockwise with y up.
double PolylineAngle(const std::vector<QPoint>& points, double d);
// How many characters of the text fit the length (a character counts when
// the sum before it is within the length).
int CurveFitCount(const QString& text, int interval, double length, const std::function<int(QChar)>& widthOf);
// The text along the polyline, each glyph's baseline turned to the path's
// direction; glyphs past the end are rendered but not written.
std::uint32_t WriteCurveText(TGlyphList& list, const std::vector<QPoint>& points, int interval, std::uint32_t colour,
                             const TGlyphRenderer& renderer, ITextCanvas& canvas);
