/*
 * Turns two presses into a box by taking their distances along each axis and building the corners
 * according to the tool code; codes without a case get the plain corner box.
 */
#include "tools/vector/core/VectorShapeBox.h"

#include "tools/vector/core/VectorToolCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

QRect VectorShapeBox(int code, QPoint a, QPoint p) {
    const int dx = std::abs(p.x() - a.x()), dy = std::abs(p.y() - a.y());
    switch (code) {
    case vtSquare: {
        // The square grows from a towards p. For a = (10, 10) and p = (4, 30), d is 6 and the
        // corners are (4, 10) and (10, 16).
        const int d = std::min(dx, dy);
        const int left = a.x() < p.x() ? a.x() : a.x() - d, top = a.y() < p.y() ? a.y() : a.y() - d;
        return QRect(QPoint(left, top), QPoint(left + d, top + d));
    }
    case vtCircle: {
        // Squaring as double avoids int overflow; the cast drops the fraction, so distances 3 and
        // 4 give 5, and 1 and 1 give 1.
        const int r = int(std::sqrt(double(dx) * dx + double(dy) * dy));
        return QRect(QPoint(a.x() - r, a.y() - r), QPoint(a.x() + r, a.y() + r));
    }
    case vtEllipse: return QRect(QPoint(a.x() - dx, a.y() - dy), QPoint(a.x() + dx, a.y() + dy));
    default: return QRect(QPoint(std::min(a.x(), p.x()), std::min(a.y(), p.y())),
                          QPoint(std::max(a.x(), p.x()), std::max(a.y(), p.y())));
    }
}

