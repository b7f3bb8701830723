// The dabs of the normal, crayon and mask pens from the shape table, the
// point painter that chooses the pen value, the segment walker that grows
// width and value along a stroke, the tapered segment, and the colour spread.
#include "tools/pens/core/PenPainter.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The host is kept by reference and also as a pointer in Stroke and DabContext, so it must outlive
// the painter.
TPenPainter::TPenPainter(TPenPaintHost& host, TPenTablet* tablet) : PenObject(tablet), host_(host) {
    PenObject.SetWidth(12);
    Stroke.Image = &host_;
    DabContext.Image = &host_;
}

TPenPainter::~TPenPainter() { ReleaseRows(); }

// A linear congruential step in wrapping unsigned arithmetic; the result is 15 bits, 0 to 32767.
// From state 1 the new state is 2745024 and the result 41.
int TPenPainter::Rand() {
    randState_ = randState_ * 214013u + 2531011u;
    return int((randState_ >> 16) & 0x7FFF);
}

bool TPenPainter::HasTablet() const { return PenObject.Tablet && PenObject.Tablet->MaxPressure() > 0; }

// An opening while one is held (a segment holds it for its dabs) only nests.
LineItr* TPenPainter::BeginIterator(std::uint32_t value) {
    // A nested opening keeps the rows open but replaces the pen value for the outer holder too.
    // Each successful opening needs its own EndIterator.
    if (iteratorHeld_ > 0 && iterator_) {
        ++iteratorHeld_;
        iterator_->SetPenValue(value);
        return iterator_.get();
    }
    // The outermost opening makes a new iterator, so its kind and writers fit the layer, depth and
    // mask mode of that moment.
    iterator_ = MakeLineItr(&host_, host_.MaskMode());
    // The comma expression fixes the order: setProtect runs after Usable has confirmed a writer
    // and before the rows open. On failure nothing stays open, so a null result must not be paired
    // with EndIterator.
    if (!iterator_->Usable() || !(iterator_->setProtect(host_.ProtectOn()), iterator_->startScanLine())) {
        iterator_.reset();
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return nullptr;
    }
    iteratorHeld_ = 1;
    iterator_->SetPenValue(value);
    return iterator_.get();
}

// The rows close when the outermost holder ends. The iterator object remains until the next
// outermost opening replaces it.
void TPenPainter::EndIterator() {
    if (iterator_ && iteratorHeld_ > 0 && --iteratorHeld_ == 0)
        iterator_->stopScanLine();
}

void TPenPainter::Repaint(const TTileRect& r) { host_.RepaintRect(r); }

// --- dabs ---

template <typename Paint>
void TPenPainter::DabRows(int x, int y, int width, int columns, int rows, const Paint& paint) {
    // Walks the shape table's rows for this width and hands paint the clipped runs, with x0 and x1
    // both included. Table row r lands on bitmap row y - Centre + r, so the table's centre falls
    // on (x, y).
    const int lo = TPenShapeTable::Low(width), hi = TPenShapeTable::High(width);
    for (int r = lo; r <= hi; ++r) {
        const int row = y - TPenShapeTable::Centre + r;
        if (row < 0 || row >= rows)
            continue;
        // The starting values form an empty run. If they stay, x0 comes out above x1 and the row
        // is skipped.
        int first = 0, last = -1;
        shapes_.RowRun(PenObject.Shape, width, r, first, last);
        const int x0 = std::max(x - TPenShapeTable::Centre + std::max(first, lo), 0);
        const int x1 = std::min(x - TPenShapeTable::Centre + std::min(last, hi), columns - 1);
        if (x0 <= x1)
            paint(row, x0, x1);
    }
}

void TPenPainter::PutRow(int row, int x0, int x1) {
    // With colour select mode 2 on an 8-bit image, the old pixel decides whether the pen may land,
    // so the row goes pixel by pixel. Otherwise the iterator fills the run in one call.
    if (ColorSelectMode != 2 || iterator_->Bits() != 8) {
        iterator_->fillSpan(row, x0, x1 - x0 + 1);
        return;
    }
    iterator_->getScanLine(row, x0, x1 - x0 + 1);
    for (int px = x0; px <= x1; ++px)
        if (host_.SelectorHolds(iterator_->GetPixel(px)))
            iterator_->putPixel(px);
    // The whole run goes back; columns the selector refused still hold their old pixels.
    iterator_->putScanLine(row, x0, x1 - x0 + 1);
}

