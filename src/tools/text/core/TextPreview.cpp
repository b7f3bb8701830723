/*
 * Redraws typed text along a straight baseline or round a circle. Both previews walk twice from
 * the same pen start: first through the old list with the old spacing to erase, then through the
 * list from ReuseGlyphList with the new spacing to write. The smaller of the two carets separates
 * the glyphs left alone from those redone. List and cursor are replaced only at the end, so an
 * early return leaves the cursor as it was.
 */
#include "tools/text/core/TextPreview.h"

#include "tools/text/core/GlyphList.h"

#include <algorithm>
#include <cmath>

double BaselineAngle(QPoint from, QPoint to) {
    if (from == to)
        return 0;
    // The image's y grows downward, so atan2 is negated to count counter-clockwise. From (0, 0) to
    // (0, 10) it gives -pi/2, which the wrap turns into 3pi/2, straight down.
    double theta = -std::atan2(double(to.y() - from.y()), double(to.x() - from.x()));
    if (theta < 0)
        theta += kTwoPi;
    return theta;
}

// psi points to the letters' tops. With theta 0, pen (100, 50), height 20 and descent 4 the line
// runs from (100, 54) to (100, 34).
TCursorLine ObliqueCursor(double x, double y, double theta, int height, int descent) {
    const double psi = theta + kHalfPi;
    TCursorLine line;
    line.From = QPoint(TruncPixel(x - std::cos(psi) * descent), TruncPixel(y + std::sin(psi) * descent));
    line.To = QPoint(TruncPixel(line.From.x() + std::cos(psi) * height),
                     TruncPixel(line.From.y() - std::sin(psi) * height));
    return line;
}

TCursorLine CircleCursor(QPoint centre, double alpha, double r, int height, int descent) {
    TCursorLine line;
    line.From = QPoint(TruncPixel(std::cos(alpha) * (r - descent) + centre.x()),
                       TruncPixel(centre.y() - std::sin(alpha) * (r - descent)));
    line.To = QPoint(TruncPixel(line.From.x() + std::cos(alpha) * height),
                     TruncPixel(line.From.y() - std::sin(alpha) * height));
    return line;
}

// The origin is added before truncating, while PenCorner truncates the pen first. The two differ
// left of the image: pen -0.5 with origin 3 gives 2 here and 3 there.
QPoint CircleGlyphCorner(const TTextGlyph& glyph, QPoint centre, double alpha, double r) {
    return QPoint(TruncPixel(std::cos(alpha) * r + centre.x() + glyph.Metrics.OriginX),
                  TruncPixel(centre.y() - std::sin(alpha) * r - glyph.Metrics.OriginY));
}

namespace {

QPoint PenCorner(const TTextGlyph& glyph, double x, double y) {
    return QPoint(TruncPixel(x) + glyph.Metrics.OriginX, TruncPixel(y) - glyph.Metrics.OriginY);
}

bool Inside(double x, double y, const ITextCanvas& canvas) {
    return 0 < x && x < canvas.Width() && 0 < y && y < canvas.Height();
}

} // namespace

std::uint32_t PreviewOblique(const QString& text, TGlyphList& list, const TTextPreviewInput& in,
                             const TGlyphRenderer& renderer, ITextCanvas& canvas, TCursorLine& cursor) {
    const double theta = BaselineAngle(in.Start, in.End);
    const double c = std::cos(theta), s = std::sin(theta);
    const int m = std::min(in.OldCaret, in.Caret);
    double fx = in.Start.x(), fy = in.Start.y();
    // Advances are added for untouched glyphs too, since the pen must reach each old place with
    // the old spacing.
    for (const TTextGlyph& g : list) {
        const int a = GlyphAdvance(g);
        if (g.Position > m && g.Rendered) {
            const QPoint at = PenCorner(g, fx, fy);
            EraseGlyph(canvas, g, at.x(), at.y());
        }
        fx += c * (a + in.OldInterval);
        fy -= s * (a + in.OldInterval);
    }
    // Erasing comes first because this call takes bitmaps out of the old list.
    TGlyphList fresh = ReuseGlyphList(text, list, in.OldCaret, in.Caret);
    fx = in.Start.x(), fy = in.Start.y();
    TCursorLine line = ObliqueCursor(fx, fy, theta, in.Height, in.Descent);
    line.Visible = cursor.Visible;
    for (TTextGlyph& g : fresh) {
        if (!g.Rendered) {
            if (g.Color == kNoGlyphColour)
                g.Color = in.Colour;
            if (!renderer.Render(g, theta))
                return kErrNoOutline;
            const QPoint at = PenCorner(g, fx, fy);
            WriteGlyph(canvas, g, at.x(), at.y());
        } else if (g.Position >= m) {
            const QPoint at = PenCorner(g, fx, fy);
            WriteGlyph(canvas, g, at.x(), at.y());
        }
        const int a = GlyphAdvance(g);
        fx += c * (in.Interval + a);
        fy -= s * (in.Interval + a);
        // Each glyph up to the caret moves the line on, so the last of them decides. When the pen
        // is off the image only the flag changes, and the line keeps its former place.
        if (g.Position <= in.Caret) {
            if (Inside(fx, fy, canvas)) {
                line = ObliqueCursor(fx, fy, theta, in.Height, in.Descent);
                line.Visible = true;
            } else {
                line.Visible = false;
            }
        }
    }
    list = std::move(fresh);
    cursor = line;
    return 0;
}

