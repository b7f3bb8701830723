#pragma once
// The live previews of typed text placed with the Normal size type: along a
// straight baseline (the straight and oblique shapes) and around a circle.
// Each preview erases the glyphs that changed at their old places (under
// their own bits, from the undo step's before-image), builds the new glyph
// list keeping the bitmaps of the unchanged text, writes the changed glyphs
// and finds the text cursor after the caret. Glyphs in front of the change
// keep their pixels.
#include "tools/text/core/TextCanvas.h"
#include "tools/text/core/TextGlyph.h"

#include <QPoint>
#include <cstdint>

struct TTextPreviewInput {
    QPoint Start, End;      // oblique: baseline from Start towards End; circle: a point on it and the centre
    int OldCaret = 0, Caret = 0;
    int Interval = 0;       // letter spacing in pixels now
    int OldInterval = 0;    // the spacing the list on the image was written with
    int Height = 0, Descent = 0;  // the font's line height and descent
    std::uint32_t Colour = 0;     // for glyphs that have none yet
};

struct TCursorLine {
    QPoint From, To;        // from the descent below the baseline up by the line height
    bool Visible = true;
};

// The baseline's angle in [0, 2pi), counter-clockwise with y up; 0 when the points coincide.
double BaselineAngle(QPoint from, QPoint to);
// The cursor line at the pen (x, y) of a baseline at angle theta.
TCursorLine ObliqueCursor(double x, double y, double theta, int height, int descent);
// The cursor line at angle alpha on a circle of radius r about the centre.
TCursorLine CircleCursor(QPoint centre, double alpha, double r, int height, int descent);
// The top-left pixel of a glyph whose pen point lies on a circle at angle alpha.
QPoint CircleGlyphCorner(const TTextGlyph& glyph, QPoint centre, double alpha, double r);

// Both return 0, or the error code when a glyph gave no outline
// (0x80000007); `list` then keeps the records it had, less bitmaps taken
// into the new list, and `cursor` is unchanged.
std::uint32_t PreviewOblique(const QString& text, TGlyphList& list, const TTextPreviewInput& in,
                             const TGlyphRenderer& renderer, ITextCanvas& canvas, TCursorLine& cursor);
// The circle about End through Start, clockwise on the image with the glyphs'
// tops outward; one turn at most. A radius of 0 writes nothing.
std::uint32_t PreviewCircle(const QString& text, TGlyphList& list, const TTextPreviewInput& in,
                            const TGlyphRenderer& renderer, ITextCanvas& canvas, TCursorLine& cursor);

// A pixel coordinate truncated toward zero, a value a hair off a whole
// number (cos(pi/2) is not quite 0) taken as that number.
inline int TruncPixel(double v) { return int(v + (v < 0 ? -1e-7 : 1e-7)); }

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr std::uint32_t kErrNoOutline = 0x80000007;
