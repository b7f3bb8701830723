#pragma once
// Gradient paint of SVG documents on our objects. A linear gradient that
// the object's own gradient draws alike (two colours from edge to edge or
// corner to corner of its box, or mirrored about the middle) becomes that
// gradient, which the fill panel edits; every other linear or radial
// gradient keeps its stops, its units, its transform and its spread as a
// laid-out gradient (objects/GradientLayout.h), on the fill or on the line.
#include "vector/core/objects/VecData.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgPaint.h"

#include <QHash>
#include <QRectF>
#include <QString>
#include <QTransform>

class TSvgStyleSheet;

// Where the element that a gradient paints stands: its bounding box in its
// own user space, that space onto the design's pixels, and the viewport its
// percentages refer to.
struct TSvgGradientFrame {
    QRectF userBox;
    QTransform toImage;
    TSvgViewport viewport;
};

// What a gradient paints an object with: nothing, one colour, or a
// gradient of two colours or more.
struct TSvgGradientPaint {
    bool none = false;
    std::int32_t kind = 0;  // 0 linear, 3 radial
    std::vector<platform::COLORREF> colours;
    TGradientLayout layout;
    // The object's own kind (0 linear, 1 reflected) and direction that draw
    // the fill alike, with their two colours; kind -1 for none.
    std::int32_t ownKind = -1, ownAngle = 0;
    platform::COLORREF ownFrom = 0, ownTo = 0;
};

// The gradient element's paint on `o` (its points in the design's pixels),
// its colours laid with `cover` over the paper; stops and attributes it
// does not have come from the gradients it names with href.
TSvgGradientPaint ReadSvgGradient(const TSvgNode& gradient, const QHash<QString, const TSvgNode*>& ids,
                                  const TSvgStyleSheet* sheet, const TSvgGradientFrame& frame, const TVecData& o,
                                  double cover);
// Fills `o` with the paint: its own gradient where that draws alike, else
// the laid-out one, a plain colour, or nothing.
void ApplySvgFillGradient(const TSvgGradientPaint& paint, TVecData& o);
// Paints the line of `o` with it: its pen colour the first colour, and a
// gradient when there are more. False when it paints nothing.
bool ApplySvgPenGradient(const TSvgGradientPaint& paint, TVecData& o);
// Whether the element is a gradient.
bool IsSvgGradient(const TSvgNode& e);
// Whether one of the gradient's stops takes its colour from where it is used
// (currentColor, inherit), which the import does not read.
bool SvgGradientStopsTakeContext(const TSvgNode& gradient, const QHash<QString, const TSvgNode*>& ids,
                                 const TSvgStyleSheet* sheet);
