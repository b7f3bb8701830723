// The scratch walk. The random decisions along a scan line do not depend on
// the pixels, so each scan line's decisions are drawn first, a list of its
// scratched groups; the strokes are then written as spans of their shapes. The column walk
// works on bands of rows: a band takes the strokes of a block of columns
// that reach it, in the walk's order, so every pixel still ends with the last
// stroke the plain walk would have drawn over it, while the writes stay
// within a few pages instead of one row down at every pixel.
#include "tools/pens/core/ScratchEffect.h"
#include "platform/ZeroedMemory.h"
#include "tools/pens/core/ScratchColumnGroups.h"
#include "tools/pens/core/ScratchDecisions.h"
#include "tools/pens/core/ScratchPristine.h"
#include "tools/pens/core/ScratchStrokes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace scratch_walk {

// The line rule and its runs as the plain walk draws them, for the strokes
// near the edges and those whose rounding depends on where they lie.
// Coordinates are the image's; only rows from `rowFrom` to `rowTo` - 1 are
// written. With a selection every pixel is tested against it and runs
// include both ends; without one runs stop short of their end.
template <int Bpp>
class TLinePainter {
public:
    TLinePainter(const TScratchJob& job, std::uint8_t* work, std::size_t stride)
        : r_(job.Rect), selection_(job.Selection), work_(work), stride_(stride), rowFrom_(r_.top), rowTo_(r_.bottom) {}

    void Rows(int from, int to) { rowFrom_ = from, rowTo_ = to; }

    void Stroke(int x, int y, const TStrokeEnd& back, const TStrokeEnd& fore, const std::uint8_t* c) {
        Line(int(std::trunc(x + back.x)), int(std::trunc(y + back.y)), int(std::trunc(x + fore.x)),
             int(std::trunc(y + fore.y)), c);
    }

private:
    void Line(int x1, int y1, int x2, int y2, const std::uint8_t* c) {
        if (x1 == x2) {
            Run(x1, std::min(y1, y2), x1, std::max(y1, y2), c);
        } else if (y1 == y2) {
            Run(std::min(x1, x2), y1, std::max(x1, x2), y1, c);
        } else {
            const double m = double(y2 - y1) / double(x2 - x1);
            if (std::fabs(m) > 1) {
                for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
                    Point(int(std::trunc(x1 + (y - y1) / m + 0.5)), y, c);
            } else {
                for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                    Point(x, int(std::trunc(y1 + (x - x1) * m + 0.5)), c);
            }
        }
    }

    void Point(int x, int y, const std::uint8_t* c) {
        if (x < r_.left || x >= r_.right || y < r_.top || y >= r_.bottom)
            return;
        if (!selection_ || Selected(x, y))
            Put(x, y, c);
    }

    // A horizontal or vertical run from (x1, y1) to (x2, y2), the second end
    // included only with a selection.
    void Run(int x1, int y1, int x2, int y2, const std::uint8_t* c) {
        const int end = selection_ ? 1 : 0;
        if (x1 == x2) {
            for (int y = std::max(y1, r_.top); y < std::min(y2 + end, r_.bottom); ++y)
                Point(x1, y, c);
        } else {
            for (int x = std::max(x1, r_.left); x < std::min(x2 + end, r_.right); ++x)
                Point(x, y1, c);
        }
    }

    bool Selected(int x, int y) const {
        return selection_[std::size_t(y - r_.top) * std::size_t(r_.Width()) + std::size_t(x - r_.left)] != 0;
    }
    void Put(int x, int y, const std::uint8_t* c) {
        if (y < rowFrom_ || y >= rowTo_)
            return;
        std::uint8_t* p = work_ + std::size_t(y - r_.top) * stride_ + std::size_t(x - r_.left) * Bpp;
        if constexpr (Bpp == 1) {
            *p = *c;
        } else {
            p[0] = c[0], p[1] = c[1], p[2] = c[2];
        }
    }

    TTileRect r_;
    const std::uint8_t* selection_;
    std::uint8_t* work_;
    std::size_t stride_;
    int rowFrom_, rowTo_;
};

template <int Bpp>
void Fill(std::uint8_t* p, int n, const std::uint8_t* c) {
    for (; n > 0; --n, p += Bpp) {
        if constexpr (Bpp == 1) {
            *p = *c;
        } else {
            p[0] = c[0], p[1] = c[1], p[2] = c[2];
        }
    }
}

