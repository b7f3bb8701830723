// The first-point button of the draw panel: the path being drawn is closed
// back to its first point (filled when the fill box is on) and the drawing ends.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QPushButton>

void TVectorForm::AddFirstPointButton(QWidget* drawPanel) {
    auto* b = new QPushButton(T(194, "First point"), drawPanel);
    b->setObjectName(QStringLiteral("btFirstPoint"));
    b->setGeometry(132, 30, 68, 22);
    connect(b, &QPushButton::clicked, this, &TVectorForm::btFirstPointClick);
}

void TVectorForm::btFirstPointClick() {
    TVecDraw* engine = Engine();
    if (!engine) return;
    const bool fill = cbFill && cbFill->isVisible() && cbFill->isChecked();
    if (!engine->JoinFirstPoint(ToolCode, fill ? std::optional(VecPenColor()) : std::nullopt)) return;
    ResetDrawing();
    RepaintDesign();
    UpdateControls();
}
