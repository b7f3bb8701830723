#pragma once
// The strokes of one column's scratched groups for the column walk, within
// the rows a writer is told. The colours come from the design as it was:
// the column's pixels from some row on, a fixed number of bytes apart. A
// group whose strokes stay inside the written rows and the zone is written
// from the list of its stroke's pixels (TColumnGroupWrites), the others
// shape column by shape column with each row tested, or pixel by pixel.
#include "tools/pens/core/ScratchColumnGroups.h"
#include "tools/pens/core/ScratchDecisions.h"
#include "tools/pens/core/ScratchWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scratch_walk {

// Pixels of a column walk done in a few milliseconds on one thread: not
// worth waking helpers for.
constexpr long long kSmallColumnWalk = 1 << 20;

// The column walk goes a block of scan lines at a time, their colours kept
// in one ring of kRing columns: a block's lines lie at most this many
// columns right of its first, so that they and the columns their strokes
// reach fit the ring.
inline int ColumnBlockSpan(int ring, const TScratchSettings& s) { return ring - s.Length - 2; }

// The column up to which a block whose last scan line is `last` copies its
// colours aside, the block before having copied up to `saved`: the columns
// its strokes reach, within the rectangle's `right`.
inline int ColumnBlockReach(int saved, int last, const TScratchSettings& s, int right) {
    return std::max(saved, std::min(last + s.Length + 1, right));
}

// A scan line's scratched groups, as the decisions give them.
struct TGroupStrokes {
    const TGroupStroke* groups;
    int Start(int k) const { return groups[k].start; }
    int Code(int k) const { return groups[k].code; }
};

// The same packed in 32 bits a group: its number along the line, then its
// stroke in the low kCodeBits.
struct TPackedGroups {
    static constexpr int kCodeBits = 12;  // a stroke's code is below 50 * 50 = 2500
    const std::uint32_t* groups;
    int width;
    int Start(int k) const { return int(groups[k] >> kCodeBits) * width; }
    int Code(int k) const { return int(groups[k] & ((1u << kCodeBits) - 1)); }
};

// What a thread of the column walk keeps from one column to the next: its
// writer, and the shapes and lists made as their strokes first come.
template <int Bpp>
struct TColumnTaker {
    TStrokeWriter<Bpp> writer;
    TColumnGroupWrites writes;
    std::size_t step;  // bytes from one row's colour to the next one's

    TColumnTaker(const TScratchJob& job, const TScratchSettings& s, std::uint8_t* work, std::size_t stride,
                 std::size_t colourStep)
        : writer(job, s, work, stride), writes(s.Length * s.Length), step(colourStep), job_(job), s_(s),
          stride_(stride) {}

    // The list of writes of a whole group of `code`, where its shape shifts
    // and goes by columns, for short strokes and narrow groups: longer ones
    // go by shape columns, whose loops are then long enough, and their lists
    // would take megabytes.
    void ListGroup(int code) {
        const TPlacedShape& shape = writer.Shape(code);
        int count = 0;
        for (const TPlacedColumn& column : shape.columns)
            count += s_.Width + column.extra;
        if (!shape.shifts || !shape.byColumns || count > kMostWrites) {
            writes.Unlist(code);
            return;
        }
        writes.List(code);
        for (const TPlacedColumn& column : shape.columns)
            writes.AddColumn(code, column.at, column.extra, s_.Width, stride_, step);
    }

    // Every stroke's shape and list made now, so that none is made, and no
    // memory taken, once the walk writes.
    void MakeAll() {
        for (int code = 0; code < s_.Length * s_.Length; ++code)
            if (!writes.Lists()[code].known)
                ListGroup(code);
    }

    // The strokes of column x's groups from `next` on that start above row
    // `to`, `count` groups in all; groups that end above row `from` are
    // passed over, and `next` left at the first one still to reach a later
    // band of rows. `colours` holds the column's pixels from image row
    // `first` on; `work` is the work buffer's column x at image row
    // `workTop`. Only rows from `from` to `to` - 1 are read.
    template <typename TGroups>
    void Draw(int x, const TGroups& strokes, int count, int& next, const std::uint8_t* colours, int first,
              std::uint8_t* work, int workTop, int from, int to) {
        const TTileRect& r = job_.Rect;
        const int width = s_.Width;
        // Groups starting from row `lo` to `hi` - 1 write only rows of the
        // band, inside the zone: their lists of writes go without a test.
        const int lo = std::max(writer.RowFrom() + s_.Length - 1, writer.ZoneTop());
        const int hi = job_.Selection || !writer.ColumnInZone(x)
                           ? lo
                           : std::min(writer.RowTo() - width - s_.Length + 2, writer.ZoneBottom() - width + 1);
        // Bands go down the design: groups above this one are done for good.
        int k = next;
        while (k < count && r.top + strokes.Start(k) + width <= from)
            ++k;
        next = k;
        // Held here: the writes could alias the lists for the compiler.
        const TGroupList* lists = writes.Lists();
        const TGroupWrite* all = writes.Writes();
        for (; k < count && r.top + strokes.Start(k) < to; ++k) {
            const int code = strokes.Code(k);
            int y0 = r.top + strokes.Start(k), pixels = std::min(width, r.bottom - y0);
            if (y0 < from) {
                // The pixels above row `from` have no stroke that reaches
                // the rows written, and their colours were not kept.
                pixels -= from - y0;
                y0 = from;
            }
            const std::uint8_t* c = colours + std::ptrdiff_t(y0 - first) * std::ptrdiff_t(step);
            if (y0 >= lo && y0 < hi) {
                if (!lists[code].known) {
                    ListGroup(code);
                    lists = writes.Lists(), all = writes.Writes();
                }
                const TGroupList list = lists[code];
                if (list.listed) {
                    std::uint8_t* const p = work + std::ptrdiff_t(y0 - workTop) * std::ptrdiff_t(stride_);
                    for (const TGroupWrite *w = all + list.first, *end = w + list.count; w < end; ++w)
                        std::memcpy(p + w->at, c + w->colour, Bpp);
                    continue;
                }
            }
            const TPlacedShape& shape = writer.Shape(code);
            if (writer.ColumnGroupFits(shape, x, y0, pixels)) {
                writer.ColumnGroup(shape, x, y0, pixels, c, step);
                continue;
            }
            // Pixels from row `to` on have no stroke that reaches the
            // rows written, and their colours were not kept.
            const int y1 = std::min(y0 + pixels, to);
            for (int y = y0; y < y1; ++y, c += step)
                writer.Stroke(code, shape, x, y, c);
        }
    }

private:
    static constexpr int kMostWrites = 64;  // pixels of a group's list

    const TScratchJob& job_;
    const TScratchSettings& s_;
    std::size_t stride_;
};

} // namespace scratch_walk