// The colours of a group, at most 30 pixels: fixed-size moves the compiler
// inlines instead of a library call a run.
inline void CopyColours(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
    if (bytes >= 8) {
        for (std::size_t i = 0; i + 8 <= bytes; i += 8)
            std::memcpy(to + i, from + i, 8);
        std::memcpy(to + bytes - 8, from + bytes - 8, 8);
    } else if (bytes >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + bytes - 4, from + bytes - 4, 4);
    } else {
        for (std::size_t i = 0; i < bytes; ++i)
            to[i] = from[i];
    }
}

template <int Bpp>
void FillSelected(std::uint8_t* p, const std::uint8_t* selected, int n, const std::uint8_t* c) {
    for (int i = 0; i < n; ++i, p += Bpp)
        if (selected[i])
            Fill<Bpp>(p, 1, c);
}

// One run of a shape as the walk writes it: byte offsets from the stroke's
// pixel in the work buffer and in the selection.
struct TPlacedRun {
    std::ptrdiff_t at, selectionAt;
    int dy, length;
};

// One column of a shape, for the column walk: the rows from `top` to
// `top` + `extra` below the stroke's pixel, `at` the byte offset of the
// first. A group of pixels down a column with one shape then ends, in each
// of its shape's columns, as the group's colours moved down by `top`, the
// last one repeated `extra` times: every pixel takes the last stroke over it.
struct TPlacedColumn {
    std::ptrdiff_t at;
    int top, extra;
};

struct TPlacedShape {
    bool shifts = false;
    int above = 0, below = 0;  // rows the runs reach above and below the stroke's pixel
    std::vector<TPlacedRun> runs;
    bool byColumns = false;              // false where a column's rows leave a gap
    std::vector<TPlacedColumn> columns;
};

// Writes the strokes: as placed shapes where they shift, else by the line rule.
template <int Bpp>
class TStrokeWriter {
public:
    TStrokeWriter(const TScratchJob& job, const TScratchSettings& s, std::uint8_t* work, std::size_t stride)
        : r_(job.Rect), selection_(job.Selection), work_(work), stride_(stride), length_(s.Length),
          ends_(s.Angle, s.Length), shapes_(std::size_t(s.Length * s.Length)), built_(shapes_.size()),
          line_(job, work, stride), rowFrom_(r_.top), rowTo_(r_.bottom) {
        // A shape's points lie within Length of its pixel: inside the rectangle
        // and right of zero from this far in; below 2^20 its rounding holds.
        const int margin = s.Length + 2;
        constexpr int limit = 1 << 20;
        zoneLeft_ = std::max(r_.left, 0) + margin;
        zoneTop_ = std::max(r_.top, 0) + margin;
        zoneRight_ = std::min(r_.right - margin, limit);
        zoneBottom_ = std::min(r_.bottom - margin, limit);
    }

    // Only rows from `from` to `to` - 1 are written.
    void Rows(int from, int to) {
        rowFrom_ = from, rowTo_ = to;
        line_.Rows(from, to);
    }

    const TPlacedShape& Shape(int code) {
        TPlacedShape& placed = shapes_[std::size_t(code)];
        if (!built_[std::size_t(code)]) {
            built_[std::size_t(code)] = 1;
            const TStrokeShape shape = MakeStrokeShape(Back(code), Fore(code), selection_ != nullptr);
            placed.shifts = shape.shifts;
            for (const TStrokeRun& run : shape.runs) {
                placed.runs.push_back({std::ptrdiff_t(run.dy) * std::ptrdiff_t(stride_) + std::ptrdiff_t(run.from) * Bpp,
                                       std::ptrdiff_t(run.dy) * r_.Width() + run.from, run.dy, run.to - run.from});
                placed.above = std::max(placed.above, -run.dy);
                placed.below = std::max(placed.below, run.dy);
            }
            PlaceColumns(shape, placed);
        }
        return placed;
    }

    // Rows from `RowFrom()` to `RowTo()` - 1 are written; the zone's bounds.
    int RowFrom() const { return rowFrom_; }
    int RowTo() const { return rowTo_; }
    bool ColumnInZone(int x) const { return x >= zoneLeft_ && x < zoneRight_; }
    int ZoneTop() const { return zoneTop_; }
    int ZoneBottom() const { return zoneBottom_; }

