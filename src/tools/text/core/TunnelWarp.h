#pragma once
// Tunnel text: the letters set side by side along the base line without
// stretching, each glyph column stretched or squeezed so that the band
// between the two guides holds 1.2 times the text height (the height above
// the baseline reaching guide 1, a fifth of it below reaching guide 0).
// The work is done in the text frame, the image turned so that the base
// line runs along x from the start point; every pixel of a glyph's box on
// the image is mapped back into the glyph, so the result has no holes.
#include "tools/text/core/TextCanvas.h"
#include "tools/text/core/TextGlyph.h"
#include "tools/text/core/TunnelGuides.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <optional>

struct TTextFrame {
    QPoint Start;
    double Angle = 0;  // the base line's direction, y down
    QPoint ToText(int x, int y) const;
    QPoint ToImage(int x, int y) const;
};

// The base line's direction from start to end, y down, in (0, 2pi].
double TunnelBaseAngle(QPoint start, QPoint end);

// The guides turned into the text frame, with their curves' ends.
struct TLocalTunnel {
    int Count = 0;
    std::array<TGuideRow, 2> Guides{};
    std::array<QPoint, 2> Starts{}, Ends{};
};
TLocalTunnel LocalTunnel(const TTunnel& tunnel, const TTextFrame& frame);
// The point of guide k at text-frame x = u: on the curve, or on the straight
// extension through the first or last handle beyond its ends. None when no
// segment of the curve reaches that x.
std::optional<QPoint> LocalGuideAt(const TLocalTunnel& local, int k, double u);

// Writes the text's fresh list between the guides, glyphs unturned at
// height `h`, stepping the pen from `start` along the base line. Glyphs
// whose columns meet no guide point are skipped. 0 or 0x80000007.
std::uint32_t WriteTunnelText(TGlyphList& list, const TTunnel& tunnel, QPoint start, QPoint end, int interval,
                              int h, std::uint32_t colour, const TGlyphRenderer& renderer, ITextCanvas& canvas);
