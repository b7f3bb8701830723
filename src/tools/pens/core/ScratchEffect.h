#pragma once
// The scratch effect: short straight strokes in one direction, each in the
// colour of the pixel it starts from, scattered over a rectangle of the
// design. The walk goes scan line by scan line (columns, or rows for steep
// angles); groups of `Width` neighbouring pixels share one random decision
// whether they are scratched. Colours are always read from the design as it
// was (the walk keeps the lines around the current one aside before strokes
// reach them), the strokes go into a copy of the rectangle, which the caller
// writes back. Widget-free; the tool window feeds it the design's rows.
#include "image/TileLayout.h"
#include "platform/PixelBuffer.h"
#include "tools/pens/core/StrokeRandom.h"

#include <cstdint>
#include <vector>

class QString;

// The four values of the scratch tool, as Scratch.ini keeps them.
struct TScratchSettings {
    int Angle = 0;    // degrees, 0 to 179, from +x towards +y (rows grow downwards)
    int Density = 3;  // a group is scratched with a chance of Density in ten, 1 to 5
    int Length = 3;   // each extent of a stroke is below Length, 1 to 50
    int Width = 3;    // pixels along a scan line that share one decision, 1 to 30

    // Every value clamped to its range; a missing file or key gives the default.
    static TScratchSettings Read(const QString& path);
    bool Write(const QString& path) const;
    TScratchSettings Clamped() const;
};

// The selection read in place from its own mask rows (one bit a pixel, most
// significant first, or one byte), so a run over a large selection takes no
// copy of it. Mask pixel (0, 0) lies at image point (Left, Top); non-zero is
// selected, outside the mask nothing is. An empty mask: no selection.
struct TScratchSelection {
    platform::TPixelBufferView Mask;
    int Left = 0, Top = 0;

    explicit operator bool() const { return Mask.bits != nullptr; }
    // Image row y's mask row, or null where the mask does not reach.
    const std::uint8_t* Row(int y) const {
        const int my = y - Top;
        return my < 0 || my >= Mask.height ? nullptr : Mask.Row(my);
    }
    // Whether image column x of a row that Row gave is selected.
    bool Selected(const std::uint8_t* row, int x) const {
        const int mx = x - Left;
        if (!row || mx < 0 || mx >= Mask.width) return false;
        return Mask.bitsPerPixel == 1 ? (row[mx >> 3] & (0x80 >> (mx & 7))) != 0 : row[mx] != 0;
    }
    bool Selected(int x, int y) const { return Selected(Row(y), x); }
};

struct TScratchJob {
    TTileRect Rect;          // the processed rectangle, image coordinates
    int BytesPerPixel = 3;   // 1 (palette indices) or 3 (blue, green, red)
    // With a selection strokes stop at it and include both their end pixels.
    // Without one Rect is the whole image and a horizontal or vertical stroke
    // stops one pixel short of its end.
    TScratchSelection Selection;
    TScratchSettings Settings;
};

// Draws the strokes into `work`, Rect's pixels (rows of `stride` bytes, row 0
// = Rect.top) already copied from the design, their colours taken from the
// pixels as they were. False when memory is lacking, before the walk or
// during it: work is then unchanged or part-way, for the caller to drop.
// The column walk (angles outside 45 to 135) writes strips of rows side by
// side on the shared pool's workers: `strips` of them where given (tests),
// else as many as the job's size and the workers make worth it. The pixels
// are the same for any count.
bool RunScratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random,
                int strips = 0);

// The rectangle's rows for a walk that holds only a band of them at a time:
// Read fills image rows `top` to `bottom` - 1 of the rectangle into `to`,
// Write puts them back from `from`, rows as far apart as the walk was told.
class TScratchRows {
public:
    virtual ~TScratchRows() = default;
    virtual bool Read(int top, int bottom, std::uint8_t* to) = 0;
    virtual bool Write(int top, int bottom, const std::uint8_t* from) = 0;
};

// Whether the walk of this job holds only a band of the rectangle's rows at
// a time: row by row (angles 45 to 135) always, column by column when the
// decisions it then keeps for the whole walk take less memory than the rows.
bool ScratchGoesByBands(const TScratchJob& job);

// The walk of a job that ScratchGoesByBands over the rectangle, a band of
// rows at a time from and back to `rows`, rows `stride` bytes apart; the
// pixels are those of RunScratch. False when memory is lacking (the rows
// then untouched) or a band could not be read or written back: rows
// written back before stay written.
bool RunScratchByBands(const TScratchJob& job, TScratchRows& rows, std::size_t stride, TStrokeRandom& random);
