#pragma once
// What the design window needs of the mirror reflection until the reflection
// tool is built: the working side of the design and the mirror image of a
// point on it. No window holds one yet.
#include "controls/core/ViewMath.h"

#include <QPoint>

class TReflection {
public:
    virtual ~TReflection() = default;
    // The point's image on the working side; a coordinate of -1 has none.
    virtual QPoint MirrorPoint(QPoint p) const { return p; }
    // Where strokes may write; right and bottom exclusive.
    TRect WorkRect{};
};
