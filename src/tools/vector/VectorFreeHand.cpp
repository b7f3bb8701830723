// The free-hand tool: the stroke is collected by the engine's curve fitter
// while the button is held and shown whole as a feedback curve; the
// release fits it into Bezier segments.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"
#include "vector/VectorServices.h"

void TVectorForm::FreeHandMouseDown(int x, int y) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    if (!engine) return;
    PreparePen();
    engine->BeginFreeDrawing(x, y);
    AnchorPoint = QPoint(x, y);
    // The whole trail of the stroke shows until it is let go.
    if (TMainImageForm* w = Window()) w->SetFeedbackCurve(AnchorPoint, 0);
}

void TVectorForm::FreeHandMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TMainImageForm* w = Window();
    if (!engine || !w) return;
    const bool alt = shift.testFlag(Qt::AltModifier);
    // Alt over the start: the release will close the path there.
    w->SetImageCursor(alt && engine->IsOnPathStart(x, y) ? platform::crHandPoint : platform::crDefault);
    if (!ButtonDown) return;
    engine->Fitter.AddPoint(tagDPOINT(double(x), double(y)));
    w->SetFeedbackCurve(QPoint(x, y), -1);
    AnchorPoint = QPoint(x, y);
}

void TVectorForm::FreeHandMouseUp(Qt::KeyboardModifiers shift) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    if (!engine) return;
    engine->AltDown = shift.testFlag(Qt::AltModifier);
    const TDrawnPathMark before = MarkDrawnPath();
    engine->FinishFreeDrawing();
    MakeMotifOfDrawnPath(before);
    if (TMainImageForm* w = Window()) w->ClearFeedback(false);
    RepaintDesign();
}
