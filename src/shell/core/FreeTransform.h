#pragma once
// The free transform started with Ctrl+T (current tool 32): the palette makes
// the engine, forwards its pop-up commands and asks whether its mouse button
// is held. The engine itself (frame, handles, dragging, rotating, mirroring)
// is the transform tools' work; it registers a descriptor for tool 32 (start
// kind Other) whose maker makes an IFreeTransform.
#include "shell/core/ToolProtocol.h"

#include <functional>
#include <memory>

class QPainter;

class IFreeTransform : public ITool {
public:
    // Takes the active design's selection as the frame.
    virtual void InitCTRLT() = 0;
    // The pop-up commands: 0 free, 1 scale, 2 rotate, 3 rotate 180, 4 rotate 90 clockwise,
    // 5 rotate 90 counter-clockwise, 6 flip horizontally, 7 flip vertically,
    // 8 move the central point, 9 copy, 10 move.
    virtual void PopupMenuClick(int command) = 0;
    // True between the engine's mouse press and release.
    virtual bool MouseHeld() const = 0;
    // Draws the frame over the design.
    virtual void Paint(QPainter& painter) = 0;
};

// The entries of the free transform's pop-up menu, in menu order.
struct TFreeTransformEntry {
    const char* name;
    const char* caption;
    int tag;
    int group;       // 0 copy/move, 1 free/scale/rotate, 3 the one-shot commands
    bool separator;
    bool checked;    // as laid out
};
const TFreeTransformEntry* FreeTransformEntries(int& count);