void TPenPainter::set_brush_spread_pen(int x, int y, int width, std::uint32_t value) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    if (!bitmap || !BeginIterator(value))
        return;
    DabRows(x, y, width, bitmap->Width, bitmap->Height, [this](int row, int x0, int x1) { PutRow(row, x0, x1); });
    EndIterator();
}

// Paints a random share of the dab's pixels, with new draws for each dab, so overlapping dabs fill
// in gradually.
void TPenPainter::set_crayon_brush_spread_pen(int x, int y, int width, std::uint32_t value) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    if (!bitmap)
        return;
    LineItr* it = BeginIterator(value);
    if (!it)
        return;
    static constexpr int kDensity[] = {5000, 12000, 18000, 24000};
    const int k = CrayonDensity >= 1 && CrayonDensity <= 4 ? kDensity[CrayonDensity - 1] : 30000;
    // The chance of a pixel is threshold / 32768, and dividing by the width makes wide dabs
    // sparser. Density 1 at width 10 gives 500, about 1.5 percent; density 4 at width 1 gives
    // 24000, about 73 percent.
    const int threshold = k / (width <= 0 ? 1 : width);
    const bool selected = ColorSelectMode == 2 && host_.BitsPerPixel() == 8;
    DabRows(x, y, width, bitmap->Width, bitmap->Height, [&](int row, int x0, int x1) {
        it->getScanLine(row, x0, x1 - x0 + 1);
        for (int px = x0; px <= x1; ++px) {
            // One number is drawn for each covered pixel before the selector is asked, so the
            // random sequence does not depend on the image's colours.
            if (Rand() >= threshold)
                continue;
            if (!selected || host_.SelectorHolds(it->GetPixel(px)))
                it->putPixel(px);
        }
        it->putScanLine(row, x0, x1 - x0 + 1);
    });
    EndIterator();
}

// Paints into the work-area mask itself and opens its rows directly. The iterator is not involved,
// so palette protection and colour select do not limit this pen.
void TPenPainter::set_brush_mask_pen(int x, int y, int width) {
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    TUnionBitmap* mask = host_.WorkAreaMask();
    if (!bitmap || !mask)
        return;
    if (!mask->BeginScanLine()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    // 8 bits: 15 marks, 0 clears; 1 bit: a set bit marks.
    const std::uint32_t value = DeleteChecked ? 0 : mask->BitsPerPixel == 8 ? 15 : 1;
    // Clipped to the smaller of the two sizes, so a run fits both the mask and the image.
    DabRows(x, y, width, std::min(bitmap->Width, mask->Width), std::min(bitmap->Height, mask->Height),
            [mask, value](int row, int x0, int x1) { mask->FillSpan(row, x0, x1 - x0 + 1, value); });
    mask->EndScanLine();
}

// --- point painter and segment walker ---

// The pixel value of a pen value: a palette index at 8 bits; at 24 bits its
// colour, or the spread's colour between its ends by pressure.
bool TPenPainter::PenPixelValue(std::uint32_t value, std::uint32_t& pen) {
    pen = value;
    // At 8 bits the value already is the index to write, with or without a spread.
    if (host_.BitsPerPixel() == 8)
        return true;
    const TPalette* palette = host_.DesignPalette();
    if (!palette)
        return false;
    if (!SpreadOn) {
        pen = palette->GetColor(int(value & 0xFF));
    } else if (!HasTablet()) {
        // Without a tablet there is no pressure to blend by, so the spread's first end is used.
        pen = palette->GetColor(SpreadFirst);
    } else {
        // HasTablet has ensured that P is above 0, so the divisions below are defined. The cap on
        // v keeps P - v from wrapping.
        const std::uint32_t c1 = palette->GetColor(SpreadFirst), c2 = palette->GetColor(SpreadSecond);
        const std::uint32_t P = std::uint32_t(PenObject.Tablet->MaxPressure());
        const std::uint32_t v = std::min(value, P);
        pen = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t a = (c1 >> shift) & 0xFF, b = (c2 >> shift) & 0xFF;
            // Two forms keep the unsigned differences from going below zero. With P = 1000 and v =
            // 250, going from 100 to 200 gives 100 + 25 = 125, and from 200 to 100 gives 100 + 75
            // = 175.
            const std::uint32_t ch = a < b ? a + (b - a) * v / P : b + (a - b) * (P - v) / P;
            pen |= (ch & 0xFF) << shift;
        }
    }
    return true;
}

