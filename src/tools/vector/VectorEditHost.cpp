// The vector tool window as the engine's editing commands see it: repaints,
// the design's size, unit and group numbering, the cursor over the design,
// the colour of new edits and what a picked object shows in the edit panel.
#include "tools/vector/VectorForm.h"

#include "foundation/core/NumberText.h"
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/VecEditCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void TVectorForm::VecRepaint(const TVecRect& rect) {
    if (CollectedRepaint) return vecedit::Join(*CollectedRepaint, rect);
    RepaintDesign();
}

QSize TVectorForm::VecImageSize() const {
    const TMainImageForm* w = Window();
    return w ? QSize(w->CanvasInfor.Width, w->CanvasInfor.Height) : QSize();
}

void TVectorForm::VecSetCursor(std::int32_t dragMode) {
    TMainImageForm* w = Window();
    if (!w) return;
    switch (dragMode) {
    case 1: case 4: return w->SetImageCursor(platform::crSizeNWSE);
    case 2: case 3: return w->SetImageCursor(platform::crSizeNESW);
    case 5: return w->SetImageCursor(platform::crHandPoint);
    default: return w->SetImageCursor(platform::crDefault);
    }
}

void TVectorForm::VecObjectPicked(const TVecData& object) {
    const QSignalBlocker block(cbObjAntialiasing2);
    cbObjAntialiasing2->setChecked(object.Antialias);
    // The box shows the picked width on its list's own entry where it has
    // one: a shown text that differs from the entry chosen is taken by the
    // box as the designer's choice when it loses the focus, and would go to
    // every selected object.
    const QString width = QString::number(object.PenWidth);
    const QSignalBlocker blockWidth(EditPenComboBox);
    if (const int entry = EditPenComboBox->findText(width); entry >= 0) EditPenComboBox->setCurrentIndex(entry);
    EditPenComboBox->setEditText(width);
}

std::int32_t& TVectorForm::VecGroupCounter() {
    TMainImageForm* w = Window();
    return w ? w->GroupCounter : SpareGroupCounter;
}

platform::COLORREF TVectorForm::VecPenColor() const {
    const TMainImageForm* w = Window();
    return w ? w->ForegroundColorRef() : 0;
}

bool TVectorForm::VecBackgroundChosen() const { return TMainImageForm::ForegroundIndex() == 1; }

double TVectorForm::VecAngleEntry() const { return eAngle ? TypedNumber(eAngle->text()).value_or(0.0) : 0.0; }

std::int32_t TVectorForm::VecUnit() const {
    const TMainImageForm* w = Window();
    return w ? w->Unit : 0;
}

double TVectorForm::VecResolution() const {
    const TMainImageForm* w = Window();
    return w && w->CanvasInfor.DPI > 0 ? w->CanvasInfor.DPI : 100.0;
}
