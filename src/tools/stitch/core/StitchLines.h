#pragma once
// The three stitch lines of one straight segment: where the side lines lie
// beside the centre line, and each line cut into the pen lines of its kind
// (dashes, a zigzag, bars across a base line, crosses, or the plain line).
// Every length the user sets counts in pen widths. The same pieces, with two
// small differences, make the on-screen preview.
#include "tools/stitch/core/StitchState.h"

#include <vector>

// One pen line of a stitch and the stitch line it belongs to.
struct TStitchPiece {
    TDash dash;
    int line = 0;
    friend bool operator==(const TStitchPiece&, const TStitchPiece&) = default;
};

// Makes `end` the end of the centre line and puts Line1 and Line3 beside it,
// Space[0] and Space[1] pen widths away (Line1 on the left of the direction of
// travel as the screen shows it, unless ReverseSide).
void CalcStitchPosition(TStitchState& state, TDrawPoint end, int penWidth);

// The pen lines of line `index` along its segment in its own kind; none for
// kind 5. `preview`: the dashes' ends reach one pixel further (a device line
// leaves out its last pixel) and the crosses' bars are drawn a little longer.
void AppendLinePieces(const TStitchState& state, int index, int penWidth, bool preview, std::vector<TStitchPiece>& out);
// All three lines of the current segments, Line1 first.
void AppendStraightStitch(const TStitchState& state, int penWidth, bool preview, std::vector<TStitchPiece>& out);
