#pragma once
// What the stitch tool keeps of its three lines: each line's stitch kind and
// the dot and gap of every kind, the spaces of the side lines from the centre
// line, and the draw mode and shape; read from and written to Stitch.ini.
#include "tools/draw/core/DrawTypes.h"

#include <QString>
#include <array>

// The stitch kinds, in the order of the kind combos' items.
enum TStitchKind : int { skDashes = 0, skZigzag = 1, skBars = 2, skCrosses = 3, skPlain = 4, skNone = 5 };
constexpr int kStitchKindCount = 6;
// Kinds 0 to 3 have a dot and a gap (in pen widths); a plain line and none have not.
constexpr int kPairedKinds = 4;
constexpr int kStitchValueMin = 1, kStitchValueMax = 99;
constexpr int kSpaceMin = 0, kSpaceMax = 99;

struct TStitchSegment {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct TStitchLine {
    int Kind = skNone;
    std::array<TDotStyle, kPairedKinds> DotGap = DefaultPairs();
    TStitchSegment Segment;

    // The dot and gap each kind starts with.
    static std::array<TDotStyle, kPairedKinds> DefaultPairs() { return {{{3, 1}, {3, 3}, {3, 3}, {3, 1}}}; }
    bool HasPair() const { return Kind >= 0 && Kind < kPairedKinds; }
};

inline TStitchLine OfKind(int kind) {
    TStitchLine line;
    line.Kind = kind;
    return line;
}

// Line1, the centre line and Line3, in this order.
constexpr int kCentreLine = 1;

struct TStitchState {
    std::array<int, 2> Space{2, 2};  // pen widths from the centre line to Line1 and to Line3
    std::array<TStitchLine, 3> Lines{OfKind(skNone), OfKind(skDashes), OfKind(skNone)};
    int DrawMode = 0;   // 0 continuous (chained, one undo step a stroke), 1 single segment
    int DrawShape = 0;  // 0 straight segments, 1 curves
    bool ReverseSide = false;  // Line1 and Line3 change sides (the first half of a curve)
};

// Stitch.ini into `state`: the spaces, kinds and draw types, and the dot and
// gap of each line's current kind (the other kinds keep what `state` holds).
// A missing file or key gives the default; numbers are clamped to their
// ranges, and a kind or draw type out of range takes the default.
void ReadStitchIni(const QString& path, TStitchState& state);
// Writes the same values (no dot or gap for a line without a pair); false
// when the file could not be written.
bool WriteStitchIni(const QString& path, const TStitchState& state);
