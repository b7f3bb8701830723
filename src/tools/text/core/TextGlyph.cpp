/*
 * Builds the text tool's font and renders single characters into one-bit bitmaps turned by an
 * angle. Render takes the upright outline from a cache, turns it, measures its box, fills it
 * without smoothing and packs the pixels into the glyph record. The metrics it stores place the
 * bitmap around the pen point, and the advance functions read the pen's step back from them.
 */
#include "tools/text/core/TextGlyph.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

// Increments of 7 and 7 have length 9.899, which gives 9.
int GlyphAdvance(const TTextGlyph& glyph) { return int(GlyphAdvanceExact(glyph)); }

double GlyphAdvanceExact(const TTextGlyph& glyph) {
    const double x = glyph.Metrics.CellIncX, y = glyph.Metrics.CellIncY;
    return std::sqrt(x * x + y * y);
}

QFont TextToolFont(const QString& family, int pixels, int style) {
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
    // Qt does not accept a pixel size of zero or less.
    font.setPixelSize(std::max(1, pixels));
    font.setBold(style == 1 || style == 3);
    font.setItalic(style == 2 || style == 3);
    // One bit per pixel: no smoothing, no hinting that would move outlines.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TGlyphRenderer::TGlyphRenderer(const QFont& font)
    : font_(font), metrics_(font), raw_(QRawFont::fromFont(font)) {}

int TGlyphRenderer::Height() const { return int(std::ceil(metrics_.height())); }
int TGlyphRenderer::Descent() const { return int(std::ceil(metrics_.descent())); }
int TGlyphRenderer::TextWidth(const QString& text) const { return int(std::lround(metrics_.horizontalAdvance(text))); }
bool TGlyphRenderer::Scalable() const { return raw_.isValid(); }

const TGlyphRenderer::TOutline& TGlyphRenderer::Outline(int code) const {
    const auto known = outlines_.find(code);
    if (known != outlines_.end())
        return known->second;
    TOutline outline;
    const QString text{QChar(char16_t(code))};
    const QList<quint32> indexes = raw_.glyphIndexesForString(text);
    // Index 0 is the font's missing-glyph entry. Such a character gets an empty path but still an
    // advance, so the pen moves on.
    if (!indexes.isEmpty() && indexes.front() != 0) {
        outline.path = raw_.pathForGlyph(indexes.front());
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
        outline.advance = advances.isEmpty() ? 0 : advances.front().x();
    } else {
        outline.advance = metrics_.horizontalAdvance(text);
    }
    // References into an unordered_map survive later insertions, so the returned outline stays
    // good while the renderer lives.
    return outlines_.emplace(code, std::move(outline)).first->second;
}

// A character without an outline, such as a space, still succeeds with a blank 1 by 1 bitmap; only
// an invalid raw font gives false.
bool TGlyphRenderer::Render(TTextGlyph& glyph, double angle) const {
    if (!raw_.isValid())
        return false;
    const TOutline& outline = Outline(glyph.Code);
    const QPainterPath& path = outline.path;
    const double advance = outline.advance;
    const double c = std::cos(angle), s = std::sin(angle);
    // Counter-clockwise with y up is clockwise on the image's downward y.
    const QTransform turn(c, -s, s, c, 0, 0);
    // At 90 degrees the point (10, 0) goes to (0, -10), which is up on the image.
    const QPainterPath turned = turn.map(path);
    const QRectF box = turned.boundingRect();
    TGlyphMetrics& m = glyph.Metrics;
    m.CellIncX = int(std::lround(advance * c));
    m.CellIncY = int(std::lround(advance * s));
    int left = 0, top = 0, width = 1, height = 1;
    if (!turned.isEmpty() && box.width() > 0 && box.height() > 0) {
        // Rounded outwards so no edge is cut: a box from -0.4 to 6.2 gives left -1 and width 8.
        left = int(std::floor(box.left())), top = int(std::floor(box.top()));
        width = std::max(1, int(std::ceil(box.right())) - left);
        height = std::max(1, int(std::ceil(box.bottom())) - top);
    }
    m.BlackBoxX = width, m.BlackBoxY = height;
    m.OriginX = left, m.OriginY = -top;
    // Stride reads BlackBoxX, so the metrics must be set first. A width of 33 takes 8 bytes a row.
    const int stride = glyph.Stride();
    glyph.Bits.assign(std::size_t(stride) * std::size_t(height), 0);
    glyph.Rendered = true;
    if (turned.isEmpty())
        return true;
    QImage coverage(width, height, QImage::Format_Grayscale8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Moves the box's corner to pixel (0, 0), since the outline lies around the pen point.
        painter.translate(-left, -top);
        painter.fillPath(turned, Qt::white);
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = coverage.constScanLine(y);
        std::uint8_t* to = glyph.Bits.data() + std::size_t(y) * std::size_t(stride);
        for (int x = 0; x < width; ++x)
            if (from[x] >= 128)
                to[x / 8] |= std::uint8_t(0x80 >> (x % 8));
    }
    return true;
}
