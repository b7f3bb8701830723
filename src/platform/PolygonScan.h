#pragma once
// The one polygon scan converter of the program: the region type, the device
// context's filled polygons, the drawing tool's filled figures and the pens'
// figures all take their pixels from it.
//
// A pixel (x, y) is inside when its centre (x + 0.5, y + 0.5) is, by the
// chosen fill rule: an edge counts on the rows whose centre line y + 0.5
// lies in [top, bottom) of the edge, and a row's inside runs from a crossing
// x to the pixels whose centres lie left of the closing crossing, so two
// figures sharing an edge share no pixel and leave no gap.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace platform {

enum class TFillRule { Alternate, Winding };  // even-odd, non-zero

// Pixels [left, right) of one row.
struct TScanSpan {
    std::int32_t left, right;
    bool operator==(const TScanSpan&) const = default;
};

// The pixels a scan may hand over: columns [left, right), rows [top, bottom).
// The default takes every pixel of the integer range.
struct TScanClip {
    std::int32_t left = std::numeric_limits<std::int32_t>::min();
    std::int32_t top = std::numeric_limits<std::int32_t>::min();
    std::int32_t right = std::numeric_limits<std::int32_t>::max();
    std::int32_t bottom = std::numeric_limits<std::int32_t>::max();
};

// A row's inside: sorted spans that neither overlap nor touch, at least one.
using TScanRows = std::function<void(int y, const TScanSpan* spans, std::size_t count)>;

// Collects the edges of one or several closed contours, then scans them top
// to bottom. Its lists are kept from one scan to the next (a pen's figure
// has thousands of edges, and fresh memory at every scan costs more than
// the scan); a scanner serves one scan at a time.
class TPolygonScanner {
public:
    // Forgets the edges added so far.
    void Clear();
    // The edge from (ax, ay) to (bx, by); level and non-finite edges add nothing.
    void AddEdge(double ax, double ay, double bx, double by);
    // The inside rows within `clip`, top to bottom, each row with any pixel
    // once; the edges are used up, the next figure starts empty.
    void Scan(TFillRule rule, const TScanClip& clip, const TScanRows& row);

private:
    struct TEdge {
        double x0, y0, slope;  // the upper end and the step in x a row
        double bottomY;
        std::int64_t firstRow, endRow;  // the rows it counts on, [firstRow, endRow)
        int winding;
    };
    // The active edges, one array a field: the row's pass over the
    // crossings and the order check read contiguous doubles.
    struct TActive {
        std::vector<double> x, x0, y0, slope;
        std::vector<std::int32_t> bottom, winding;  // rows lie within the clip's 32 bits
        std::size_t Size() const { return x.size(); }
        void Add(const TEdge& e);
        std::int64_t DropEnded(std::int64_t y);
        bool CrossOutOfOrder(double cy);
        void Sort(std::vector<std::uint32_t>& order);
        void Move(std::size_t from, std::size_t to);
        void Resize(std::size_t n);
        void Clear() { Resize(0); }
    };

    void OrderByFirstRow();

    std::vector<TEdge> edges_;
    TActive active_;
    std::vector<std::uint32_t> order_, starts_, closing_, sortOrder_;
    std::vector<TScanSpan> row_;
};

} // namespace platform
