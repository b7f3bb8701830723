/*
 * Builds the floating image from the selection, plain or flipped, erases selected source pixels
 * and switches the coverage of background-coloured ones. The functions that take an iterator find
 * its depth by dynamic_cast and hand it to one template, so 8 and 24 bits follow the same rules.
 * Each pixel walk fetches a row, changes it and puts it back before the next. LiftedShape applies
 * the same flips to the region, so the selection keeps matching the mirrored pixels.
 */
#include "tools/movecopy/core/FloatingMakers.h"

#include "tools/movecopy/core/BlockTurn.h"
#include "tools/workarea/core/WorkAreaItr.h"

#include <vector>

namespace {

// A flip, a half turn or none of a plain rectangle shown without a display
// mode: each floating row is one source row, forward or back, written
// straight into the floating tiles (BlockTurn.h). False where the pixel walk
// has to decide pixel by pixel (it then rewrites every floating pixel).
template <int Bytes, class Src>
bool FlipPlainRectangle(Src& source, bool flipRows, bool flipColumns) {
    const MCWindow& w = source.Window();
    if (w.width < 1 || w.height < 1) return false;
    TBlockTurnRows walk;
    // A row with flipped columns starts at its last column and steps back: at width 5 it reads 4,
    // 3, 2, 1, 0.
    walk.column0.assign(std::size_t(w.height), flipColumns ? w.width - 1 : 0);
    walk.row0.resize(std::size_t(w.height));
    for (int y = 0; y < w.height; ++y) walk.row0[std::size_t(y)] = flipRows ? w.height - 1 - y : y;
    walk.stepColumn = flipColumns ? -1 : 1;
    return TurnByBlocks<Src, Bytes>(source, walk, w.width, w.height);
}

// Window row y reads source row `sourceRow(y)`, window column x source column
// `sourceColumn(x)`. Rule A (Off): selected pixels covered, others cleared.
// Rule B: selected pixels that are background uncovered, others untouched.
template <int Bytes, class Src, class Dst>
void MirrorWalk(Src& source, Dst& window, int type, bool keepBackground) {
    const MCWindow& w = source.Window();
    const bool flipRows = FlipsRows(type), flipColumns = FlipsColumns(type);
    // Rule B depends on each pixel's colour, so only Off may take the block path.
    if (!keepBackground && FlipPlainRectangle<Bytes>(source, flipRows, flipColumns)) return;
    for (int y = 0; y < w.height; ++y) {
        // Fetched before writing because rule B skips pixels outside the selection, while the put
        // below sends back the full width.
        window.getScanLine(y, 0, w.width);
        source.getScanLine(flipRows ? w.height - 1 - y : y);
        for (int x = 0; x < w.width; ++x) {
            const int sx = flipColumns ? w.width - 1 - x : x;
            if (!source.isInArea(sx)) {
                if (!keepBackground) window.clearPixel(x);
                continue;
            }
            if (keepBackground && !source.isNotBGColor(sx)) window.putBGPixel(x, source.getPixel(sx));
            else window.putPixel(x, source.getPixel(sx));
        }
        window.putScanLine(y, 0, w.width);
    }
}

template <class Src>
void EraseWalk(Src& source) {
    const MCWindow& w = source.Window();
    for (int y = 0; y < w.height; ++y) {
        source.getScanLine(y);
        for (int x = 0; x < w.width; ++x)
            if (source.isInArea(x)) source.erasePixel(x);
        source.putScanLine(y);
    }
}

template <class Dst>
void CoverWalk(Dst& window, int width, int height, bool cover) {
    for (int y = 0; y < height; ++y) {
        window.getScanLine(y, 0, width);
        for (int x = 0; x < width; ++x)
            if (window.isBGColor(x)) {
                if (cover) window.setOpaque(x);
                else window.setTransparent(x);
            }
        window.putScanLine(y, 0, width);
    }
}

} // namespace

// Type and mode are checked before any pixel is written. Both iterators must have the same depth,
// else the result is false.
bool MakeMirroredImage(WAItr& source, WindowItr& window, int type, int displayMode) {
    if (type < mctNormal || type > mctRotate180 || displayMode < fdOff || displayMode > fdOverlap) return false;
    const bool keep = displayMode != fdOff;
    if (auto* s8 = dynamic_cast<WAItr_8*>(&source)) {
        auto* w8 = dynamic_cast<WindowItr_8*>(&window);
        if (!w8) return false;
        MirrorWalk<1>(*s8, *w8, type, keep);
        return true;
    }
    auto* s24 = dynamic_cast<WAItr_24*>(&source);
    auto* w24 = dynamic_cast<WindowItr_24*>(&window);
    if (!s24 || !w24) return false;
    MirrorWalk<3>(*s24, *w24, type, keep);
    return true;
}

platform::TRegion LiftedShape(const platform::TRegion& selection, int left, int top, int width, int height, int type) {
    using platform::TRegion;
    // Clipping comes before the shift, so the flips below only meet coordinates within 0 .. width
    // and 0 .. height.
    const TRegion inside =
        selection.Intersected(TRegion::FromRect(left, top, left + width, top + height)).Translated(-left, -top);
    if (!FlipsRows(type) && !FlipsColumns(type)) return inside;
    std::vector<platform::TRegionRect> turned;
    for (platform::TRegionRect r : inside.Rects()) {
        // The edges swap roles so that top stays above bottom: at height 10, rows 2 up to 5 become
        // rows 5 up to 8.
        if (FlipsRows(type)) r = {r.left, height - r.bottom, r.right, height - r.top};
        if (FlipsColumns(type)) r = {width - r.right, r.top, width - r.left, r.bottom};
        turned.push_back(r);
    }
    return TRegion::FromRects(turned);
}

// An iterator of neither depth is left alone, without a report to the caller.
void EraseSelectedPixels(WAItr& source) {
    if (auto* s8 = dynamic_cast<WAItr_8*>(&source)) EraseWalk(*s8);
    else if (auto* s24 = dynamic_cast<WAItr_24*>(&source)) EraseWalk(*s24);
}

// Goes by colour alone, as no selection is passed in; pixels of other colours keep the coverage
// they had.
void CoverBackgroundPixels(WindowItr& window, int width, int height, bool cover) {
    if (auto* w8 = dynamic_cast<WindowItr_8*>(&window)) CoverWalk(*w8, width, height, cover);
    else if (auto* w24 = dynamic_cast<WindowItr_24*>(&window)) CoverWalk(*w24, width, height, cover);
}