void TPenPainter::point_pressure_pen(int x, int y, int width, std::uint32_t value) {
    std::uint32_t pen = 0;
    if (!host_.Mirror(x, y) || !PenPixelValue(value, pen))
        return;
    switch (PenKind) {
    case pkNormal: set_brush_spread_pen(x, y, width, pen); break;
    case pkCrayon: set_crayon_brush_spread_pen(x, y, width, pen); break;
    case pkMask: set_brush_mask_pen(x, y, width); break;
    default: break;
    }
}

// A hook takes the place of the built-in painting; it is not an addition to it.
void TPenPainter::PointPressure(int x, int y, int width, std::uint32_t value) {
    if (OnPointPressure)
        OnPointPressure->PointPressure(x, y, width, value);
    else
        point_pressure_pen(x, y, width, value);
}

// --- the sweep of a segment's dabs ---
//
// The normal pen lays a dab at every pixel of a segment, each overlapping the
// last but for a column or a row. Dabs of one pen value are gathered as one
// run a row and written once: every pixel a dab covers ends with the value or,
// where protection, the work area or the colour select keep it, with what it
// had, whichever dab reaches it first; so the union of their runs paints
// exactly what the dabs painted one by one. A new value writes out the runs
// gathered so far, keeping the order between values.

void TPenPainter::SweepDab(int x, int y, int width, std::uint32_t value) {
    // The caller must hold the iterator open, since runs may be written from here. They stay
    // pending until FlushSweep.
    std::uint32_t pen = 0;
    if (!host_.Mirror(x, y) || !PenPixelValue(value, pen))
        return;
    TUnionBitmap* bitmap = host_.CurrentBitmap();
    // The comparison is on the final pixel value, so different pressures that give the same colour
    // still share one sweep.
    if (sweep_.used && pen != sweep_.value)
        FlushSweep();
    // lo 0 with hi -1 marks a row with nothing gathered. The arrays are rebuilt when the bitmap
    // height differs and otherwise reused.
    if (sweep_.lo.size() != std::size_t(bitmap->Height)) {
        sweep_.lo.assign(std::size_t(bitmap->Height), 0);
        sweep_.hi.assign(std::size_t(bitmap->Height), -1);
    }
    if (!sweep_.used) {
        sweep_.used = true;
        sweep_.value = pen;
        // The range starts reversed and grows with the rows touched, so a sweep whose dabs were
        // all clipped away flushes nothing.
        sweep_.top = bitmap->Height, sweep_.bottom = -1;
    }
    DabRows(x, y, width, bitmap->Width, bitmap->Height, [this](int row, int x0, int x1) {
        int& lo = sweep_.lo[std::size_t(row)];
        int& hi = sweep_.hi[std::size_t(row)];
        if (hi < lo) {
            lo = x0, hi = x1;
            sweep_.top = std::min(sweep_.top, row), sweep_.bottom = std::max(sweep_.bottom, row);
            return;
        }
        // Touching runs join as well as overlapping ones: 5-9 and 10-14 become 5-14. Joining 5-9
        // with 11-14 would paint column 10, which no dab covered.
        if (x0 <= hi + 1 && x1 >= lo - 1) {
            lo = std::min(lo, x0), hi = std::max(hi, x1);
            return;
        }
        // A run apart from the one gathered: that one is written first.
        iterator_->SetPenValue(sweep_.value);
        PutRow(row, lo, hi);
        lo = x0, hi = x1;
    });
}

void TPenPainter::FlushSweep() {
    if (!sweep_.used)
        return;
    iterator_->SetPenValue(sweep_.value);
    for (int row = sweep_.top; row <= sweep_.bottom; ++row) {
        int& lo = sweep_.lo[std::size_t(row)];
        int& hi = sweep_.hi[std::size_t(row)];
        if (lo <= hi)
            PutRow(row, lo, hi);
        // Each row is emptied again, because SweepDab does not clear the arrays when a new sweep
        // starts.
        lo = 0, hi = -1;
    }
    sweep_.used = false;
}

