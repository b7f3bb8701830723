#pragma once
// Style thumbnails of the combination windows: a style's objects scaled
// uniformly into a box and centred in it, drawn by the one vector renderer.
// A chosen thumbnail is shown with every pixel inverted; inverting it again
// restores it.
#include "vector/core/objects/VecData.h"
#include "vector/core/render/VecRender.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace combi {

constexpr int kThumbWidth = 80, kThumbHeight = 100;

// The mapping of a style into `box`. Bounds are those of what the objects
// draw (TVecData::DrawnRect; of the window `windowNumber`, -1 every object)
// widened by the widest pen; the limiting side fills the box in whole
// pixels. A box whose left and top are both negative draws from the device
// origin. Not drawable when no object passes the filter or the bounds have
// no width or no height.
struct TStyleFit {
    bool drawable = false;
    TVecView view;
};
TStyleFit FitStyle(const TVecDataList& objects, int windowNumber, const QRect& box);

// Draws the style fitted into `box` (nothing when it is not drawable).
void DrawStyle(QPainter& painter, TVecDataList& objects, int windowNumber, const QRect& box);
// An 80 x 100 thumbnail on white.
QImage StyleThumbnail(TVecDataList& objects);
void InvertThumbnail(QImage& thumbnail);

} // namespace combi
