#pragma once
// Where the filter dialog's Before and After boxes draw the area: at 1:1
// from a view origin that the mouse drags (an axis narrower than the box is
// centred), or scaled to fit, centred on the other axis.
#include <QPoint>
#include <QRect>
#include <QSize>

struct TPreviewPlacement {
    QRect source;  // part of the area
    QRect target;  // part of the box
};

TPreviewPlacement PreviewPlacement(QSize box, QSize area, QPoint origin, bool realSize);

// The origin kept within 0 and area minus box on each axis (on an axis
// where the area is the smaller it ends below 0, which the centred drawing
// does not use).
QPoint ClampViewOrigin(QPoint origin, QSize box, QSize area);
