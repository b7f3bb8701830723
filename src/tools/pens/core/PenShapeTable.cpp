/*
 * Rasterises every pen shape once at construction: the cells of both shapes are marked first, then
 * scanned row by row to derive the runs that RowRun returns.
 */
#include "tools/pens/core/PenShapeTable.h"

#include <algorithm>
#include <cmath>

void TPenShapeTable::Set(int shape, int width, int row, int first, int last) {
    for (int c = first; c <= last; ++c)
        cells_[Index(shape, width, row, c)] = 1;
}

TPenShapeTable::TPenShapeTable() {
    Set(0, 1, Centre, Centre, Centre);
    for (int w = 1; w <= MaxWidth; ++w) {
        const double d = w / 2.0;
        const int R = int(d);
        if (w % 2 != 0) {
            for (int i = 0; i <= R; ++i) {
                // Whole cells within the radius: width 5 gives h = 2, 2, 1 for i = 0, 1, 2.
                const int h = int(std::sqrt(d * d - double(i) * i));
                Set(0, w, Centre + i, Centre - h, Centre + h);
                Set(0, w, Centre - i, Centre - h, Centre + h);
            }
        } else {
            for (int i = 0; i <= R - 1; ++i) {
                // An even width has no middle row, so distances are taken from row centres: width
                // 4 fills rows 23 to 26 with 3, 5, 5 and 3 cells.
                const int h = int(std::sqrt(double(R) * R - (i + 0.5) * (i + 0.5)) + 0.5);
                Set(0, w, Centre + i, Centre - h, Centre + h);
                Set(0, w, Centre - 1 - i, Centre - h, Centre + h);
            }
        }
    }
    Set(1, 1, Centre, Centre, Centre);
    for (int w = 2; w <= MaxWidth; ++w) {
        // Truncation puts odd widths up and left: width 3 covers 23 to 25.
        const int top = int(Centre - w / 2.0);
        for (int r = top; r < top + w; ++r)
            Set(1, w, r, top, top + w - 1);
    }
    for (int shape = 0; shape < 2; ++shape)
        for (int w = 1; w <= MaxWidth; ++w)
            for (int r = 0; r < Grid; ++r) {
                // An empty row keeps 51 and -1, so first > last.
                int first = Grid, last = -1;
                for (int c = 0; c < Grid; ++c)
                    if (Cell(shape, w, r, c)) {
                        first = std::min(first, c);
                        last = c;
                    }
                // Must match the layout RowRun computes.
                const std::size_t at = ((std::size_t(shape) * MaxWidth + std::size_t(w - 1)) * Grid + std::size_t(r)) * 2;
                runs_[at] = std::int8_t(first);
                runs_[at + 1] = std::int8_t(last);
            }
}