// Walks from (CurX, CurY) to (PrevX, PrevY) while width and value go from LastWidth and LastValue
// to the given ends. From width 10 to 18 over 4 pixels the step is 2, giving 10, 12, 14, 16 and
// 18. LastWidth and LastValue are not advanced here; that is left to the caller.
void TPenPainter::line_pressure_pen(int endWidth, std::uint32_t endValue) {
    const int x1 = CurX, y1 = CurY, x2 = PrevX, y2 = PrevY;
    const int dx = x2 - x1, dy = y2 - y1;
    const double dW = double(endWidth) - LastWidth, dV = double(endValue) - double(LastValue);
    // The rates are per pixel along an axis. A zero length is not divided by, and that axis is
    // then not the one walked.
    const double wx = dx == 0 ? dW : dW / std::abs(dx), wy = dy == 0 ? dW : dW / std::abs(dy);
    const double vx = dx == 0 ? dV : dV / std::abs(dx), vy = dy == 0 ? dV : dV / std::abs(dy);
    // The segment's dabs share one opening of the rows.
    // A tool's point hook reads and writes the rows itself.
    const bool held = !OnPointPressure && (PenKind == pkNormal || PenKind == pkCrayon) && host_.CurrentBitmap();
    // Crayon dabs cannot be gathered: their random draws make each overlap add pixels, so a union
    // of runs would paint something else.
    const bool sweep = held && PenKind == pkNormal;
    const auto paint = [&](int x, int y, int k, double w, double v) {
        const int width = int(LastWidth + k * w + 0.5);
        const std::uint32_t value = std::uint32_t(std::int64_t(double(LastValue) + k * v + 0.5));
        if (sweep)
            SweepDab(x, y, width, value);
        else
            PointPressure(x, y, width, value);
    };
    // Opening with LastValue is just a start, since the dabs set their own value before writing.
    if (held && !BeginIterator(LastValue))
        return;
    // Without movement a dab is laid only when the pen has grown wider; an equal or smaller one is
    // left out.
    if (dx == 0 && dy == 0) {
        if (LastWidth < endWidth)
            PointPressure(x1, y1, endWidth, endValue);
    } else if (dx == 0) {
        // The end is tested after painting, so both end points get a dab in either direction.
        for (int y = y1, dir = dy > 0 ? 1 : -1;; y += dir) {
            paint(x1, y, std::abs(y - y1), wy, vy);
            if (y == y2)
                break;
        }
    } else if (dy == 0) {
        for (int x = x1, dir = dx > 0 ? 1 : -1;; x += dir) {
            paint(x, y1, std::abs(x - x1), wx, vx);
            if (x == x2)
                break;
        }
    } else {
        const double m = double(dy) / dx;
        // Steps along the longer axis so that no pixel of the line is skipped. From (0, 0) to (4,
        // 2) the slope is 0.5 and y runs 0, 0, 1, 1, 2. A slope of exactly 1 or -1 takes the other
        // branch.
        if (std::fabs(m) < 1) {
            for (int x = x1, dir = dx > 0 ? 1 : -1;; x += dir) {
                paint(x, y1 + int((x - x1) * m), std::abs(x - x1), wx, vx);
                if (x == x2)
                    break;
            }
        } else {
            for (int y = y1, dir = dy > 0 ? 1 : -1;; y += dir) {
                paint(x1 + int((y - y1) / m), y, std::abs(y - y1), wy, vy);
                if (y == y2)
                    break;
            }
        }
    }
    // The gathered runs need the open rows, so they must be written before EndIterator.
    if (sweep)
        FlushSweep();
    if (held)
        EndIterator();
    if (RepaintEachDab) {
        // An odd width splits unevenly: 7 gives h = 3 and r = 4, and one more pixel is added on
        // each side.
        const int h = endWidth >> 1, r = endWidth - h;
        Repaint({std::min(x1, x2) - h - 1, std::min(y1, y2) - h - 1, std::max(x1, x2) + r + 1, std::max(y1, y2) + r + 1});
    }
    // The members leave with the segment's own ends, whatever a point hook did to them meanwhile.
    CurX = x1, CurY = y1, PrevX = x2, PrevY = y2;
}