    bool InZone(int x, int y) const { return x >= zoneLeft_ && x < zoneRight_ && y >= zoneTop_ && y < zoneBottom_; }
    bool RowInZone(int y, int x0, int x1) const {
        return y >= zoneTop_ && y < zoneBottom_ && x0 >= zoneLeft_ && x1 <= zoneRight_;
    }

    // The stroke of `code` through (x, y) in colour c.
    void Stroke(int code, const TPlacedShape& shape, int x, int y, const std::uint8_t* c) {
        if (!shape.shifts || !InZone(x, y)) {
            line_.Stroke(x, y, Back(code), Fore(code), c);
            return;
        }
        std::uint8_t* p = work_ + std::size_t(y - r_.top) * stride_ + std::size_t(x - r_.left) * Bpp;
        const std::ptrdiff_t selectedAt = std::ptrdiff_t(y - r_.top) * r_.Width() + (x - r_.left);
        for (const TPlacedRun& run : shape.runs) {
            if (y + run.dy < rowFrom_ || y + run.dy >= rowTo_)
                continue;
            if (selection_)
                FillSelected<Bpp>(p + run.at, selection_ + selectedAt + run.selectionAt, run.length, c);
            else
                Fill<Bpp>(p + run.at, run.length, c);
        }
    }

    // A group of pixels of column x from row y0 down, `count` of them, that
    // share a shape that shifts, inside the zone, without a selection;
    // rows outside those written are left alone.
    bool ColumnGroupFits(const TPlacedShape& shape, int x, int y0, int count) const {
        return shape.shifts && shape.byColumns && !selection_ && x >= zoneLeft_ && x < zoneRight_ &&
               y0 >= zoneTop_ && y0 + count <= zoneBottom_;
    }
    // The group's strokes, its colours `step` bytes apart from `colours`: each
    // column of the shape takes the colours moved down and the last repeated.
    void ColumnGroup(const TPlacedShape& shape, int x, int y0, int count, const std::uint8_t* colours,
                     std::size_t step) {
        const std::size_t stride = stride_;
        const int rowFrom = rowFrom_, rowTo = rowTo_;
        std::uint8_t* const p = work_ + std::size_t(y0 - r_.top) * stride + std::size_t(x - r_.left) * Bpp;
        for (const TPlacedColumn& column : shape.columns) {
            const int first = y0 + column.top;
            // Rows first .. copied - 1 take the colours, copied .. end - 1 the last.
            const int copied = first + count, end = copied + column.extra;
            int y = std::max(first, rowFrom);
            const int copyTo = std::min(copied, rowTo), fillTo = std::min(end, rowTo);
            std::uint8_t* q = p + column.at + std::ptrdiff_t(y - first) * std::ptrdiff_t(stride);
            for (; y < copyTo; ++y, q += stride)
                std::memcpy(q, colours + std::size_t(y - first) * step, Bpp);
            for (const std::uint8_t* last = colours + std::size_t(count - 1) * step; y < fillTo; ++y, q += stride)
                std::memcpy(q, last, Bpp);
        }
    }

    // The strokes of a group of pixels x0 .. x1 - 1 of row y that share a
    // shape that shifts, inside the zone, no selection, every row written.
    // Along a row of the shape the group's runs overlap in order, so the row
    // ends as the group's colours shifted by the run's start, followed by
    // the last colour over the rest of the run.
    void RowGroup(const TPlacedShape& shape, int x0, int x1, int y, const std::uint8_t* colours) {
        std::uint8_t* p = work_ + std::size_t(y - r_.top) * stride_ + std::size_t(x0 - r_.left) * Bpp;
        const std::size_t bytes = std::size_t(x1 - x0) * Bpp;
        for (const TPlacedRun& run : shape.runs) {
            CopyColours(p + run.at, colours, bytes);
            Fill<Bpp>(p + run.at + std::ptrdiff_t(bytes), run.length - 1, colours + bytes - Bpp);
        }
    }

private:
    // The shape column by column, where every column's rows are one run.
    void PlaceColumns(const TStrokeShape& shape, TPlacedShape& placed) const {
        int left = 0, right = 0;
        for (const TStrokeRun& run : shape.runs)
            if (run.from < run.to)
                left = std::min(left, run.from), right = std::max(right, run.to);
        for (int dx = left; dx < right; ++dx) {
            int top = 0, bottom = -1, rows = 0;
            for (const TStrokeRun& run : shape.runs)
                if (run.from <= dx && dx < run.to) {
                    top = rows == 0 ? run.dy : std::min(top, run.dy);
                    bottom = rows == 0 ? run.dy : std::max(bottom, run.dy);
                    ++rows;
                }
            if (rows == 0)
                continue;
            if (rows != bottom - top + 1) {
                placed.columns.clear();
                return;
            }
            placed.columns.push_back({std::ptrdiff_t(top) * std::ptrdiff_t(stride_) + std::ptrdiff_t(dx) * Bpp, top,
                                      bottom - top});
        }
        placed.byColumns = true;
    }

