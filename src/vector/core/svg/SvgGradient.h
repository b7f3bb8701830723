#pragma once
// Gradient fills of SVG documents on our objects: a linear gradient that the
// object's own gradient draws alike (two colours from edge to edge or
// corner to corner of its box, or mirrored about the middle) becomes that
// gradient; any other gradient fills in its first stop's colour.
#include "vector/core/objects/VecData.h"
#include "vector/core/svg/SvgDom.h"

#include <QHash>
#include <QString>
#include <optional>

class TSvgStyleSheet;

// The colours a gradient element's stops give (its own, else those of the
// gradient it names with href), in order.
std::vector<platform::COLORREF> SvgGradientStops(const TSvgNode& gradient, const QHash<QString, const TSvgNode*>& ids,
                                                 const TSvgStyleSheet* sheet);
// Gives `o` the gradient fill of `gradient`, or the fill of its first stop's
// colour; false when it has no stops (the fill paints nothing).
bool ApplySvgGradient(const TSvgNode& gradient, const QHash<QString, const TSvgNode*>& ids,
                      const TSvgStyleSheet* sheet, TVecData& o);
// Whether the element is a gradient.
bool IsSvgGradient(const TSvgNode& e);
