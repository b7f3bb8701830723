#pragma once
// The gradients of an object as SVG gradient elements that the export puts
// before the object's path and names in its fill or stroke: the object's
// own kinds in box units, the laid-out ones (objects/GradientLayout.h) in
// user units with the transform that places them, so that the SVG reader
// gives the same gradients back.
#include "vector/core/objects/VecData.h"

#include <QString>
#include <QTransform>

// The gradient element (id `id`) of the object's fill; empty for none.
// `toDocument` maps the design's pixels onto the document's user units.
QString SvgFillGradientElement(const TVecData& object, const QString& id, const QTransform& toDocument);
// The gradient element of the object's line; empty for none.
QString SvgPenGradientElement(const TVecData& object, const QString& id, const QTransform& toDocument);
