#pragma once
// What the editing commands of the vector engine need of the vector tool
// window while it is open: repaints of the active design window, its image
// size and group counter, the mouse cursor, the current tool and colour, and
// the controls a pick updates. The tool window implements it and hands
// itself to the engine (TVecDraw::EditHost) for its lifetime.
#include "platform/PixelTypes.h"
#include "vector/core/objects/VecData.h"

#include <QSize>
#include <cstdint>

class TVecEditHost {
public:
    // Repaints `rect` (image pixels) of the active design window.
    virtual void VecRepaint(const TVecRect& rect) = 0;
    // The size of the active design window's image, in pixels.
    virtual QSize VecImageSize() const = 0;
    // The cursor of the design window's canvas for a drag mode (0 none,
    // 1 and 4 diagonal down, 2 and 3 diagonal up, 5 move).
    virtual void VecSetCursor(std::int32_t dragMode) = 0;
    // The tool code of the tool window (31 object editing, 34 proportion...).
    virtual std::int32_t VecToolCode() const = 0;
    // An object was picked: the tool window shows its smoothing and line width
    // and offers the reverse copy unless it is a text box.
    virtual void VecObjectPicked(const TVecData& object) = 0;
    // The last group identity handed out in the active design window, × 10000.
    virtual std::int32_t& VecGroupCounter() = 0;
    // The pen colour of the pen manager.
    virtual platform::COLORREF VecPenColor() const = 0;
    // The palette's chosen colour is the background colour (index 1).
    virtual bool VecBackgroundChosen() const = 0;
    // The rotation angle entry, degrees.
    virtual double VecAngleEntry() const = 0;
    // The active design window's unit (0 pixels, 1 inches, 2 centimetres) and resolution.
    virtual std::int32_t VecUnit() const = 0;
    virtual double VecResolution() const = 0;

protected:
    ~TVecEditHost() = default;
};