    const TStrokeEnd& Back(int code) const { return ends_.back[std::size_t(code / length_)]; }
    const TStrokeEnd& Fore(int code) const { return ends_.fore[std::size_t(code % length_)]; }

    TTileRect r_;
    const std::uint8_t* selection_;
    std::uint8_t* work_;
    std::size_t stride_;
    int length_;
    TStrokeEnds ends_;
    std::vector<TPlacedShape> shapes_;
    std::vector<std::uint8_t> built_;
    TLinePainter<Bpp> line_;
    int rowFrom_, rowTo_;
    int zoneLeft_, zoneTop_, zoneRight_, zoneBottom_;
};

// Row by row. Each row's strokes reach only the rows around it, so the
// decisions are drawn a little ahead: a row is copied aside when its
// decisions are, before any stroke can reach it, and only the rows the walk
// strokes from are copied.
template <int Bpp>
class TRowWalk {
public:
    static constexpr int kSlots = 64;  // rows ahead: at most Length + 3, so 64 serve every length

    TRowWalk(const TScratchJob& job, const TScratchSettings& s, std::uint8_t* work, std::size_t stride)
        : job_(job), s_(s), work_(work), stride_(stride), rowBytes_(std::size_t(job.Rect.Width()) * Bpp),
          groups_(std::size_t((job.Rect.Width() + s.Width - 1) / s.Width)),
          // Straight down, every stroke keeps to its own pixel's column (the
          // ends are exact, so every shape shifts), and without a selection
          // a row's groups write pixels of no other group.
          apart_(s.Angle == 90 && !job.Selection),
          // As few rows as the length needs, so that they stay in the cache.
          slots_(int(std::bit_ceil(unsigned(s.Length + 3)))) {}

    bool Allocate() {
        strokes_.reset(new (std::nothrow) TGroupStroke[groups_ * std::size_t(slots_)]);
        colours_.reset(new (std::nothrow) std::uint8_t[rowBytes_ * std::size_t(slots_)]);
        if (apart_) {
            ends_.reset(new (std::nothrow) int[std::size_t(s_.Length * s_.Length) + 1]);
            starts_.reset(new (std::nothrow) std::int32_t[groups_]);
        }
        return strokes_ && colours_ && (!apart_ || (ends_ && starts_));
    }

    void Run(TDecisions& decisions, TStrokeWriter<Bpp>& writer) {
        const TTileRect& r = job_.Rect;
        // Rows a stroke can reach from its own.
        const int reach = s_.Length + 1;
        int next = r.top, generated = 0;
        const auto ahead = [&] {
            const std::size_t slot = std::size_t(generated++ & (slots_ - 1));
            rows_[slot] = next;
            counts_[slot] = decisions.Line(r.Width(), strokes_.get() + slot * groups_);
            std::memcpy(colours_.get() + slot * rowBytes_, work_ + std::size_t(next - r.top) * stride_, rowBytes_);
            const int from = next + 1;
            next += decisions.Step();
            // The rows stepped over are written by strokes before anything
            // reads them: fetched now, a few rows ahead of the first stroke,
            // they need not be waited for there.
            for (int y = from; y < std::min(next, r.bottom); ++y)
                PrefetchRow(work_ + std::size_t(y - r.top) * stride_);
        };
        ahead();
        for (int drawn = 0; drawn < generated; ++drawn) {
            const std::size_t slot = std::size_t(drawn & (slots_ - 1));
            const int y = rows_[slot];
            while (next < r.bottom && next <= y + reach)
                ahead();
            Draw(writer, y, strokes_.get() + slot * groups_, counts_[slot], colours_.get() + slot * rowBytes_);
        }
    }

private:
    void PrefetchRow(const std::uint8_t* row) const {
        for (std::size_t b = 0; b < rowBytes_; b += 64)
            __builtin_prefetch(row + b, 1);
    }

