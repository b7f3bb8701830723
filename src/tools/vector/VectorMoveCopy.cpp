// The move-copy tool: its panel's Copy, Move and Reverse Copy (built in
// VectorObjectPanels.cpp) float the selection (copies, the objects
// themselves, or mirrored copies) to be put down with a click; afterwards Alt
// stamps the prepared copies, one set at a click and a series along a drag,
// previewed while the pointer moves (Ctrl stays the design window's pan).
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

void TVectorForm::MoveCopyClick(bool take, int mirror) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    // A running placement is put down first; nothing to float without a selection.
    if (!engine || !layer || layer->MergeActive || !layer->HasSelection) return;
    engine->MoveCopyPlace.PlacePhase = 0;
    engine->MoveCopyPlace.MoveCopyVectorObject(take, mirror);
    RepaintDesign();
}

bool TVectorForm::StampMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || layer->MergeActive || !(shift & Qt::AltModifier) || engine->MovingList.empty())
        return false;
    engine->MoveCopyPlace.PlacePhase = 2;
    engine->MoveCopyPlace.PlaceStart = engine->MoveCopyPlace.PlaceMouse = QPoint(x, y);
    RepaintDesign();
    return true;
}

bool TVectorForm::StampMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return false;
    const bool ready = !layer->MergeActive && !engine->MovingList.empty();
    const int phase = engine->MoveCopyPlace.PlacePhase == 2 ? 2 : ready && (shift & Qt::AltModifier) ? 1 : 0;
    const bool shown = engine->MoveCopyPlace.PlacePhase != 0 || phase != 0;
    engine->MoveCopyPlace.PlacePhase = phase;
    engine->MoveCopyPlace.PlaceMouse = QPoint(x, y);
    if (shown) RepaintDesign();
    return phase != 0;
}

bool TVectorForm::StampMouseUp(int x, int y) {
    TVecDraw* engine = Engine();
    if (!engine || engine->MoveCopyPlace.PlacePhase != 2) return false;
    engine->MoveCopyPlace.PlaceMouse = QPoint(x, y);
    engine->MoveCopyPlace.PutMovingObjects();
    engine->MoveCopyPlace.PlacePhase = 0;
    RepaintDesign();
    return true;
}
