/*
 * Puts a window's vector layer into its starting tool state and empties its object lists when the
 * layer goes.
 */
#include "vector/core/objects/NVector.h"

TNVector::TNVector(TVecLayerHost& host) : host_(&host) { Init(); }

// The lists free their objects, the window's own list first.
TNVector::~TNVector() {
    for (TVecDataList* list : {&ObjectList, &MirrorList1, &MirrorList2, &MirrorList3}) list->clear();
}

// The constructor relies on this to give the mode fields declared without an initialiser their
// first values, so a new field of that sort needs a line here.
void TNVector::Init() {
    Begin1 = Begin2 = Begin3 = true;
    HasSelection = Drawing = ProportionMode = ConvertMode = MergeActive = false;
    CurveTextMode = ExtendMode = LockDone = RotationMode = FillMode = false;
    MoveMode1 = MoveMode2 = NoAntialias = FontKept = false;
    FloatingStepsBase.reset();
    DrawIndex = 0;
    PatternState = 0;
    LayerShown = false;
    MirrorKind = 0;
    MirrorX = MirrorY = -1;
    MirrorShown = true;
    MirrorLocked = false;
    UndoPending = true;
    ButtonDown = Dragged = TextToolState = PenEditState = false;
    MoveFlags[0] = MoveFlags[1] = MoveFlags[2] = false;
}