    void Draw(TStrokeWriter<Bpp>& writer, int y, const TGroupStroke* strokes, int count, const std::uint8_t* colours) {
        if (apart_) {
            DrawByStroke(writer, y, strokes, count, colours);
            return;
        }
        const TTileRect& r = job_.Rect;
        for (int i = 0; i < count; ++i) {
            const int code = strokes[i].code;
            const int x0 = r.left + strokes[i].start, x1 = std::min(x0 + s_.Width, r.right);
            const TPlacedShape& shape = writer.Shape(code);
            const std::uint8_t* c = colours + std::size_t(strokes[i].start) * Bpp;
            if (shape.shifts && !job_.Selection && writer.RowInZone(y, x0, x1))
                writer.RowGroup(shape, x0, x1, y, c);
            else
                DrawGroup(writer, y, strokes[i], colours);
        }
    }

    // The row's groups taken stroke by stroke, and for each stroke row by row
    // of its shape: the same copy for every group of a stroke, in place of a
    // different number of rows at every group. Only where the groups' pixels
    // are apart, so that the order of the writes does not matter.
    void DrawByStroke(TStrokeWriter<Bpp>& writer, int y, const TGroupStroke* strokes, int count,
                      const std::uint8_t* colours) {
        const TTileRect& r = job_.Rect;
        // Whole groups inside the zone go by their stroke; the groups near the
        // edges, in order from either end, one pixel at a time.
        const auto inside = [&](int i) {
            const int x0 = r.left + strokes[i].start;
            return x0 + s_.Width <= r.right && writer.RowInZone(y, x0, x0 + s_.Width);
        };
        int lo = 0, hi = count;
        for (; lo < hi && !inside(lo); ++lo)
            DrawGroup(writer, y, strokes[lo], colours);
        for (; hi > lo && !inside(hi - 1); --hi)
            DrawGroup(writer, y, strokes[hi - 1], colours);
        if (lo == hi)
            return;
        const int codes = s_.Length * s_.Length;
        std::fill(ends_.get(), ends_.get() + codes + 1, 0);
        int* const firsts = ends_.get() + 1;  // firsts[code - 1] while counting
        for (int i = lo; i < hi; ++i)
            ++firsts[strokes[i].code];
        // ends_[code] is where the groups of `code` start; placing them moves
        // it to where they end.
        for (int code = 1; code <= codes; ++code)
            ends_[std::size_t(code)] += ends_[std::size_t(code - 1)];
        for (int i = lo; i < hi; ++i)
            starts_[std::size_t(ends_[std::size_t(strokes[i].code)]++)] = strokes[i].start;
        std::uint8_t* row = work_ + std::size_t(y - r.top) * stride_;
        const std::size_t bytes = std::size_t(s_.Width) * Bpp;
        for (int code = 0, first = 0; code < codes; first = ends_[std::size_t(code++)]) {
            const int end = ends_[std::size_t(code)];
            if (end == first)
                continue;
            const TPlacedShape& shape = writer.Shape(code);
            if (!shape.shifts) {
                for (int k = first; k < end; ++k)
                    DrawGroup(writer, y, TGroupStroke{starts_[std::size_t(k)], std::int32_t(code)}, colours);
                continue;
            }
            for (const TPlacedRun& run : shape.runs) {
                std::uint8_t* const to = row + run.at;
                if (run.length == 1 && bytes >= 8 && bytes <= 16) {
                    // A group of 8 to 16 bytes, one pixel a row of the run
                    // (straight down): two overlapping 8-byte moves, no loop.
                    for (int k = first; k < end; ++k) {
                        const std::size_t at = std::size_t(starts_[std::size_t(k)]) * Bpp;
                        std::memcpy(to + at, colours + at, 8);
                        std::memcpy(to + at + bytes - 8, colours + at + bytes - 8, 8);
                    }
                    continue;
                }
                for (int k = first; k < end; ++k) {
                    const std::size_t at = std::size_t(starts_[std::size_t(k)]) * Bpp;
                    CopyColours(to + at, colours + at, bytes);
                    Fill<Bpp>(to + at + std::ptrdiff_t(bytes), run.length - 1, colours + at + bytes - Bpp);
                }
            }
        }
    }

