#pragma once
// One character of the text tool and its rendering: the glyph record every
// text layout consumes, and the renderer that turns a character of the
// chosen font into a one-bit bitmap turned by an angle. Glyph outlines come
// from the font engine (FreeType through Qt); metrics from QFontMetrics.
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

// A colour not chosen yet.
constexpr std::uint32_t kNoGlyphColour = 0xFFFFFFFF;

// Where a rendered bitmap sits and how far the pen moves: the black box's
// size, its top-left corner from the pen point (x right, y up), and the
// pen's step turned with the glyph (whole pixels, y up).
struct TGlyphMetrics {
    int BlackBoxX = 0, BlackBoxY = 0;
    int OriginX = 0, OriginY = 0;
    int CellIncX = 0, CellIncY = 0;
};

struct TTextGlyph {
    int Code = 0;       // one UTF-16 code unit of the text
    int Position = 0;   // its place in the text, from 1
    TGlyphMetrics Metrics;
    // Rows of (BlackBoxX + 31) / 32 * 4 bytes, top to bottom, leftmost pixel
    // in the most significant bit; empty while the glyph is not rendered.
    std::vector<std::uint8_t> Bits;
    bool Rendered = false;
    std::uint32_t Color = kNoGlyphColour;

    int Stride() const { return (Metrics.BlackBoxX + 31) / 32 * 4; }
    bool BitSet(int row, int column) const {
        return (Bits[std::size_t(row * Stride() + column / 8)] & (0x80 >> (column % 8))) != 0;
    }
    void DropBitmap() {
        Bits.clear();
        Bits.shrink_to_fit();
        Rendered = false;
    }
};

using TGlyphList = std::vector<TTextGlyph>;

// The pen's step after a glyph: the length of its cell increment, truncated.
int GlyphAdvance(const TTextGlyph& glyph);
// The same, not truncated (the tunnel and the curve step by it).
double GlyphAdvanceExact(const TTextGlyph& glyph);

class TGlyphRenderer {
public:
    explicit TGlyphRenderer(const QFont& font);
    const QFont& Font() const { return font_; }
    // Renders the glyph turned by `angle` (radians, counter-clockwise with
    // the y axis up) into its record: bitmap and metrics. False when the
    // font gives no outline for the character.
    bool Render(TTextGlyph& glyph, double angle) const;
    // The font's line height and descent in pixels.
    int Height() const;
    int Descent() const;
    // The width of a text in pixels, unturned.
    int TextWidth(const QString& text) const;
    // Fonts with outlines (every font the font engine scales) place text;
    // bitmap-only fonts do not.
    bool Scalable() const;

private:
    struct TOutline {
        QPainterPath path;  // upright, the pen point at the origin, y down
        double advance = 0;
    };
    // Each character's outline is taken from the font once per renderer.
    const TOutline& Outline(int code) const;

    QFont font_;
    QFontMetricsF metrics_;
    QRawFont raw_;
    mutable std::unordered_map<int, TOutline> outlines_;
};

// The font of the text tool: family, pixel height and style (0 normal,
// 1 bold, 2 italic, 3 bold italic). An empty family is the system's general font.
QFont TextToolFont(const QString& family, int pixels, int style);
