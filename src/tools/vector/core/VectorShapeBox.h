#pragma once
// The box of a shape tool's object from its two presses `a` and `p` (image
// pixels): squares and rectangles by their corners (a square takes the
// shorter side), circles and ellipses about the first press (a circle's
// radius the whole distance to the second).
#include <QPoint>
#include <QRect>

QRect VectorShapeBox(int code, QPoint a, QPoint p);
