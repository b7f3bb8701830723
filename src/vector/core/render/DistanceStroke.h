#pragma once
// A wide stroke drawn as the pixels within half the pen's width of the
// path's centre line, in time that grows with the target's pixels and the
// centre line's length, whatever the number of segments: for paths whose
// outline would take Qt seconds to fill (StrokeCost.h). Ends and corners
// are round, whatever the pen's caps and joins; dashes are pieces of the
// centre line.
#include <QPainter>
#include <QPainterPath>
#include <QRect>

// `path` in image pixels, `world` mapping them to the device's; only the
// pixels of `target` (device pixels) are drawn. Smoothed, a pixel at the
// edge takes as much of the pen as the pen covers of it.
void DrawStrokeByDistance(QPainter& painter, const QPainterPath& path, const QTransform& world, const QPen& pen,
                          const QRect& target, bool smooth);
