#pragma once
// Where a laid-out gradient (objects/GradientLayout.h) falls on the design:
// its space is kept relative to the object's box, so that the gradient
// moves and stretches with the object's points.
#include "vector/core/objects/VecData.h"

#include <QRectF>
#include <QTransform>

// The box the gradient's space refers to: the hull of the object's held
// points, each side at least one pixel long (a straight line has a box too).
QRectF GradientBox(const TVecData& object);
// The gradient's own space onto the design's pixels.
QTransform GradientSpaceToImage(const TVecData& object, const TGradientLayout& layout);
// Lays the gradient whose space `toImage` maps onto the design's pixels over
// the object's box; false (the layout unchanged) when the box cannot take it.
bool PlaceGradientSpace(const TVecData& object, const QTransform& toImage, TGradientLayout& layout);
// The layout turned over with its object: kind 1 about a vertical line, 2
// about a horizontal one (the box stays where it is).
void MirrorGradientLayout(TGradientLayout& layout, std::int32_t kind);
