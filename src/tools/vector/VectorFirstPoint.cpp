// The first-point and back buttons of the draw panel: the path being drawn
// is closed back to its first point (filled when the fill box is on) and the
// drawing ends, or its last point is taken back.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QPushButton>

std::pair<QPushButton*, QPushButton*> TVectorForm::AddFirstPointButtons(QWidget* drawPanel) {
    auto* b = new QPushButton(T(194, "First point"), drawPanel);
    b->setObjectName(QStringLiteral("btFirstPoint"));
    connect(b, &QPushButton::clicked, this, &TVectorForm::btFirstPointClick);
    auto* back = new QPushButton(T(248, "Back"), drawPanel);
    back->setObjectName(QStringLiteral("btDeletePoint"));
    connect(back, &QPushButton::clicked, this, &TVectorForm::btDeletePointClick);
    return {b, back};
}

void TVectorForm::btDeletePointClick() {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || CreateStep == 0) return;
    layer->DrawIndex = CreateStep;
    int x = AnchorPoint.x(), y = AnchorPoint.y();
    engine->PointBack(x, y);
    // The next segment starts at the new last anchor.
    AnchorPoint = QPoint(x, y);
    CreateStep = layer->DrawIndex;
    RepaintDesign();
}

void TVectorForm::btFirstPointClick() {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    // Only a path being drawn closes: with none, the last object of the
    // layer (drawn long before, or read with the design) is left as it is.
    if (!engine || !layer || CreateStep == 0 || layer->Begin2) return;
    const bool fill = cbFill && cbFill->isVisible() && cbFill->isChecked();
    if (!engine->JoinFirstPoint(ToolCode, fill ? std::optional(VecPenColor()) : std::nullopt)) return;
    ResetDrawing();
    RepaintDesign();
    UpdateControls();
}
