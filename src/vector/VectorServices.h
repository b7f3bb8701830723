#pragma once
// What the design window and the shell reach of the vector layer: each
// window's layer state and vector undo, the one engine, which the main
// window owns, and the raster tracer the progress dialog runs.
#include "vector/core/objects/NVector.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/edit/VectorUndo.h"

#include <functional>

// The engine of the run: the main window's, set while it exists (null
// before its start-up and after its shut-down). Not an owner.
inline TVecDraw*& VecDrawEngine() {
    static TVecDraw* engine = nullptr;
    return engine;
}

// The raster-to-vector tracer of the vectorizer window.
class ImageVectorizer {
public:
    virtual ~ImageVectorizer() = default;
    virtual void Thinning() {}
    virtual void MakeContour(int mode) {}
};
// The tracer the vectorizer window holds while a trace runs, or null.
inline ImageVectorizer*& ActiveImageVectorizer() {
    static ImageVectorizer* tracer = nullptr;
    return tracer;
}

// The garment detail library window, made by the style windows at start:
// the vector tool's attach entries open it for a part (1 sleeve to 7 other),
// replacing the selection with each placement when asked; the tool's end
// frees it. Empty until installed.
struct TGarmentDetailHooks {
    std::function<void(int part, bool replace)> open;
    std::function<void()> close;
};
inline TGarmentDetailHooks& GarmentDetailHooks() {
    static TGarmentDetailHooks hooks;
    return hooks;
}

// The vector tool window's reflection mirror mode, for the design window's
// mirror buttons and close, and the main window's commands. Empty while the
// tool window is not open.
struct TReflectionMirrorHooks {
    std::function<void()> init;
    // False only when the user cancelled; `allWindows` (the tool ends) offers no Cancel.
    std::function<bool(bool allWindows)> exit;
};
inline TReflectionMirrorHooks& ReflectionMirrorHooks() {
    static TReflectionMirrorHooks hooks;
    return hooks;
}
// Leaves the mirror mode where one is on; false when the user cancelled.
inline bool LeaveReflectionMirror() {
    const TReflectionMirrorHooks& hooks = ReflectionMirrorHooks();
    return !hooks.exit || hooks.exit(false);
}