// Draws the part of a taper between the shares t1 and t2 by loading the walker's start state and
// calling it. Sizes 10 to 2 with t1 = 0.25 and t2 = 0.5 give widths 8 and 6.
void TPenPainter::DrawTaperLine(int x1, int y1, int x2, int y2, int startSize, int endSize, double t1, double t2,
                                int colour) {
    CurX = x1, CurY = y1, PrevX = x2, PrevY = y2;
    LastWidth = int(startSize + (endSize - startSize) * t1);
    const int endWidth = int(startSize + (endSize - startSize) * t2);
    std::uint32_t endValue = std::uint32_t(colour);
    LastValue = std::uint32_t(colour);
    if (SpreadOn && host_.BitsPerPixel() == 8) {
        // At 8 bits the spread is a range of palette indexes. The differences are signed, so it
        // may also run downward: 30 to 20 at 0.5 gives 25.5, stored as 25.
        LastValue = std::uint32_t(SpreadFirst + (SpreadSecond - SpreadFirst) * t1 + 0.5);
        endValue = std::uint32_t(SpreadFirst + (SpreadSecond - SpreadFirst) * t2 + 0.5);
    } else if (SpreadOn && HasTablet()) {
        // At 24 bits the value is a pressure, not an index, because PenPixelValue blends the two
        // end colours by it.
        const double P = PenObject.Tablet->MaxPressure();
        LastValue = std::uint32_t(P * t1);
        endValue = std::uint32_t(P * t2);
    }
    line_pressure_pen(endWidth, endValue);
}

// --- colour spread ---

void TPenPainter::ResetSpread(const TPalette& palette) {
    SpreadGrade = 2;
    // Limits the steps by the entries left: 100 used colours allow 70, 200 allow 51.
    SpreadGradeMax = std::min(70, 251 - int(palette.GetUseColor()));
    SpreadFirst = SpreadSecond = 0;
    SpreadBuilt = false;
    SpreadShape = 0;
    SpreadOn = false;
}

// Appends the steps between the two ends to the palette and moves the ends to the new range. False
// means either that nothing was made, at 251 or more used colours, or that a shortened spread was;
// SpreadGrade then holds the reduced number.
bool TPenPainter::make_spread(TPalette& palette) {
    const int used = palette.GetUseColor();
    if (used - 1 >= 250)
        return false;
    bool whole = true;
    // With 200 colours used, a grade of 60 is cut to 51, while a grade of 51 still passes whole.
    if (used + SpreadGrade >= 252) {
        SpreadGrade = 251 - used;
        whole = false;
    }
    const int g = std::max(SpreadGrade, 2);
    // The ends are copied before SpreadFirst and SpreadSecond are overwritten below.
    const std::uint8_t ends[2] = {SpreadFirst, SpreadSecond};
    const std::uint8_t steps[1] = {std::uint8_t(g - 1)};
    palette.MakeSpread(1, ends, steps);
    // used is the count from before MakeSpread, so the first new entry follows it; the last one
    // needs the count read again afterwards. With 100 used before, the spread starts at 101.
    SpreadFirst = std::uint8_t(used + 1);
    SpreadSecond = std::uint8_t(std::min<int>(palette.GetUseColor(), 255));
    SpreadBuilt = true;
    return whole;
}

// Finds the spread's two end colours again in a palette that may have changed. If both still sit
// at the given indexes nothing is built; otherwise they are searched for, added if necessary, and
// the spread is made anew.
void TPenPainter::AddPenSpreadColorForUndo(TPalette& palette, std::uint8_t first, std::uint8_t second, int last,
                                           std::uint32_t firstColour, std::uint32_t secondColour) {
    SpreadFirst = first, SpreadSecond = second;
    if (palette.GetColor(SpreadFirst) == firstColour && palette.GetColor(SpreadSecond) == secondColour)
        return;
    SpreadFirst = SpreadSecond = 0;
    // The search does not stop at a match, so the highest matching index wins.
    for (int i = 0; i <= std::min(last, 255); ++i) {
        if (palette.GetColor(i) == firstColour)
            SpreadFirst = std::uint8_t(i);
        if (palette.GetColor(i) == secondColour)
            SpreadSecond = std::uint8_t(i);
    }
    // An end not found (or only at entry 0) is appended after the used colours.
    const auto place = [&palette](std::uint8_t& end, std::uint32_t colour) {
        const int used = palette.GetUseColor();
        if (end == 0) {
            // With no entry left the end stays at 0.
            if (used + 1 > 255)
                return;
            end = std::uint8_t(used + 1);
            // The colour is split with its lowest byte first, the order in which GetColor values
            // are compared above.
            palette.SetNormal(end, std::uint8_t(colour), std::uint8_t(colour >> 8), std::uint8_t(colour >> 16));
            palette.SetUseColor(end);
        } else if (end > used) {
            // A colour found beyond the used entries is taken in by raising the count, so that
            // make_spread appends after it and does not overwrite it.
            palette.SetUseColor(end);
        }
    };
    place(SpreadFirst, firstColour);
    // Must follow the first call: it reads the count that call may have raised, so two added ends
    // get different entries.
    place(SpreadSecond, secondColour);
    make_spread(palette);
}