    // One group's strokes pixel by pixel.
    void DrawGroup(TStrokeWriter<Bpp>& writer, int y, const TGroupStroke& group, const std::uint8_t* colours) {
        const TTileRect& r = job_.Rect;
        const TPlacedShape& shape = writer.Shape(group.code);
        const int x0 = r.left + group.start, x1 = std::min(x0 + s_.Width, r.right);
        const std::uint8_t* c = colours + std::size_t(group.start) * Bpp;
        for (int x = x0; x < x1; ++x, c += Bpp)
            writer.Stroke(group.code, shape, x, y, c);
    }

    const TScratchJob& job_;
    const TScratchSettings& s_;
    std::uint8_t* work_;
    std::size_t stride_, rowBytes_, groups_;
    bool apart_;
    int slots_;
    std::unique_ptr<TGroupStroke[]> strokes_;
    std::unique_ptr<std::uint8_t[]> colours_;
    std::unique_ptr<int[]> ends_;
    std::unique_ptr<std::int32_t[]> starts_;  // the groups' starts, stroke by stroke
    int rows_[kSlots] = {}, counts_[kSlots] = {};
};

// Column by column, a block of columns at a time, band by band of rows: a
// column's strokes reach rows all the way down the design, so the band takes
// the strokes of the block's columns that reach it, each column's groups in
// order, and then the next band. A band first copies aside, from its own rows
// and those its strokes read below it, the columns the block's strokes can
// reach that are not copied yet: no stroke has reached them there. A group
// whose strokes stay inside the band and the zone is written from the list
// of its stroke's pixels (TColumnGroupWrites), the others shape column by
// shape column with each row tested, or pixel by pixel.
template <int Bpp>
class TColumnWalk {
public:
    TColumnWalk(const TScratchJob& job, const TScratchSettings& s, std::uint8_t* work, std::size_t stride)
        : job_(job), s_(s), design_(job.Rect, work, stride),
          // The block's columns and the columns its strokes reach fit the ring.
          span_(TPristineColumns<Bpp>::kRing - s.Length - 2),
          groups_(std::size_t((job.Rect.Height() + s.Width - 1) / s.Width)), writes_(s.Length * s.Length) {}

    bool Allocate() {
        const std::size_t strokes = groups_ * std::size_t(span_ + 1);
        if (!strokeMemory_.Reset(strokes * sizeof(TGroupStroke)))
            return false;
        strokes_ = reinterpret_cast<TGroupStroke*>(strokeMemory_.Data());
        std::uninitialized_default_construct_n(strokes_, strokes);
        return design_.Allocate();
    }

    void Run(TDecisions& decisions, TStrokeWriter<Bpp>& writer) {
        const TTileRect& r = job_.Rect;
        // Rows a stroke can reach from its own; the band height keeps the
        // strokes visited again for the next band, and the groups near the
        // band's edges written pixel by pixel, a small share.
        const int reach = s_.Length + 1;
        const int band = std::max(256, 4 * reach);
        int saved = r.left;
        for (int x = r.left; x < r.right;) {
            int n = 0;
            for (const int first = x; x < r.right && x - first <= span_; x += decisions.Step(), ++n) {
                columns_[n] = x;
                counts_[n] = decisions.Line(r.Height(), Strokes(n));
                next_[n] = 0;
            }
            const int reached = std::max(saved, std::min(columns_[n - 1] + s_.Length + 1, r.right));
            for (int top = r.top; top < r.bottom; top += band) {
                const int bottom = std::min(top + band, r.bottom);
                design_.Copy(saved, reached, top, std::min(bottom + reach, r.bottom));
                writer.Rows(top, bottom);
                for (int i = 0; i < n; ++i)
                    Draw(writer, i, std::max(r.top, top - reach), std::min(r.bottom, bottom + reach));
            }
            saved = reached;
        }
    }

private:
    TGroupStroke* Strokes(int column) { return strokes_ + std::size_t(column) * groups_; }

