#pragma once
// The two canvases of the style windows that draw vector objects outside a
// design window: the style data editor's front and back views, with the
// marks of the selected objects over them, and the combination result
// canvas, which centres a result's objects in it.
#include "platform/PixelTypes.h"
#include "vector/core/objects/VecData.h"
#include "vector/core/render/VecRender.h"

class QPainter;

// The mark colour where no engine gives one (the engine's own default).
constexpr platform::COLORREF kStyleMarkColour = 0xFFFF00;

// Every object of the side's list at point x scale - origin, then the marks
// of the selected ones in the mark colour.
void DrawStyleDataCanvas(QPainter& painter, TVecDataList& objects, double originX, double originY, double scale,
                         platform::COLORREF markColour);

// Where a result lands on its canvas: the centre of the joint box of what
// the objects draw (TVecData::DrawnRect, a motif's grown by its copies) on
// the canvas's centre. The paths and text boxes of `windowNumber` (all when
// negative) get their bounds recomputed from their points first; a scale of
// 0 fits them at 95 % of the narrower side, kept between 0.5 and 1.0, any
// other scale is used as given.
struct TResultCanvasFit {
    double scale = 1.0;
    std::int32_t centreX = 0, centreY = 0;
    TVecView View(double width, double height) const;
};
TResultCanvasFit FitResultCanvas(TVecDataList& objects, double width, double height, std::int32_t windowNumber,
                                 double scale);
// The objects of `windowNumber` (all when negative) drawn as fitted; the canvas is not cleared.
void DrawResultCanvas(QPainter& painter, TVecDataList& objects, double width, double height,
                      std::int32_t windowNumber, double scale);
