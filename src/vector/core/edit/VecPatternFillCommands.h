#pragma once
// The pattern fill command of the vector layer (VecPatternFillCommands.cpp):
// a rectangle of the design becomes the tile, a click gives every selected
// path a copy, and the tile's preview follows the mouse meanwhile. The
// engine holds one (TVecDraw::PatternFill) and lends it its current layer,
// undo and repaints; the objects' own pattern bitmaps stay the engine's
// (TVecDraw::MakePatternBitmap).
#include "vector/core/objects/VecData.h"

#include <QPoint>

#include <cstdint>
#include <memory>

class QPainter;
class TSelvanBitmap;
class TUnionBitmap;
class TVecDraw;
struct TVecView;

class TVecPatternFill {
public:
    explicit TVecPatternFill(TVecDraw& engine);
    TVecPatternFill(const TVecPatternFill&) = delete;
    TVecPatternFill& operator=(const TVecPatternFill&) = delete;
    ~TVecPatternFill();

    // The tile (the selection's pixels at 100 %, the layer's depth) and its
    // preview at the entries' scale and angle, from an InitPatternFill to
    // the next fill.
    std::unique_ptr<TSelvanBitmap> PatternTile, PatternPreview;
    // Angle (degrees) and scale (percent of the selection) of the last pattern fill.
    std::int32_t LastPatternAngle = 0;
    std::int32_t LastPatternScaleX = 100, LastPatternScaleY = 100;

    // InitPatternFill takes the rectangle `area` of `layer` as the tile
    // (false when it holds no pixels); the fill gives every selected path of
    // the active window a copy at the percentages and angle with a tile's
    // centre on the click (x, y), as one undo step, and uses the tile up. A
    // tile that scales to nothing fills nothing.
    bool InitPatternFill(TUnionBitmap& layer, const TVecRect& area, std::int32_t percentX, std::int32_t percentY,
                         std::int32_t angle);
    void ObjectPatternFill(std::int32_t x, std::int32_t y, std::int32_t angle, std::int32_t percentX,
                           std::int32_t percentY);
    // The preview over the canvas while a pattern is placed, in the paint of
    // the layer: mode 1 stretched from the area's top-left to the mouse, 2
    // and 4 centred on the mouse, 3 turned towards the mouse about the drag
    // point; 0 nothing.
    std::int32_t PatternPreviewMode = 0;
    QPoint PatternMouse, PatternDrag;
    TVecRect PatternAreaRect;
    void DrawLayerBitmap(QPainter& painter, const TVecView& view) const;

private:
    TVecDraw& engine_;
};