std::uint32_t PreviewCircle(const QString& text, TGlyphList& list, const TTextPreviewInput& in,
                            const TGlyphRenderer& renderer, ITextCanvas& canvas, TCursorLine& cursor) {
    const QPoint centre = in.End;
    const double dx = in.Start.x() - centre.x(), dy = in.Start.y() - centre.y();
    const double r = std::sqrt(dx * dx + dy * dy);
    // r divides each advance below. This return also leaves list and cursor untouched.
    if (r <= 0)
        return 0;
    const double theta0 = BaselineAngle(centre, in.Start);
    const int m = std::min(in.OldCaret, in.Caret);
    double alpha = theta0;
    for (const TTextGlyph& g : list) {
        const int a = GlyphAdvance(g);
        if (g.Position > m && g.Rendered) {
            const QPoint at = CircleGlyphCorner(g, centre, alpha, r);
            EraseGlyph(canvas, g, at.x(), at.y());
        }
        // An advance along the arc becomes an angle: 18 pixels plus spacing 2 at radius 100 is
        // 0.2. Falling alpha runs clockwise on the image.
        alpha -= (a + in.OldInterval) / r;
        if (alpha < 0)
            alpha += kTwoPi;
    }
    TGlyphList fresh = ReuseGlyphList(text, list, in.OldCaret, in.Caret);
    alpha = theta0;
    double swept = 0;
    TCursorLine line = CircleCursor(centre, alpha, r, in.Height, in.Descent);
    line.Visible = cursor.Visible;
    for (TTextGlyph& g : fresh) {
        bool drawn = true;
        int a = 0;
        if (g.Rendered && g.Position < m) {
            a = GlyphAdvance(g);
        } else {
            // The turn of a glyph depends on its place: rendered again.
            g.DropBitmap();
            if (g.Color == kNoGlyphColour)
                g.Color = in.Colour;
            double phi = alpha - kHalfPi;
            if (phi < 0)
                phi += kTwoPi;
            if (!renderer.Render(g, phi))
                return kErrNoOutline;
            a = GlyphAdvance(g);
            // With steps of 0.2 the 31st glyph ends at 6.2 and is written; the 32nd would end at
            // 6.4, past 2pi, so it loses its bitmap and does not move the cursor.
            if ((in.Interval + a) / r + swept < kTwoPi) {
                const QPoint at = CircleGlyphCorner(g, centre, alpha, r);
                WriteGlyph(canvas, g, at.x(), at.y());
            } else {
                g.DropBitmap();
                drawn = false;
            }
        }
        const double step = (in.Interval + a) / r;
        alpha -= step;
        if (alpha < 0)
            alpha += kTwoPi;
        swept += step;
        if (drawn && g.Position <= in.Caret) {
            line = CircleCursor(centre, alpha, r, in.Height, in.Descent);
            // Tested at the outer end of the line, where the baseline preview tests the pen.
            line.Visible = 0 < line.To.x() && line.To.x() < canvas.Width() && 0 < line.To.y() &&
                           line.To.y() < canvas.Height();
        }
    }
    list = std::move(fresh);
    cursor = line;
    return 0;
}
