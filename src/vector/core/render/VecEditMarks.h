#pragma once
// The marks the object and point tools leave over the drawn layer, in the
// same paint (never inverted on the screen): the selected paths' anchors
// (chosen ones filled) with the handles of the chosen nodes, and a frame with
// corner and centre marks round every other selected object.
#include "platform/PixelTypes.h"
#include "vector/core/objects/VecData.h"
#include "vector/core/render/VecRender.h"

class QPainter;

// Whether the marks are shown: while the vector tool window is open.
inline bool& EditMarksShown() {
    static bool shown = false;
    return shown;
}

// Nothing while EditMarksShown() is false.
void PaintEditMarks(QPainter& painter, const TVecDataList& objects, const TVecView& view, std::int32_t windowNumber,
                    platform::COLORREF colour);

// The marks of the style data editor's views, over their objects: on every
// selected path round marks on the nodes, squares on the chosen ones and the
// handles of their nodes; on a polygon or a text box round marks on its
// points and its outline; round marks on the centre; any other object a
// frame with round marks on its corners.
void PaintStyleDataMarks(QPainter& painter, const TVecDataList& objects, const TVecView& view,
                         platform::COLORREF colour);
