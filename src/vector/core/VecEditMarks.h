#pragma once
// The marks the object and point tools leave over the drawn layer, in the
// same paint (never inverted on the screen): the selected paths' anchors
// (chosen ones filled) with the handles of the chosen nodes, and a frame with
// corner and centre marks round every other selected object.
#include "platform/PixelTypes.h"
#include "vector/core/VecData.h"
#include "vector/core/VecRender.h"

class QPainter;

// Whether the marks are shown: while the vector tool window is open.
inline bool& EditMarksShown() {
    static bool shown = false;
    return shown;
}

// Nothing while EditMarksShown() is false.
void PaintEditMarks(QPainter& painter, const TVecDataList& objects, const TVecView& view, std::int32_t windowNumber,
                    platform::COLORREF colour);
