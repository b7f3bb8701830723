// The engine's moving state: objects another window hands over follow the
// mouse (1), a first click fixes their start (2), the second puts them down
// (the vector tool window's MovingObjectPosition drives the steps).
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/NVector.h"

void TVecDraw::StartMovingObjects(TMovingObjects& objects) {
    MovingObjects = &objects;
    MovingState = 1;
    const QSize box = objects.BoxSize();
    MovingStart = MovingPointer = QPoint(box.width() / 2, box.height() / 2);
    // Where they are first shown: the first move draws that place again.
    if (current_) current_->MoveFeedbackRect = {0, 0, box.width(), box.height()};
}

void TVecDraw::EndMovingObjects(const TMovingObjects& objects) {
    if (MovingObjects != &objects) return;
    MovingObjects = nullptr;
    MovingState = 0;
}

void TVecDraw::DrawMovingObjectList(QPainter& painter, const TVecView& view) const {
    if (MovingObjects && MovingState != 0)
        MovingObjects->Draw(painter, view, MovingState == 2, MovingStart, MovingPointer);
}
