#pragma once
// What drawing a wide stroke costs, and so how it is drawn. Qt fills a
// stroke wider than a thin line as its outline: smoothed, in time that grows
// with the pixels each segment's reach covers (its smoothing rasteriser
// walks each row's list of edge cells for every cell), so a path of
// thousands of segments that each cross the target takes minutes;
// unsmoothed, in time that grows with the rows each edge crosses. (A
// 1000 x 1000 target: twenty segments from side to side take 0.2 s
// smoothed, 20,000 took 15 s; unsmoothed 0.6 s.)
#include "vector/core/objects/VecData.h"

#include <QRectF>
#include <QTransform>

// How far a path's segments reach across a target (device pixels): each
// segment's control box widened by the pen and cut to the target.
struct TStrokeReach {
    double pixels = 0;  // the boxes' inner areas and pen-wide sides, summed
    double rows = 0;    // the boxes' heights, summed
};

// Beyond this many pixels of reach (a few tenths of a second of smoothing
// on a desktop machine) a stroke or fill is drawn without smoothing: the
// same outline, its edge pixels not blended.
inline constexpr double kMaxSmoothStrokeReach = 1.0e7;
// Beyond this many rows (about a tenth of a second of unsmoothed filling) a
// wide stroke is drawn as the pixels within half the pen of its centre line
// (DistanceStroke.h), in time that grows with the target's pixels.
inline constexpr double kMaxOutlineStrokeRows = 2.0e6;

TStrokeReach StrokeReachWithin(const TVecData& o, const QTransform& world, double penWidth, const QRectF& target);

// A pen `penWidth` image pixels wide in device pixels: at least one, at
// most far beyond any picture; one for a width that is not a number.
inline constexpr double kMaxDevicePenWidth = 1.0e12;
double DevicePenWidth(const QTransform& world, double penWidth);

enum class TStrokeWay { Smoothed, Unsmoothed, ByDistance };

// How a path's stroke (or fill: `penWidth` 0) is drawn on `target`; `smooth`
// whether the painter would smooth it.
TStrokeWay ChooseStrokeWay(const TVecData& o, const QTransform& world, double penWidth, const QRectF& target,
                           bool smooth);
