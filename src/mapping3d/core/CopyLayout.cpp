// The copy sheet's lattice, its fit test and the automatic copy size.
#include "mapping3d/core/CopyLayout.h"

#include <algorithm>
#include <cmath>

// Fills rows from the left, with the home area taking place 0. Image width 1000 and copy width 300
// give 3 columns, so copy 4 lies in column 1 of row 1, at x = 300 and y = one copy height.
QPoint CopyPosition(int k, QPoint size, int imageWidth) {
    if (k <= 0 || size.x() <= 0) return QPoint(0, 0);
    // A copy wider than half the image starts the second row; one row holds at least one copy.
    const int columns = std::max(imageWidth / size.x(), 1);
    return QPoint((k % columns) * size.x(), (k / columns) * size.y());
}

// Tests copies 1 to count and not the home area itself, so a count of 0 fits for any positive
// size.
bool CopiesFit(int count, QPoint size, QPoint image) {
    if (size.x() <= 0 || size.y() <= 0) return false;
    for (int k = 1; k <= count; ++k) {
        const QPoint p = CopyPosition(k, size, image.x());
        if (p.x() + size.x() > image.x() || p.y() + size.y() > image.y()) return false;
    }
    return true;
}

std::optional<QPoint> AutoCopySize(int count, QPoint area, QPoint image) {
    if (area.x() <= 0 || area.y() <= 0) return std::nullopt;
    const int w0 = area.x(), h0 = area.y();
    int w = w0, h = h0;
    while (!CopiesFit(count, QPoint(w, h), image)) {
        // 1 x 1 copies that do not fit end the search: no smaller copy exists.
        if (w == 1 && h == 1) return std::nullopt;
        // The longer side drops by one and the other is worked out from the original area, so
        // rounding does not build up: 40 x 30 goes to 39 x 29, then 38 x 28.
        if (w0 > h0) {
            w = std::max(w - 1, 1);
            h = std::max(int(std::int64_t(h0) * w / w0), 1);
        } else {
            h = std::max(h - 1, 1);
            w = std::max(int(std::int64_t(w0) * h / h0), 1);
        }
    }
    return QPoint(w, h);
}

// Takes a near-square layout for count + 1 places. Count 4 gives a root of 2.24, so 3 across and 2
// down; count 6 gives 2.65, so 3 by 3.
QPoint NeededSheetSize(int count, QPoint area) {
    const double s = std::sqrt(double(count) + 1);
    const int n = int(std::floor(s));
    const double rest = s - n;
    const int across = rest > 0 ? n + 1 : n;
    const int down = rest > 0.5 ? n + 1 : n;
    return QPoint(across * area.x(), down * area.y());
}

bool NormalSheetFits(int count, QPoint area, QPoint image) {
    if (area.x() <= 0 || area.y() <= 0) return false;
    const std::int64_t cells = std::int64_t(image.x() / area.x()) * (image.y() / area.y());
    return std::int64_t(count) + 1 <= cells;
}

// The right and bottom edges are outside a copy, so neighbours never share a pixel. Entry 0 of
// positions is the home area, hence the loop from 1.
int CopyUnder(const std::vector<QPoint>& positions, QPoint size, QPoint p) {
    auto inside = [&](QPoint at) {
        return p.x() >= at.x() && p.y() >= at.y() && p.x() < at.x() + size.x() && p.y() < at.y() + size.y();
    };
    if (inside(QPoint(0, 0))) return kHomeCopy;
    for (std::size_t k = 1; k < positions.size(); ++k)
        if (inside(positions[k])) return int(k);
    return kNoCopy;
}
