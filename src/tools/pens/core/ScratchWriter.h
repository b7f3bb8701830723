#pragma once
// Writing the scratch walk's strokes: by the line rule near the design's
// edges and where a stroke's rounding depends on where it lies, else as
// shapes placed once per pair of extents and shifted to each pixel. Each
// writer writes only the rows it is told, so several can write one work
// buffer side by side, each its own rows.
#include "tools/pens/core/ScratchEffect.h"
#include "tools/pens/core/ScratchStrokes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
        : r_(job.Rect), selection_(job.Selection), work_(work), stride_(stride), workTop_(r_.top), rowFrom_(r_.top),
          rowTo_(r_.bottom) {}

    void Rows(int from, int to) { rowFrom_ = from, rowTo_ = to; }
    // The work buffer holds rows from `top` on (the rectangle's first row unless told).
    void Window(std::uint8_t* work, int top) { work_ = work, workTop_ = top; }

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
        if (!selection_ || selection_.Selected(x, y))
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

    void Put(int x, int y, const std::uint8_t* c) {
        if (y < rowFrom_ || y >= rowTo_)
            return;
        std::uint8_t* p = work_ + std::size_t(y - workTop_) * stride_ + std::size_t(x - r_.left) * Bpp;
        if constexpr (Bpp == 1) {
            *p = *c;
        } else {
            p[0] = c[0], p[1] = c[1], p[2] = c[2];
        }
    }

    TTileRect r_;
    TScratchSelection selection_;
    std::uint8_t* work_;
    std::size_t stride_;
    int workTop_, rowFrom_, rowTo_;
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

// The selected pixels of a run of n from image point (x, y).
template <int Bpp>
void FillSelected(std::uint8_t* p, const TScratchSelection& selection, int x, int y, int n, const std::uint8_t* c) {
    const std::uint8_t* row = selection.Row(y);
    for (int i = 0; i < n; ++i, p += Bpp)
        if (selection.Selected(row, x + i))
            Fill<Bpp>(p, 1, c);
}

// One run of a shape as the walk writes it: its byte offset from the
// stroke's pixel in the work buffer, and its first column and row from it.
struct TPlacedRun {
    std::ptrdiff_t at;
    int dx, dy, length;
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
          line_(job, work, stride), workTop_(r_.top), rowFrom_(r_.top), rowTo_(r_.bottom) {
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
    // The work buffer holds rows from `top` on (the rectangle's first row
    // unless told); the caller keeps every row written in it.
    void Window(std::uint8_t* work, int top) {
        work_ = work, workTop_ = top;
        line_.Window(work, top);
    }

    const TPlacedShape& Shape(int code) {
        TPlacedShape& placed = shapes_[std::size_t(code)];
        if (!built_[std::size_t(code)]) {
            built_[std::size_t(code)] = 1;
            const TStrokeShape shape = MakeStrokeShape(Back(code), Fore(code), bool(selection_));
            placed.shifts = shape.shifts;
            for (const TStrokeRun& run : shape.runs) {
                placed.runs.push_back({std::ptrdiff_t(run.dy) * std::ptrdiff_t(stride_) + std::ptrdiff_t(run.from) * Bpp,
                                       run.from, run.dy, run.to - run.from});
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
        std::uint8_t* p = work_ + std::size_t(y - workTop_) * stride_ + std::size_t(x - r_.left) * Bpp;
        for (const TPlacedRun& run : shape.runs) {
            if (y + run.dy < rowFrom_ || y + run.dy >= rowTo_)
                continue;
            if (selection_)
                FillSelected<Bpp>(p + run.at, selection_, x + run.dx, y + run.dy, run.length, c);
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
        // Offsets, not pointers, until a row is written: the group's shape
        // may reach above the work buffer's first row.
        const std::ptrdiff_t at =
            std::ptrdiff_t(y0 - workTop_) * std::ptrdiff_t(stride) + std::ptrdiff_t(x - r_.left) * Bpp;
        for (const TPlacedColumn& column : shape.columns) {
            const int first = y0 + column.top;
            // Rows first .. copied - 1 take the colours, copied .. end - 1 the last.
            const int copied = first + count, end = copied + column.extra;
            int y = std::max(first, rowFrom);
            const int copyTo = std::min(copied, rowTo), fillTo = std::min(end, rowTo);
            if (y >= fillTo)
                continue;
            std::uint8_t* q = work_ + (at + column.at + std::ptrdiff_t(y - first) * std::ptrdiff_t(stride));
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
        std::uint8_t* p = work_ + std::size_t(y - workTop_) * stride_ + std::size_t(x0 - r_.left) * Bpp;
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
    TScratchSelection selection_;
    std::uint8_t* work_;
    std::size_t stride_;
    int length_;
    TStrokeEnds ends_;
    std::vector<TPlacedShape> shapes_;
    std::vector<std::uint8_t> built_;
    TLinePainter<Bpp> line_;
    int workTop_, rowFrom_, rowTo_;
    int zoneLeft_, zoneTop_, zoneRight_, zoneBottom_;
};


} // namespace scratch_walk
