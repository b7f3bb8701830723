#pragma once
// TVectorRepeat: the vector repeat. The selected objects of the design form
// the block; copies are laid on a lattice whose step is the block's size
// plus a gap, as a straight grid or with rows (columns) shifted by the
// half-drop length, the same repeat kinds and the same floor arithmetic as
// the raster repeat display (tools/repeat/core/RepeatLayout.h). The pointer
// chooses the area and the counts; the click adds the copies, cut at the
// area's border when asked, as one undo step.
#include "vector/core/objects/VecData.h"

#include <QSize>
#include <cstdint>
#include <vector>

class TVecDraw;

class TVectorRepeat {
public:
    enum TMode { Normal = 0, HorzHalfDrop = 1, VertHalfDrop = 2 };
    enum TGapUnit { Dot = 0, Inch = 1, Cm = 2 };

    // The block: copies of the selected objects of `window` in `objects` as
    // they are now, the image's size and resolution. The repeat keeps its
    // own copies: a Delete, an undo or a redo while it runs may take the
    // objects themselves out of the design. False when nothing is selected
    // (or no copy could be had).
    bool Initialize(TVecDataList& objects, std::int32_t window, QSize imageSize, std::int32_t dpi);

    void SetRepeatMode(std::int32_t mode);
    void SetCutObject(bool on) { CutObject = on; }
    void SetGapUnit(std::int32_t unit) { GapUnit = unit; }
    // Gaps in GapUnit, stored in pixels (rounded); an unknown unit gives 0.
    void SetGapX(float v);
    void SetGapY(float v);
    double GetGapX() const;
    double GetGapY() const;
    void SetUseCount(bool on) { UseCount = on; }
    void SetCountX(std::int32_t n) { CountX = n; }
    void SetCountY(std::int32_t n) { CountY = n; }
    void SetHalfDropLength(std::int32_t s) { HalfDropLength = s; }

    // The area of the copies and their counts for the pointer at (x, y).
    void MouseMove(std::int32_t x, std::int32_t y);
    // Adds the copies to the objects, selected, one creation step through
    // `engine`'s undo; the number added.
    std::int32_t Run(TVecDraw& engine);
    // The offsets of the copies the next Run makes (the block's own place left out).
    std::vector<QPoint> Placements() const;
    // Whether a copy is kept when copies are cut at `clip`.
    static bool IsObjectInTile(const TVecData& object, const TVecRect& clip);

    // The step of the lattice: the unit's size, at least one pixel.
    std::int32_t StepX() const { return std::max(1, UnitRect.right - UnitRect.left); }
    std::int32_t StepY() const { return std::max(1, UnitRect.bottom - UnitRect.top); }
    bool Cutting() const { return CutObject && !UseCount; }

    TVecDataList Block;                  // the block's own copies
    std::vector<TVecData*> SourceList;   // the copies in Block, for drawing them
    TVecDataList* VecDataList = nullptr; // the design's objects
    std::int32_t Window = 0;
    TVecRect UnitRect{0, 0, 0, 0};
    TVecRect Area{0, 0, 0, 0};           // where the copies go, from the last pointer move
    QSize ImageSize;
    std::int32_t Dpi = 100;
    bool Initialized = false;
    std::int32_t RepeatMode = Normal;
    bool CutObject = false;
    std::int32_t GapUnit = Dot;
    std::int32_t GapX = 0, GapY = 0;
    bool UseCount = false;
    std::int32_t CountX = 1, CountY = 1;
    std::int32_t RepeatCountX = 1, RepeatCountY = 1;
    std::int32_t RepeatLength = 0, HalfDropLength = 0;

private:
    std::int32_t GapPixels(float v) const;
    double GapInUnit(std::int32_t gap) const;
    // The area's sides along one axis for the pointer at p.
    void AxisArea(std::int32_t p, std::int32_t low, std::int32_t high, std::int32_t step, std::int32_t count,
                  std::int32_t limit, std::int32_t& from, std::int32_t& to, std::int32_t& copies) const;
};