    // The strokes of block column i from rows `from` to `to` - 1.
    void Draw(TStrokeWriter<Bpp>& writer, int i, int from, int to) {
        const TTileRect& r = job_.Rect;
        const TGroupStroke* strokes = Strokes(i);
        const std::uint8_t* colours = design_.Saved(columns_[i]);
        constexpr std::size_t step = TPristineColumns<Bpp>::kRowBytes;
        const int x = columns_[i], count = counts_[i], width = s_.Width;
        // Groups starting from row `lo` to `hi` - 1 write only rows of the
        // band, inside the zone: their lists of writes go without a test.
        const int lo = std::max(writer.RowFrom() + s_.Length - 1, writer.ZoneTop());
        const int hi = job_.Selection || !writer.ColumnInZone(x)
                           ? lo
                           : std::min(writer.RowTo() - width - s_.Length + 2, writer.ZoneBottom() - width + 1);
        std::uint8_t* const work = design_.Work() + std::size_t(x - r.left) * Bpp;
        const std::size_t stride = design_.Stride();
        // Bands go down the design: groups above this one are done for good.
        int k = next_[i];
        while (k < count && r.top + strokes[k].start + width <= from)
            ++k;
        next_[i] = k;
        // Held here: the writes could alias the lists for the compiler.
        const TGroupList* lists = writes_.Lists();
        const TGroupWrite* all = writes_.Writes();
        for (; k < count && r.top + strokes[k].start < to; ++k) {
            const int code = strokes[k].code;
            const int y0 = r.top + strokes[k].start;
            const std::uint8_t* c = colours + std::size_t(strokes[k].start) * step;
            if (y0 >= lo && y0 < hi) {
                if (!lists[code].known) {
                    ListGroup(writer, code);
                    lists = writes_.Lists(), all = writes_.Writes();
                }
                const TGroupList list = lists[code];
                if (list.listed) {
                    std::uint8_t* const p = work + std::size_t(strokes[k].start) * stride;
                    for (const TGroupWrite *w = all + list.first, *end = w + list.count; w < end; ++w)
                        std::memcpy(p + w->at, c + w->colour, Bpp);
                    continue;
                }
            }
            const TPlacedShape& shape = writer.Shape(code);
            const int pixels = std::min(width, r.bottom - y0);
            if (writer.ColumnGroupFits(shape, x, y0, pixels)) {
                writer.ColumnGroup(shape, x, y0, pixels, c, step);
                continue;
            }
            for (int y = y0; y < y0 + pixels; ++y, c += step)
                writer.Stroke(code, shape, x, y, c);
        }
    }

    // The list of writes of a whole group of `code`, where its shape shifts
    // and goes by columns, for short strokes and narrow groups: longer ones
    // go by shape columns, whose loops are then long enough, and their lists
    // would take megabytes.
    void ListGroup(TStrokeWriter<Bpp>& writer, int code) {
        const TPlacedShape& shape = writer.Shape(code);
        int writes = 0;
        for (const TPlacedColumn& column : shape.columns)
            writes += s_.Width + column.extra;
        if (!shape.shifts || !shape.byColumns || writes > kMostWrites) {
            writes_.Unlist(code);
            return;
        }
        writes_.List(code);
        for (const TPlacedColumn& column : shape.columns)
            writes_.AddColumn(code, column.at, column.extra, s_.Width, design_.Stride(),
                              TPristineColumns<Bpp>::kRowBytes);
    }

    static constexpr int kColumns = TPristineColumns<Bpp>::kRing;
    static constexpr int kMostWrites = 64;  // pixels of a group's list

    const TScratchJob& job_;
    const TScratchSettings& s_;
    TPristineColumns<Bpp> design_;
    int span_;
    std::size_t groups_;
    TColumnGroupWrites writes_;
    platform::TZeroedMemory strokeMemory_;  // the block's decisions, as strokes_
    TGroupStroke* strokes_ = nullptr;
    int columns_[kColumns] = {}, counts_[kColumns] = {}, next_[kColumns] = {};
};

template <int Bpp>
bool Scratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random) {
    const TScratchSettings s = job.Settings.Clamped();
    TStrokeWriter<Bpp> writer(job, s, work, stride);
    if (s.Angle >= 45 && s.Angle <= 135) {
        TRowWalk<Bpp> walk(job, s, work, stride);
        if (!walk.Allocate())
            return false;
        TDecisions decisions(s, random);
        walk.Run(decisions, writer);
    } else {
        TColumnWalk<Bpp> walk(job, s, work, stride);
        if (!walk.Allocate())
            return false;
        TDecisions decisions(s, random);
        walk.Run(decisions, writer);
    }
    return true;
}

} // namespace scratch_walk

bool RunScratch(const TScratchJob& job, std::uint8_t* work, std::size_t stride, TStrokeRandom& random) {
    if (job.Rect.Width() <= 0 || job.Rect.Height() <= 0)
        return true;
    return job.BytesPerPixel == 1 ? scratch_walk::Scratch<1>(job, work, stride, random)
                                  : scratch_walk::Scratch<3>(job, work, stride, random);
}
