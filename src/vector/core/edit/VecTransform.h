#pragma once
// The transform commands of the selection: scaling ("proportion") and
// turning ("rotation") about the selection box InitProportion takes
// (VecTransform.cpp), the proportion and rotation drags and the outlines
// their pending change would leave, drawn over the layer while a drag runs
// (VecTransformPreview.cpp). The engine holds one (TVecDraw::Transform) and
// lends it its current layer, selection box, tool window, undo and repaints.
#include "vector/core/objects/VecData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class TVecDraw;
struct TVecView;

class TVecTransform {
public:
    explicit TVecTransform(TVecDraw& engine) : engine_(engine) {}
    TVecTransform(const TVecTransform&) = delete;
    TVecTransform& operator=(const TVecTransform&) = delete;

    // The state of the proportion and rotation tools (their box is the selection's).
    double ScaleX = 1.0, ScaleY = 1.0;
    double RotationAngle = 0.0;  // radians, counter-clockwise on the screen
    bool RatioMode = true;       // proportion numbers are percentages, else lengths
    // Shift is held: uniform scaling; in a text box the next caret key or
    // drag extends the selection.
    bool ShiftDown = false;
    // The proportion preview of one object.
    tagDPOINT SavedTopLeft{0, 0}, SavedBottomRight{0, 0};
    std::vector<tagDPOINT> SavedPoints;
    std::int32_t SavedFontHeight = 0;
    // The outline of a text box during a scaling or rotation preview.
    std::unique_ptr<std::array<tagDPOINT, 5>> TransformPoints;

    // Proportion and rotation of the selection (VecTransform.cpp).
    void InitProportion();
    void ProportionTransform(TVecData& object);
    void ProportionInverseTransform(TVecData& object);
    void ObjectProportion(double x, double y);
    std::int32_t TrackRotationDrag(std::int32_t x, std::int32_t y);
    void ObjectRotation(bool byNumber, bool withUndo, double degrees);

    // The proportion drag (VecTransformPreview.cpp): the mouse (x, y) sets ScaleX and ScaleY about the
    // selection box's top-left; x and y come back as the numbers the tool
    // window shows (percentages, or lengths in the window's unit).
    void TrackProportionDrag(double& x, double& y);
    // While a proportion or rotation drag runs: the selected objects'
    // outlines as the pending change would leave them (text boxes with their
    // words), in the engine's frame colour. A selected single-line text
    // leaves the selection instead.
    void DrawTransformFrame(QPainter& painter, const TVecView& view);
    void DrawRotationOutlines(QPainter& painter, const TVecView& view);

private:
    TVecDraw& engine_;
};
